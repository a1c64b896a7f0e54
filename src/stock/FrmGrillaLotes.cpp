// The shared frame of the lot dialogs: controls, the cell editor and the dialog's keys.
#include "stock/FrmGrillaLotes.h"
#include "common/ModGlobal_Formulario.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Variant.h"
#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

// Builds the lot dialogs' controls and routes grid, editor and dialog keys to the virtual methods
// that a derived dialog supplies. A key on the grid goes to MsflexGridEdt, which can open TxtEdit
// through AbreEditor; a key that ends the edit passes CampoValida and then EditKeyCode.
// mValidacion carries the check's answer between those calls. DevuelveEditor writes into whichever
// cell is current, so it must run before the current cell moves. Termina records the outcome and
// hides the dialog. The numeric helpers treat the cell texts as the only store of the quantities.
FrmGrillaLotes::FrmGrillaLotes(const QString& nombre, const QString& titulo, const QStringList& botones,
                               const QString& textoAceptar, QWidget* parent)
    : QDialog(parent), mNombre(nombre) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is in twips, 1440 to the inch: at 96 dpi this is 445 by 267 pixels.
    resize(ui::TwipsToPixelsX(6675, this), ui::TwipsToPixelsY(4005, this));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 4);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    for (int i = 0; i < botones.size(); ++i) {
        // The button shows only the first word of its description and the tooltip shows it whole:
        // "Proponer Automaticamente" becomes "Proponer".
        QAction* a = Toolbar1->addAction(botones.at(i).section(QLatin1Char(' '), 0, 0));
        a->setToolTip(botones.at(i));
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
    }
    v->addWidget(Toolbar1);
    lblArticulo = new ui::Label(this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    lblArticulo->SetCaption(QStringLiteral("Artículo-Descripción"));
    lblArticulo->setAlignment(Qt::AlignCenter);
    lblArticulo->setAutoFillBackground(true);
    lblArticulo->SetBackColor(0xC0FFC0);
    QFont f(QStringLiteral("Times New Roman"), 9);
    f.setItalic(true);
    lblArticulo->setFont(f);
    v->addWidget(lblArticulo);
    MSFlexGrid1 = new ui::GridModel(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    VistaGrid1 = new ui::GridView(MSFlexGrid1, this);
    VistaGrid1->setObjectName(QStringLiteral("VistaGrid1"));
    v->addWidget(VistaGrid1, 1);
    // The editor is a child of the grid view, so AbreEditor can place it with the view's own cell
    // rectangle.
    TxtEdit = new ui::TextBox(VistaGrid1);
    TxtEdit->setObjectName(QStringLiteral("TxtEdit"));
    TxtEdit->setFrame(false);
    TxtEdit->hide();
    auto* fila = new QHBoxLayout();
    CmdAceptar = new QPushButton(textoAceptar, this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    fila->addStretch();
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
        // QDialog makes its push buttons auto-default, and Enter would then press one of them;
        // here Enter belongs to the cell editor.
        b->setAutoDefault(false);
        b->setFixedWidth(ui::TwipsToPixelsX(1695, this));
        fila->addWidget(b);
        fila->addStretch();
    }
    v->addLayout(fila);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(VistaGrid1, &ui::GridView::KeyPress, this, [this](int& KeyAscii) {
        // Escape is 27, and AbreEditor takes any code up to 32 as a request to edit the cell's
        // text, so it must stop here.
        if (KeyAscii == ui::vbKeyEscape) return;   // the dialog's cancel
        MsflexGridEdt(MSFlexGrid1, TxtEdit, KeyAscii);
    });
    connect(VistaGrid1, &ui::GridView::GotFocus, this, [this] { DevuelveEditor(); });
    // The text has to go back before another cell becomes current, or it would land in the wrong
    // one.
    connect(MSFlexGrid1, &ui::GridModel::LeaveCell, this, [this] { DevuelveEditor(); });
    connect(TxtEdit, &ui::TextBox::KeyDown, this, [this](int& k, int s) { TxtEdit_KeyDown(k, s); });
    connect(TxtEdit, &ui::TextBox::KeyPress, this, [this](int& a) { TxtEdit_KeyPress(a); });
    ModGlobal::ConfiguraFormulario(this);
}

// exec() returns once Termina hides the dialog. Its result code is not used; the outcome is read
// from Acepto().
void FrmGrillaLotes::Mostrar() {
    ui::Op().ShowModal(mNombre, this, [this] { return exec(); });
}

void FrmGrillaLotes::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F2: CmdAceptar_Click(); return;
    // QDialog's own Escape handling is bypassed, so the open editor is dropped and mAcepto is set
    // by the same path as the Cancelar button.
    case Qt::Key_Escape: CmdCancelar_Click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;   // no default button
    default: QDialog::keyPressEvent(event);
    }
}

