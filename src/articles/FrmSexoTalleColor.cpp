// The size, colour and sex quantities dialog: its window, the listing of the family's members
// with their stock, the form's keys and the two buttons. Typing into the quantity cells is
// FrmSexoTalleColor_Edicion.cpp.
#include "articles/FrmSexoTalleColor.h"
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"
#include "stock/Stock.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString kAviso = QStringLiteral("Aviso");

// The form sees its keys before the control that has the focus: F2 accepts and the Cancel key
// cancels anywhere in the window, also inside the editor.
class TeclasVentana : public QObject {
public:
    explicit TeclasVentana(FrmSexoTalleColor* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        int tecla = ui::VbKeyCode(static_cast<QKeyEvent*>(event));
        if (tecla != ui::vbKeyF2 && tecla != ui::vbKeyCancel) return false;
        f_->Form_KeyDown(tecla, ui::VbShift(static_cast<QKeyEvent*>(event)));
        return true;
    }

private:
    FrmSexoTalleColor* f_;
};

}  // namespace

FrmSexoTalleColor::FrmSexoTalleColor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSexoTalleColor"));
    setWindowTitle(QStringLiteral("Detalle de producto sexo/talle/color"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const auto x = [this](int twips) { return ui::TwipsToPixelsX(twips, this); };
    const auto y = [this](int twips) { return ui::TwipsToPixelsY(twips, this); };
    setFixedSize(x(8760), y(6720));

    MSFlexGrid1.setObjectName(QStringLiteral("MSFlexGrid1"));
    VistaGrilla = new ui::GridView(&MSFlexGrid1, this);
    VistaGrilla->setObjectName(QStringLiteral("VistaGrilla"));
    VistaGrilla->setGeometry(0, 0, x(8775), y(5730));
    lbldetalle = new ui::Label(this);
    lbldetalle->setObjectName(QStringLiteral("lbldetalle"));
    lbldetalle->setAutoFillBackground(true);
    lbldetalle->SetBackColor(ui::RGB(0, 0, 0));
    lbldetalle->SetForeColor(ui::RGB(0, 255, 0));
    lbldetalle->SetCaption(QStringLiteral("Articulo:"));
    lbldetalle->setGeometry(0, y(5760), x(8655), y(255));
    const auto boton = [&](QPushButton*& b, const char* nombre, const QString& texto, int izquierda) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);   // Enter belongs to the grid and the editor
        b->setGeometry(x(izquierda), y(6240), x(1095), y(375));
    };
    boton(cmdAceptar, "cmdAceptar", QStringLiteral("&Aceptar"), 1440);
    boton(cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), 5760);
    txtEdit = new ui::TextBox(VistaGrilla);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->SetBackColor(ui::RGB(255, 255, 208));
    txtEdit->hide();

    auto* teclas = new TeclasVentana(this);
    for (QWidget* w : std::initializer_list<QWidget*>{VistaGrilla, txtEdit, cmdAceptar, cmdCancelar})
        w->installEventFilter(teclas);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(VistaGrilla, &ui::GridView::KeyPress, this, [this](int& a) { MSFlexGrid1_KeyPress(a); });
    connect(VistaGrilla, &ui::GridView::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
    connect(VistaGrilla, &ui::GridView::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
    connect(&MSFlexGrid1, &ui::GridModel::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    connect(&MSFlexGrid1, &ui::GridModel::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(txtEdit, &ui::TextBox::KeyDown, this, [this](int& k, int s) { txtEdit_KeyDown(k, s); });
    connect(txtEdit, &ui::TextBox::KeyPress, this, [this](int& a) { txtEdit_KeyPress(a); });
}

FrmSexoTalleColor::~FrmSexoTalleColor() {
    // The view and its editor go before the grid model they show.
    delete VistaGrilla;
}

void FrmSexoTalleColor::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmSexoTalleColor"), this, [this] { return exec(); });
}

void FrmSexoTalleColor::Form_Load() {
    // A failing step ends itself (and what it called) and the load goes on with the next.
    vb::RunIgnoringErrors({[this] { UtilTexto().CentraFormulario(this, false); }, [this] { generar(); }});
}

void FrmSexoTalleColor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FrmSexoTalleColor::Form_Activate() {
    VistaGrilla->setFocus();
    if (MSFlexGrid1.Rows() > 1) MSFlexGrid1.SetCurrentCell(1, ColCantidad);
}

void FrmSexoTalleColor::generar() {
    InicializaGrid();
    cargarArticulos();
    ModGlobal::gCartel().CartelCerrar();
}

void FrmSexoTalleColor::InicializaGrid() {
    ui::GridModel& g = MSFlexGrid1;
    g.Clear();
    g.SetCols(Columnas);
    g.SetFixedCols(0);
    g.SetRows(2);
    g.SetFixedRows(1);
    const QString titulos[Columnas] = {QString(),           QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                                       QStringLiteral("S/L"), QStringLiteral("T/M"), QStringLiteral("Color"),
                                       QStringLiteral("Cantidad"), QStringLiteral("Stock")};
    const int anchos[Columnas] = {0, 1, 1, 400, 1200, 1600, 900, 900};
    for (int c = 0; c < Columnas; ++c) {
        g.SetTextMatrix(0, c, titulos[c]);
        g.SetColWidth(c, anchos[c]);
    }
}

QString FrmSexoTalleColor::LetraMiembro(const QString& codigo) {
    const QString t = codigo.trimmed();
    QString letra;
    for (const char* l : {"D", "I", "H", "M", "U"})
        if (t.contains(QLatin1Char('|') + QLatin1String(l) + QLatin1Char('|'), Qt::CaseInsensitive))
            letra = QLatin1String(l);
    return letra;
}

QString FrmSexoTalleColor::SentenciaMiembros(const QString& familia) {
    // Member codes are stored right-aligned: the match ignores their leading blanks, and the
    // index on the trimmed code serves it. A "%" or "_" in the family keeps its LIKE meaning.
    return QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE LTRIM(IdArticulo) LIKE ") +
           ModGlobal::LiteralSQL(familia.trimmed() + QStringLiteral("|%")) + QStringLiteral(" ORDER BY LTRIM(IdArticulo)");
}

void FrmSexoTalleColor::cargarArticulos() {
    QString sql = SentenciaMiembros(pArticulo);
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.State() != ado::adStateOpen) return;
    const UtilTexto util;
    ui::GridModel& g = MSFlexGrid1;
    const auto campo = [&](const char* nombre) { return util.TextoCampo(rs.Fields(QLatin1String(nombre)).Value).trimmed(); };
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString codigo = campo("IdArticulo");
        bool repetido = false;
        for (int r = 1; r < g.Rows() && !repetido; ++r)
            repetido = g.TextMatrix(r, ColArticulo).trimmed().compare(codigo, Qt::CaseInsensitive) == 0;
        if (repetido) continue;
        const int fila = g.Rows() - 1;
        g.SetTextMatrix(fila, ColArticulo, codigo);
        g.SetTextMatrix(fila, ColDescripcion, campo("Descripcion"));
        g.SetTextMatrix(fila, ColLetra, LetraMiembro(codigo));
        g.SetTextMatrix(fila, ColTalle, campo("TalleDefault"));
        g.SetTextMatrix(fila, ColColor, campo("ColorDefault"));
        g.SetTextMatrix(fila, ColCantidad, QString());
        const QString crudo = util.TextoCampo(rs.Fields(QStringLiteral("IdArticulo")).Value);
        g.SetTextMatrix(fila, ColStock, vb::CStr(vb::Variant(obtnerStock(crudo, campo("IdUnidad")))));
        if (ModGlobal::ValorBooleano(util.TextoCampo(rs.Fields(QStringLiteral("suspendido")).Value), vb::Variant(false)))
            for (int c = 1; c < g.Cols(); ++c) g.SetCellBackColorAt(fila, c, kRojo);
        g.SetRows(g.Rows() + 1);
    }
    db.CierraRecordset(rs);
}

