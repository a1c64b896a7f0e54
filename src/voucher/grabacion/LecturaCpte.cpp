// The reader of the save: the one place under grabacion/ that reads the window's controls. It
// takes the voucher on screen into a CpteAGrabar, and reads the boxes of the dialogs the save opens.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "documents/FrmFiltroOCPend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "payment/FrmMvVentasTotales.h"
#include "voucherdata/clsTotales.h"
#include <QAction>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace voucher {

namespace {
// Copies the voucher on screen into a CpteAGrabar, so that the save can work on values instead of
// controls. Header boxes are stored by their DataField, trimmed and case-folded by Clave; storing
// and looking up both go through it, so " cuenta" and "CUENTA" meet in one entry. LeeCpteAGrabar
// takes the boxes, captions and checks, while the grids and payment lines are read by separate
// calls and stay unfilled until those run. Later changes to the screen reach the snapshot only
// when a box or grid is read again.
QString Clave(const QString& DataField) { return DataField.trimmed().toCaseFolded(); }
}  // namespace

// A field with no box gives an empty text, the same as a box left blank.
QString CpteAGrabar::Caja(const QString& DataField) const { return Cajas.value(Clave(DataField)); }

// Joins the parts as the boxes hold them and trims only the two ends: "0001", "00000123" and "A"
// give "000100000123A". Code that cuts the key by position needs the boxes already filled to four
// and eight characters.
QString CpteAGrabar::SucNroLetra() const {
    return (Caja(QStringLiteral("SUCURSAL")) + Caja(QStringLiteral("NUMERO")) + Caja(QStringLiteral("LETRA")))
        .trimmed();
}

QString CpteAGrabar::AP_SucNroLetra() const {
    return (Caja(QStringLiteral("AP_SUCURSAL")) + Caja(QStringLiteral("AP_NUMERO")) + Caja(QStringLiteral("AP_LETRA")))
        .trimmed();
}

// The inverse of AP_SucNroLetra: "000100000123A" is split into "0001", "00000123" and "A", the
// letter taking everything from position 12. Only the snapshot changes, not the boxes on screen.
void CpteAGrabar::PoneAplicado(const QString& TC, const QString& SucNroLetra) {
    TipoAplicado = TC;
    Cajas.insert(Clave(QStringLiteral("AP_SUCURSAL")), SucNroLetra.mid(0, 4));
    Cajas.insert(Clave(QStringLiteral("AP_NUMERO")), SucNroLetra.mid(4, 8));
    Cajas.insert(Clave(QStringLiteral("AP_LETRA")), SucNroLetra.mid(12));
}

// Form_Load and Form_Activate are called by hand before the dialog is shown. The result of the
// modal run is not looked at: whatever the four boxes hold on closing is returned, blank texts
// included.
FacturaAnulada PideFacturaAnulada() {
    FrmFiltroOCPend dialogo;
    dialogo.setWindowTitle(FrmFiltroOCPend::kTituloAplicado);
    dialogo.Form_Load();
    dialogo.Form_Activate();
    ui::Op().ShowModal(QStringLiteral("FrmFiltroOCPend"), &dialogo, [&dialogo] { return dialogo.exec(); });
    FacturaAnulada f;
    f.IdComprobante = dialogo.TxtFields[0]->Text().trimmed() + dialogo.TxtFields[1]->Text().trimmed() +
                      dialogo.TxtFields[2]->Text().trimmed();
    f.TC = dialogo.TxtFields[3]->Text().trimmed();
    return f;
}

// ---- header row and receipt ----

void LeeMediosPago(const clsTotales& totales, CpteAGrabar& cpte) {
    // The payment grid belongs to the totals window, which may not exist; LeeGrilla is then given
    // a null grid.
    cpte.MediosPago = grillas::LeeGrilla(totales.FrmMvVTotales ? totales.FrmMvVTotales->MSFlexGrid2 : nullptr);
}

}  // namespace voucher