void FrmGrillaLotes::closeEvent(QCloseEvent* event) {
    // The close box is a cancel: the caller keeps the line's lists.
    CmdCancelar_Click();
    event->accept();
}

void FrmGrillaLotes::CmdCancelar_Click() {
    // Hidden first, so that a later DevuelveEditor finds no open editor and the dropped text never
    // reaches the cell.
    TxtEdit->hide();
    Termina(false);
}

void FrmGrillaLotes::Termina(bool acepto) {
    mAcepto = acepto;
    hide();
}

// Works on the key by reference: setting it to 0 discards it, and another value replaces it.
// AbreEditor also calls it directly, so the rules are the same for the key that opens the editor
// and for those typed later.
void FrmGrillaLotes::TxtEdit_KeyPress(int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn || KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;   // ended by KeyDown; never the dialog's
        return;
    }
    UtilControles::FiltraTecla(TxtEdit, KeyAscii);
    if (TxtEdit->DataField().compare(QLatin1String("Cantidad"), Qt::CaseInsensitive) != 0) return;
    const QChar c(KeyAscii);
    if (KeyAscii == ui::vbKeyBack || c.isDigit() || c == QLatin1Char('-')) return;
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        // With a comma as the regional mark, a typed "." is turned into ",", so that Numero can
        // read the text back.
        KeyAscii = vb::Regional().DecimalSeparator.unicode();
        return;
    }
    KeyAscii = 0;
}

// The data field of the editor must be set before this call, because the filter looks at it. On a
// quantity cell "7" opens the editor holding "7", while "a" is filtered to 0 and the editor stays
// closed.
void FrmGrillaLotes::AbreEditor(ui::TextBox* Edt, int KeyAscii) {
    ui::GridModel& g = *MSFlexGrid1;
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        Edt->SetText(g.Text());
    } else {
        int ascii = KeyAscii;
        TxtEdit_KeyPress(ascii);   // the filter applies to the first key too
        if (ascii == 0) return;
        Edt->SetText(QString(QChar(ascii)));
    }
    // The cursor goes to the end, so the next key continues the text instead of preceding it.
    Edt->setCursorPosition(static_cast<int>(Edt->Text().size()));
    // The cell is scrolled into view before its rectangle is read; the other way round the editor
    // could be placed where the cell no longer is.
    g.ShowCell(g.Row(), g.Col());
    Edt->setGeometry(VistaGrid1->CurrentCellRect());
    Edt->show();
    Edt->raise();
    Edt->setFocus();
}

void FrmGrillaLotes::DevuelveEditor() {
    // isHidden() reports the editor's own state, not whether the dialog is on screen, so this also
    // works when the dialog has not been shown.
    if (TxtEdit->isHidden()) return;
    MSFlexGrid1->SetText(TxtEdit->Text());
    TxtEdit->hide();
}

void FrmGrillaLotes::AutoAjustaColumnas() {
    ui::GridModel& g = *MSFlexGrid1;
    for (int c = 0; c < g.Cols(); ++c) {
        int n = 0;
        for (int f = 0; f < g.Rows(); ++f) n = std::max(n, static_cast<int>(g.TextMatrix(f, c).size()));
        // A column without text keeps its width, so a column set to width 0 and left empty stays
        // out of sight.
        if (n > 0) g.SetColWidth(c, ui::TextWidth(this, QString(n, QLatin1Char('X'))));   // twips
    }
}

// Runs for each key in the editor, but acts only on those that end the edit. A refused text leaves
// the editor open and the current cell where it was.
void FrmGrillaLotes::TxtEdit_KeyDown(int& KeyCode, int) {
    if (!UtilControles::EsTeclaFinEdicion(KeyCode)) return;
    // KeyCode is a reference and is cleared on the next line, so the key is kept for EditKeyCode.
    const int tecla = KeyCode;
    KeyCode = 0;
    if (tecla != ui::vbKeyEscape) {
        CampoValida(TxtEdit);
        if (mValidacion) return;
    }
    EditKeyCode(MSFlexGrid1, TxtEdit, tecla, 0);
}

