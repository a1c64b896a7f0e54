// Changing the program's user: the list of users of the launcher system (groups left out) and
// the password check against the stored hash; the typed password is never shown or kept in the
// database.
#include "common/Frm_LoginV.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Strings.h"
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using ModGlobal::gDB;

namespace {

// VB's "Invalid property value": the load passes over the statement that raised it.
constexpr long kErrValorPropiedad = 380;

}  // namespace

// Builds a fixed-size login dialog in code, fills its user list from TA_USUARIOS and applies a
// login once it is accepted. Muestra loads the list and then runs the dialog modally; from there
// the accept button, or Enter in the password box, leads to CmdAceptar_Click. That method reads
// the chosen user's row, checks the password and only then changes the program's user and cash
// box. Loading and accepting share the recordset rs_, so each closes it before opening it again.
Frm_LoginV::Frm_LoginV(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm_LoginV"));
    setWindowTitle(QStringLiteral("Introduzca contraseña"));
    setProperty("BorderStyle", 1);
    // CustomizeWindowHint turns off the default title bar buttons, so only the title is shown and
    // Cancelar is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* raiz = new QVBoxLayout(this);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    auto* marcoUsuarios = new QFrame(this);
    marcoUsuarios->setFrameShape(QFrame::StyledPanel);
    auto* arriba = new QVBoxLayout(marcoUsuarios);
    auto* titulo = new QHBoxLayout();
    Image1 = new ui::Label(marcoUsuarios);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    Label1 = new ui::Label(marcoUsuarios);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Usuarios del Sistema"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    titulo->addWidget(Image1);
    titulo->addWidget(Label1, 1);
    arriba->addLayout(titulo);
    LstUsuarios = new ui::ListBox(marcoUsuarios);
    LstUsuarios->setObjectName(QStringLiteral("LstUsuarios"));
    LstUsuarios->setMinimumSize(300, 200);
    arriba->addWidget(LstUsuarios);
    raiz->addWidget(marcoUsuarios);

    auto* marcoClave = new QFrame(this);
    marcoClave->setFrameShape(QFrame::StyledPanel);
    auto* abajo = new QHBoxLayout(marcoClave);
    Label2 = new ui::Label(marcoClave);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Contraseña"));
    txtContrasenia = new ui::TextBox(marcoClave);
    txtContrasenia->setObjectName(QStringLiteral("txtContrasenia"));
    txtContrasenia->setEchoMode(QLineEdit::Password);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), marcoClave);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), marcoClave);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    // Qt makes push buttons in a dialog auto-default, so Enter could click one of them. With that
    // off, Enter in the password box is left to the KeyPress handler below.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);
    abajo->addWidget(Label2);
    abajo->addWidget(txtContrasenia, 1);
    abajo->addWidget(CmdAceptar);
    abajo->addWidget(CmdCancelar);
    raiz->addWidget(marcoClave);

    connect(CmdAceptar, &QPushButton::clicked, this, &Frm_LoginV::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &Frm_LoginV::CmdCancelar_Click);
    // KeyAscii is a reference: setting it to 0 tells the sender that the key (13, carriage return)
    // has been used up.
    connect(txtContrasenia, &ui::TextBox::KeyPress, this, [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            CmdAceptar_Click();
        }
    });
}

int Frm_LoginV::Muestra() {
    Form_Load();
    return ui::Op().ShowModal(objectName(), this, [this] { return exec(); });
}

// The state test lets this be called at any point, also when nothing was opened.
void Frm_LoginV::CierraRecordset() {
    if (rs_.State() != ado::adStateClosed) gDB->CierraRecordset(rs_);
}