double FrmSexoTalleColor::obtnerStock(const QString& IdArticulo, const QString& IdUnidad) {
    // The balance the voucher line shows for the same article and deposit, which the sales move.
    return Stock::ControlStock(DepositoBuscado, IdArticulo, IdUnidad);
}

void FrmSexoTalleColor::Form_KeyDown(int& KeyCode, int Shift) {
    const int tecla = KeyCode;
    vb::RunIgnoringErrors({[&] {
        if (tecla == ui::vbKeyF2) cmdAceptar_Click();
        else if (tecla == ui::vbKeyCancel) cmdCancelar_Click();
    }});
}

void FrmSexoTalleColor::cmdAceptar_Click() {
    // A quantity still in the editor counts: it goes into its cell first.
    DevuelveEditor();
    pCantCero = false;
    const UtilTexto util;
    vb::Currency suma;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) suma += util.TextoACurrency(MSFlexGrid1.TextMatrix(r, ColCantidad));
    const double total = suma.ToDouble();
    if (total != pCantOriginal) {
        if (total == 0) {
            ui::MsgBox(QStringLiteral("La cantidad informada es 0. Se ajustaran las cantidades"), ui::vbInformation, kAviso);
            pCantCero = true;
        } else {
            const QString pregunta =
                QStringLiteral("La cantidad informada es distinta a la cantidad original. ¿Continuar?\r\n") +
                QStringLiteral("Cantidad Original : ") + vb::CStr(vb::Variant(pCantOriginal)) +
                QStringLiteral(" | Cantidad Ingresada : ") + vb::CStr(vb::Variant(total));
            if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbInformation, kAviso) != ui::vbYes) return;
        }
    }
    pAceptar = true;
    hide();
}

void FrmSexoTalleColor::cmdCancelar_Click() {
    pCantCero = false;
    pAceptar = false;
    hide();
}

void FrmSexoTalleColor::closeEvent(QCloseEvent* event) {
    // The close box answers as [Cancelar]: nothing accepted, the dialog hidden for its caller.
    cmdCancelar_Click();
    event->accept();
}

void FrmSexoTalleColor::keyPressEvent(QKeyEvent* event) {
    // F2 and the Cancel key reach the form from wherever the focus is; Escape and Enter mean
    // nothing to the form itself (no closing, no default button).
    int tecla = ui::VbKeyCode(event);
    if (tecla == ui::vbKeyF2 || tecla == ui::vbKeyCancel) {
        Form_KeyDown(tecla, ui::VbShift(event));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}
