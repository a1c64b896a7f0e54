// The second stage of a header box's validation, chosen by its data field: point of sale and
// letter of electronic vouchers, imputation account, price class, document number, the
// customer's VAT condition and the seller, whose row sets the voucher's discount maxima.
#include "voucher/FrmMvVentas.h"
#include "voucher/pantalla/FrmMvVentas_Teclas.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QTabWidget>
#include <QGuiApplication>
#include <vector>

namespace {

// Validates one header box by picking, from its data field, a list of named steps and running them
// under an error trap until one accepts or rejects. The steps are closures over the locals of
// CampoValida2, so what one finds, such as an account row or a corrected code, is there for the
// next. The verdict leaves in mCampoConError, and the message is shown once at the end, except in
// an automatic load. The seller's branch finishes in validaDescVendedor, which adjusts the global
// discount limits gMaxDto and gMaxDtoProforma.
QString Col(ado::Recordset& rs, const char* campo) {
    return UtilTexto().TextoCampo(rs.Fields(QLatin1String(campo)).Value);
}

// The question before changing an electronic voucher's key; Yes lets the box pass.
bool ConfirmaCambioElectronico(const QString& Mensaje) {
    return ui::MsgBox(Mensaje + QStringLiteral("\r\nLAS FACTURAS ELECTRONICAS NO DEBERIAN MODIFICARSE, SI CONTINUA "
                                               "QUEDARA REGISTRADO EL CAMBIO\r\n-CONTINUA?"),
                      ui::vbYesNo | ui::vbCritical, QStringLiteral("ATENCION")) == ui::vbYes;
}

// The final caps in validaDescVendedor take a zero from here as no limit.
vb::Currency MontoCfg(const char* clave) {
    return UtilTexto().TextoACurrency(ModGlobal::Cfg(QLatin1String(clave)).trimmed());
}

}  // namespace