void Frm_LoginV::Form_Load() {
    ModGlobal::ConfiguraFormulario(this);
    adjustSize();
    // Needs the final size, hence adjustSize first. On a 1920x1080 screen at the origin, a 340x320
    // dialog goes to (959,539) - (169,159) = (790,380).
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - rect().center());
    const UtilTexto util;
    // Error 380 costs only the step that raised it; any other number is answered with TrapAbort.
    auto onError = [](const vb::VbError& e) { return e.Number == kErrValorPropiedad ? vb::TrapIgnore : vb::TrapAbort; };
    vb::RunTrapped({[&] { CierraRecordset(); },
                    [&] {
                        QString sql = QStringLiteral(
                            "SELECT NOMBRE FROM TA_USUARIOS WHERE SISTEMA = 'ZM000PR' AND ESGRUPO = 0 ORDER BY NOMBRE");
                        gDB->AbrirRecordset(sql, rs_);
                    },
                    [&] { LstUsuarios->Clear(); },
                    [&] {
                        // This return leaves only the current step, so the list stays empty and
                        // the closing step still follows.
                        if (rs_.State() != ado::adStateOpen) return;
                        bool hay = false;
                        while (!rs_.EOF_()) {
                            LstUsuarios->AddItem(util.TextoCampo(rs_.Fields(QStringLiteral("Nombre")).Value));
                            hay = true;
                            rs_.MoveNext();
                        }
                        // Preselects the first name in alphabetical order. With no rows nothing is
                        // selected, and accepting ends in the "no user" message.
                        if (hay) LstUsuarios->SetListIndex(0);
                    },
                    [&] { CierraRecordset(); }},
                   onError);
}

void Frm_LoginV::CmdAceptar_Click() {
    const UtilTexto util;
    const QString elegido = vb::Trim(LstUsuarios->Text());
    if (elegido.isEmpty()) {
        ui::MsgBox(QStringLiteral("No ha seleccionado un Usuario"), ui::vbCritical, QStringLiteral("Contraseñas"));
        return;
    }
    // A load that was aborted may have left rs_ open, because its closing step comes last.
    CierraRecordset();
    QString sql = QStringLiteral("SELECT Nombre, IdCaja FROM TA_USUARIOS WHERE NOMBRE = ") + ModGlobal::LiteralSQL(elegido) +
                  QStringLiteral(" AND SISTEMA = 'ZM000PR'");
    // Starts as a refusal: no row, a recordset that did not open and a database error all end in
    // the same message as a wrong password.
    bool aceptado = false;
    QString idCaja;
    try {
        gDB->AbrirRecordset(sql, rs_);
        if (rs_.State() == ado::adStateOpen && !rs_.EOF_()) {
            Usuario = vb::Trim(util.TextoCampo(rs_.Fields(QStringLiteral("Nombre")).Value));
            // The stored password is a one-way hash of the upper-cased text: checked, never decoded,
            // and on a server without reading it (only the administrators may).
            aceptado = NoPideContra || gDB->gCnn.PasswordMatches(Usuario, txtContrasenia->Text());
            idCaja = util.TextoCampo(rs_.Fields(QStringLiteral("IdCaja")).Value);
            Cancelar = false;
        }
    } catch (const vb::VbError&) {
        // Also covers an error raised after the password matched, such as reading IdCaja: the
        // login is then refused.
        aceptado = false;
    }
    // accept() is not reached, so the dialog stays open for another try and the global user and
    // cash box keep their values.
    if (!aceptado) {
        ui::MsgBox(QStringLiteral("Clave Incorrecta"), ui::vbInformation, QStringLiteral("Atención"));
        CierraRecordset();
        return;
    }
    OK = true;
    ModGlobal::gUsuarioLogeado = vb::Trim(Usuario);
    ModGlobal::gCaja = util.Rellena(idCaja, 4);
    Clave = NoPideContra ? QString() : vb::Trim(txtContrasenia->Text());
    CierraRecordset();
    accept();
}

void Frm_LoginV::CmdCancelar_Click() {
    Cancelar = true;
    OK = false;
    // Calls the base version by name, since this class's own reject() does nothing and would leave
    // the dialog open.
    QDialog::reject();
}

// QDialog sends Esc and close requests here. The empty body ignores them, so the dialog ends
// through accept() or CmdCancelar_Click.
void Frm_LoginV::reject() {}
