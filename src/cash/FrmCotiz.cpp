/*
 * Prices foreign money: quantity times rate gives the amount, refreshed when either box loses the
 * focus, on the keypad's accept and again on the accept button. One keypad serves the three text
 * boxes: the box that last took the focus is kept in mDestino, its text is copied to the keypad,
 * and keypad changes are written back to it. An event filter turns Enter into a move to the next
 * field and keeps other keys off the currency list. Both buttons hide the window and leave the
 * boxes filled, so the opener can still read them.
 */
#include "FrmCotiz.h"
#include "platform/ui/VbColor.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UCTecladoNum.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kCianClaro = 0xFFFFC0;   // VB's BGR: light cyan
const char* const kAviso = "Aviso al operador";

}  // namespace

FrmCotiz::FrmCotiz(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCotiz"));
    setWindowTitle(QStringLiteral("Ingrese Moneda y Cotización"));
    // A fixed tool window without a close box.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* h = new QHBoxLayout(this);
    auto* v = new QVBoxLayout();
    auto* form = new QFormLayout();
    CmbMoneda = new ui::ComboBox(this);
    CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    CmbMoneda->SetStyle(ui::vbComboDropdownList);
    TxtCotiz = new ui::TextBox(this);
    TxtCotiz->setObjectName(QStringLiteral("TxtCotiz"));
    TxtCantidad = new ui::TextBox(this);
    TxtCantidad->setObjectName(QStringLiteral("TxtCantidad"));
    TxtImporte = new ui::TextBox(this);
    TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
    TxtImporte->SetBackColor(kCianClaro);
    form->addRow(QStringLiteral("Moneda:"), CmbMoneda);
    form->addRow(QStringLiteral("Cotización:"), TxtCotiz);
    form->addRow(QStringLiteral("Cantidad"), TxtCantidad);
    form->addRow(QStringLiteral("Importe"), TxtImporte);
    v->addLayout(form);
    // The button pointers are null until this call, which takes their addresses; the tab order and
    // the connections below need them set.
    v->addWidget(FilaBotones(this,
                             {{&CmdOK, QStringLiteral("&Aceptar"), QStringLiteral("CmdOK")},
                              {&CmdCancelar, QStringLiteral("&Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));
    h->addLayout(v);
    UCTecladoNum1 = new UCTecladoNum(this);
    UCTecladoNum1->setObjectName(QStringLiteral("UCTecladoNum1"));
    h->addWidget(UCTecladoNum1);
    // Quantity, rate, amount, then the two buttons; the opener disables the currency list.
    setTabOrder(TxtCantidad, TxtCotiz);
    setTabOrder(TxtCotiz, TxtImporte);
    setTabOrder(TxtImporte, CmdOK);
    setTabOrder(CmdOK, CmdCancelar);
    for (ui::TextBox* caja : {TxtCotiz, TxtCantidad, TxtImporte}) caja->installEventFilter(this);
    CmbMoneda->installEventFilter(this);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmbMoneda, &ui::ComboBox::Click, this, [this] { CargarCotizacionMoneda(CmbMoneda->ListIndex() + 1); });
    connect(TxtCotiz, &ui::TextBox::GotFocus, this, [this] { TomaFoco(TxtCotiz, true); });
    connect(TxtCantidad, &ui::TextBox::GotFocus, this, [this] { TomaFoco(TxtCantidad, true); });
    // No highlight here, so the amount keeps the light cyan given above.
    connect(TxtImporte, &ui::TextBox::GotFocus, this, [this] { TomaFoco(TxtImporte, false); });
    // The amount box is left out: it holds the result, so leaving it computes nothing. A text
    // typed there lasts until the next recomputation.
    for (ui::TextBox* caja : {TxtCotiz, TxtCantidad}) {
        connect(caja, &ui::TextBox::LostFocus, this, [this, caja] {
            caja->SetBackColor(ui::vbWhite);
            caja->SetForeColor(ui::vbBlack);
            ObtieneTxtImporte();
        });
        // The keypad always shows the box being edited.
        connect(caja, &ui::TextBox::Change, this, [this, caja] { MuestraEnTeclado(caja->Text()); });
    }
    connect(UCTecladoNum1, &UCTecladoNum::ImporteCambiado, this, [this](QString& t) { UCTecladoNum1_Tecla(t); });
    connect(UCTecladoNum1, &UCTecladoNum::ImporteAceptado, this, [this] { UCTecladoNum1_OK(); });
    Form_Load();
    TxtCantidad->setFocus();
}

void FrmCotiz::Form_Load() { CargarMonedas(); }

void FrmCotiz::CargarMonedas() {
    // A failure ends the loading silently: the list keeps what it took so far.
    ado::Recordset rs;
    vb::RunIgnoringErrors({[&] {
        QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS ORDER BY CODIGO");
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        CmbMoneda->Clear();
        // A row's place in the list stands for its currency number, so skipping a row here would
        // shift the numbers of those after it.
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext())
            CmbMoneda->AddItem(UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value).trimmed());
        if (CmbMoneda->ListCount() > 0) CmbMoneda->SetListIndex(0);
        CargarCotizacionMoneda(CmbMoneda->ListIndex() + 1);
    }});
    // Outside the trapped block, so the recordset is closed after a failed load too.
    ModGlobal::gDB->CierraRecordset(rs);
}

void FrmCotiz::CargarCotizacionMoneda(int) {}   // The opener sets the rate itself.

// Overwrites the amount box with quantity x rate: 20 at 1050.50 gives 21010, shown with the
// configured decimals.
void FrmCotiz::ObtieneTxtImporte() {
    const UtilTexto util;
    const vb::Currency importe = util.TextoACurrency(TxtCantidad->Text()) * util.TextoACurrency(TxtCotiz->Text());
    TxtImporte->SetText(
        ModGlobal::FmtMoneda(vb::CStr(importe), vb::Variant(ModGlobal::kDecimalesConfigurados), false));
}

// Recomputes first, since the button may be pressed with the amount not yet refreshed. The checks
// cover the rate alone, and a refusal returns with the window still open.
void FrmCotiz::CmdOK_Click() {
    ObtieneTxtImporte();
    const UtilTexto util;
    const QString cotiz = TxtCotiz->Text().trimmed();
    const auto rechaza = [](const QString& m) { ui::MsgBox(m, ui::vbCritical, QLatin1String(kAviso)); };
    // Tested before the conversion, so the two comparisons below work on numeric text.
    if (!util.EsNumerico(cotiz)) return rechaza(QStringLiteral("El campo cotización debe ser numérico"));
    const vb::Currency tasa = util.TextoACurrency(cotiz);
    if (tasa == vb::Currency()) return rechaza(QStringLiteral("La cotización no puede ser un Cero (0)"));
    // A negative rate would turn money received into a negative amount.
    if (tasa < vb::Currency()) return rechaza(QStringLiteral("La cotización debe ser mayor a cero"));
    hide();
}

// Leaves the boxes as they are and sets no dialog result, just as accepting does.
void FrmCotiz::CmdCancelar_Click() { hide(); }

// The box stays the keypad's target after it loses the focus, so a touch on the keypad that takes
// the focus still writes to it.
void FrmCotiz::TomaFoco(ui::TextBox* caja, bool resalta) {
    mDestino = caja;
    MuestraEnTeclado(caja->Text());
    if (!resalta) return;
    caja->SetBackColor(ModGlobal::gColorFondo);
    caja->SetForeColor(ModGlobal::gColorLetra);
}

void FrmCotiz::MuestraEnTeclado(const QString& Texto) {
    // The keypad tells every change of its text: the one made here is not a key.
    mMostrando = true;
    // Without the flag a key would go round in a circle: the keypad's change sets the box, the
    // box's Change comes back here, and SetImporte reports a change again. It relies on
    // ImporteCambiado being handled during this call.
    UCTecladoNum1->SetImporte(Texto);
    mMostrando = false;
}

// Texto is the keypad's whole text, not one key, so it replaces what the box held.
void FrmCotiz::UCTecladoNum1_Tecla(const QString& Texto) {
    if (mDestino && !mMostrando) mDestino->SetText(Texto);
}

// The keypad's accept acts as Enter in the target box. The explicit recomputation also covers the
// amount box, which has none of its own on leaving.
void FrmCotiz::UCTecladoNum1_OK() {
    int tecla = ui::vbKeyReturn;
    UtilControles::SiguienteCampo(tecla, mDestino);
    ObtieneTxtImporte();
}

void FrmCotiz::closeEvent(QCloseEvent* event) {
    // Only the buttons close it: they hide the window, which the system's close would not be.
    if (isVisible()) event->ignore();
}

bool FrmCotiz::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    // Both Enter keys count, the main one and the numeric pad's, provided the helper takes Return
    // as the confirm key.
    const bool confirma = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                          UtilControles::EsTeclaAceptar(ui::vbKeyReturn);
    if (watched == CmbMoneda) {
        // Every other key is discarded.
        if (confirma) {
            int tecla = ui::vbKeyReturn;
            UtilControles::SiguienteCampo(tecla, CmbMoneda);
        }
        // True swallows the key, so typing cannot change the currency; Tab and Backtab pass so
        // that the focus can still leave the list.
        return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
    }
    if (!confirma || (watched != TxtCotiz && watched != TxtCantidad)) return QDialog::eventFilter(watched, event);
    if (watched == TxtCantidad) ObtieneTxtImporte();
    int tecla = ui::vbKeyReturn;
    UtilControles::SiguienteCampo(tecla, static_cast<QWidget*>(watched));
    // Swallowed, or Enter would go on to the dialog, where Qt may press a default button.
    return true;
}