// A null box changes nothing. CondicionIVACliente matters only to the CONDICIONIVA branch, where
// the other concepts are totalled.
void FrmMvVentas::CampoValida2(ui::TextBox* Texto, const QString& CondicionIVACliente) {
    if (!Texto) return;
    // A box the window lacks reads as empty text.
    const auto textoDe = [this](const char* campo) {
        const ui::TextBox* caja = Campo(QLatin1String(campo));
        return caja ? caja->Text() : QString();
    };
    // The voucher's key, joined in this order: "0001", "00000123" and "A" give "000100000123A".
    // The letter's step looks it up as IDCOMPROBANTE.
    const QString clave = textoDe("SUCURSAL") + textoDe("NUMERO") + textoDe("LETRA");
    // Cleared before the steps, so an error left by another box cannot reject this one.
    mCampoConError = false;
    QString valor = Texto->Text().trimmed();
    const QString campo = Texto->DataField().trimmed();
    mTag = Texto->Tag().trimmed();
    QString mensaje;
    bool terminado = false;
    // Only records the refusal and shows nothing. It does not leave the calling step either, so a
    // step with more to do must return after it.
    const auto rechaza = [&](const QString& m) {
        mCampoConError = true;
        mensaje = m;
        terminado = true;
    };
    // Ends the steps without clearing mCampoConError, so a refusal recorded before it still
    // stands.
    const auto acepta = [&] { terminado = true; };
    const QString tc = FNTC().trimmed();
    // Both rows live outside the steps because one step fills them and a later one reads them.
    ado::Recordset cuenta;
    auto vendedor = std::make_shared<ado::Recordset>();

    std::vector<vb::TrappedStep> pasos;
    if (MismoTexto(campo, "SUCURSAL")) {
        pasos = {{QStringLiteral("sucursal"), [&] {
                      // The question below concerns only a voucher not being handled as electronic
                      // that uses a point of sale configured for electronic ones.
                      if (mFacturaElectronica || ModFacturacionElectronica::gEsElectronica) return acepta();
                      bool reservada = false;
                      for (const char* k : {"PV_eFacturaCredito", "PV_EFACTURA", "PV_EFACTURA1", "PV_EFACTURA2",
                                            "PV_EFACTURA3", "PV_EFACTURA4"})
                          if (valor.compare(ModGlobal::Cfg(QLatin1String(k)), Qt::CaseInsensitive) == 0) reservada = true;
                      // Types other than FC, NC and ND may use a reserved point of sale without a
                      // question.
                      if (!reservada || !(MismoTexto(tc, "FC") || MismoTexto(tc, "NC") || MismoTexto(tc, "ND"))) return acepta();
                      const QString m = QStringLiteral("La sucursal ") + valor +
                                        QStringLiteral(" Esta configurado para factura electronica ");
                      if (ConfirmaCambioElectronico(m)) return acepta();
                      // After a No the same sentence appears again, alone, in the closing message.
                      rechaza(m);
                  }}};
    } else if (MismoTexto(campo, "LETRA")) {
        pasos = {{QStringLiteral("letra"), [&] {
                      // Outside the modification of invoices the letter passes without a lookup.
                      if (!mModificacionFacturas) return acepta();
                      const QString condicion = QStringLiteral("TC = ") + ModGlobal::LiteralSQL(tc) +
                                                QStringLiteral(" AND IDCOMPROBANTE = ") +
                                                ModGlobal::LiteralSQL(clave);
                      if (!ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), QString(),
                                                         QStringLiteral("IDCOMPROBANTE"), nullptr, ado::adBSTR, condicion))
                          return acepta();
                      const QString m = QStringLiteral("Los comprobantes electronicos no se pueden modificar!");
                      if (ConfirmaCambioElectronico(m)) return acepta();
                      rechaza(m);
                  }}};
    } else if (MismoTexto(campo, "CodigoImputacion")) {
        // The code is resolved first, then checked against the user's permissions, then against
        // the account's own attributes. Only the last step accepts a filled code, so it must pass
        // all three.
        pasos = {
            {QStringLiteral("cuenta"), [&] {
                 // Accepting here also skips the later steps, which would read a row never loaded.
                 if (valor.isEmpty()) return acepta();
                 if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGO"), &cuenta))
                     return;
                 // The operator may type the optional code instead. The box and valor then take
                 // the main code, so the permission check and the caption work on the real
                 // account.
                 if (!ModGlobal::gDB->ExisteEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGOOPCIONAL"),
                                                    &cuenta))
                     return rechaza(QStringLiteral("Codigo de Cuenta Inexistente "));
                 valor = Col(cuenta, "Codigo").trimmed();
                 Texto->SetText(valor);
             }},
            {QStringLiteral("reservada"), [&] {
                 if (!ModGlobal::CuentaPermitidaUsuario(ModGlobal::gUsuarioLogeado, valor))
                     rechaza(QStringLiteral("La Cuenta: ") + valor + QStringLiteral(" está reservada."));
             }},
            {QStringLiteral("imputable"), [&] {
                 // A heading account, one with a view type and one used as a means of payment are
                 // refused in that order; the first reason met is the one shown.
                 if (cuenta.Fields(QStringLiteral("Titulo")).Value.toInt() == 1) return rechaza(QStringLiteral("Codigo de Cuenta no Imputable"));
                 if (!Col(cuenta, "TipoVista").trimmed().isEmpty())
                     return rechaza(QStringLiteral("Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe "
                                                   "ser de un Cliente, Proveedor o de Bancos"));
                 if (!Col(cuenta, "MedioDePago").trimmed().isEmpty())
                     return rechaza(QStringLiteral("Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe "
                                                   "ser utilizada como medios de pago"));
                 // Set only after the last check, so a refused code never puts its description on
                 // screen.
                 LblImputacion->SetCaption(Col(cuenta, "Descripcion"));
                 acepta();
             }}};
    } else if (MismoTexto(campo, "CLASEPR")) {
        pasos = {{QStringLiteral("clase"), [&] {
                      // PriceClassRule sets the flag and the message itself; rechaza repeats them
                      // to end the steps, and the acepta after it changes nothing.
                      PriceClassRule(valor, mensaje);
                      if (mCampoConError) rechaza(mensaje);
                      acepta();
                  }}};
    } else if (MismoTexto(campo, "DOCUMENTONUMERO")) {
        pasos = {{QStringLiteral("documento"), [&] {
                      // The document type goes along with the number, so the type box must be
                      // filled before this check means anything.
                      if (!ModGlobal::ValidaCuit(valor, textoDe("DOCUMENTOTIPO")))
                          return rechaza(QStringLiteral("Numero de CUIT/CUIL incorrecto!"));
                      // The operator goes on to the lines; the whole-voucher check brings no tab forward.
                      if (VistaGrid2 && mRevalidando) VistaGrid2->setFocus(Qt::OtherFocusReason);
                      else if (VistaGrid2) voucher::EnfocaGrilla(*SSTab1, 1, *VistaGrid2);
                      acepta();
                  }}};
    } else if (MismoTexto(campo, "CONDICIONIVA")) {
        // Only the last step accepts, so a valid condition runs through the numbering and the
        // three totals; a refused one stops at the first step, before any of them.
        pasos = {
            {QStringLiteral("condicion"), [&] {
                 // The lookup takes its arguments by reference, so it works on copies and this
                 // call's valor and mTag keep their values.
                 QString dtf = campo, codigo = valor, tag = mTag;
                 vb::Variant hayError(false);
                 ado::Recordset rs;
                 ValidaCodigoTabla(dtf, codigo, tag, hayError, mensaje, Texto, rs);
                 if (vb::CBool(hayError)) rechaza(mensaje);
             }},
            {QStringLiteral("numeracion"), [&] {
                 // During the whole-voucher check this step leaves the voucher's number as it is.
                 if (!mRevalidando) AsignarNumeroComprobante(false);
             }},
            {QStringLiteral("articulos"), [&] {
                 // Class 0 and an empty list go with a first argument of false, unlike the
                 // repricing after a change of customer, which passes true with the header's class
                 // and list.
                 int32_t clase = 0;
                 TotalizarDetalleArticulos(false, clase, QString());
             }},
            {QStringLiteral("tareas"), [&] { TotalizarDetalleTareas(); }},
            {QStringLiteral("otros"), [&] {
                 TotalizarDetalleOtrosConceptos(mCondIvaEmpresa, CondicionIVACliente);
                 acepta();
             }}};
    } else if (MismoTexto(campo, "IdVendedor")) {
        pasos = {
            {QStringLiteral("vendedor"), [&] {
                 // A filled code must exist, and its row stays in vendedor for the discount step.
                 // An empty one is refused only in the whole-voucher check, when the seller is
                 // mandatory and none of the three exempt modes is on, so the operator can pass
                 // the empty box while typing.
                 if (!valor.isEmpty()) {
                     QString tabla = QStringLiteral("V_TA_VENDEDORES"), codigo = valor, columna = QStringLiteral("IDVENDEDOR");
                     if (!ModGlobal::BuscaRegistro(tabla, codigo, columna, vendedor.get()))
                         return rechaza(QStringLiteral("El Vendedor Informado no existe"));
                     CargarDeposito();
                 } else if (mVendedorObligatorio && mRevalidando && !mDevolucionProveedores && !mSoloNotasPedidoCD &&
                            !mDebitosProveedores) {
                     rechaza(QStringLiteral("El campo Vendedor es obligatorio."));
                 }
             }},
            {QStringLiteral("credito"), [&] {
                 // Runs with or without a seller, but not for a credit note.
                 if (!MismoTexto(tc, "NC")) CreditoExcedido(textoDe("CUENTA"));
             }},
            {QStringLiteral("descuentos"), [&] {
                 // Without a seller the row was never read, so the discount limits stay as they
                 // were.
                 if (!valor.isEmpty()) validaDescVendedor(*vendedor);
                 acepta();
             }}};
    } else {
        // A field with no second stage passes: the flag is already clear, and mTag now holds this
        // box's tag.
        return;
    }

    bool reportado = false;
    const vb::TrapResult fin = vb::RunTrapped(
        pasos, [&] { return terminado; },
        [&](const vb::VbError& e, const vb::TrappedStep&) {
            // An automatic load aborts without asking the operator. Otherwise TratamientoErrores
            // decides what follows, and reportado remembers that it was called.
            if (mCargaAutomatica) return static_cast<int>(vb::TrapAbort);
            reportado = true;
            return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, QStringLiteral("CAMPO_VALIDA2"));
        });
    if (fin == vb::TrapResult::Aborted) {
        // An error not retried nor ignored never lets the box pass.
        mCampoConError = true;
        ModGlobal::gCartel().CartelCerrar();
        // Qt stacks override cursors and each restore removes one, hence the loop.
        if (reportado) while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Judged by the flag and not by terminado, so a refusal set by a called method counts as well.
    if (!mCampoConError) return;
    ModGlobal::gCartel().CartelCerrar();
    if (mCargaAutomatica) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // Failed because the server was lost (told already): its own reason would be wrong.
    if (ModGlobal::gDB->PerdidaAvisada()) return;
    ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Aviso al operador"));
}

