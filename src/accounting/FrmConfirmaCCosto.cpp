// The cost-centre confirmation window: layout, distribution-table list, grid and cell editor,
// field, row and totals checks, keys, lookup and cancel; the split it shows and hands back. The
// proposal, the decision to confirm and the statements are RepartoCCosto's.
#include "accounting/FrmConfirmaCCosto.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Colours are in blue-green-red order, the reverse of the usual web notation: 0xFFFF00 is cyan
// here and 0xC0FFFF a light yellow.
constexpr long kGris = 0xC0C0C0;
constexpr long kAmarilloClaro = 0xC0FFFF;
constexpr long kCian = 0xFFFF00;
constexpr long kBlanco = 0xFFFFFF;
constexpr long kNegro = 0x000000;

const QString kAviso = QStringLiteral("Aviso al operador...");

// Forwards the window's own keys (F2, F5, Escape) before the control that has the focus.
class TeclasVentana : public QObject {
public:
    // The window is the filter's QObject parent, so the filter is destroyed with it and f_ stays
    // valid for the filter's whole life.
    TeclasVentana(FrmConfirmaCCosto* f) : QObject(f), f_(f) {}
    // Returning true consumes the key before the focused control sees it; false lets it go on. The
    // constructor installs the filter on each control that can take the focus, since a control may
    // use a key up before the window's keyPressEvent gets it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2) {
            f_->CmdAceptar_Click();
            return true;
        }
        if (key == Qt::Key_F5) {
            f_->CmdConsultar_Click();
            return true;
        }
        // Escape in the open editor ends the edit; anywhere else it cancels.
        if (key == Qt::Key_Escape && watched != f_->txtEdit2) {
            f_->CmdCancelar_Click();
            return true;
        }
        return false;
    }

private:
    FrmConfirmaCCosto* f_;
};

}  // namespace

