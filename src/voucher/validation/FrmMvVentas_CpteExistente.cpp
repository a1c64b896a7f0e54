// The existing-voucher check of the letter section: the typed key among the stored vouchers.
// In normal entry a stored voucher is refused or offered for renumbering and an annulled one is
// cleared away or reported; the modification modes load the stored voucher and refuse it when
// later documents depend on it.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "data/ModGlobal_SQL.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "documents/RenumeraCpte.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/ModGlobal_Archivos.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Operator.h"

namespace {

using ModGlobal::LiteralSQL;

// Goes through TextoCampo so the callers get a QString to compare or join into a message, whatever
// type the column has.
QString TextoCampoCpte(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// The state is tested first, so EOF_ is asked of an open recordset only; a query that left rs
// closed counts as no row.
bool HayFilaCpte(ado::Recordset& rs) { return rs.State() == ado::adStateOpen && !rs.EOF_(); }

// The types whose stored voucher may be moved to another point of sale to free its number.
const QVariantList kTiposRenumeracion = {"FC", "FC-C", "FC-R", "TK", "TKFC", "RM", "NC"};

}  // namespace

// Searches V_MV_CPTE by joined key, complement and type, and leaves the row in mRsComprobante, the
// member ExistingVoucher and LoadStoredVoucher read afterwards. Branch "0001", number "00000123"
// and letter "A" are searched as "000100000123A".
bool FrmMvVentas::FindStoredVoucher(ValidacionContexto& c) {
    const QString id = (c.SucursalCpte + c.NumeroCpte + c.LetraCpte).trimmed();
    QString tabla = QStringLiteral("V_MV_CPTE");
    QString campo = QStringLiteral("IDCOMPROBANTE");
    QString valor = id;
    // The joined key does not single out a voucher, since two types can share branch, number and
    // letter; complement and type complete it, the type brought to width 4 first.
    const QString condicion = QStringLiteral("IDCOMPROBANTE = ") + LiteralSQL(id) + QStringLiteral(" AND IDCOMPLEMENTO = ") +
                              ModGlobal::gDB->SQLValue(vb::Variant(c.IdComplemento), QStringLiteral("@")) + QStringLiteral(" AND TC = ") +
                              LiteralSQL(UtilTexto().Rellena(c.TipoCpte.trimmed(), 4));
    return ModGlobal::BuscaRegistro(tabla, valor, campo, &mRsComprobante, ado::adBSTR, condicion, true) &&
           !mRsComprobante.BOF();
}

// Acts on what FindStoredVoucher finds. Without a row the key is new or refused; an annulled row
// ends the validator; a live row goes through the renumbering offers, then the refusals, then the
// checks of the modification modes. Refusals leave through FallaCampo, so the code after one runs
// when its condition was false.
void FrmMvVentas::ExistingVoucher(ValidacionContexto& c) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString id = (c.SucursalCpte + c.NumeroCpte + c.LetraCpte).trimmed();
    const bool renumerable = ModGlobal::VectorCargado(c.TipoCpte.trimmed(), kTiposRenumeracion);
    // In these four modes the key is expected to be stored, which turns the search result round: a
    // missing voucher is the error and a found one is not.
    const bool modificacion = mModificacionRemitos || mModificacionFacturas || mModificacionRecepcion || mModificacionPedidos;

    if (!FindStoredVoucher(c)) {
        if (modificacion) FallaCampo(c, QStringLiteral("El Comprobante no existe!!!"));
        // A missing voucher is not enough to call the key new: an accounting entry with the
        // customer's account under the same type, branch, number and letter also counts as loaded.
        if (ast::AsientoTieneCuentaCliente(c.TipoCpte, c.SucursalCpte, c.NumeroCpte, c.LetraCpte))
            FallaCampo(c, QStringLiteral("El Comprobante ya fue Cargado!!!"));
        else if (!modificacion)
            mEsAlta = true;   // a key no stored voucher holds: the save logs the voucher as added
        return;
    }

