// The article grid and its editor txtEdit2: the editor bound to the column under the cursor, the
// status bar, labels and data sheet kept in step with the line, the last ten sales of the
// article, the packages box on the quantity, arithmetic in the quantity and price, and every
// accepted value handed to the field validator and then to the commit-and-move step. Program
// callers enter values through txtEdit2_KeyDown exactly as the operator does.
#include "voucher/FrmMvVentas.h"
#include "voucher/lineas/LineStatements.h"
#include "common/cFormulas.h"
#include <QScopeGuard>
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include <QListWidget>

namespace {

namespace A = ColArticulos;

}  // namespace

namespace voucher {

QString SentenciaUltimasVentas(const QString& TC, const QString& IdArticulo, const QString& Cuenta) {
    return QStringLiteral(
               "SELECT TOP 10 a.TC, a.IDCOMPROBANTE, a.FECHA, a.CUENTA, a.NOMBRE AS RAZON_SOCIAL, b.IDUNIDAD, "
               "b.CANTIDAD, b.IMPORTE_S_IVA, b.AlicIVA FROM dbo.V_MV_Cpte a INNER JOIN dbo.V_MV_CpteInsumos b "
               "ON a.TC = b.TC AND a.IDCOMPROBANTE = b.IDCOMPROBANTE WHERE a.TC = ") +
           ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND b.IDARTICULO = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(IdArticulo, 25)) +
           QStringLiteral(" AND a.CUENTA = ") + ModGlobal::LiteralSQL(Cuenta) + QStringLiteral(" ORDER BY a.FECHA DESC");
}

}  // namespace voucher

// The sales of one article to one customer are read once for the line: leaving its other cells
// finds them already open (the voucher's reset and the article's validation read them anew).
void FrmMvVentas::UltimasVentas(const QString& IdArticulo) {
    QString sql = voucher::SentenciaUltimasVentas(CmbTC->Text().right(5).trimmed(), IdArticulo,
                                                  TextoEncabezado(QStringLiteral("CUENTA")).trimmed());
    if (sql == mSentenciaUltimasVentas && mRsUltimasVentas.State() != ado::adStateClosed) return;
    mSentenciaUltimasVentas.clear();
    QString abierta = sql;   // the data-access object rewrites the text it runs
    ModGlobal::gDB->AbrirRecordset(abierta, mRsUltimasVentas);
    if (mRsUltimasVentas.State() != ado::adStateClosed) mSentenciaUltimasVentas = sql;
}

namespace {

// Item count of the three grids into panel 2 (and the units into panel 3 when asked).
void Cuenta(FrmMvVentas& w, const QString& rotulo, double* unidades) {
    int32_t tareas = 0, articulos = 0, otros = 0;
    double propias = 0;
    double& u = unidades ? *unidades : propias;
    const int32_t n = w.mCmnCptes->CuentaItems(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, tareas, articulos, otros, u);
    w.StatB->Panel(2)->SetText(rotulo + QString::number(n));
    if (unidades) w.StatB->Panel(3)->SetText(QStringLiteral("Cant: ") + vb::CStr(vb::Variant(*unidades)));
}

}  // namespace

void FrmMvVentas::txtEdit2_GotFocus() {
    txtEdit2->SetCausesValidation(true);
    txtEdit2->SetBackColor(ModGlobal::gColorFondo);
    txtEdit2->SetForeColor(ModGlobal::gColorLetra);
    mCampoActual = txtEdit2;
    mCmnCptes->TextPropiedades(*txtEdit2, MSFlexGrid2->Col());
}

// The editor has no leave handling of its own: entering a cell moves the calculator mark with
// the box.
void FrmMvVentas::MSFlexGrid2_EnterCell() {
    ui::GridModel& g = *MSFlexGrid2;
    if (!txtEdit2->Visible()) txtEdit2->SetText(QString());
    mCampoActual = txtEdit2;
    mCmnCptes->TextPropiedades(*txtEdit2, g.Col());
    if (!mRevalidando && !mCargaAutomatica) {
        mCmnCptes->MuestraDetalleArticulos(g, *StatB, 4);
        Cuenta(*this, QStringLiteral("Items: "), &mTotalUnidades);
        MuestraMarca();
        const QString codigo = g.TextMatrix(g.Row(), A::IdArticulo);
        if (chkDatosImg->Value() != 0 && !codigo.trimmed().isEmpty() && !mActualizandoGrilla) {
            DatosImagen().cargarArticulo(codigo, *this, mRevalidando);
        }
        if (ChkMarca->Value() != 0 && !mActualizandoGrilla) MostrarMarcaCodArtProv(codigo);
    }
    if (g.Col() == A::Cantidad) PideBLKG();
}

void FrmMvVentas::MSFlexGrid2_LeaveCell() {
    if (mActualizandoGrilla) return;
    ui::GridModel& g = *MSFlexGrid2;
    if (!mRevalidando && !mCargaAutomatica) {
        mCmnCptes->MuestraDetalleArticulos(g, *StatB, 4);
        Cuenta(*this, QStringLiteral("Items:  "), nullptr);
        MuestraMarca();
        UltimasVentas(g.TextMatrix(g.Row(), A::IdArticulo));
    }
    if (txtEdit2->Visible()) {
        DevuelveEditor(MSFlexGrid2, txtEdit2);
        if (g.Col() == A::Cantidad) PideBLKG();
    }
}

