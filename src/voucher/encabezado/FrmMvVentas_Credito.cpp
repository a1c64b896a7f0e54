// The customer's credit on the voucher on screen: the overall and the per-seller credit limits
// against the balance plus the voucher, and the sale condition a seller may grant the customer.
// The balances themselves are the lookup module's.
#include "voucher/FrmMvVentas.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_ChequesPendientes.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include <QPushButton>

namespace {

const QString kTituloCredito = QStringLiteral("ATENCIóN!!!");
const QString kNoObtenido = QStringLiteral("No Obtenido");

QString TextoColumna(ado::Recordset& rs, const QString& nombre) { return UtilTexto().TextoCampo(rs.Fields(nombre).Value); }

}  // namespace

// Tests the customer's overall limit and then, unless that already blocked the voucher, the limit
// set for its seller. True means the voucher is blocked. With gPideClaveLimiteCredito on, an
// excess leaves "02" in mMotivoAutorizacion and the result stays false, so callers must look at
// both. mSaldoCuenta and mLimiteCredito are left holding the last figures used.
bool FrmMvVentas::CreditoExcedido(const QString& Cuenta) {
    // Once an excess has blocked the voucher, later calls answer from this flag without new
    // queries or messages; nothing in this method clears it.
    if (mCreditoExcedido) return true;
    if (mModificacionRemitos || mModificacionFacturas) return false;
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();

    QString codigo = Cuenta;
    ado::RecordsetPtr rsCuenta;
    int32_t sucursal = 0;
    // A customer that is not found counts as not exceeded.
    if (!ModGlobal::BuscaCuentaSuc(QStringLiteral("vt_clientes"), codigo, rsCuenta, true, sucursal)) return false;
    ado::Recordset& cliente = *rsCuenta;
    const vb::Currency cero;
    const vb::Currency total = mTotales->mTotal;
    const vb::Currency cobrado = mTotales->mTotalCobrado;
    // Reads the members at the moment of the call, so both checks share it after loading their own
    // balance and limit. Balance 900, voucher 200 and collected 50 make 1050, which exceeds a
    // limit of 1000; exactly 1000 does not.
    const auto excede = [&] { return mSaldoCuenta + total - cobrado > mLimiteCredito; };
    const auto muestraSaldo = [&] {
        CmdSaldo->setText(ModGlobal::FmtMoneda(vb::CStr(mSaldoCuenta),
                                               vb::Variant(ModGlobal::kDecimalesConfigurados), false));
    };
    const QString colas = QStringLiteral("\rCobranza Actual:") + vb::CStr(cobrado);
    bool resultado = false;

    mSaldoCuenta = cero;
    mLimiteCredito = util.TextoACurrency(TextoColumna(cliente, QStringLiteral("LIMITE_CREDITO")));
    // A limit of zero or less means no overall limit: the balance is fetched just to be shown, and
    // the seller's limit is still tested below.
    if (mLimiteCredito <= cero) {
        mSaldoCuenta = ModGlobal::ObtieneSaldoCuenta(codigo, QString());
        muestraSaldo();
    } else {
        // The balance is kept as text in mSaldoObtenido to spare the queries on repeated checks.
        // It does not record its account, so it must be back at "No Obtenido" before another
        // customer is checked.
        if (!MismoTexto(mSaldoObtenido, kNoObtenido)) {
            mSaldoCuenta = util.TextoACurrency(mSaldoObtenido);
        } else {
            mSaldoCuenta = ModGlobal::ObtieneSaldoCuenta(codigo, QString());
            // The button is filled before the pending cheques are added, so it shows the plain
            // balance while the comparison uses the larger figure.
            muestraSaldo();
            if (!mLimiteSinCheques) {
                ModGlobal::RegistraChequesPendientes();
                const QString fecha = vb::Format(vb::Variant(TextoEncabezado(QStringLiteral("Fecha"))),
                                                 QStringLiteral("dd/mm/yyyy"));
                QString sql = QStringLiteral("EXEC vq_rp_chequespendiente ") + ModGlobal::LiteralSQL(codigo.trimmed()) +
                              QStringLiteral(", ") + ModGlobal::LiteralSQL(fecha);
                auto rs = std::make_shared<ado::Recordset>();
                db.EjecutaConsultaSQL(sql, nullptr, &rs);
                if (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) {
                    const vb::Variant importe = rs->Fields(QStringLiteral("Importe")).Value;
                    // No row or a Null amount adds nothing; converting a Null with CCur would
                    // raise an error.
                    if (!vb::IsNull(importe) && !vb::IsEmpty(importe)) mSaldoCuenta += vb::CCur(importe);
                }
                if (rs) db.CierraRecordset(*rs);
            }
            // Saved with the cheques included, so a later call must not add them again.
            mSaldoObtenido = vb::CStr(mSaldoCuenta);
        }
        if (excede()) {
            const QString saldo = QStringLiteral("Credito Excedido, Limite establecido: ") + vb::CStr(mLimiteCredito) +
                                  QStringLiteral("\r Saldo Actual (Incluido Valores pendientes): ") +
                                  vb::CStr(mSaldoCuenta);
            // In this mode the excess is recorded as a reason to authorise and does not block.
            // While revalidating the message is silenced, but the reason is still set.
            if (ModGlobal::gPideClaveLimiteCredito) {
                mMotivoAutorizacion = QStringLiteral("02");
                if (!mRevalidando)
                    ui::MsgBox(saldo + QStringLiteral("\rComprobante Actual:") + vb::CStr(total) + colas,
                               ui::vbInformation, kTituloCredito);
            } else {
                ui::MsgBox(saldo + QStringLiteral("\rComprobante Actual  :") + vb::CStr(total) + colas,
                           ui::vbInformation, kTituloCredito);
                mCreditoExcedido = true;
                resultado = true;
            }
        }
    }

    // In the authorisation mode resultado is still false after an overall excess, so the seller's
    // limit is tested as well and a second message may follow.
    if (!resultado) {
        const QString vendedor = TextoEncabezado(QStringLiteral("IdVendedor")).trimmed();
        vb::Currency limiteVendedor;
        if (!vendedor.isEmpty()) {
            // Every slot is tested: the last one naming the seller gives the limit.
            for (int slot = 1; slot <= 5; ++slot)
                if (MismoTexto(TextoColumna(cliente, QStringLiteral("idvendedor%1").arg(slot)).trimmed(), vendedor))
                    limiteVendedor =
                        util.TextoACurrency(TextoColumna(cliente, QStringLiteral("Limite_Credito%1").arg(slot)));
        }
        // The limit starts at zero, so a voucher without a seller, a seller in none of the five
        // slots, or a slot without a limit skips this check.
        if (limiteVendedor > cero) {
            // The balance is now the one with this seller alone, without the pending cheques.
            // mSaldoObtenido is not touched, so the next call still finds the overall balance
            // there.
            mSaldoCuenta = ModGlobal::ObtieneSaldoCuenta(codigo, vendedor);
            mLimiteCredito = limiteVendedor;
            if (excede()) {
                ModGlobal::gCartel().CartelCerrar();
                const QString inicio = QStringLiteral("Credito Excedido, Limite establecido: ") +
                                       vb::CStr(limiteVendedor) + QStringLiteral("\r");
                const QString resto = vb::CStr(mSaldoCuenta) + QStringLiteral(" (para el vendedor: ") + vendedor +
                                      QStringLiteral(") \rComprobante Actual:") + vb::CStr(total) + colas;
                if (ModGlobal::gPideClaveLimiteCredito) {
                    mMotivoAutorizacion = QStringLiteral("02");
                    if (!mRevalidando)
                        ui::MsgBox(inicio + QStringLiteral(" Saldo Actual : ") + resto, ui::vbInformation,
                                   kTituloCredito);
                } else {
                    ui::MsgBox(inicio + QStringLiteral(" Saldo Actual: ") + resto, ui::vbInformation, kTituloCredito);
                    mCreditoExcedido = true;
                    resultado = true;
                }
            }
        }
    }
    db.CierraRecordset(cliente);
    return resultado;
}

