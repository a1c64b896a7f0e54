/*
 * Asks for the details of one card payment: card number, coupon, instalments, authorisation and
 * remarks. The values travel through member strings: Mostrar copies them into the boxes, Aceptar
 * copies the boxes back, and Cancelar empties the strings. The boxes are found by their data field
 * name, not by position, so the screen order is free to differ from the array order. A card
 * reader's text typed into the SOCIO box is split on Enter, and the number is masked there and
 * again when the data is taken.
 */
#include "FrmDatosTarjeta.h"
#include "ModMediosDePago.h"
#include "common/ModGlobal_Formulario.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/VbColor.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One row per text box: the data field name that Campo searches for, the label on screen and the
// maximum length given to the box.
struct CajaTarjeta {
    const char* campo;
    const char* etiqueta;
    int largo;
};

// By index of the box array; the order on screen is SOCIO, CUPONNRO, CUOTAS, AUTORIZACION,
// OBSERVACIONES.
constexpr CajaTarjeta kCajasTarjeta[] = {
    {"CUPONNRO", "Cupón Nº", 20},  {"SOCIO", "Tarjeta Nº", 20},           {"AUTORIZACION", "Autorización", 20},
    {"OBSERVACIONES", "Observaciones", 254}, {"CUOTAS", "Cuotas", 0},
};
// Positions in kCajasTarjeta, used for both the layout and the tab order. Each index must appear
// once; a box left out would be created but never placed in the grid.
constexpr int kOrdenPantalla[] = {1, 0, 4, 2, 3};

}  // namespace