// Takes the seller's own maximum, then, in the whole-voucher check only, applies the configured
// ceilings. An empty dto_maximo skips the first part.
void FrmMvVentas::validaDescVendedor(ado::Recordset& rstmp) {
    const vb::Variant maximo = rstmp.Fields(QStringLiteral("dto_maximo")).Value;
    if (!vb::IsNull(maximo) && !vb::IsEmpty(maximo)) {
        ModGlobal::gDtoMaximoVendedor = vb::CCur(maximo);
        // The seller's limit counts only when it is stricter than the condition's: 10 against 20
        // sets both maxima to 10, while 25 against 20 changes neither.
        if (ModGlobal::gDtoMaximoVendedor > vb::Currency() &&
            ModGlobal::gDtoMaximoVendedor < ModGlobal::gDtoMaximoCondicion) {
            ModGlobal::gMaxDto = ModGlobal::gDtoMaximoVendedor;
            ModGlobal::gMaxDtoProforma = vb::CCur(maximo);
        }
        // With no maximum from the condition or the seller, the general one from the configuration
        // applies.
        if (ModGlobal::gDtoMaximoCondicion == vb::Currency() && ModGlobal::gDtoMaximoVendedor == vb::Currency())
            ModGlobal::gMaxDto = MontoCfg("MaxDto");
    }
    if (!mRevalidando) return;
    const vb::Currency maxDto = MontoCfg("MaxDto");
    // With 15 configured, a maximum of 20 drops to 15; with 0 configured it stays at 20.
    if (ModGlobal::gMaxDto > maxDto && maxDto > vb::Currency()) ModGlobal::gMaxDto = maxDto;
    const vb::Currency maxProforma = MontoCfg("MaxDtoProforma");
    // Compares the maximum already capped above, so the order matters: 20 capped to 15 and a
    // proforma ceiling of 12 leave 12 for an FP, while a ceiling of 18 changes nothing.
    if (MismoTexto(FNTC().trimmed(), "FP") && ModGlobal::gMaxDto > maxProforma && maxProforma > vb::Currency())
        ModGlobal::gMaxDtoProforma = maxProforma;
}