// Lets an accept count a value still being typed. True also when no editor is open; after a false
// the caller must stop, since the refused text is still in the editor.
bool FrmGrillaLotes::TerminaEdicion() {
    if (TxtEdit->isHidden()) return true;
    CampoValida(TxtEdit);
    if (mValidacion) return false;
    EditKeyCode(MSFlexGrid1, TxtEdit, ui::vbKeyReturn, 0);
    return true;
}

// Expects a total already known to differ, since an equal one would be treated as smaller. With 10
// asked and 12 in the rows, Yes sets `cantidad` to 12 and returns true; No leaves 10 and tells the
// operator to reach it.
bool FrmGrillaLotes::AjustaTotal(double total, double& cantidad, bool mostrado, const QString& menorSinVer) {
    const QString pregunta = QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
    const bool supera = total > cantidad;
    if (!supera && !mostrado) {
        ui::MsgBox(menorSinVer, ui::vbInformation, QStringLiteral("Aviso al Operador!!!"));
        return false;
    }
    const QString primera =
        supera ? QStringLiteral("La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos")
               : QStringLiteral("La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos");
    if (ui::MsgBox(primera + pregunta, ui::vbQuestion | ui::vbYesNo, QStringLiteral("Aviso al Operador!!!")) == ui::vbYes) {
        cantidad = total;
        return true;
    }
    Aviso(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + Texto(cantidad));
    return false;
}

double FrmGrillaLotes::Numero(const QString& texto) { return UtilTexto().TextoADouble(texto); }

// The counterpart of Numero: Reparte writes cells with this and reads them back with Numero, so
// both must agree on the decimal mark.
QString FrmGrillaLotes::Texto(double valor) { return vb::CStr(vb::Variant(valor)); }

QString FrmGrillaLotes::Capitaliza(const QString& texto) {
    QString r = texto.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (inicio && c.isLetter()) c = c.toUpper();
        // Only a blank starts a new word, so "TORNILLO 3MM" gives "Tornillo 3mm": the digit uses
        // up the start and the "m" stays small.
        inicio = c.isSpace();
    }
    return r;
}

void FrmGrillaLotes::Aviso(const QString& mensaje) {
    ui::MsgBox(mensaje, ui::vbCritical | ui::vbOKOnly, QStringLiteral("Aviso al Operador"));
}

double FrmGrillaLotes::SumaColumna(int col, int menosCual) const {
    const ui::GridModel& g = *MSFlexGrid1;
    double suma = 0;
    // Row 0 holds the headings. The default -1 matches no row, so nothing is left out.
    for (int f = 1; f < g.Rows(); ++f)
        if (f != menosCual) suma += Numero(g.TextMatrix(f, col));
    return suma;
}

// Adds to what the rows already hold, so a fresh proposal needs the column at 0 or empty. For 10
// over rows with 4, 3 and 8 available: the first takes 4 (6 left), the second 3 (3 left), the
// third 3, and the loop stops. If the rows cannot hold it all, the remainder is left unassigned.
void FrmGrillaLotes::Reparte(double cantidad, int colTomado, int colDisponible) {
    ui::GridModel& g = *MSFlexGrid1;
    double resto = cantidad;
    for (int f = 1; f < g.Rows(); ++f) {
        const double tomado = Numero(g.TextMatrix(f, colTomado));
        const double disponible = Numero(g.TextMatrix(f, colDisponible));
        if (tomado + resto <= disponible) {
            g.SetTextMatrix(f, colTomado, Texto(tomado + resto));
            resto = 0;
        } else {
            g.SetTextMatrix(f, colTomado, Texto(disponible));
            // The remainder is taken from the whole column, so quantities already present in later
            // rows count as well.
            resto = cantidad - SumaColumna(colTomado);
        }
        if (resto == 0) break;
    }
}

// Called from CampoValida; the flag set here is what TxtEdit_KeyDown and TerminaEdicion test when
// the check returns.
void FrmGrillaLotes::Rechaza(const QString& mensaje) {
    mValidacion = true;
    Aviso(mensaje);
    if (TxtEdit->isHidden()) return;
    // The message box took the activation, and the editor can only receive keys again in an active
    // window.
    activateWindow();
    TxtEdit->setFocus();
}
