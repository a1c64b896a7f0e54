// Procedures of the voucher window whose bodies land with the subsystems that own them; until
// then each does nothing (and a yes/no one answers no, an index one the first entry).
#include "FrmMvVentas.h"
#include "common/ModGlobal_Servidor.h"

void ClsCmnCptes::InicializaGrids(ui::GridModel*, ui::GridModel*, ui::GridModel*, ui::TextBox*, ui::TextBox*,
                                  ui::TextBox*, QWidget*, const QString&, ui::GridModel*) {
    // TODO: grid set-up of the voucher grid services.
}

void FrmMvVentas::ObtieneTabIndex(bool) {
    // TODO: header tab order from the Sec_ settings.
}

void FrmMvVentas::inicializa() {
    // TODO: new-voucher reset.
}

void FrmMvVentas::CmbTC_Click() {
    // TODO: voucher-type choice.
}

void FrmMvVentas::CmbTC_KeyDown(int&, int) {
    // TODO: Enter in the voucher-type list.
}

int FrmMvVentas::ObtieneIndexTC(const QString&) {
    return 0;  // TODO: position of a voucher code in the type list.
}

void FrmMvVentas::BuscaCpteDefault() {
    // TODO: the station's default voucher type.
}

void FrmMvVentas::CargaCpteLineaComando() {
    // TODO: the voucher named on the command line into the header.
}

void FrmMvVentas::DebitosAutomaticos() {
    // TODO: automatic supplier-debit run.
}

void FrmMvVentas::CargaCpteAplicado() {
    // TODO: FacRMConsDefault / FacRMConsOpcional / FacPRConsOpcional and the applied voucher CPTE_AP.
}

void FrmMvVentas::ProcesaModoInvocacion() {
    // TODO: launch modes with arguments.
}

void FrmMvVentas::AvisosInicio() {
    // TODO: invoice-modification warning, status bar and the point-of-sale server test.
}

void FrmMvVentas::TiposCpteLineaComando() {
    // TODO: single voucher-type launch words NCFP, FP, FC, NC, ND, REC and PR.
}

void FrmMvVentas::GuardaViaje() {
    // TODO: trip key of "@VIAJE=" kept for the voucher.
}

void FrmMvVentas::ConfiguraPuntoVentaTPV() {
    // TODO: point of sale of this installation and the server link.
}

void FrmMvVentas::ConexionServidorTPV() {
    // TODO: server link shown in LblMsj, V_TA_TPV marked, letter X, ConfirmaPrecio, unit label.
}

void FrmMvVentas::CargarDescUnegocio() {
    // TODO: business unit and point of sale shown.
}

void FrmMvVentas::VerificaServicioElectronico() {
    // TODO: RutaImagenes again, electronic-voucher service check and CodPidePrecio.
}

void FrmMvVentas::CargaLineaDescuentoFinanciero() {
    // TODO: financial-discount article line.
}

void FrmMvVentas::MensajeMedio(const QString&) {
    // TODO: middle status text.
}

void FrmMvVentas::AbrirRecordset() {
    // TODO: the window's record set on mTablaActiva.
}

void FrmMvVentas::FrmFhOperativa_Show() {
    // TODO: operating-date dialog; until it exists the server's date is taken.
    ModGlobal::gFechaOperativa = ModGlobal::FechaHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
}

bool FrmMvVentas::VerificaCpteReposicion() {
    return false;  // TODO: order booklet of the point of sale ensured.
}

void FrmMvVentas::CargaBonosRecepcionados() {
    // TODO: credit note from received bonds.
}

void FrmMvVentas::InicializaControladorFiscal() {
    // TODO: fiscal printer readied.
}

void FrmMvVentas::LimpioPantalla() {
    // TODO: optional controls cleared in point-of-sale mode.
}

void FrmMvVentas::CargaAnchoColumnasGrilla() {
    // TODO: saved column widths of the article grid.
}

void FrmMvVentas::UtilVq1_click(const QString&) {
    // TODO: toolbar command dispatcher.
}