// Builds the controls, wires them, then loads them. The order matters at the end: inicializa gives
// the grid its columns before anything can fill rows, and the key filter is installed after
// FilaBotones has set the three button pointers.
FrmConfirmaCCosto::FrmConfirmaCCosto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConfirmaCCosto"));
    setWindowTitle(QStringLiteral("Confirmación de Centros de Costo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(ui::TwipsToPixelsX(8400, this), ui::TwipsToPixelsY(5400, this));
    auto* v = new QVBoxLayout(this);
    const auto etiqueta = [this](const char* nombre, long color) {
        auto* l = new ui::Label(this);
        l->setObjectName(QLatin1String(nombre));
        // A Qt label does not paint its own background unless this is on, so the colour set next
        // would not show.
        l->setAutoFillBackground(true);
        l->SetBackColor(color);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    LblTitulo = etiqueta("LblTitulo", kGris);
    LblTitulo->setAlignment(Qt::AlignCenter);
    v->addWidget(LblTitulo);
    auto* fila = new QHBoxLayout();
    lblCuenta = etiqueta("lblCuenta", kAmarilloClaro);
    lblImporte = etiqueta("lblImporte", kAmarilloClaro);
    lblImporte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fila->addWidget(lblCuenta, 3);
    fila->addWidget(lblImporte, 1);
    v->addLayout(fila);
    cboTablasDist = new ui::ComboBox(this);
    cboTablasDist->setObjectName(QStringLiteral("cboTablasDist"));
    cboTablasDist->SetStyle(ui::vbComboDropdownList);
    v->addWidget(cboTablasDist);
    FgCCosto = new ui::GridModel(this);
    FgCCosto->setObjectName(QStringLiteral("FgCCosto"));
    VistaCCosto = new ui::GridView(FgCCosto, this);
    VistaCCosto->setObjectName(QStringLiteral("VistaCCosto"));
    v->addWidget(VistaCCosto, 1);
    // The single cell editor is a child of the grid view and belongs to no layout: AbreEditor
    // places it over the current cell in the view's coordinates, and it stays hidden between
    // edits.
    txtEdit2 = new ui::TextBox(VistaCCosto);
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->setFrame(false);
    txtEdit2->hide();
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("[F2]  Aceptar"), QStringLiteral("CmdAceptar")},
                              {&cmdConsultar, QStringLiteral("[F5]  Consultar"), QStringLiteral("cmdConsultar")},
                              {&CmdCancelar, QStringLiteral("[ESC] Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));

    auto* teclas = new TeclasVentana(this);
    for (QWidget* w : std::initializer_list<QWidget*>{VistaCCosto, txtEdit2, cboTablasDist, CmdAceptar, cmdConsultar,
                                                      CmdCancelar})
        w->installEventFilter(teclas);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(cboTablasDist, &ui::ComboBox::Click, this, [this] { cboTablasDist_Click(); });
    // The key travels by reference, so MsflexKey can set it to 0 to mark it as used.
    connect(VistaCCosto, &ui::GridView::KeyDown, this, [this](int& k, int) { MsflexKey(FgCCosto, k); });
    connect(VistaCCosto, &ui::GridView::KeyPress, this, [this](int& a) {
        if (a == ui::vbKeyEscape) return;
        MsflexGridEdt(FgCCosto, txtEdit2, a);
    });
    // A double click acts as the space bar: AbreEditor then opens the cell with its present text
    // instead of replacing it with a typed character.
    connect(VistaCCosto, &ui::GridView::DblClick, this, [this] { MsflexGridEdt(FgCCosto, txtEdit2, ui::vbKeySpace); });
    connect(VistaCCosto, &ui::GridView::Click, this, [this] { TextPropiedades(txtEdit2, FgCCosto->Col()); });
    connect(VistaCCosto, &ui::GridView::GotFocus, this, [this] { DevuelveEditor(); });
    // Leaving a cell commits an open edit. DevuelveEditor writes to the grid's current cell, so
    // this must run while the cell being left is still the current one.
    connect(FgCCosto, &ui::GridModel::LeaveCell, this, [this] { DevuelveEditor(); });
    // Keeps the editor's field, length limit and tag in step with the column. The text is cleared
    // only while the editor is hidden, so an edit in progress is not lost; code that loads the
    // hidden editor must therefore do so after moving to the cell.
    connect(FgCCosto, &ui::GridModel::EnterCell, this, [this] {
        mCeldaEntrada = true;
        TextPropiedades(txtEdit2, FgCCosto->Col());
        if (txtEdit2->isHidden()) txtEdit2->SetText(QString());
    });
    connect(txtEdit2, &ui::TextBox::KeyDown, this, [this](int& k, int s) { TxtEdit2_KeyDown(k, s); });
    connect(txtEdit2, &ui::TextBox::KeyPress, this, [this](int& a) { TxtEdit2_KeyPress(a); });
    connect(txtEdit2, &ui::TextBox::GotFocus, this, [this] {
        txtEdit2->SetBackColor(kCian);
        TextPropiedades(txtEdit2, FgCCosto->Col());
    });
    connect(txtEdit2, &ui::TextBox::LostFocus, this, [this] {
        txtEdit2->SetBackColor(kBlanco);
        txtEdit2->SetForeColor(kNegro);
    });

    // Load: the launch-mode text, the form's preparation, the grid and the list.
    ModGlobal::gParametroAdicional = ModGlobal::gParametroAdicional.toUpper();
    if (ModGlobal::gParametroAdicional.isEmpty()) ModGlobal::gParametroAdicional = QStringLiteral("0");
    UtilTexto().PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    inicializa();
    CargaTablasDist();
}

// Blocks until the window is hidden, which ends exec(). Accept and cancel both just hide the
// window, so the outcome is read from gCancelar and not from a dialog result.
void FrmConfirmaCCosto::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmConfirmaCCosto"), this, [this] { return exec(); });
}

void FrmConfirmaCCosto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Keyboard first: the grid has the focus on the first cost centre.
    if (FgCCosto->Rows() > 1) FgCCosto->SetCurrentCell(1, ColCCosto);
    // EnterCell does the same, but it is repeated here so that the lookup and the editor's field
    // are ready even if no cell was entered, as with a grid that holds only its heading row.
    mCeldaEntrada = true;
    TextPropiedades(txtEdit2, FgCCosto->Col());
    VistaCCosto->setFocus();
}

// Runs the steps under the VB-style error trap and answers whether they completed. Error 5 is
// ignored when pasaError5 is set; for other errors the answer of TratamientoErrores decides how
// the trap goes on. CampoValida relies on the result to refuse a text whose check broke off.
bool FrmConfirmaCCosto::Trampa(const QString& rutina, std::initializer_list<std::function<void()>> pasos,
                               bool pasaError5) {
    return vb::RunTrapped(pasos, [&](const vb::VbError& e) {
        if (pasaError5 && e.Number == vb::ErrInvalidCall) return static_cast<int>(vb::TrapIgnore);
        return ModGlobal::gDB->TratamientoErrores(e, std::nullopt, rutina);
    });
}

// Cuts the grid back to its heading row, dropping every split row. The loaders that replace the
// split call it first and then append, so calling it after rows are added would lose them.
void FrmConfirmaCCosto::MSFLEX_InicializaCC() {
    ui::GridModel& g = *FgCCosto;
    g.SetCols(5);
    g.SetFixedCols(0);
    g.SetRows(1);
    g.SetFixedRows(1);
    const QStringList titulos{QStringLiteral("Línea"), QStringLiteral("C.Costo"), QStringLiteral("Descripción"),
                              QStringLiteral("Porcentaje"), QStringLiteral("Importe")};
    for (int c = 0; c < titulos.size(); ++c) g.SetTextMatrix(0, c, titulos.at(c));
    // Column widths are measured as a run of X's in the window's font, so they follow the font and
    // not a fixed size.
    const auto x = [this](int n) { return ui::TextWidth(this, QString(n, QLatin1Char('X'))); };
    g.SetColWidth(ColLinea, x(6));
    g.SetColWidth(ColCCosto, x(8));
    g.SetColWidth(ColPorcentaje, x(10));
    g.SetColWidth(ColImporte, x(10));
    // The grid may have no width yet, before the window is laid out; the window's own width then
    // stands in. The description takes what is left: with 8400 twips in all and 5000 in the other
    // four columns, 8400 - 5000 - 400 = 3000, but no less than ten X's.
    const int ancho = g.Width() > 0 ? g.Width() : ui::PixelsToTwipsX(width(), this);
    const int resto = ancho - g.ColWidth(ColLinea) - g.ColWidth(ColCCosto) - g.ColWidth(ColPorcentaje) -
                      g.ColWidth(ColImporte) - 400;
    g.SetColWidth(ColDescripcion, std::max(resto, x(10)));
    for (int c : {ColPorcentaje, ColImporte}) g.SetColAlignment(c, ui::flexAlignRightCenter);
}

void FrmConfirmaCCosto::inicializa() {
    Trampa(QStringLiteral("Inicializa"), {[this] { MSFLEX_InicializaCC(); }}, true);
}

// Fills the list with a blank first item, meaning no table, and one item per distinct code, name
// and concept. The GROUP BY is needed because a distribution table has one row per cost centre.
// The code must stay at the start of the item: cboTablasDist_Click cuts it from there.
void FrmConfirmaCCosto::CargaTablasDist() {
    cboTablasDist->Clear();
    cboTablasDist->AddItem(QString());
    ado::Recordset rs;
    QString sql = QStringLiteral(
        "SELECT CODIGO,NOMBRE,CONCEPTO FROM MA_CUENTAS_CCDIST GROUP BY CODIGO,NOMBRE,CONCEPTO ORDER BY CODIGO");
    DB_Dll& db = ModGlobal::gDB.Get();
    db.AbrirRecordset(sql, rs);
    const UtilTexto util;
    // State 0 is a closed recordset, so a query that did not open leaves just the blank item.
    if (rs.State() != 0) {
        for (; !rs.EOF_(); rs.MoveNext())
            cboTablasDist->AddItem(util.TextoCampo(rs.Fields(QStringLiteral("CODIGO")).Value) +
                                   QStringLiteral("    - ") + util.TextoCampo(rs.Fields(QStringLiteral("NOMBRE")).Value) +
                                   QStringLiteral(" - ") + util.TextoCampo(rs.Fields(QStringLiteral("CONCEPTO")).Value));
    }
    db.CierraRecordset(rs);
}

// Replaces the whole grid with the rows of the chosen table, losing any manual changes. Amounts
// are worked out from the line's amount in lblImporte, which must be set before: 1500 with a
// stored 40 gives 1500 * 40 / 100 = 600.
void FrmConfirmaCCosto::cboTablasDist_Click() {
    txtEdit2->hide();   // an open edit belongs to the grid being replaced
    const QString codigo = cboTablasDist->Text().left(4);
    MSFLEX_InicializaCC();
    ado::Recordset rs;
    // The nolock hint reads without waiting for other transactions, so rows not yet committed can
    // appear in the proposal.
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO='") +
                  ModGlobal::Apostrofos(codigo) + "'";
    DB_Dll& db = ModGlobal::gDB.Get();
    db.AbrirRecordset(sql, rs);
    const UtilTexto util;
    const vb::Currency linea = ImporteLinea();
    if (rs.State() != 0) {
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QString porcentaje = vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("Porcentaje")).Value));
            AgregaFila(vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("CCosto")).Value)), porcentaje,
                       Formato(linea * util.TextoACurrency(porcentaje) / vb::Currency::FromInt(100)));
        }
    }
    db.CierraRecordset(rs);
}

