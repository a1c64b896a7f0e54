// Procedures of the voucher window that do nothing in this program (a yes/no one answers no, an
// index one the first entry).
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"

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

void FrmMvVentas::VerificaServicioElectronico() {
    // TODO: RutaImagenes again and the electronic-voucher service check.
    mConfirmaPrecio = ModGlobal::CfgEsSI(QStringLiteral("ConfirmaPrecio"));
    mCodPidePrecio = ModGlobal::Cfg(QStringLiteral("CodPidePrecio")).trimmed();
    if (mCodPidePrecio.isEmpty()) mCodPidePrecio = QStringLiteral("A");
}

void FrmMvVentas::CargaLineaDescuentoFinanciero() {
    // TODO: financial-discount article line.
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

void FrmMvVentas::CancelaCpteFiscalAbierto() {
    // TODO: a voucher left open in the fiscal printer cancelled.
}




bool FrmMvVentas::ValidaArticulosRemito(const QString&, const QString&, QString&, ado::Recordset&) {
    return true;  // TODO: the article stands on the delivery note being invoiced.
}

QString FrmMvVentas::FrmSistemaDeTransmisionFacturaDeCredito() {
    return QString();  // TODO: the MiPyME transmission-system dialog; answers as cancelled.
}

void FrmMvVentas::importar() {}                   // TODO: lines imported from a text file.
void FrmMvVentas::MuestraUtilidadesFiscales() {}  // TODO: the fiscal printer's utility window.
void FrmMvVentas::BloqueaPedidoPoliticas(bool, const QString&) {}  // TODO: an order blocked by the policies.
void FrmMvVentas::GeneraCuotasSolicitud(int16_t&, const QString&, const QString&) {}  // TODO: credit instalments.
void FrmMvVentas::GeneraDatosImpresion(const QString&, const QString&, const QString&, const QString&, const QString&,
                                       int) {}    // TODO: the print tables of a voucher.
void FrmMvVentas::ImprimirComprobante(const QString&, const QString&, const QString&) {}  // TODO: voucher printing.
void FrmMvVentas::MuestraSolicitudCredito(const QString&, const QString&) {}  // TODO: the credit-request form.



QString FrmMvVentas::SentenciaSQL1() {
    return QString();  // TODO: the open orders of the business unit that hold the line's article.
}







// ---- event handlers ----
void FrmMvVentas::TxtFields_Change(int) {}                // TODO: a header box changed.
void FrmMvVentas::txtEdit_Validate(bool&) {}              // TODO: task-grid editor left.
void FrmMvVentas::txtEdit_Change() {}                     // TODO: task-grid editor changed.
void FrmMvVentas::txtEdit3_Validate(bool&) {}             // TODO: other-concept editor left.
void FrmMvVentas::txtEdit3_Change() {}                    // TODO: other-concept editor changed.
void FrmMvVentas::TxtAux1_KeyDown(int&, int) {}           // TODO: quick entry of an article code.
void FrmMvVentas::TxtAux1_Validate(bool&) {}              // TODO: quick entry left.
void FrmMvVentas::TxtAux1_Change() {}                     // TODO: quick entry changed.
void FrmMvVentas::TxtAux2_KeyDown(int&, int) {}           // TODO: quick-entry quantity.
void FrmMvVentas::TxtAux2_Validate(bool&) {}              // TODO: quick-entry quantity.
void FrmMvVentas::TxtAux2_Change() {}                     // TODO: quick-entry quantity.
void FrmMvVentas::TxtAux3_KeyDown(int&, int) {}           // TODO: quick-entry price.
void FrmMvVentas::TxtAux3_Validate(bool&) {}              // TODO: quick-entry price.
void FrmMvVentas::TxtAux3_Change() {}                     // TODO: quick-entry price.
void FrmMvVentas::TxtAux3_LostFocus() {}                  // TODO: quick-entry price.
void FrmMvVentas::txtReparto_KeyPress(int&) {}            // TODO: delivery-route box.
void FrmMvVentas::txtReparto_Validate(bool&) {}           // TODO: delivery-route box.
void FrmMvVentas::txtReparto_Change() {}                  // TODO: delivery-route box.
void FrmMvVentas::CmbTC_GotFocus() {}                     // TODO: voucher-type list entered.
void FrmMvVentas::CmbTC_LostFocus() {}                    // TODO: voucher-type list left.
void FrmMvVentas::CboPDV_Click() {}                       // TODO: point of sale of electronic vouchers.
void FrmMvVentas::TbrCargaCpte_ButtonClick(int) {}        // TODO: loading from pending documents.
void FrmMvVentas::TbarImp_ButtonClick(int) {}             // TODO: print toggles, user change, message.
void FrmMvVentas::ChkServiciosExentos_Click() {}          // TODO: VAT exemption of the task lines.
void FrmMvVentas::ChkInsumosExentos_Click() {}            // TODO: VAT exemption of the article lines.
void FrmMvVentas::ChkOtrosExentos_Click() {}              // TODO: VAT exemption of the other concepts.
void FrmMvVentas::ChkReparto_Click() {}                   // TODO: delivery route of the voucher.
void FrmMvVentas::ChkLote_Click() {}                      // TODO: lot entry.
void FrmMvVentas::ChkStockDeposito_Click() {}             // TODO: stock of the current deposit.
void FrmMvVentas::ChkUltimosDiez_Click() {}               // TODO: last ten sales.
void FrmMvVentas::ChkCambiar_Click() {}                   // TODO: side check box.
void FrmMvVentas::ChkMiPymeRechazado_Click() {}           // TODO: rejected MiPyME credit invoice.
void FrmMvVentas::MnuComprobante6_Click() {}              // TODO: open the cash drawer.
void FrmMvVentas::MnuInsertar_Click() {}                  // TODO: article insertion by filters.
void FrmMvVentas::Mnu_LeerBalanza_Click() {}              // TODO: read the scale.
void FrmMvVentas::Mnu_CambiarUsuarios_Click() {}          // TODO: change of the logged user.
void FrmMvVentas::MnuOrdenesdeTrabajo_Click() {}          // TODO: TbrCargaCpte_ButtonClick(2).
void FrmMvVentas::MnuOperRemitosPendientes_Click() {}     // TODO: TbrCargaCpte_ButtonClick(3).
void FrmMvVentas::MnuOperRemitosPendientesContado_Click() {}  // TODO: button 3 with mRemitosContado.
void FrmMvVentas::MnuNotasdePedido_Click() {}             // TODO: button 4, order continuation emptied.
void FrmMvVentas::MnuPresupuestos_Click() {}              // TODO: TbrCargaCpte_ButtonClick(1).
void FrmMvVentas::MnuBonos_Click() {}                     // TODO: TbrCargaCpte_ButtonClick(5).
void FrmMvVentas::MnuMutuales_Click() {}                  // TODO: TbrCargaCpte_ButtonClick(6).
void FrmMvVentas::MnuProforma_Click() {}                  // TODO: TbrCargaCpte_ButtonClick(7).
void FrmMvVentas::mnuFacturasTr_Click() {}                // TODO: TbrCargaCpte_ButtonClick(8).
