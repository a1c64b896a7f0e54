// The voucher the command line names, taken over into the new one, and the tail of the start-up
// that follows the supplier-debit run: the consolidated-load settings, the applied voucher, the
// launch modes, the start-up notices, the single voucher type of a launch text, the trip, and
// the point of sale's closing settings. Errors reach the load trap.
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/Lanzamiento.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"

// Seeds a new voucher from what the program was launched with, then applies the closing start-up
// settings. An existing voucher arrives either through Claves or through the launch texts read by
// LeeCpteAplicado; both ways fill the three grids with AsignarDatosComprobante and leave the
// source voucher in lblTC and the AP_ boxes. The remaining methods depend on the controls and
// global settings being ready, and each leaves its part of the window as it was when its launch
// text or mode is absent.
void FrmMvVentas::CargaCpteLineaComando() {
    ui::TextBox* cuenta = Campo(QStringLiteral("CUENTA"));
    cuenta->SetText(Claves.Cliente);
    CampoValida(cuenta);
    // An account that fails validation stops the load here, before the grids, lblTC or the AP_
    // boxes are touched.
    if (mCampoConError) return;
    const QString clave = Claves.Sucursal + Claves.Numero + Claves.Letra;
    ado::Recordset cabecera;
    int16_t reparto = 0;
    // Read after the account has been validated, so it is the letter the header shows at that
    // point.
    QString letraDestino = TextoEncabezado(QStringLiteral("LETRA"));
    mCmnCptes->AsignarDatosComprobante(Claves.TC, clave, QStringLiteral("0"), MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, true,
                                       &cabecera, false, QString(), reparto, false, QString(), FNTC(), letraDestino,
                                       false, QString());
    // A voucher that is not stored hands back no header row.
    if (cabecera.State() == ado::adStateOpen && !cabecera.EOF_()) AsignaDatosEncabezadoCpte(cabecera);
    // Closed only after the header has been copied, since AsignaDatosEncabezadoCpte reads from
    // this recordset.
    if (cabecera.State() == ado::adStateOpen) ModGlobal::gDB->CierraRecordset(cabecera);
    lblTC->SetCaption(Claves.TC.trimmed());
    // Only type NP goes on to load more, and mFacturaNPPreparadas chooses between the prepared
    // order and the order's stock.
    if (Claves.TC.trimmed().compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0) {
        if (mFacturaNPPreparadas)
            CargaPedidoPreparado(Claves.TC, clave);
        else
            CargaStockPedido();
    }
    // Written last, so these texts replace anything the steps above may have left in the three
    // boxes.
    Campo(QStringLiteral("AP_SUCURSAL"))->SetText(Claves.Sucursal);
    Campo(QStringLiteral("AP_NUMERO"))->SetText(Claves.Numero);
    Campo(QStringLiteral("AP_LETRA"))->SetText(Claves.Letra);
}

void FrmMvVentas::CargaCpteAplicado() {
    using ModGlobal::CfgEsSI;
    // The three settings are read before the early return, so they are set even when there is no
    // applied voucher.
    mFacRMConsDefault = CfgEsSI(QStringLiteral("FacRMConsDefault"));
    mFacRMConsOpcional = CfgEsSI(QStringLiteral("FacRMConsOpcional"));
    mFacPRConsOpcional = CfgEsSI(QStringLiteral("FacPRConsOpcional"));

    const auto aplicado = voucher::LeeCpteAplicado(ModGlobal::gParametroAdicional, gLineaDeComando);
    if (!aplicado) return;
    lblTC->SetCaption(aplicado->TC);
    Campo(QStringLiteral("AP_SUCURSAL"))->SetText(aplicado->Clave.Sucursal);
    Campo(QStringLiteral("AP_NUMERO"))->SetText(aplicado->Clave.Numero);
    Campo(QStringLiteral("AP_LETRA"))->SetText(aplicado->Clave.Letra);
    ado::Recordset cabecera;
    int16_t reparto = 0;
    QString letraDestino = TextoEncabezado(QStringLiteral("LETRA"));
    // Unlike CargaCpteLineaComando, the header row handed back is only closed and never copied to
    // the window; just the grids are taken over.
    mCmnCptes->AsignarDatosComprobante(aplicado->TC, aplicado->Clave.Junta(), QStringLiteral("0"), MSFlexGrid1,
                                       MSFlexGrid2, MSFlexGrid3, false, &cabecera, false, QString(), reparto, true,
                                       QString(), FNTC(), letraDestino, false, QString());
    if (cabecera.State() == ado::adStateOpen) ModGlobal::gDB->CierraRecordset(cabecera);
    // Only the command line's form names the customer; it is written, not validated.
    if (aplicado->DeLineaComando && !Claves.Cliente.trimmed().isEmpty())
        Campo(QStringLiteral("CUENTA"))->SetText(Claves.Cliente);
}

void FrmMvVentas::AvisosInicio() {
    if (mModificacionFacturas)
        ui::MsgBox(QStringLiteral("Se encuentra trabajando en Modo \nMODIFICACION DE COMPROBANTES DE VENTAS\n"
                                  "Esta opcion debe ser utilizada unicamente por usuarios avanzados del sistema\n"),
                   ui::vbCritical | ui::vbOKOnly, QStringLiteral("ATENCION"));
    ModGlobal::CargaBarraEstado(sbStatusBar, QString());
    // Outside the if above, so the flag is refreshed whether or not the warning was shown.
    ModGlobal::gEsServidorTpv = ModGlobal::EsServidorTpv();
}

// Reduces the type list to the one entry of the launch text. It must be added before index 0 is
// selected, and the combo is then disabled so the operator cannot change it. With no entry the
// full list stays as it was.
void FrmMvVentas::TiposCpteLineaComando() {
    const QString entrada = voucher::EntradaTipoUnico(ModGlobal::gParametroAdicional);
    if (entrada.isEmpty()) return;
    CmbTC->Clear();
    CmbTC->AddItem(entrada);
    SeleccionaTC(0);
    CmbTC->SetEnabled(false);
}

void FrmMvVentas::GuardaViaje() {
    // Emptied first, so that an error while reading the command line does not leave an earlier
    // trip in place.
    mViaje.clear();
    mViaje = voucher::LeeViaje(gLineaDeComando);
}

void FrmMvVentas::FinInicioPuntoVenta() {
    // Only this mode forces the letter; otherwise the box keeps what it had.
    if (mSoloNotasPedidoCD) Campo(QStringLiteral("LETRA"))->SetText(QStringLiteral("X"));
    mConfirmaPrecio = ModGlobal::CfgEsSI(QStringLiteral("ConfirmaPrecio"));
    LblUneg->SetCaption(ModGlobal::gUNegocio);
}