// lblImporte is more than display: ImporteLinea reads the line's amount back from its text and
// Reparto hands that text on, so the caption must stay a number that TextoACurrency can read.
void FrmConfirmaCCosto::PoneEtiquetas(const QString& Cuenta, const QString& Importe) {
    lblCuenta->SetCaption(Cuenta + " " +
                          ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTAS"), Cuenta, QStringLiteral("Descripcion"),
                                                     QStringLiteral("Codigo")));
    lblImporte->SetCaption(Importe);
}

// Shows a split. The labels go first because choosing a table can run cboTablasDist_Click, which
// computes amounts from lblImporte. A null amount text leaves the labels as they were, and an item
// missing from the list leaves the choice unchanged.
void FrmConfirmaCCosto::Carga(const RepartoCCosto& reparto) {
    mReparto = reparto;
    CuentaCC = reparto.Cuenta;
    gHayCCostos = reparto.HayCCostos;
    if (!reparto.TextoImporte.isNull()) PoneEtiquetas(reparto.Cuenta, reparto.TextoImporte);
    if (!reparto.ItemTabla.isEmpty()) {
        for (int i = 0; i < cboTablasDist->ListCount(); ++i) {
            if (cboTablasDist->List(i) == reparto.ItemTabla) {
                cboTablasDist->SetListIndex(i, true);
                break;
            }
        }
    }
    // Without this mark the grid keeps what it holds, including rows the table choice has just
    // loaded. With it, the split's own rows replace them, their percentage and amount texts copied
    // unchanged and only the description looked up again.
    if (!reparto.Reemplazada) return;
    MSFLEX_InicializaCC();
    ui::GridModel& g = *FgCCosto;
    for (const FilaReparto& f : reparto.Filas) {
        const int r = g.Rows();
        g.SetRows(r + 1);
        g.SetTextMatrix(r, ColLinea, f.Linea);
        g.SetTextMatrix(r, ColCCosto, f.CCosto);
        g.SetTextMatrix(r, ColDescripcion, DescripcionCCosto(f.CCosto));
        g.SetTextMatrix(r, ColPorcentaje, f.Porcentaje);
        g.SetTextMatrix(r, ColImporte, f.Importe);
    }
}

