// The task grid (MSFlexGrid1 with TxtEdit) and the other-concept grid (MSFlexGrid3 with txtEdit3):
// the editor bound to the current column, the status bar, the editor opened on a key or a double
// click, the row keys, a visible editor written back, and each accepted value handed to the
// field validator and then to the commit-and-move step.
#include "voucher/FrmMvVentas.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Minutos.h"
#include "common/UtilObjetos.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"

namespace {

// The grid's editor becomes the box in use, bound to the grid's current column.
void Vincula(FrmMvVentas& w, ui::GridModel* g, ui::TextBox* editor) {
    w.mCampoActual = editor;
    w.mCmnCptes->TextPropiedades(*editor, g->Col());
}

void CuentaUnidades(FrmMvVentas& w, const QString& rotulo, double& unidades) {
    int32_t tareas = 0, articulos = 0, otros = 0;
    const int32_t n = w.mCmnCptes->CuentaItems(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, tareas, articulos, otros,
                                               unidades);
    w.StatB->Panel(2)->SetText(rotulo + QString::number(n));
}

// Editor KeyDown of both grids: validated, then committed and moved; Esc discards.
void TeclaEditor(FrmMvVentas& w, ui::GridModel* g, ui::TextBox* editor, int& KeyCode) {
    if (KeyCode == ui::vbKeyEscape) {
        w.EditKeyCode(g, editor, KeyCode, 0);
        return;
    }
    if (!UtilControles::EsTeclaNavegacion(KeyCode)) return;
    w.CampoValida(editor);
    editor->SetCausesValidation(false);
    if (w.mCampoConError) return;
    w.EditKeyCode(g, editor, KeyCode, 0);
}

}  // namespace

// ---- tasks ----

void FrmMvVentas::MSFlexGrid1_Click() { Vincula(*this, MSFlexGrid1, txtEdit); }

void FrmMvVentas::MSFlexGrid1_EnterCell() {
    Vincula(*this, MSFlexGrid1, txtEdit);
    if (mRevalidando) return;
    mCmnCptes->MuestraDetalleTareas(*MSFlexGrid1, *StatB);
    double unidades = 0;
    CuentaUnidades(*this, QStringLiteral("Items:  "), unidades);
}

void FrmMvVentas::MSFlexGrid1_LeaveCell() {
    if (!mRevalidando) {
        mCmnCptes->MuestraDetalleTareas(*MSFlexGrid1, *StatB);
        double unidades = 0;
        CuentaUnidades(*this, QStringLiteral("Items:  "), unidades);
    }
    DevuelveEditor(MSFlexGrid1, txtEdit);
}

void FrmMvVentas::MSFlexGrid1_KeyDown(int& KeyCode, int) {
    Vincula(*this, MSFlexGrid1, txtEdit);
    MsflexKey(MSFlexGrid1, KeyCode);
}

void FrmMvVentas::MSFlexGrid1_KeyPress(int& KeyAscii) { MsflexGridEdt(MSFlexGrid1, txtEdit, KeyAscii); }

void FrmMvVentas::MSFlexGrid1_DblClick() {
    int espacio = ui::vbKeySpace;
    MsflexGridEdt(MSFlexGrid1, txtEdit, espacio);
}

void FrmMvVentas::MSFlexGrid1_GotFocus() {
    Vincula(*this, MSFlexGrid1, txtEdit);
    DevuelveEditor(MSFlexGrid1, txtEdit);
}

void FrmMvVentas::txtEdit_GotFocus() {
    txtEdit->SetCausesValidation(true);
    txtEdit->SetBackColor(ModGlobal::gColorFondo);
    txtEdit->SetForeColor(ModGlobal::gColorLetra);
    Vincula(*this, MSFlexGrid1, txtEdit);
}

void FrmMvVentas::txtEdit_KeyDown(int& KeyCode, int) { TeclaEditor(*this, MSFlexGrid1, txtEdit, KeyCode); }

void FrmMvVentas::txtEdit_KeyPress(int& KeyAscii) {
    if (txtEdit->DataField().trimmed().compare(QLatin1String("HorasEstimadas"), Qt::CaseInsensitive) == 0)
        ModGlobal::MascaraHora(txtEdit, KeyAscii);
    else
        UtilControles::FiltraTecla(txtEdit, KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
}

// ---- other concepts ----

void FrmMvVentas::MSFlexGrid3_Click() { Vincula(*this, MSFlexGrid3, txtEdit3); }

void FrmMvVentas::MSFlexGrid3_EnterCell() {
    Vincula(*this, MSFlexGrid3, txtEdit3);
    if (mRevalidando) return;
    mCmnCptes->MuestraDetalleOtrosConceptos(*MSFlexGrid3, *StatB);
    CuentaUnidades(*this, QStringLiteral("Items: "), mTotalUnidades);
}

void FrmMvVentas::MSFlexGrid3_LeaveCell() {
    mCmnCptes->MuestraDetalleOtrosConceptos(*MSFlexGrid3, *StatB);
    double unidades = 0;
    CuentaUnidades(*this, QStringLiteral("Items:  "), unidades);
    DevuelveEditor(MSFlexGrid3, txtEdit3);
}

void FrmMvVentas::MSFlexGrid3_KeyDown(int& KeyCode, int) {
    MsflexKey(MSFlexGrid3, KeyCode);
    Vincula(*this, MSFlexGrid3, txtEdit3);
}

void FrmMvVentas::MSFlexGrid3_KeyPress(int& KeyAscii) { MsflexGridEdt(MSFlexGrid3, txtEdit3, KeyAscii); }

void FrmMvVentas::MSFlexGrid3_DblClick() {
    int espacio = ui::vbKeySpace;
    MsflexGridEdt(MSFlexGrid3, txtEdit3, espacio);
}

void FrmMvVentas::MSFlexGrid3_GotFocus() {
    Vincula(*this, MSFlexGrid3, txtEdit3);
    DevuelveEditor(MSFlexGrid3, txtEdit3);
}

void FrmMvVentas::txtEdit3_KeyDown(int& KeyCode, int) { TeclaEditor(*this, MSFlexGrid3, txtEdit3, KeyCode); }

void FrmMvVentas::txtEdit3_KeyPress(int& KeyAscii) {
    // The concept's text may not grow wider than its column shows.
    if (mAcotaLargoOCenFC && MSFlexGrid3->Col() == ColOtrosConceptos::Detalle &&
        ui::TextWidth(this, txtEdit3->Text()) >= MSFlexGrid3->ColWidth(ColOtrosConceptos::Detalle))
        KeyAscii = 0;
    UtilControles::FiltraTecla(txtEdit3, KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
}