// Compares the days of the header's sale condition with those of the condition the customer's
// record holds for the seller. With 30 days agreed, 30 pass and 60 are refused with a message. The
// check applies only when DiasSegunCV is SI.
bool FrmMvVentas::CondicionVendedorValido() {
    if (!MismoTexto(ModGlobal::Cfg(QStringLiteral("DiasSegunCV")), QStringLiteral("SI"))) return true;
    const QString vendedor = TextoEncabezado(QStringLiteral("IdVendedor")).trimmed();
    const QString condicion = TextoEncabezado(QStringLiteral("IDCOND_CPRA_VTA")).trimmed();
    // Without a seller or a condition there is nothing to compare, and the voucher goes on.
    if (vendedor.isEmpty() || condicion.isEmpty()) return true;
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();

    // The padded code is for the SQL comparison; the later comparisons in memory trim the columns
    // and use the plain code.
    const QString v = ModGlobal::LiteralSQL(util.Rellena(vendedor));
    QString sql = QStringLiteral(
                      "SELECT codigo, idvendedor, idcond_cpra_vta, idvendedor1, idvendedor2, idvendedor3, "
                      "idvendedor4, idvendedor5, idcond_cpra_vta_vdor1, idcond_cpra_vta_vdor2, "
                      "idcond_cpra_vta_vdor3, idcond_cpra_vta_vdor4, idcond_cpra_vta_vdor5 FROM MA_CUENTASADIC "
                      "WHERE codigo = ") +
                  ModGlobal::LiteralSQL(TextoEncabezado(QStringLiteral("CUENTA")).trimmed()) +
                  QStringLiteral(" AND (idvendedor = %1 OR idvendedor1 = %1 OR idvendedor2 = %1 OR idvendedor3 = %1 "
                                 "OR idvendedor4 = %1 OR idvendedor5 = %1)")
                      .arg(v);
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A customer whose record does not name this seller, as main seller or in a slot, sets no
    // limit of days.
    if (rs.EOF_()) {
        db.CierraRecordset(rs);
        return true;
    }
    const auto dias = [&](const QString& codigo) {
        return db.DatosTabla(QStringLiteral("V_TA_CPRA_VTA"), util.Rellena(codigo), QStringLiteral("cantidaddias"),
                             QStringLiteral("idcond_cpra_vta"));
    };
    // A condition the table does not know, or without days, asks for no days: nothing to refuse.
    const QString pedidos = dias(condicion);
    if (pedidos.trimmed().isEmpty()) {
        db.CierraRecordset(rs);
        return true;
    }
    const auto entero = [](vb::Currency x) { return static_cast<int32_t>(vb::Round(x.ToDouble())); };
    const int32_t diasPedidos = entero(util.TextoACurrency(pedidos));

    QString columnaCondicion;
    // The main seller's condition comes first, then the first slot that matches. This differs from
    // the credit limit, where the last matching slot wins.
    if (MismoTexto(TextoColumna(rs, QStringLiteral("idvendedor")).trimmed(), vendedor)) {
        columnaCondicion = QStringLiteral("idcond_cpra_vta");
    } else {
        for (int slot = 1; slot <= 5 && columnaCondicion.isEmpty(); ++slot)
            if (MismoTexto(TextoColumna(rs, QStringLiteral("idvendedor%1").arg(slot)).trimmed(), vendedor))
                columnaCondicion = QStringLiteral("idcond_cpra_vta_vdor%1").arg(slot);
    }
    // Stays at zero when the agreed condition is blank or has no days, so a header condition of 30
    // days is then refused because 0 is less than 30.
    int32_t diasPermitidos = 0;
    if (!columnaCondicion.isEmpty())
        diasPermitidos = entero(util.TextoACurrency(dias(TextoColumna(rs, columnaCondicion))));
    db.CierraRecordset(rs);
    if (diasPermitidos < diasPedidos) {
        ui::MsgBox(QStringLiteral("La cantidad de dias informados en la condicion de venta, no pueden superar los ") +
                       QString::number(diasPermitidos) + QStringLiteral(" dias, segun ficha del cliente"),
                   ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso al operador"));
        return false;
    }
    return true;
}