// Copies the grid back into mReparto, so that checks and statements work on what the operator
// sees. Grid row 1 becomes Filas[0]. Text still in an open editor is not included until it reaches
// its cell. The answer refers to the member, so a later call rebuilds the rows behind it.
const RepartoCCosto& FrmConfirmaCCosto::Reparto() {
    mReparto.Cuenta = CuentaCC;
    mReparto.TextoImporte = lblImporte->text();
    mReparto.Filas.clear();
    const ui::GridModel& g = *FgCCosto;
    for (int r = 1; r < g.Rows(); ++r)
        mReparto.Filas.push_back({g.TextMatrix(r, ColLinea), g.TextMatrix(r, ColCCosto), g.TextMatrix(r, ColDescripcion),
                                  g.TextMatrix(r, ColPorcentaje), g.TextMatrix(r, ColImporte)});
    return mReparto;
}

// The split is shown whatever Cargar answers, so the grid and CuentaCC match the last line asked
// for even when the result is false.
bool FrmConfirmaCCosto::CargarCcostos(const QString& Cuenta, vb::Currency Importe, QString& Dist,
                                      const QString& CCostoActual) {
    RepartoCCosto reparto;
    const bool cargado = reparto.Cargar(Cuenta, Importe, Dist, CCostoActual);
    Carga(reparto);
    return cargado;
}

bool FrmConfirmaCCosto::Pideconfirmacion() {
    // Brings mReparto up to date with the grid before the decision is taken on it.
    Reparto();
    return mReparto.PideConfirmacion();
}

QString FrmConfirmaCCosto::SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                                        const QString& TipoReg, const QString& Moneda, const QString& fecha,
                                        const QString& Secuencia) {
    return Reparto().SCriptCCosto(Periodo, NumeroAsiento, DH, TipoReg, Moneda, fecha, Secuencia);
}

// Loads stored percentages and recomputes their amounts from lblImporte: a line of 2000 with 25
// gives 500. A closed or empty recordset leaves the grid untouched. Reading starts at the current
// record, and the recordset is left at its end, still open, for the caller.
void FrmConfirmaCCosto::CargarCcostosEdit(ado::Recordset& rs) {
    if (rs.State() == 0 || (rs.BOF() && rs.EOF_())) return;
    MSFLEX_InicializaCC();
    const UtilTexto util;
    const vb::Currency linea = ImporteLinea();
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant v = rs.Fields(QStringLiteral("PORCENTAJE")).Value;
        // A Null percentage counts as 0, since it is tested before the conversion.
        const vb::Currency p = vb::IsNull(v) ? vb::Currency() : vb::CCur(v);
        AgregaFila(vb::Trim(util.TextoCampo(rs.Fields(QStringLiteral("CCOSTO")).Value)), Formato(p),
                   Formato(linea * p / vb::Currency::FromInt(100)));
    }
}