FrmDatosTarjeta::FrmDatosTarjeta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosTarjeta"));
    setWindowTitle(QStringLiteral("Datos Tarjeta de Crédito"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    lblTarjeta = new ui::Label(this);
    lblTarjeta->setObjectName(QStringLiteral("lblTarjeta"));
    lblTarjeta->setAlignment(Qt::AlignCenter);
    QFont f = lblTarjeta->font();
    f.setBold(true);
    lblTarjeta->setFont(f);
    lblTarjeta->setStyleSheet(QStringLiteral("background: #000080; color: white; padding: 4px"));
    v->addWidget(lblTarjeta);
    auto* grilla = new QGridLayout();
    // Same size and indexes as kCajasTarjeta, so a box and its table row share one number.
    TxtFields.resize(std::size(kCajasTarjeta));
    for (size_t i = 0; i < std::size(kCajasTarjeta); ++i) {
        auto* t = new ui::TextBox(this);
        t->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        t->setProperty("Index", static_cast<int>(i));
        // This name is what Campo looks for; without it the box could not be found.
        t->SetDataField(QString::fromLatin1(kCajasTarjeta[i].campo));
        t->SetMaxLength(kCajasTarjeta[i].largo);
        TxtFields[i] = t;
    }
    int fila = 0;
    for (int i : kOrdenPantalla) {
        // The labels hold accented letters, so they are read as UTF-8; the field names are plain
        // ASCII.
        grilla->addWidget(new QLabel(QString::fromUtf8(kCajasTarjeta[i].etiqueta), this), fila, 0);
        grilla->addWidget(TxtFields[static_cast<size_t>(i)], fila, 1);
        ++fila;
    }
    v->addLayout(grilla);
    v->addWidget(FilaBotones(this,
                             {{&CmdAceptar, QStringLiteral("&Aceptar"), QStringLiteral("CmdAceptar")},
                              {&CmdCancelar, QStringLiteral("[ESC] &Cancelar"), QStringLiteral("CmdCancelar")}},
                             false));
    // Tab order as on screen, then the buttons.
    QWidget* previo = nullptr;
    for (int i : kOrdenPantalla) {
        QWidget* w = TxtFields[static_cast<size_t>(i)];
        if (previo) setTabOrder(previo, w);
        previo = w;
    }
    // Here previo is the last box on screen, OBSERVACIONES, so Tab goes from the remarks to the
    // buttons. The buttons must already exist, which is why FilaBotones comes earlier.
    setTabOrder(previo, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        ui::TextBox* t = TxtFields[i];
        const int indice = static_cast<int>(i);
        // Turns validation back on at each entry, because TxtFields_KeyDown turns it off after
        // checking a box on Enter. That way leaving with Enter does not check the same box twice,
        // while leaving by mouse or Tab still checks it.
        connect(t, &ui::TextBox::GotFocus, this, [t] { t->SetCausesValidation(true); });
        connect(t, &ui::TextBox::LostFocus, this, [t] {
            t->SetBackColor(ui::vbWhite);
            t->SetForeColor(ui::vbBlack);
        });
        connect(t, &ui::TextBox::KeyPress, this, [t](int& KeyAscii) { UtilControles::FiltraTecla(t, KeyAscii); });
        // The bool argument is left alone, so this handler does not hold the focus in the box.
        connect(t, &ui::TextBox::Validate, this, [this, t](bool&) {
            if (t->CausesValidation()) CampoValida(t);
        });
        connect(t, &ui::TextBox::KeyDown, this,
                [this, indice](int& KeyCode, int Shift) { TxtFields_KeyDown(indice, KeyCode, Shift); });
    }
}

// Gives null for an unknown name, but the callers in this class use the result directly. A field
// renamed in or removed from kCajasTarjeta must therefore be changed in those calls as well.
ui::TextBox* FrmDatosTarjeta::Campo(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, TxtFields);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

// Runs at each Mostrar, so the caption and the boxes follow the values set since the last time.
void FrmDatosTarjeta::Form_Load() {
    UtilTexto().PreparaFormulario(this, 0);
    ModGlobal::ConfiguraFormulario(this);
    lblTarjeta->SetCaption(pCodigoCta + QStringLiteral(" - ") + pDescripcionCta);
    AsignarDatos();
}

// Fills the boxes from the member strings, replacing what an earlier showing left in them. It also
// raises the SOCIO limit from the table's 20 characters to 200, since a reader's text is longer
// than a card number.
void FrmDatosTarjeta::AsignarDatos() {
    Campo(QStringLiteral("SOCIO"))->SetText(SocioNro.trimmed());
    Campo(QStringLiteral("CUPONNRO"))->SetText(CuponNro.trimmed());
    Campo(QStringLiteral("CUOTAS"))->SetText(Cuotas.trimmed());
    Campo(QStringLiteral("AUTORIZACION"))->SetText(Autorizacion.trimmed());
    Campo(QStringLiteral("OBSERVACIONES"))->SetText(Observaciones.trimmed());
    // Room for the whole text of a card reader.
    Campo(QStringLiteral("SOCIO"))->SetMaxLength(200);
}

// The only place where box contents reach the member strings. The boxes themselves are not
// changed, so the operator can go on editing and accept again.
void FrmDatosTarjeta::TomarDatos() {
    // Whatever the box holds (a typed number, an unsplit reader text), no whole card number
    // leaves the dialog.
    SocioNro = ModMediosDePago::MaskCardNumbersIn(Campo(QStringLiteral("SOCIO"))->Text().trimmed());
    CuponNro = Campo(QStringLiteral("CUPONNRO"))->Text().trimmed();
    Cuotas = Campo(QStringLiteral("CUOTAS"))->Text().trimmed();
    Autorizacion = Campo(QStringLiteral("AUTORIZACION"))->Text().trimmed();
    Observaciones = Campo(QStringLiteral("OBSERVACIONES"))->Text().trimmed();
}

// Empties the strings only; the boxes are refilled from them at the next Form_Load.
void FrmDatosTarjeta::InicializaDatos() {
    SocioNro.clear();
    CuponNro.clear();
    Cuotas.clear();
    Autorizacion.clear();
    Observaciones.clear();
}

// No box of this dialog is refused.
void FrmDatosTarjeta::CampoValida(ui::TextBox*) {}

void FrmDatosTarjeta::CmdAceptar_Click() {
    // Must come first, because the test for missing data looks at the member strings and not at
    // the boxes. Remarks are optional and are not tested.
    TomarDatos();
    CampoValida(Campo(QStringLiteral("SOCIO")));
    if (SocioNro.isEmpty() || CuponNro.isEmpty() || Cuotas.isEmpty() || Autorizacion.isEmpty()) {
        const int r = ui::MsgBox(
            QStringLiteral("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son Obligatorios, "
                           "deberá completarlos antes de iniciar la grabación en caso contrario se abortará la misma. "
                           "¿Desea completarlos ahora?"),
            ui::vbQuestion | ui::vbYesNo, QStringLiteral("Confirmación"));
        // Yes keeps the dialog open for completing the data. Another answer closes it with the
        // incomplete values still in the strings, so they can reach the opener partly empty.
        if (r == ui::vbYes) return;
    }
    hide();
}

void FrmDatosTarjeta::CmdCancelar_Click() {
    // Values the opener had set before showing the dialog are lost as well: after a cancel the
    // five strings are empty.
    InicializaDatos();
    hide();
}

// Escape and the window's close button go through Cancelar, so they clear the data in the same
// way.
void FrmDatosTarjeta::reject() { CmdCancelar_Click(); }

void FrmDatosTarjeta::keyPressEvent(QKeyEvent* event) {
    // Only a plain F2 accepts; with Shift, Ctrl or Alt held the key goes on to QDialog, which also
    // turns Escape into reject().
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        CmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A reader's text: "%b" (any case), the card number, "&", the holder, "&", the rest of the track.
// True when the text was one (split or not); the key is consumed either way.
bool FrmDatosTarjeta::LectorTarjeta(ui::TextBox* Socio, int& KeyCode) {
    const QString texto = Socio->Text().trimmed();
    // Text without the prefix is left untouched and the key stays alive, so the caller goes on to
    // treat it as a typed number.
    if (texto.left(2).compare(QStringLiteral("%b"), Qt::CaseInsensitive) != 0) return false;
    KeyCode = 0;
    const QString resto = texto.mid(2);
    // For "%B1234&HOLDER&99" the rest is "1234&HOLDER&99": the first "&" is at 4 and the second at
    // 11, so the number is "1234" and the holder is the 6 characters from position 5, "HOLDER".
    const qsizetype amp = resto.indexOf(QLatin1Char('&'));
    // Covers a text with no "&", where the position is -1, as well as a number part of fewer than
    // two characters.
    if (amp < 2) {
        // Not a readable swipe: the text stays for the operator to see, its card digits masked.
        Socio->SetText(ModMediosDePago::MaskCardNumbersIn(texto));
        return true;
    }
    // Masked before it is put in the box, so the full number does not stay on screen after the
    // split.
    Socio->SetText(ModMediosDePago::MaskCardNumber(resto.left(amp)));
    // The holder's name; what follows it on the track (expiry, service data) is dropped, and
    // without a closing "&" nothing is taken.
    const qsizetype fin = resto.indexOf(QLatin1Char('&'), amp + 1);
    if (fin >= 0) Campo(QStringLiteral("OBSERVACIONES"))->SetText(resto.mid(amp + 1, fin - amp - 1));
    Campo(QStringLiteral("CUPONNRO"))->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmDatosTarjeta::TxtFields_KeyDown(int Index, int& KeyCode, int) {
    // Other keys pass through unchanged; the work below is done only for the accepting key.
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    if (caja != Campo(QStringLiteral("SOCIO"))) {
        CampoValida(caja);
        // The box has just been checked, so the Validate event raised by the move to the next
        // field is made to skip it.
        caja->SetCausesValidation(false);
        // Enter belongs to the remarks' own lines.
        if (caja == Campo(QStringLiteral("OBSERVACIONES"))) return;
        UtilControles::SiguienteCampo(KeyCode, caja);
        return;
    }
    // The reader test must come before the shortening below, which would cut a swipe down to 10
    // characters before it could be split. A recognised swipe ends the handling here.
    if (LectorTarjeta(caja, KeyCode)) return;
    const QString texto = caja->Text().trimmed();
    // A typed text of more than 10 characters is passed through LimpiaNumero and cut to its first
    // 10; one of 10 or fewer stays as typed.
    if (texto.size() > 10) caja->SetText(UtilTexto().LimpiaNumero(texto).left(10));
    CampoValida(caja);
    caja->SetCausesValidation(false);
    UtilControles::SiguienteCampo(KeyCode, caja);
}

// The member strings, pCodigoCta and pDescripcionCta must be set before this call, because
// Form_Load reads them here. It returns once the dialog is hidden, and the strings then hold the
// result.
void FrmDatosTarjeta::Mostrar() {
    Form_Load();
    ui::Op().ShowModal(QStringLiteral("FrmDatosTarjeta"), this, [this] { return exec(); });
}
