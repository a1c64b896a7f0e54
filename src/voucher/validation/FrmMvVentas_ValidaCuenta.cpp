// Validator section of the customer account and branch boxes: the account found by code,
// optional code, branch, in the general master or by document number, else the final consumer;
// the refusals of blocked, reserved and other sellers' accounts; the header filled from the
// account's record; and what follows an accepted or emptied account box.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/Tooltip.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include <algorithm>
#include <limits>

namespace {

QString TextoCampoCuenta(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// A yes/no field of the record; null reads as no.
bool SiNo(ado::Recordset& rs, const char* campo) {
    const vb::Variant v = rs.Fields(QLatin1String(campo)).Value;
    return !vb::IsNull(v) && !vb::IsEmpty(v) && vb::CBool(v);
}

// A numeric field of the record; null reads as 0.
double NumeroCampo(ado::Recordset& rs, const char* campo) {
    const vb::Variant v = rs.Fields(QLatin1String(campo)).Value;
    return vb::IsNull(v) || vb::IsEmpty(v) ? 0.0 : vb::CDbl(v);
}

// The branch number of the branch box: its leading number taken to the nearest whole number
// (letters and blank give 0); a number too large for a branch counts as none.
int32_t NumeroSucursal(const QString& texto) {
    const double n = vb::Round(vb::Val(texto));
    // The negated comparison also catches a value that is not a number, and the upper limit is
    // tested before the cast, which would be undefined beyond it. "12" gives 12, "-3" gives 0 and
    // "3000000000" gives 0, being above 2147483647.
    if (!(n >= 0) || n > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(n);
}

vb::Currency CfgMonto(const char* clave) {
    return UtilTexto().TextoACurrency(ModGlobal::Cfg(QLatin1String(clave)).trimmed());
}

const QString kCuentaNoValida = QStringLiteral(
    "Atención, para que la cuenta sea valida se debe cumplir que:\r\r* La CUENTA existe\r* La CUENTA es un "
    "CLIENTE\r* La cuenta tiene datos adicionales\r\rVerifique los datos y vuelva a intentarlo!!!");

}  // namespace

// Serves both the account box and the branch box; esCuenta tells which one is being validated.
// Each search that succeeds leaves its record in c.RsTabla, from which HeaderFromAccount fills the
// header, and then breaks out of the loop to DespuesDeLaCuenta. An empty box skips the searches
// and goes straight there.
void FrmMvVentas::ValidaCuenta(ValidacionContexto& c) {
    const bool esCuenta = MismoTexto(c.Campo, "CUENTA");
    ui::TextBox* cuenta = TxtFields.at(0);
    ui::TextBox* sucursal = Campo(QStringLiteral("SucursalCuenta"));
    QString CodCuenta;

    // A new account typed by the operator is asked its perception rate afresh.
    if (!mRevalidando && esCuenta) ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
    const bool vacia = c.Valor.isEmpty();
    if (!vacia) {
        // At most one more pass, with the code a document number led to.
        for (int pasada = 0;; ++pasada) {
            // Cleared on each pass, so that a credit excess found for an earlier account does not
            // stick to the one now being looked up.
            if (!mRevalidando) mCreditoExcedido = false;
            if (mSoloNotasPedidoCD) {
                if (esCuenta) {
                    // A refusal of its own is followed by the one below: the operator sees both.
                    ValidaPedidoCD();
                    if (gUnegocioDestino.trimmed().isEmpty() && mRevalidando)
                        FallaCampo(c, QStringLiteral("Debe seleccionar la Unidad de Negocio a quien le realiza el "
                                                     "Pedido/transferencia"));
                    if (MismoTexto(mUNegocioDeposito, gUnegocioDestino))
                        FallaCampo(c, QStringLiteral("Debe seleccionar una Unidad de Negocio distinta a la del usuario ") +
                                          ModGlobal::gUsuarioLogeado);
                } else if (sucursal) {
                    // When the branch box is validated in this mode, the branch is not the
                    // operator's choice: it is taken from the row of the current business unit. It
                    // has to be written before the box is read for the search below.
                    sucursal->SetText(ModGlobal::gDB->DatosTabla(QStringLiteral("v_ta_unidadnegocio"),
                                                                 ModGlobal::gUNegocio, QStringLiteral("sucursalcuenta"),
                                                                 QStringLiteral("Codigo")));
                }
            } else if (!mCuentaCtroDist.trimmed().isEmpty() &&
                       MismoTexto(cuenta->Text().trimmed(), mCuentaCtroDist.trimmed())) {
                // The reserved account is for orders and transfers; only an invoice being modified keeps it.
                if (mModificacionFacturas) {
                    mEsCuentaCtroDist = true;
                } else {
                    mEsCuentaCtroDist = false;
                    FallaCampo(c, QStringLiteral("Cuenta Reservada para Pedidos de Reposicion y Transferencias"));
                }
            }

            // Both boxes are read here rather than before the loop, because the branch may just
            // have been replaced and a second pass must pick up the account that the document
            // number led to.
            CodCuenta = cuenta->Text();
            int32_t numeroSucursal = NumeroSucursal(sucursal ? sucursal->Text() : QString());
            ado::RecordsetPtr RsCuenta;
            if (ModGlobal::BuscaCuentaSuc(mVistaCuentas, CodCuenta, RsCuenta, true, numeroSucursal)) {
                mCuentaEsProveedor = MismoTexto(mVistaCuentas, "VT_PROVEEDORES");
                // The code goes back into the box before CuentaHabilitada, which reads the box for
                // the permission check and for its message.
                cuenta->SetText(CodCuenta);
                c.RsTabla = RsCuenta;
                CuentaHabilitada(c, *RsCuenta);
                // A credit note lowers what the customer owes, so it needs no credit check, and
                // neither does a supplier's account. Outside revalidation the balance is first
                // marked as not obtained, as ValidaFecha does when the date changes.
                if (!MismoTexto(FNTC().trimmed(), "NC") && !mCuentaEsProveedor) {
                    if (!mRevalidando) mSaldoObtenido = QStringLiteral("No Obtenido");
                    CreditoExcedido(CodCuenta);
                }
                // A blank mVendedorUsuario means the user is not tied to a seller and may use any
                // seller's accounts.
                if (!mVendedorUsuario.trimmed().isEmpty() &&
                    !MismoTexto(TextoCampoCuenta(*RsCuenta, "IdVendedor").trimmed(), mVendedorUsuario.trimmed()))
                    FallaCampo(c, QStringLiteral("Atención, La CUENTA ") + cuenta->Text() +
                                      QStringLiteral(" pertenece a otro vendedor\r\rVerifique los datos y vuelva a "
                                                     "intentarlo!!!"));
                // The header is filled on entry only. Doing it again on revalidation would
                // overwrite what the operator changed in the header since then.
                if (!mRevalidando) {
                    Tooltip::MuestraAlertasCliente(c.Valor);
                    HeaderFromAccount(c);
                    if (mCampoConError) IrASalir();
                    // Two signs of failure are watched, the returned value and mCampoConError,
                    // since the called validations may raise the flag without returning false.
                    if (!CampoValida5(mCuentaAnterior, c.ApSucNroLetra, c.Mensaje) || mCampoConError) {
                        mCampoConError = true;
                        IrASalir();
                    }
                }
                // The filter is called first and so runs on entry as well; only the refusal waits
                // for revalidation. Swapping the two operands would skip the call on entry.
                if (FiltroCptesVencidos() && mRevalidando)
                    FallaCampo(c, QStringLiteral("No puede Facturar con Comprobantes Vencidos"));
                break;
            }

            // The general master: any account with additional data.
            auto maestro = std::make_shared<ado::Recordset>();
            // The inner join leaves out an account without a row in MA_CUENTASADIC. Such a code
            // finds nothing here and goes on to the document number search, even though the
            // account exists.
            QString sql = QStringLiteral(
                              "SELECT MA_CUENTAS.*, MA_CUENTASADIC.*, MA_CUENTAS.DESCRIPCION AS Razon_Social FROM "
                              "MA_CUENTAS INNER JOIN MA_CUENTASADIC ON MA_CUENTAS.Codigo = MA_CUENTASADIC.Codigo "
                              "WHERE MA_CUENTAS.Codigo = ") +
                          ModGlobal::LiteralSQL(CodCuenta.trimmed());
            ModGlobal::gDB->AbrirRecordset(sql, *maestro);
            if (!maestro->EOF_()) {
                // A ledger account beginning with "2" is no customer, unless it is a bond account.
                const QString codigo = CodCuenta.trimmed();
                // The flag is derived from the code alone here, whereas the search above derives
                // it from the view in use. When it is set, HeaderFromAccount gives no seller,
                // price list or deposit defaults.
                mCuentaEsProveedor = codigo.startsWith(QLatin1Char('2')) &&
                                     !MismoTexto(codigo, ModGlobal::Cfg(QStringLiteral("BONOSCuentaADebitar")).trimmed()) &&
                                     !MismoTexto(codigo, ModGlobal::Cfg(QStringLiteral("BONOSCuentaAAcreditar")).trimmed());
                cuenta->SetText(CodCuenta);
                c.RsTabla = maestro;
                CuentaHabilitada(c, *maestro);
                Tooltip::MuestraAlertasCliente(c.Valor);
                if (!mRevalidando) {
                    HeaderFromAccount(c);
                    if (mCampoConError) IrASalir();
                }
                break;
            }

            // A document number typed in the account box leads to its customer once.
            if (pasada == 0) {
                // The result is written to the box even when blank. If an account was found, the
                // loop starts again and applies the same reservation, blocking and seller rules to
                // it; since pasada is then 1, a second miss cannot lead back here. c.Valor keeps
                // the text that was typed.
                cuenta->SetText(ModGlobal::CuentaPorDocumento(c.Valor, true));
                if (!cuenta->Text().trimmed().isEmpty()) continue;
            }
            // Revalidation never falls back to the final consumer: an account that can no longer
            // be found is refused, so the customer does not change behind the operator's back.
            if (mRevalidando) FallaCampo(c, kCuentaNoValida);
            // The final consumer, with what was typed as its document number.
            cuenta->SetText(ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed());
            if (ui::TextBox* documento = Campo(QStringLiteral("DOCUMENTONUMERO"))) documento->SetText(c.Valor);
            if (MismoTexto(c.Valor, ModGlobal::gTituloClientes.trimmed())) FallaCampo(c, kCuentaNoValida);
            MnuClienteAfip_Click();
            break;
        }
    }
    DespuesDeLaCuenta(c, CodCuenta, esCuenta, vacia);
}

// Used for both the customer view and the general master, so the two searches refuse the same
// accounts. The account box must already hold the final code, because the user's permission is
// checked against the box and not against c.Valor.
void FrmMvVentas::CuentaHabilitada(ValidacionContexto& c, ado::Recordset& RsCuenta) {
    ui::TextBox* cuenta = TxtFields.at(0);
    if (ModGlobal::ValorBooleano(TextoCampoCuenta(RsCuenta, "BLOQUEO"), vb::Variant(false)))
        FallaCampo(c, QStringLiteral("La cuenta ") + c.Valor + QStringLiteral(" se encuentra BLOQUEADA."));
    if (!ModGlobal::CuentaPermitidaUsuario(ModGlobal::gUsuarioLogeado, cuenta->Text()))
        FallaCampo(c, QStringLiteral("La Cuenta: ") + cuenta->Text() + QStringLiteral(" está reservada."));
}

// Common end for an accepted and for an emptied box. The order matters: the fiscal numbering needs
// the VAT condition already in the header, and mCuentaAnterior must keep the former account until
// the change of customer has been handled.
void FrmMvVentas::DespuesDeLaCuenta(ValidacionContexto& c, const QString& CodCuenta, bool esCuenta, bool vacia) {
    ui::TextBox* cuenta = TxtFields.at(0);
    if (!vacia) {
        DetalleOn(true);
        // The account stays editable only when the setting says "SI"; any other value, a missing
        // one included, locks the box after the account is accepted.
        if (!mRevalidando)
            cuenta->SetEnabled(MismoTexto(ModGlobal::Cfg(QStringLiteral("ModificaCuentaEnFacturador")).trimmed(), "SI"));
        // This comes after HeaderFromAccount, so the configured maxima replace the caps that
        // SaleCondition has just set. They hold until the sale condition is validated again. A
        // voucher with mValidoNotaPedido set keeps its number and its caps.
        if (!mRevalidando && !mValidoNotaPedido) {
            AsignarNumeroComprobante(false);
            ModGlobal::gMaxDto = CfgMonto("MaxDto");
            ModGlobal::gMaxDtoProforma = CfgMonto("MaxDtoProforma");
        }
    } else if (esCuenta && !mRevalidando) {
        // Emptying the account box clears the header, while an empty branch box leaves everything
        // as it is.
        Blanquea_Encabezado();
    }
    // Placed after the header is filled because the letter asked of the printer depends on
    // CONDICIONIVA. The branch does not affect it, so only the account box triggers the call.
    if (esCuenta) NumeracionFiscal(c);
    if (AutoFacturaAdicionales && !mRevalidando) VerAutoFacturaAdicionales();

    // A change of customer: the lines are totalled again, priced anew when the operator wants.
    if (esCuenta && !MismoTexto(cuenta->Text().trimmed(), mCuentaAnterior.trimmed()) && !mCuentaAnterior.trimmed().isEmpty()) {
        // The blank test on mCuentaAnterior above keeps the first account entered from counting as
        // a change of customer.
        int32_t clase = ClasePrecioEntera(vb::Val(TextoEncabezado(QStringLiteral("clasepr"))));
        const QString tc = FNTC().trimmed();
        // An invoice drawn from a delivery note is totalled without asking. The first argument is
        // false here, where SaleCondition passes true to have the lines priced again.
        if (MismoTexto(lblTC->Caption().trimmed(), "RM") &&
            (MismoTexto(tc, "FC") || MismoTexto(tc, "FP") || MismoTexto(tc, "TKFC"))) {
            TotalizarDetalleArticulos(false, clase, c.IdLista);
        } else if (ModGlobal::HayDatosEnGrillas(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3)) {
            // The second button is the default, so pressing Enter answers No and leaves the prices
            // of the entered lines as they are.
            const int respuesta = ui::MsgBox(
                QStringLiteral("Atencion, ha cambiado de lista de precios... \r\nDESEA QUE EL SISTEMA RECALCULE LOS "
                               "PRECIOS SEGUN LISTA, CONDICION DE VENTA, ETC.. DE LA CUENTA ACTUAL?"),
                ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QStringLiteral("AVISO AL OPERADOR"));
            if (respuesta == ui::vbYes) TotalizarDetalleArticulos(!mRevalidando, clase, c.IdLista);
        }
    }
    MuestraBotonReposicion();
    if (!c.Valor.isEmpty() && !mRevalidando) CargaArticulosCuentaYOrden();
    if (esCuenta) {
        // Taken from the box and not from CodCuenta, because the box also holds an account put
        // there by the program, such as the final consumer.
        mCuentaAnterior = cuenta->Text();
        if (mSoloNotasPedidoCD && !gIdForm.trimmed().isEmpty() && !mRevalidando) {
            // The form number reaches the statement as a number, never as typed text.
            TomaPedidos(QList<qint64>{UtilTexto().ValorEntero(gIdForm.trimmed())});
            ModGlobal::gAutoCptes = true;
        }
    }
    QString color;
    Clasifica(CodCuenta, color);
}

// Fills the header from the record in c.RsTabla, which the caller must have set. The steps build
// on each other: customer data first, then the checks and defaults that read it, then the coded
// fields, and the perception rate last.
void FrmMvVentas::HeaderFromAccount(ValidacionContexto& c) {
    // A pointer of its own keeps the account's record alive, because SaleCondition and LookUpCode
    // further down put other records into c.RsTabla.
    const ado::RecordsetPtr registro = c.RsTabla;
    ado::Recordset& rs = *registro;
    // SaleCondition and the lookup loop overwrite c.Campo. It is put back before the end, so that
    // the caller goes on with the field that is really being validated.
    const QString CampoGuardado = c.Campo;
    ui::TextBox* cuenta = TxtFields.at(0);
    auto pon = [this](const char* campo, const QString& texto) {
        if (ui::TextBox* caja = Campo(QLatin1String(campo))) caja->SetText(texto);
    };
    const QString iva = TextoCampoCuenta(rs, "Iva").trimmed();

    // A ticket for a customer who is not a final consumer becomes a ticket-invoice.
    if (MismoTexto(FNTC().trimmed(), "TK") && iva != QLatin1String("3")) {
        // The entry is matched as a whole: the caption, 30 spaces and the type code. It has to be
        // built exactly like the entries of CmbTC; if none matches, the voucher simply stays a TK.
        const QString entrada = QStringLiteral("Ticket Factura") + QString(30, QLatin1Char(' ')) + QStringLiteral("TKFC");
        for (int i = 0; i < CmbTC->ListCount(); ++i)
            if (CmbTC->List(i) == entrada) {
                SeleccionaTC(i);
                break;
            }
    }
    // An invoice of a delivery note of this same customer keeps the header it has.
    if (MismoTexto(lblTC->Caption().trimmed(), "RM")) {
        // The applied key is point of sale, number and letter joined without separators: "0001",
        // "00000123" and "A" give "000100000123A". If that RM belongs to the account in the box,
        // the method ends here, before anything in the header or the context is changed.
        const QString aplicado = (TextoEncabezado(QStringLiteral("AP_SUCURSAL")) + TextoEncabezado(QStringLiteral("AP_NUMERO")) +
                                  TextoEncabezado(QStringLiteral("AP_LETRA")))
                                     .trimmed();
        const QString cuentaRemito = ModGlobal::gDB->DatosTabla(QStringLiteral("v_mv_cpte"), aplicado, QStringLiteral("Cuenta"),
                                                                QStringLiteral("idcomprobante"), ado::adBSTR,
                                                                QStringLiteral("TC = 'RM'"));
        if (MismoTexto(cuentaRemito.trimmed(), cuenta->Text().trimmed())) return;
    }

    AsignaDatosclienteTXT(rs);
    ConfirmaCondicionVenta();
    mCuentaPrincipal = TextoCampoCuenta(rs, "cuentaprincipal");
    {
        // A null discount counts as zero; this also replaces the discount left by the previous
        // customer.
        const vb::Variant descuento = rs.Fields(QStringLiteral("Descuento")).Value;
        mDescuentoCliente = vb::IsNull(descuento) || vb::IsEmpty(descuento) ? vb::Currency() : vb::CCur(descuento);
    }
    UsarDomicilioFiscal(rs);
    // Checked against the header boxes and not the record, so it must follow the steps that write
    // the customer's data into them.
    if (!ModGlobal::ValidaCuit(TextoEncabezado(QStringLiteral("DOCUMENTONUMERO")),
                               TextoEncabezado(QStringLiteral("DOCUMENTOTIPO"))))
        FallaCampo(c, QStringLiteral("Numero de CUIT/CUIL incorrecto!\r\nCorrija estos datos y vuelva a intentarlo"));

    // The customer's defaults; an account that is no customer gives none.
    if (!mCuentaEsProveedor) {
        // With a voucher already applied, the seller in the header is kept instead of the
        // customer's usual one.
        if (c.ApSucNroLetra.trimmed().isEmpty()) pon("IdVendedor", TextoCampoCuenta(rs, "IdVendedor").trimmed());
        const QString listaReposicion = TextoCampoCuenta(rs, "idlistarmtrf").trimmed();
        // Replenishment work prefers the list in idlistarmtrf. When that field is blank, the
        // customer's ordinary list is used, as for any other voucher.
        if ((mEsCuentaCtroDist || mSoloNotasPedidoCD) && !listaReposicion.isEmpty())
            pon("idlista", listaReposicion);
        else
            pon("idlista", TextoCampoCuenta(rs, "IdLista").trimmed());
        CargarDeposito();
        if (TextoEncabezado(QStringLiteral("IdMotivoVta")).trimmed().isEmpty())
            pon("IdMotivoVta", ModGlobal::Cfg(QStringLiteral("MotivoVentasDefault")));
        const vb::Variant reparto = rs.Fields(QStringLiteral("FCC_Sin_OC")).Value;
        // The mark is changed only if the box is visible or enabled, and a null field leaves it as
        // it stands.
        if ((ChkReparto->Enabled() || ChkReparto->Visible()) && !vb::IsNull(reparto) && !vb::IsEmpty(reparto))
            ChkReparto->SetValue(vb::CBool(reparto) ? ui::vbChecked : ui::vbUnchecked);
    }
    // Written after the default reason and without testing for a blank, so for an advance invoice
    // this reason always has the last word.
    if (mEsFacturaAnticipo) pon("IdMotivoVta", ModGlobal::Cfg(QStringLiteral("MotivoVentasAnticipo")));
    OtrosDatos();
    if (SiNo(rs, "Dada_De_Baja"))
        FallaCampo(c, QStringLiteral("La cuenta informada se encuentra cancelada o bloqueada!\r\nCorrija estos datos y "
                                     "vuelva a intentarlo"));

    // VAT exemption: code 7 is exempt on everything, otherwise each kind as the account says.
    if (iva == QLatin1String("7")) {
        ChkCambiarExentos(ui::vbChecked);
    } else {
        // The general box is cleared first and the three particular ones are set after it, so the
        // account's own values are the last ones written.
        ChkCambiarExentos(ui::vbUnchecked);
        ChkServiciosExentos->SetValue(NumeroCampo(rs, "ExentoIvaServicios") != 0 ? ui::vbChecked : ui::vbUnchecked);
        ChkInsumosExentos->SetValue(NumeroCampo(rs, "ExentoIvaArticulos") != 0 ? ui::vbChecked : ui::vbUnchecked);
        ChkOtrosExentos->SetValue(NumeroCampo(rs, "ExentoIvaotros") != 0 ? ui::vbChecked : ui::vbUnchecked);
    }
    // A customer without a sale condition gets code 1. This must come before SaleCondition, which
    // looks the code up and reads its record.
    if (TextoEncabezado(QStringLiteral("IDCOND_CPRA_VTA")).trimmed().isEmpty()) pon("IDCOND_CPRA_VTA", QStringLiteral("1"));
    mLugarEntrega = TextoCampoCuenta(rs, "LugarEntrega");
    if (mLugarEntrega.trimmed().isEmpty())
        mLugarEntrega = TextoEncabezado(QStringLiteral("Domicilio")) + QLatin1Char(' ') + TextoEncabezado(QStringLiteral("Localidad"));

    SaleCondition(c);
    for (const char* campo : {"IDPROVINCIA", "DOCUMENTOTIPO", "CONDICIONIVA"}) {
        ui::TextBox* caja = Campo(QLatin1String(campo));
        // The lookup goes by c.Campo, so the name bound to the box is preferred and the literal
        // serves only when the header has no such box.
        c.Campo = caja ? caja->DataField() : QString(QLatin1String(campo));
        LookUpCode(c);
    }
    // For sales on behalf of a third party, the VAT condition decides this box and overrides the
    // account's ExentoIvaotros: 3, 4 and 5 check it, any other value clears it.
    if (EsPorCuentaYOrden()) {
        c.CondIvaCliente = TextoEncabezado(QStringLiteral("CONDICIONIVA"));
        const QString condicion = c.CondIvaCliente.trimmed();
        const bool exento = condicion == QLatin1String("5") || condicion == QLatin1String("4") || condicion == QLatin1String("3");
        ChkOtrosExentos->SetValue(exento ? ui::vbChecked : ui::vbUnchecked);
    }
    c.Campo = CampoGuardado;
    // Asked for last, once the province, document type and VAT condition in the header are those
    // of the new account.
    ObtieneAlicuotaIIBB();
}