void FrmConfirmaCCosto::AgregaFila(const QString& ccosto, const QString& porcentaje, const QString& importe) {
    ui::GridModel& g = *FgCCosto;
    // The row count before growing is the index of the new row and also its line number, because
    // the heading is row 0: right after MSFLEX_InicializaCC there is 1 row, so the first line goes
    // to row 1 as "1".
    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, ColLinea, QString::number(r));
    g.SetTextMatrix(r, ColCCosto, ccosto);
    g.SetTextMatrix(r, ColDescripcion, DescripcionCCosto(ccosto));
    g.SetTextMatrix(r, ColPorcentaje, porcentaje);
    g.SetTextMatrix(r, ColImporte, importe);
}

QString FrmConfirmaCCosto::DescripcionCCosto(const QString& codigo) const {
    return ModGlobal::gDB->DatosTabla(QStringLiteral("TA_CCOSTO"), codigo, QStringLiteral("Descripcion"),
                                      QStringLiteral("Codigo"));
}

vb::Currency FrmConfirmaCCosto::ImporteLinea() const { return UtilTexto().TextoACurrency(lblImporte->text()); }

QString FrmConfirmaCCosto::Formato(vb::Currency valor) const { return RepartoCCosto::Formato(valor); }

// Ties the editor to a column. DataField chooses the check that CampoValida runs and the tag
// "CCOSTO" enables the lookup. Cost centre codes are limited to four characters; 0 lifts that
// limit for percentages and amounts. The line and description columns leave the previous settings
// in place.
void FrmConfirmaCCosto::TextPropiedades(ui::TextBox* Texto, int Columna) {
    if (Texto != txtEdit2) return;
    switch (Columna) {
    case ColCCosto:
        Texto->SetDataField(QStringLiteral("CCosto"));
        Texto->SetMaxLength(4);
        Texto->SetTag(QStringLiteral("CCOSTO"));
        break;
    case ColPorcentaje:
    case ColImporte:
        Texto->SetDataField(Columna == ColPorcentaje ? QStringLiteral("Porcentaje") : QStringLiteral("Importe"));
        Texto->SetMaxLength(0);
        Texto->SetTag(QString());
        break;
    default: break;
    }
}

// Reports a refused text through mHayError, which the callers of CampoValida read. The focus
// returns to the editor only if it is visible; during ValidaFilas it is hidden and just carries
// the text.
void FrmConfirmaCCosto::Rechaza(const QString& mensaje) {
    mHayError = true;
    ui::MsgBox(mensaje, ui::vbCritical, kAviso);
    if (txtEdit2->isVisible()) txtEdit2->setFocus();
}