void FrmMvVentas::MSFlexGrid2_Click() {
    ui::GridModel& g = *MSFlexGrid2;
    mCampoActual = txtEdit2;
    mCmnCptes->TextPropiedades(*txtEdit2, g.Col());
    const QString codigo = g.TextMatrix(g.Row(), A::IdArticulo);
    if (chkDatosImg->Value() != 0 && !codigo.trimmed().isEmpty()) {
        DatosImagen().cargarArticulo(codigo, *this, mRevalidando);
    }
    if (ChkMarca->Value() != 0) MostrarMarcaCodArtProv(codigo);
    if (g.Col() == A::Cantidad) PideBLKG();
}

void FrmMvVentas::MSFlexGrid2_GotFocus() {
    mCampoActual = txtEdit2;
    UtilVq1->SetConsultaHabilitada(true);
    mCmnCptes->TextPropiedades(*txtEdit2, MSFlexGrid2->Col());
    if (ChkCodigoBarra->Value() != 0 && !mHabilitaGridTPV) TxtAux1->setFocus(Qt::OtherFocusReason);
    DevuelveEditor(MSFlexGrid2, txtEdit2);
}

void FrmMvVentas::MSFlexGrid2_KeyDown(int& KeyCode, int) {
    mCampoActual = txtEdit2;
    mCmnCptes->TextPropiedades(*txtEdit2, MSFlexGrid2->Col());
    MsflexKey(MSFlexGrid2, KeyCode);
}

void FrmMvVentas::MSFlexGrid2_KeyPress(int& KeyAscii) {
    const bool enter = KeyAscii == ui::vbKeyReturn && !txtEdit2->Visible();
    const int col = MSFlexGrid2->Col();
    MsflexGridEdt(MSFlexGrid2, txtEdit2, KeyAscii);
    // Enter on a quantity, discount or price accepts what the cell shows and moves on, as the
    // same key in the open cell would: the quantity the code proposed takes one key.
    if (!enter || !txtEdit2->Visible() || (col != A::Cantidad && col != A::PorcDto && col != A::Importe)) return;
    int tecla = ui::vbKeyReturn;
    txtEdit2_KeyDown(tecla, 0);
}

void FrmMvVentas::MSFlexGrid2_DblClick() {
    int espacio = ui::vbKeySpace;
    MsflexGridEdt(MSFlexGrid2, txtEdit2, espacio);
    if (MSFlexGrid2->Col() == A::Cantidad) PideBLKG();
}

namespace {

// The expression of a quantity or price replaced by its value. Every operand must be a number in
// the regional form, handed to the evaluator written plainly (it would read "3.600" as 3,6);
// a text that is no such expression, or that the evaluator fails, stays as typed for the
// validator to refuse.
void EvaluaFormula(cFormulas& f, ui::TextBox* Edt) {
    const QString texto = Edt->Text().trimmed();
    if (texto.isEmpty()) return;
    const UtilTexto util;
    QString resultado;
    if (const std::optional<QString> numero = util.NumeroIngresado(texto)) {
        resultado = *numero;
    } else {
        static const QString kOperadores = QStringLiteral("+-*/\\^%()");
        QString expresion, operando;
        const auto cierraOperando = [&]() -> bool {
            const QString o = operando.trimmed();
            operando.clear();
            if (o.isEmpty()) return true;
            const std::optional<QString> n = util.NumeroIngresado(o);
            if (!n) return false;
            expresion += *n;
            return true;
        };
        for (QChar ch : texto) {
            if (!kOperadores.contains(ch)) {
                operando += ch;
                continue;
            }
            if (!cierraOperando()) return;
            expresion += ch;
        }
        if (!cierraOperando()) return;
        resultado = f.Calcular(expresion);
        if (resultado.trimmed().isEmpty() || resultado.startsWith(QLatin1String("Error"), Qt::CaseInsensitive)) return;
    }
    try {
        Edt->SetText(ModGlobal::FmtMoneda(resultado, vb::Variant(ModGlobal::kDecimalesConfigurados), false));
    } catch (const vb::VbError&) {
        // A result that is no amount stays as typed too.
    }
}

}  // namespace

void FrmMvVentas::txtEdit2_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    // Esc discards the edit: no validation, the box closes and nothing reaches the line.
    if (KeyCode == ui::vbKeyEscape) {
        EditKeyCode(MSFlexGrid2, txtEdit2, KeyCode, 0);
        return;
    }
    if (!CodigoEnLista(txtEdit2->DataField(), {"Cantidad", "Artimporte"})) {
        if (!UtilControles::EsTeclaNavegacion(KeyCode)) return;
    } else {
        if (KeyCode == ui::vbKeyDown && MSFlexGrid2->Col() == A::Importe) {
            if (List3->isVisible() && List3->count() > 0) {
                List3->setCurrentRow(0);
                List3->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
        if (!UtilControles::EsTeclaNavegacion(KeyCode)) return;
        EvaluaFormula(*mFormulas, txtEdit2);
    }
    CampoValida(txtEdit2);
    if (mCampoConError) return;
    // The value is validated: the focus move of the next-cell route, made while the editor is
    // still shown, does not validate it again (a second lots or equivalence dialog).
    mEditorValidadoPorTecla = true;
    const auto libera = qScopeGuard([this] { mEditorValidadoPorTecla = false; });
    EditKeyCode(MSFlexGrid2, txtEdit2, KeyCode, 0);
}

void FrmMvVentas::txtEdit2_KeyPress(int& KeyAscii) {
    if (CodigoEnLista(txtEdit2->DataField(), {"Cantidad", "Artimporte"})) {
        // A hidden editor gets the tail of the Enter that already committed its value.
        if (KeyAscii == ui::vbKeyReturn && txtEdit2->Visible()) EvaluaFormula(*mFormulas, txtEdit2);
        return;
    }
    UtilControles::FiltraTecla(txtEdit2, KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
}