    // An annulled voucher: cleared away when its key is to be used again, else reported; the
    // field passes either way and the validator ends here.
    if (ModGlobal::ValorBooleano(TextoCampoCpte(mRsComprobante, "Anulada"), vb::Variant(true))) {
        if ((renumerable && mCpteFiscal) || (mFacturaElectronica && ModFacturacionElectronica::gEsElectronica)) {
            AnulacionCompleta(c.TipoCpte, c.SucursalCpte, c.NumeroCpte, c.LetraCpte);
        } else {
            ado::Recordset accion;
            // Takes the 'OT' rows of the action log for this key, lowest ID first; the longer
            // message reads terminal, users and time from the row accion stands on.
            if (!db.ExisteEnTabla(QStringLiteral("V_MV_cpteACCIONES"), id, QStringLiteral("IDCOMPROBANTE"), &accion,
                                  ado::adBSTR,
                                  QStringLiteral("IDCOMPROBANTE = ") + LiteralSQL(id) +
                                      QStringLiteral(" AND TC = 'OT' ORDER BY ID"),
                                  true)) {
                ui::MsgBox(QStringLiteral("El Comprobante Fue Anulado Previamente "), ui::vbCritical,
                           QStringLiteral("Aviso al operador"));
            } else {
                ui::MsgBox(QStringLiteral("El Comprobante Fue Anulado Previamente en la Terminal ") +
                               TextoCampoCpte(accion, "PC").trimmed() + QStringLiteral(" Por el Usuario de Red") +
                               TextoCampoCpte(accion, "Usuario").trimmed() + QStringLiteral(" (") +
                               TextoCampoCpte(accion, "SYSTEMUSER").trimmed() + QStringLiteral(")") + QStringLiteral(" el ") +
                               TextoCampoCpte(accion, "FechaHora").trimmed(),
                           ui::vbCritical, QStringLiteral("Aviso al operador"));
            }
            db.CierraRecordset(accion);
        }
        // Both outcomes leave here, so nothing below has to deal with an annulled voucher.
        SaleDeInmediato();
    }