// Checks the editor's text, not the cell's, for the field named by DataField in the grid's current
// row, and leaves the result in mHayError. A valid percentage or amount is rewritten in standard
// format and fills the other cell. An empty text passes while its companion cell is empty too, so
// blank rows are allowed.
void FrmConfirmaCCosto::CampoValida(ui::TextBox* Texto) {
    mHayError = false;
    const bool completo = Trampa(QStringLiteral("CAMPO_VALIDA"), {[&] {
        const UtilTexto util;
        ui::GridModel& g = *FgCCosto;
        const int fila = g.Row();
        const QString valor = vb::Trim(Texto->Text());
        const QString campo = Texto->DataField();
        const vb::Currency cien = vb::Currency::FromInt(100);
        const auto celda = [&](int c) { return fila < g.Rows() ? vb::Trim(g.TextMatrix(fila, c)) : QString(); };
        if (campo.compare(QLatin1String("Porcentaje"), Qt::CaseInsensitive) == 0) {
            if (valor.isEmpty()) {
                if (!celda(ColCCosto).isEmpty()) Rechaza(QStringLiteral("Debe ingresar un porcentaje!!!"));
                return;
            }
            if (!vb::IsNumeric(vb::Variant(valor))) return Rechaza(QStringLiteral("Debe ingresar un valor numérico!!!"));
            const vb::Currency p = util.TextoACurrency(valor);
            if (p < vb::Currency() || p > cien)
                return Rechaza(QStringLiteral("El porcentaje debe ser un valor entre 0 y 100!!!"));
            // The amount follows the percentage: 25 on a line of 2000 gives 2000 * 25 / 100 = 500.
            // The percentage itself reaches its cell later, when EditKeyCode or DevuelveEditor
            // writes the editor's text.
            g.SetTextMatrix(fila, ColImporte, Formato(ImporteLinea() * p / cien));
            Texto->SetText(Formato(p));
        } else if (campo.compare(QLatin1String("Importe"), Qt::CaseInsensitive) == 0) {
            if (valor.isEmpty()) {
                if (!celda(ColCCosto).isEmpty()) Rechaza(QStringLiteral("Debe ingresar un importe!!!"));
                return;
            }
            if (!vb::IsNumeric(vb::Variant(valor))) return Rechaza(QStringLiteral("Debe ingresar un valor numérico!!!"));
            const vb::Currency i = util.TextoACurrency(valor);
            if (i < vb::Currency()) return Rechaza(QStringLiteral("Debe ingresar un valor positivo!!!"));
            const vb::Currency linea = ImporteLinea();
            if (i > linea) return Rechaza(QStringLiteral("El importe no puede ser mayor al importe total!!!"));
            // A zero line amount makes this a division by zero (error 11), as for the operator.
            if (linea == vb::Currency()) vb::Raise(vb::ErrDivisionByZero);
            // The reverse of the percentage case: 500 on a line of 2000 gives 500 * 100 / 2000 =
            // 25.
            g.SetTextMatrix(fila, ColPorcentaje, Formato(i * cien / linea));
            Texto->SetText(Formato(i));
        } else if (campo.compare(QLatin1String("CCOSTO"), Qt::CaseInsensitive) == 0) {
            if (valor.isEmpty()) {
                if (!celda(ColImporte).isEmpty()) Rechaza(QStringLiteral("Debe ingresar un Centro de Costo."));
                return;
            }
            std::optional<QString> descripcion;
            // The check gets all the grid's rows and the position of this one, counted from 0, so
            // grid row 1 is passed as 0. The new code goes apart because its cell still holds the
            // old text.
            const QString motivo = RepartoCCosto::RechazoCCosto(Reparto().Filas, static_cast<size_t>(fila - 1),
                                                                valor, descripcion);
            // The description is updated even when the code is then refused; no value leaves the
            // cell as it was. An empty reason means the code is accepted.
            if (descripcion) g.SetTextMatrix(fila, ColDescripcion, *descripcion);
            if (!motivo.isEmpty()) return Rechaza(motivo);
        }
    }});
    if (!completo) mHayError = true;   // an error the operator did not ignore refuses the text
}

// Checks the cost centre of each row again, stopping with the refused cell current. The hidden
// editor carries each code because CampoValida reads from it. The order is fixed: moving to the
// cell comes first, since CampoValida uses the current row and EnterCell clears a hidden editor.
// Percentages and amounts are left to the totals check.
bool FrmConfirmaCCosto::ValidaFilas() {
    mHayError = false;
    ui::GridModel& g = *FgCCosto;
    for (int r = 1; r < g.Rows(); ++r) {
        g.SetCurrentCell(r, ColCCosto);
        txtEdit2->SetText(g.TextMatrix(r, ColCCosto));
        TextPropiedades(txtEdit2, ColCCosto);
        CampoValida(txtEdit2);
        if (mHayError) return false;
    }
    return true;
}

bool FrmConfirmaCCosto::Validato(vb::Currency& Porc, vb::Currency& Importe) { return Reparto().Validato(Porc, Importe); }

// Three steps, each needing the one before: the open edit goes into its cell, the cost centres are
// checked, then the totals. Any failure leaves the window open with the data as it stands; only
// full success clears gCancelar and hides the window.
void FrmConfirmaCCosto::CmdAceptar_Click() {
    if (!TerminaEdicion()) return;
    if (!ValidaFilas()) return;
    vb::Currency porc, importe;
    if (Validato(porc, importe)) {
        gCancelar = false;
        hide();
        return;
    }
    const QStringList lineas{QStringLiteral("LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!"),
                             QString(),
                             QStringLiteral("Valores esperados:"),
                             QStringLiteral("    Porcentaje = 100.000"),
                             QStringLiteral("    Importe = ") + Formato(ImporteLinea()),
                             QStringLiteral("Valores resultantes:"),
                             QStringLiteral("    Porcentaje = ") + Formato(porc),
                             QStringLiteral("    Importe = ") + Formato(importe),
                             QString(),
                             QStringLiteral("Por favor corrija los datos y vuelva a intentarlo.")};
    ui::MsgBox(lineas.join(QStringLiteral("\r\n")), ui::vbCritical, QStringLiteral("ATENCIÓN"));
}

// The editor is hidden first, so that a focus or cell change while closing finds nothing in
// DevuelveEditor to check or write, and no refusal appears during a cancel.
void FrmConfirmaCCosto::CmdCancelar_Click() {
    txtEdit2->hide();
    gCancelar = true;
    hide();
}

