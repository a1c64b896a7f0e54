// Procedures of the voucher window that do nothing in this program (a yes/no one answers no, an
// index one the first entry).
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"

void FrmMvVentas::MuestraSolicitudCredito(const QString&, const QString&) {}  // Shows no credit-request form.










// ---- event handlers ----
void FrmMvVentas::TxtFields_Change(int) {}                // A header box's change does nothing more.
void FrmMvVentas::txtEdit_Validate(bool&) {}              // Leaving the task-grid editor checks nothing.
void FrmMvVentas::txtEdit_Change() {}                     // The task-grid editor's change does nothing.
void FrmMvVentas::txtEdit3_Validate(bool&) {}             // Leaving the other-concept editor checks nothing.
void FrmMvVentas::txtEdit3_Change() {}                    // The other-concept editor's change does nothing.
void FrmMvVentas::TxtAux1_KeyDown(int&, int) {}           // Keys in the quick article code do nothing more.
void FrmMvVentas::TxtAux1_Validate(bool&) {}              // Leaving the quick article code checks nothing.
void FrmMvVentas::TxtAux1_Change() {}                     // The quick article code's change does nothing.
void FrmMvVentas::TxtAux2_KeyDown(int&, int) {}           // The quick-entry quantity does nothing more.
void FrmMvVentas::TxtAux2_Validate(bool&) {}              // The quick-entry quantity does nothing more.
void FrmMvVentas::TxtAux2_Change() {}                     // The quick-entry quantity does nothing more.
void FrmMvVentas::TxtAux3_KeyDown(int&, int) {}           // The quick-entry price does nothing more.
void FrmMvVentas::TxtAux3_Validate(bool&) {}              // The quick-entry price does nothing more.
void FrmMvVentas::TxtAux3_Change() {}                     // The quick-entry price does nothing more.
void FrmMvVentas::TxtAux3_LostFocus() {}                  // The quick-entry price does nothing more.
void FrmMvVentas::txtReparto_KeyPress(int&) {}            // The delivery-route box does nothing.
void FrmMvVentas::txtReparto_Validate(bool&) {}           // The delivery-route box does nothing.
void FrmMvVentas::txtReparto_Change() {}                  // The delivery-route box does nothing.
void FrmMvVentas::CmbTC_GotFocus() {}                     // Entering the voucher-type list does nothing.
void FrmMvVentas::CmbTC_LostFocus() {}                    // Leaving the voucher-type list does nothing.
void FrmMvVentas::CboPDV_Click() {}                       // Choosing an electronic point of sale does nothing.
void FrmMvVentas::ChkServiciosExentos_Click() {}          // The task lines' VAT stays as it is.
void FrmMvVentas::ChkInsumosExentos_Click() {}            // The article lines' VAT stays as it is.
void FrmMvVentas::ChkOtrosExentos_Click() {}              // The other concepts' VAT stays as it is.
void FrmMvVentas::ChkReparto_Click() {}                   // Sets no delivery route.
void FrmMvVentas::ChkLote_Click() {}                      // Asks no lots.
void FrmMvVentas::ChkStockDeposito_Click() {}             // Shows no deposit stock.
void FrmMvVentas::ChkUltimosDiez_Click() {}               // Shows no last ten sales.
void FrmMvVentas::ChkCambiar_Click() {}                   // The side check box does nothing.
void FrmMvVentas::ChkMiPymeRechazado_Click() {}           // Marks no MiPyME credit invoice as rejected.