voucher::CpteAGrabar FrmMvVentas::LeeCpteAGrabar() const {
    voucher::CpteAGrabar c;
    c.Cajas.reserve(static_cast<qsizetype>(TxtFields.size()));
    for (const ui::TextBox* caja : TxtFields) {
        if (!caja) continue;
        const QString clave = voucher::Clave(caja->DataField());
        // When two boxes share a DataField the first in TxtFields wins.
        if (!c.Cajas.contains(clave)) c.Cajas.insert(clave, caja->Text());
    }
    c.TipoAplicado = lblTC ? lblTC->Caption() : QString();
    c.Reparto = ChkReparto && ChkReparto->Value();
    c.TextoTipo = CmbTC ? CmbTC->Text() : QString();
    // Kept apart from the index because a missing combo is stored as -1, which alone would not
    // tell it from a combo reporting that same index.
    c.HayMoneda = CmbMoneda != nullptr;
    c.IndiceMoneda = CmbMoneda ? CmbMoneda->ListIndex() : -1;
    c.HayVencimiento = lblDescVencimiento != nullptr;
    c.Vencimiento = lblDescVencimiento ? lblDescVencimiento->Caption() : QString();
    // Keeps the check's numeric value, 0 when there is no check, whereas OtrosExentos is reduced
    // to true or false.
    c.InsumosExentos = ChkInsumosExentos ? ChkInsumosExentos->Value() : 0;
    // The checks of the save, the entries, the fiscal printer, the print and the e-mail.
    c.DestinoDefault = LblDestinoDefault ? LblDestinoDefault->Caption() : QString();
    c.ServiciosExentos = ChkServiciosExentos ? ChkServiciosExentos->Value() : 0;
    c.OtrosExentos = ChkOtrosExentos && ChkOtrosExentos->Value() != 0;
    c.MonedaVisible = CmbMoneda && CmbMoneda->Visible();
    c.Impreso = !BotonesImp.empty() && BotonesImp[0]->isChecked();
    // The size test comes first because the buttons may be fewer than five; a missing one counts
    // as not checked.
    c.EnviaMail = BotonesImp.size() > 4 && BotonesImp[4]->isChecked();
    // The header row's route box.
    c.TextoReparto = txtReparto ? txtReparto->Text() : QString();
    c.MiPymeRechazado = ChkMiPymeRechazado && ChkMiPymeRechazado->Value() != 0;
    return c;
}

// Overwrites the stored entry, unlike the full read, which keeps the first. A field without a box
// is stored as empty.
void FrmMvVentas::LeeCajaCpte(voucher::CpteAGrabar& cpte, const QString& DataField) const {
    cpte.Cajas.insert(voucher::Clave(DataField), TextoCaja(DataField));
}

void FrmMvVentas::LeeGrillasCpte(voucher::CpteAGrabar& cpte) const {
    cpte.Tareas = grillas::LeeGrilla(MSFlexGrid1);
    cpte.Articulos = grillas::LeeGrilla(MSFlexGrid2);
    cpte.OtrosConceptos = grillas::LeeGrilla(MSFlexGrid3);
}

QString FrmMvVentas::TextoCaja(const QString& DataField) const {
    ui::TextBox* caja = Campo(DataField);
    return caja ? caja->Text() : QString();
}

void FrmMvVentas::PoneTextoCaja(const QString& DataField, const QString& Texto) {
    if (ui::TextBox* caja = Campo(DataField)) caja->SetText(Texto);
}

void FrmMvVentas::PoneVencimiento(const QString& Texto) {
    if (lblDescVencimiento) lblDescVencimiento->SetCaption(Texto);
}

// LblMsj must already exist here, whereas the detail label below is optional.
void FrmMvVentas::PoneMensajeEstado(const QString& Texto) { LblMsj->SetCaption(Texto); }

void FrmMvVentas::PoneDetalleEstado(const QString& Texto) {
    if (LBLDetalle) LBLDetalle->SetCaption(Texto);
}