void FrmConfirmaCCosto::closeEvent(QCloseEvent* event) {
    // The close box cancels the save as Cancel does: a line must not be saved without its split.
    CmdCancelar_Click();
    event->accept();
}

// Takes the keys that reach the window itself. Escape must not go to QDialog, which would close
// without setting gCancelar, and Enter is swallowed because QDialog would press its default
// button.
void FrmConfirmaCCosto::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F2: CmdAceptar_Click(); return;
    case Qt::Key_F5: CmdConsultar_Click(); return;
    case Qt::Key_Escape: CmdCancelar_Click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

// Looks up a cost centre, provided that the editor is set for that column. An empty answer changes
// nothing.
void FrmConfirmaCCosto::CmdConsultar_Click() {
    if (!mCeldaEntrada || txtEdit2->Tag() != QLatin1String("CCOSTO")) return;
    Lib_ClsCons3& consulta = gConsulta();
    consulta.CampoDevuelto = QStringLiteral("Codigo");
    vb::CollectionPtr ninguna;
    QString busqueda, condicion;
    consulta.ConsultaSearch(QStringLiteral("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo"), ninguna,
                            QString(), busqueda, condicion, QString(), true, QString());
    const QString respuesta = vb::Trim(UtilTexto().TextoCampo(consulta.ValorDevuelto));
    if (respuesta.isEmpty()) return;
    // The chosen code is entered as if typed: the editor opens if needed, takes the code and
    // receives a Return, so the code passes CampoValida before it reaches the cell and the cursor
    // moves on to the percentage. A refused code stays in the open editor.
    if (txtEdit2->isHidden()) AbreEditor(ui::vbKeySpace);
    txtEdit2->SetText(respuesta);
    int tecla = ui::vbKeyReturn;
    TxtEdit2_KeyDown(tecla, 0);
}

// Grid keys: Delete, End and Insert. A KeyCode set to 0 tells the grid that the key was used.
void FrmConfirmaCCosto::MsflexKey(ui::GridModel* MsFlexGrid, int& KeyCode) {
    Trampa(QStringLiteral("MSFlexGrid1_KeyDown"), {[&] {
        ui::GridModel& g = *MsFlexGrid;
        switch (KeyCode) {
        case ui::vbKeyDelete:
            if (g.Rows() < 2) break;
            // Rows after the first are removed; row 1 is blanked instead, so Delete leaves at
            // least one data row to type in.
            if (g.Row() > 1)
                g.RemoveItem(g.Row());
            else
                ModGlobal::LimpiaFilaGrilla(g, 1, 0);
            KeyCode = 0;
            break;
        case ui::vbKeyEnd:
            KeyCode = 0;
            focusNextChild();
            break;
        case ui::vbKeyInsert:
            // The count before adding is the new row's number: with the heading and two lines
            // Rows() is 3, and the new line is "3".
            g.AddItem(QString::number(g.Rows()));
            KeyCode = 0;
            break;
        default: break;
        }
    }});
}

void FrmConfirmaCCosto::MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) {
    ui::GridModel& g = *MsFlexGrid;
    if (Edt != txtEdit2 || g.Rows() < 2) return;
    // The line number and the description cannot be typed: the key just moves to the next column,
    // the cost centre or the percentage, and is not kept as text.
    if (g.Col() == ColLinea || g.Col() == ColDescripcion) {
        g.SetCol(g.Col() + 1);
        return;
    }
    AbreEditor(KeyAscii);
}

// Opens the editor over the current cell. Codes 0 to 32, such as space or Return, keep the cell's
// text for correction; any other character starts a new text in its place, after the same filter
// as typed keys. A character that the filter turns to 0 opens nothing.
void FrmConfirmaCCosto::AbreEditor(int KeyAscii) {
    ui::GridModel& g = *FgCCosto;
    TextPropiedades(txtEdit2, g.Col());
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        txtEdit2->SetText(g.Text());
    } else {
        int ascii = KeyAscii;
        TxtEdit2_KeyPress(ascii);
        if (ascii == 0) return;
        txtEdit2->SetText(QString(QChar(ascii)));
    }
    txtEdit2->setCursorPosition(static_cast<int>(txtEdit2->Text().size()));
    // The cell is scrolled into view before its rectangle is asked for, since scrolling moves it;
    // the focus comes last because a hidden control cannot take it.
    g.ShowCell(g.Row(), g.Col());
    txtEdit2->setGeometry(VistaCCosto->CurrentCellRect());
    txtEdit2->show();
    txtEdit2->raise();
    txtEdit2->setFocus();
}