    // A key from the fiscal printer that is stored already: the stored voucher may move to
    // point of sale "1" + its last three digits. The move stops when that key is taken, so the
    // validator ends here only when the typed key is free afterwards.
    if (renumerable && mCpteFiscal) {
        const QString pregunta = QStringLiteral("Atención, el comprobante ") + c.TipoCpte + QStringLiteral(" ") +
                                 c.SucursalCpte + QStringLiteral(" ") + c.NumeroCpte + c.LetraCpte +
                                 QStringLiteral(" ya se encuentra registrado,") +
                                 QStringLiteral("-Desea que el Sistema lo renumere automaticamente para volver a cargar "
                                                "el comprobante actual...?");
        // Without a Yes the stored voucher stays where it is and the call goes on to the
        // mCpteFiscal refusal below.
        if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion, QStringLiteral("AVISO AL OPERADOR!")) == ui::vbYes) {
            QString sentencia;
            // Number and letter stay and the branch changes: "0005" gives "005" through Numerado
            // and right(3), and the stored voucher goes to "1005".
            RenumeraCpte().GeneraFacturaEnBaseAOtra(c.TipoCpte, c.SucursalCpte, c.NumeroCpte, c.LetraCpte,
                                                   QStringLiteral("1") + Numerado(c.SucursalCpte, "000").right(3),
                                                   c.NumeroCpte, c.LetraCpte, false, sentencia);
            // The search is repeated because the move may have stopped. If the key is still held,
            // the call goes on to the refusal below.
            if (!FindStoredVoucher(c)) SaleDeInmediato();
        }
    } else if (CodigoIgual(c.TipoCpte, "FC") && ModFacturacionElectronica::gEsElectronica) {
        RenumeraPorElectronica(c.TipoCpte, c.SucursalCpte, c.NumeroCpte, c.LetraCpte);
    }

    // Applying vouchers of the stored one (part of the modification checks).
    const auto aplicados = [&](ado::Recordset& rs) {
        // Finds the vouchers that name the stored one as their origin. rs stays open on the first
        // of them so that the caller can put its key in the message.
        QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC IN ('FC', 'RM', 'TK', 'TKFC', 'FP') AND "
                                     "TCO_ORIGEN = ") +
                      LiteralSQL(FNTC()) + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + LiteralSQL(c.SucursalCpte) +
                      QStringLiteral(" AND NUMERO_ORIGEN = ") + LiteralSQL(c.NumeroCpte) +
                      QStringLiteral(" AND LETRA_ORIGEN = ") + LiteralSQL(c.LetraCpte);
        db.AbrirRecordset(sql, rs);
        return HayFilaCpte(rs);
    };
    // FallaCampo does not come back, so rs has to be closed before it. The message is a finished
    // string by then: the caller read the row's fields while rs was still open.
    const auto falla = [&](ado::Recordset& rs, const QString& mensaje) {
        db.CierraRecordset(rs);
        FallaCampo(c, mensaje);
    };

    if (CodigoIgual(FNTC(), "NP") && !mRevalidando) {
        // Remembered for a later whole-voucher check, which tests the flag before it calls
        // AsignarNumeroComprobante.
        mValidoNotaPedido = true;
        ValidacionesNotasPedidos(c.Mensaje);
    } else {
        if (mCpteFiscal)
            FallaCampo(c, QStringLiteral("El Comprobante ya fue Cargado!, si está utilizando un Controlador Fiscal, "
                                         "deberá Eliminar (Desde el Menú utilidades) el Comprobante ") +
                              FNTC() + QStringLiteral(" ") + id);
        // In a whole-voucher check a key found stored goes to AsignarNumeroComprobante instead of
        // being refused, unless an order set mValidoNotaPedido. In the remaining cases it takes a
        // modification mode to get past this point.
        if (mRevalidando && !mValidoNotaPedido)
            AsignarNumeroComprobante(true);
        else if (!modificacion)
            FallaCampo(c, QStringLiteral("El Comprobante ya fue Cargado!!!"));
        if (mModificacionRemitos || mModificacionFacturas || mModificacionRecepcion) {
            // Both values are copied out before LoadStoredVoucher, which hands the same recordset
            // to CopiaComprobante.
            const QString tcOrigen = TextoCampoCpte(mRsComprobante, "TcOrigen");
            const QString origen = TextoCampoCpte(mRsComprobante, "ComprobanteOrigen");
            // A whole-voucher check must not load again: the grids would be initialised and filled
            // from the stored voucher, and the operator's changes would be lost.
            if (!mRevalidando) LoadStoredVoucher(c);
            if (CodigoIgual(tcOrigen, "NP")) {
                c.Mensaje = QStringLiteral("El Comprobante fue originado por la Nota de Pedido  ") + origen +
                            QStringLiteral(" NO ES RECOMENDABLE MODIFICAR COMPROBANTES ORIGINADOS POR UN PEDIDO!");
                // This is a warning and the modification goes on; the applied-voucher check that
                // follows is the one that can refuse it.
                ui::MsgBox(c.Mensaje, ui::vbInformation, QStringLiteral("AVISO AL OPERADOR"));
            }
            ado::Recordset rs;
            if (aplicados(rs))
                falla(rs, QStringLiteral("El Comprobante ya fue Facturado... ") + TextoCampoCpte(rs, "Sucursal") +
                              TextoCampoCpte(rs, "Numero") + TextoCampoCpte(rs, "Letra"));
            db.CierraRecordset(rs);
        }
    }

    // Stands outside the branch above because an order being modified takes the NP path there. An
    // order already in a preparation is refused first, then one that another voucher was made
    // from.
    if (mModificacionPedidos) {
        if (!mRevalidando) LoadStoredVoucher(c);
        ado::Recordset rs;
        QString sql = QStringLiteral("SELECT * FROM MV_PREPARACION_DETALLES WHERE TC = ") + LiteralSQL(FNTC()) +
                      QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(c.SucursalCpte + c.NumeroCpte + c.LetraCpte);
        db.AbrirRecordset(sql, rs);
        if (HayFilaCpte(rs))
            falla(rs, QStringLiteral("El Comprobante se encuentra en la preparacion de pedidos numero ") +
                          TextoCampoCpte(rs, "idpreparacion") + QStringLiteral(" No se puede modificar pedidos preparados"));
        db.CierraRecordset(rs);
        if (aplicados(rs))
            falla(rs, QStringLiteral("El Comprobante ya fue procesado en el comprobante... ") + TextoCampoCpte(rs, "TC") +
                          QStringLiteral(" ") + TextoCampoCpte(rs, "Sucursal") + TextoCampoCpte(rs, "Numero") + TextoCampoCpte(rs, "Letra"));
        db.CierraRecordset(rs);
    }
}

// Expects mRsComprobante to stand on the row FindStoredVoucher found. The order matters: the grids
// are set up, the copy fills them, and the header is then taken from that same row.
void FrmMvVentas::LoadStoredVoucher(ValidacionContexto& c) {
    mCargadoDesdePendientes = false;
    mEncabezadoBloqueado = false;
    mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(), nullptr);
    CargaAnchoColumnasGrilla();
    // The source key comes from the context and the destination type from FNTC(). esModificacion
    // is true for orders alone; the other modification modes copy with it false.
    Servicios().CopiaComprobante(*this, {.TC = c.TipoCpte,
                                         .SucNroLetra = c.SucursalCpte + c.NumeroCpte + c.LetraCpte,
                                         .IdComplemento = c.IdComplemento,
                                         .RsCpte = &mRsComprobante,
                                         .IdRepartoRM = &mIdRepartoRM,
                                         .CpteDestino = FNTC(),
                                         .esModificacion = mModificacionPedidos});
    AsignaDatosEncabezadoCpte(mRsComprobante);
}
