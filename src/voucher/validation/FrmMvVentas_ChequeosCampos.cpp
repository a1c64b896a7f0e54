// Checks the validator runs at particular fields: an article outside the order being invoiced,
// the imputation accounts of the sale motive, the customer's bonds not yet invoiced, and the
// replenishment button of an order to the distribution centre.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <QAction>

// True when the article is in the order, or when the user confirms an article that is not.
// LrcsPedido is left open in both cases, so the caller can read the order line but must check EOF_
// first and close it afterwards.
bool FrmMvVentas::ValidaArticuloEnPedido(const QString& IdArticulo, const QString& ApSucursal,
                                         const QString& ApNumero, const QString& ApLetra, ado::Recordset& LrcsPedido) {
    // The article is filled to 25 characters to match the stored key. The order number is the
    // three parts joined as they come: "0001", "00001234" and "A" give "000100001234A", so they
    // must arrive already padded.
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE IDARTICULO = ") +
                  ModGlobal::LiteralSQL(UtilTexto().Rellena(IdArticulo.trimmed(), 25)) +
                  QStringLiteral(" AND TC = 'NP' AND IDCOMPROBANTE = ") +
                  ModGlobal::LiteralSQL(ApSucursal + ApNumero + ApLetra);
    ModGlobal::gDB->AbrirRecordset(sql, LrcsPedido);
    if (!LrcsPedido.EOF_()) return true;
    return ui::MsgBox(QStringLiteral("El Articulo que esta introduciendo no existe en el pedido, es esto correcto?"),
                      ui::vbQuestion | ui::vbYesNo, QStringLiteral("Facturación de Notas de Pedido")) == ui::vbYes;
}

// With a motive, there must be an account row for that motive and the header's VAT condition, and
// CodigoImputacion is not looked at. Without one, CodigoImputacion must be filled in. Mensaje is
// written only when the result is false.
bool FrmMvVentas::ValidaCuentasImputacion(const QString& Motivo, QString& Mensaje) {
    const UtilTexto util;
    const QString lado = mCuentaEsProveedor ? QStringLiteral("Compra") : QStringLiteral("Venta");
    if (!Motivo.trimmed().isEmpty()) {
        // A supplier's account is checked against the purchase view and its motive column, any
        // other against the sales ones; both pairs must change together.
        QString sql = mCuentaEsProveedor ? QStringLiteral("SELECT * FROM V_TA_INPUT_COMPRAS WHERE Condiva = ")
                                         : QStringLiteral("SELECT * FROM V_TA_INPUT_VENTAS WHERE Condiva = ");
        sql += ModGlobal::LiteralSQL(util.Rellena(TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed())) +
               (mCuentaEsProveedor ? QStringLiteral(" AND IdMotivoCPRA = ") : QStringLiteral(" AND IdMotivoVta = ")) +
               ModGlobal::LiteralSQL(util.Rellena(Motivo.trimmed()));
        DB_Dll& db = ModGlobal::gDB.Get();
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        // The answer is kept before closing, since EOF_ belongs to the open recordset.
        const bool hay = !rs.EOF_();
        db.CierraRecordset(rs);
        if (hay) return true;
        Mensaje = QStringLiteral("No se han informado Cuentas para asignar al Motivo de ") + lado +
                  QStringLiteral(" especificado y la condición de IVA Especificada... -Verifique las Tablas de "
                                 "Motivos de ") +
                  lado + QStringLiteral("! ");
        return false;
    }
    if (TextoEncabezado(QStringLiteral("CodigoImputacion")).trimmed().isEmpty()) {
        Mensaje = QStringLiteral("Debe Informar el Motivo de ") + lado + QStringLiteral(" o el Codigo de Imputación");
        return false;
    }
    return true;
}

void FrmMvVentas::AvisaBonosPendientes() {
    DB_Dll& db = ModGlobal::gDB.Get();
    // A bond counts as pending while it has neither voucher type nor voucher number.
    QString sql = QStringLiteral("SELECT * FROM V_MV_BONOS WHERE CUENTA = ") +
                  ModGlobal::LiteralSQL(TextoEncabezado(QStringLiteral("CUENTA"))) +
                  QStringLiteral(" AND TC IS NULL AND IDCOMPROBANTE IS NULL");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // The question appears only if there is at least one such bond; answering Yes acts as button 5
    // of the voucher loading toolbar.
    if (!rs.EOF_() &&
        ui::MsgBox(QStringLiteral("Tiene bonos pendientes de facturar.\r\n¿Desea visualizarlos?"),
                   ui::vbQuestion | ui::vbYesNo, QStringLiteral("Atención")) == ui::vbYes)
        TbrCargaCpte_ButtonClick(5);
    db.CierraRecordset(rs);
}

// Does nothing unless the voucher is an "NP". The button is enabled when the customer is the
// distribution centre's account and disabled for any other customer.
void FrmMvVentas::MuestraBotonReposicion() {
    if (!MismoTexto(FNTC().trimmed(), QStringLiteral("NP"))) return;
    QAction* reposicion = BotonPedidos(QStringLiteral("Reposicion"));
    // The blank test stops an unset centre account from matching a header whose customer is still
    // empty.
    if (!mCuentaCtroDist.trimmed().isEmpty() &&
        MismoTexto(TextoEncabezado(QStringLiteral("CUENTA")).trimmed(), mCuentaCtroDist)) {
        if (reposicion) reposicion->setEnabled(true);
        // These two are checked even if the Reposicion button does not exist, and choosing another
        // customer later does not uncheck them here. BotonesImp must hold at least three entries.
        BotonesImp.at(1)->setChecked(true);
        BotonesImp.at(2)->setChecked(true);
    } else if (reposicion) {
        reposicion->setEnabled(false);
    }
}