// Comma and point both become the regional decimal separator, and a second one is dropped. With a
// comma as separator, typing 12.5 gives 12,5, and another point is then ignored. Return and Escape
// are blanked because TxtEdit2_KeyDown has already dealt with them.
void FrmConfirmaCCosto::TxtEdit2_KeyPress(int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn || KeyAscii == ui::vbKeyEscape) {   // ended by KeyDown
        KeyAscii = 0;
        return;
    }
    const int col = FgCCosto->Col();
    if (col != ColCCosto && col != ColPorcentaje && col != ColImporte) return;
    if (KeyAscii != ',' && KeyAscii != '.') return;
    const QChar separador = vb::Regional().DecimalSeparator;
    KeyAscii = txtEdit2->isVisible() && txtEdit2->Text().contains(separador) ? 0 : separador.unicode();
}

// Handles the keys that end an edit and leaves the others to the text box. The code is zeroed
// before the check, so the control does not act on the key as well. A refused text keeps the
// editor open and the cursor where it is.
void FrmConfirmaCCosto::TxtEdit2_KeyDown(int& KeyCode, int Shift) {
    TextPropiedades(txtEdit2, FgCCosto->Col());
    if (!UtilControles::EsTeclaFinEdicion(KeyCode)) return;
    const int tecla = KeyCode;
    KeyCode = 0;
    if (tecla == ui::vbKeyEscape) {
        // The edit is dropped: the cell keeps its text.
        txtEdit2->hide();
        // The focus returns after the hiding, not before: the grid's GotFocus runs DevuelveEditor,
        // which would write the dropped text into the cell if the editor were still open.
        VistaCCosto->setFocus();
        return;
    }
    CampoValida(txtEdit2);
    if (mHayError) return;
    EditKeyCode(FgCCosto, txtEdit2, tecla, Shift);
}

void FrmConfirmaCCosto::DevuelveEditor() {
    if (txtEdit2->isHidden()) return;
    // Left by the mouse: the check runs, its refusal is shown, the text goes into the cell.
    CampoValida(txtEdit2);
    // A refused text is stored too, unlike on the Return path, where the editor stays open.
    // Accepting checks again: ValidaFilas for the cost centres, Validato for the totals.
    FgCCosto->SetText(txtEdit2->Text());
    txtEdit2->hide();
}

// Ends an open edit as Return would; true when nothing was open or the text was accepted. On the
// last row's amount this also adds a blank row, which ValidaFilas lets through because its cost
// centre and amount are both empty.
bool FrmConfirmaCCosto::TerminaEdicion() {
    if (txtEdit2->isHidden()) return true;
    int tecla = ui::vbKeyReturn;
    TxtEdit2_KeyDown(tecla, 0);
    return !mHayError;
}

// Stores a text that CampoValida has already accepted and moves the cursor; the caller must have
// run that check.
void FrmConfirmaCCosto::EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int) {
    Trampa(
        QStringLiteral("EditKeyCode"), {[&] {
            ui::GridModel& g = *MsFlexGrid;
            // The checked text goes into its cell before the move.
            if (!Edt->isHidden()) {
                g.SetText(Edt->Text());
                // Hidden before the cursor moves: LeaveCell runs DevuelveEditor, which would check
                // and write a second time if the editor were still open.
                Edt->hide();
            }
            const int fila = g.Row();
            switch (KeyCode) {
            case ui::vbKeyReturn:
                // Return walks the cells that can be typed, skipping the description: cost centre,
                // percentage, amount, then the next row's cost centre.
                if (g.Col() == ColCCosto) {
                    g.SetCol(ColPorcentaje);
                } else if (g.Col() == ColPorcentaje) {
                    g.SetCol(ColImporte);
                } else if (g.Col() == ColImporte) {
                    // On the last row a new one is added first, so the move has a target: with
                    // Rows() 4 and fila 3, the new row is numbered "4" and becomes row 4.
                    if (fila == g.Rows() - 1) g.AddItem(QString::number(g.Rows()));
                    g.SetCurrentCell(fila + 1, ColCCosto);
                }
                break;
            case ui::vbKeyUp:
                // Row 1 is the upper limit because row 0 is the heading. Going up keeps the
                // column, while going down lands on the line number and, unlike Return, adds no
                // row at the end.
                if (fila > 1) g.SetRow(fila - 1);
                break;
            case ui::vbKeyDown:
                if (fila < g.Rows() - 1) g.SetCurrentCell(fila + 1, ColLinea);
                break;
            default: break;
            }
            g.ShowCell(g.Row(), g.Col());
            VistaCCosto->setFocus();
        }},
        true);
}
