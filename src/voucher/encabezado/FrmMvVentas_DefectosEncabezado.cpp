// Header defaults that follow the people on the voucher: the deposit (seller, user, voucher type,
// setting, business unit), the sale condition agreed with the customer for the seller, the price
// list of the destination branch of a transfer; and the customer's boxes blanked.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Periodos.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"

namespace {

QString TextoSQL(const QString& texto) { return ModGlobal::gDB->SQLValue(vb::Variant(texto), QStringLiteral("'")); }

QString TextoCampo(ado::Recordset& rs, const QString& campo) {
    const vb::Variant v = rs.Fields(campo).Value;
    return vb::IsNull(v) ? QString() : vb::CStr(v);
}

}  // namespace

void FrmMvVentas::CargarDeposito() {
    DB_Dll& db = ModGlobal::gDB.Get();
    ui::TextBox* deposito = Campo(QStringLiteral("IDDEPOSITO"));
    const QString vendedor = TextoEncabezado(QStringLiteral("IdVendedor"));
    const QString cuenta = TextoEncabezado(QStringLiteral("CUENTA"));

    if (!mRevalidando) {
        // The seller's deposit replaces whatever the box holds.
        const QString delVendedor = db.DatosTabla(QStringLiteral("V_TA_VENDEDORES"), vendedor,
                                                  QStringLiteral("IdDeposito"), QStringLiteral("IdVendedor"))
                                        .trimmed();
        if (!delVendedor.isEmpty() && delVendedor != deposito->Text().trimmed()) deposito->SetText(delVendedor);

        // Then, into an empty box only: the user's, the voucher type's or the setting, the unit's.
        if (deposito->Text().isEmpty()) {
            ado::Recordset rs;
            QString sql = QStringLiteral("SELECT IDDEPOSITO FROM TA_USUARIOS WHERE NOMBRE = ") + TextoSQL(db.gUsuario);
            db.AbrirRecordset(sql, rs);
            if (rs.State() != ado::adStateClosed && !rs.EOF_()) {
                const QString delUsuario = TextoCampo(rs, QStringLiteral("IDDEPOSITO")).trimmed();
                if (!delUsuario.isEmpty()) deposito->SetText(delUsuario);
            }
            db.CierraRecordset(rs);
        }
        if (deposito->Text().isEmpty()) {
            const QString delTipo =
                db.DatosTabla(QStringLiteral("V_TA_CPTE"), FNTC(), QStringLiteral("IdDeposito"), QStringLiteral("Codigo"))
                    .trimmed();
            deposito->SetText(delTipo.isEmpty() ? ModGlobal::Cfg(QStringLiteral("DEPOSITODEFAULT")).trimmed() : delTipo);
        }
        if (deposito->Text().isEmpty()) {
            QString motivo;
            bool bloquea = false;
            const QString delUnegocio =
                ModGlobal::ObtieneDepositoDefault(ModGlobal::gUsuarioLogeado, false, motivo, bloquea).trimmed();
            if (!delUnegocio.isEmpty()) deposito->SetText(delUnegocio);
        }

        // The sale condition the customer agreed for this seller: the first of its five slots.
        if (!vendedor.isEmpty()) {
            int slot = 0;
            ado::Recordset rs;
            QString sql = QStringLiteral("SELECT idVendedor1, idVendedor2, idVendedor3, idVendedor4, idVendedor5 "
                                         "FROM MA_CUENTASADIC WHERE codigo = ") +
                          TextoSQL(cuenta);
            db.AbrirRecordset(sql, rs);
            if (rs.State() != ado::adStateClosed && !rs.EOF_()) {
                for (int n = 1; n <= 5 && slot == 0; ++n)
                    if (TextoCampo(rs, QStringLiteral("idVendedor%1").arg(n)).trimmed().compare(
                            vendedor.trimmed(), Qt::CaseInsensitive) == 0)
                        slot = n;
            }
            db.CierraRecordset(rs);
            if (slot != 0) {
                // The column is one of a fixed set of five: no outside text forms its name.
                const QString condicion = db.DatosTabla(QStringLiteral("MA_CUENTASADIC"), cuenta,
                                                        QStringLiteral("IDCOND_CPRA_VTA_VDOR%1").arg(slot),
                                                        QStringLiteral("codigo"), ado::adBSTR, QString(), false);
                if (!condicion.isEmpty()) Campo(QStringLiteral("IDCOND_CPRA_VTA"))->SetText(condicion);
            }
        }
    }

    // A transfer to another unit takes the price list of the destination branch of the customer.
    if (gUnegocioDestino.compare(ModGlobal::gUNegocio, Qt::CaseInsensitive) != 0 && mRemitoTransferencia) {
        const QString sucursalCuenta = db.DatosTabla(QStringLiteral("v_ta_unidadnegocio"), gUnegocioDestino,
                                                     QStringLiteral("sucursalcuenta"), QStringLiteral("codigo"));
        int32_t sucursal = static_cast<int32_t>(vb::Val(sucursalCuenta));
        QString codigo = cuenta;
        ado::RecordsetPtr rs;
        if (ModGlobal::BuscaCuentaSuc(mVistaCuentas, codigo, rs, true, sucursal)) {
            const QString transferencia = TextoCampo(*rs, QStringLiteral("idlistarmtrf")).trimmed();
            Campo(QStringLiteral("IDLISTA"))
                ->SetText(transferencia.isEmpty() ? TextoCampo(*rs, QStringLiteral("IdLista")) : transferencia);
        }
        if (rs) db.CierraRecordset(*rs);
    }
}

void FrmMvVentas::Blanquea_Encabezado() {
    for (const char* campo : {"Nombre", "DOMICILIO", "LOCALIDAD", "CODIGOPOSTAL", "IDPROVINCIA", "TELEFONO",
                              "DOCUMENTOTIPO", "DOCUMENTONUMERO", "CONDICIONIVA"})
        if (ui::TextBox* caja = Campo(QString::fromLatin1(campo))) caja->SetText(QString());
    TxtCliente->SetText(QStringLiteral("..."));
}
