// The numeric keypad: digit and point keys act on mouse down/up, delete on click, OK normalises
// the amount text; keys typed into the amount box light the matching on-screen key.
#include "UCTecladoNum.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr long kFondoTeclado = 0x0080FF80;  // light green
constexpr long kVerde = 0x0000FF00;

int VbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

QFont KeyFont(const QFont& base, bool bold = false) {
    QFont f = base;
    f.setFamily(QStringLiteral("Calibri"));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

// The point key writes "."; where the regional decimal separator is another character, that
// point is the amount's decimal point, so the conversion must read it as one.
QString WithRegionalDecimal(const QString& texto) {
    const QChar decimal = vb::Regional().DecimalSeparator;
    if (decimal == QChar('.') || texto.contains(decimal) || texto.count(QChar('.')) != 1) return texto;
    QString t = texto;
    t.replace(QChar('.'), decimal);
    return t;
}

}  // namespace

// ---- KeypadKey ----

KeypadKey::KeypadKey(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    SetBackColor(ui::vbButtonFace);
}

void KeypadKey::SetBackColor(long color) {
    backColor_ = color;
    const QColor c = ui::ToQColor(color);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #6f7f6f;"
                                 " border-radius: 3px; }")
                      .arg(c.name()));
}

void KeypadKey::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(VbButton(event->button()), ui::VbShiftFromQt(event->modifiers()));
    QPushButton::mousePressEvent(event);
}

void KeypadKey::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(VbButton(event->button()), ui::VbShiftFromQt(event->modifiers()));
    QPushButton::mouseReleaseEvent(event);
}

void KeypadKey::keyPressEvent(QKeyEvent* event) {
    int code = ui::VbKeyCode(event);
    emit KeyDown(code, ui::VbShift(event));
    QPushButton::keyPressEvent(event);
}

void KeypadKey::keyReleaseEvent(QKeyEvent* event) {
    int code = ui::VbKeyCode(event);
    emit KeyUp(code, ui::VbShift(event));
    QPushButton::keyReleaseEvent(event);
}

// ---- UCTecladoNum ----

UCTecladoNum::UCTecladoNum(QWidget* parent)
    : QWidget(parent), colorPresionado_(kVerde), colorNormal_(ui::vbButtonFace) {
    ui::ApplyVbColors(this, kFondoTeclado, -1);

    auto* grid = new QGridLayout(this);
    const int gap = ui::TwipsToPixelsX(60, this);
    grid->setContentsMargins(gap, gap, gap, gap);
    grid->setSpacing(gap);
    const QSize keySize(ui::TwipsToPixelsX(855, this), ui::TwipsToPixelsY(735, this));

    auto makeKey = [&](const QString& caption) {
        auto* key = new KeypadKey(caption, this);
        key->setFont(KeyFont(font()));
        key->setMinimumSize(keySize);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        return key;
    };
    for (int i = 0; i <= 9; ++i) CmbBoton[i] = makeKey(QString::number(i));
    CmbBoton[kTeclaPunto] = makeKey(QStringLiteral("."));
    CmdBorrar = makeKey(QStringLiteral("Supr"));
    CmdAceptar = makeKey(QStringLiteral("OK"));

    // Rows as on a calculator: 7 8 9 / 4 5 6 / 1 2 3 / . 0; Supr and a three-row OK on the right.
    for (int d = 1; d <= 9; ++d) grid->addWidget(CmbBoton[d], 2 - (d - 1) / 3, (d - 1) % 3);
    grid->addWidget(CmbBoton[kTeclaPunto], 3, 0);
    grid->addWidget(CmbBoton[0], 3, 1);
    grid->addWidget(CmdBorrar, 0, 3);
    grid->addWidget(CmdAceptar, 1, 3, 3, 1);

    // The amount box is only a carrier: it blends into the keypad and the host shows the amount.
    TxtImporte = new ui::TextBox(this);
    TxtImporte->setAlignment(Qt::AlignRight);
    TxtImporte->setFont(KeyFont(font(), true));
    TxtImporte->setFrame(false);
    TxtImporte->setFixedSize(ui::TwipsToPixelsX(255, this), ui::TwipsToPixelsY(285, this));
    TxtImporte->SetBackColor(ui::vbButtonFace);
    TxtImporte->SetForeColor(ui::vbButtonFace);
    grid->addWidget(TxtImporte, 3, 2, Qt::AlignCenter);

    for (int i = 0; i <= kTeclaPunto; ++i) {
        connect(CmbBoton[i], &KeypadKey::MouseDown, this, [this, i](int, int) { CmbBoton_MouseDown(i); });
        connect(CmbBoton[i], &KeypadKey::MouseUp, this, [this, i](int, int) { CmbBoton_MouseUp(i); });
    }
    connect(CmdBorrar, &QPushButton::clicked, this, [this] { CmdBorrar_Click(); });
    // Delete lights up while held by mouse or keyboard, OK while held on the keyboard.
    auto lights = [this](KeypadKey* key, auto downSignal, auto upSignal) {
        connect(key, downSignal, this, [this, key] { key->SetBackColor(colorPresionado_); });
        connect(key, upSignal, this, [this, key] { key->SetBackColor(colorNormal_); });
    };
    lights(CmdBorrar, &KeypadKey::MouseDown, &KeypadKey::MouseUp);
    lights(CmdBorrar, &KeypadKey::KeyDown, &KeypadKey::KeyUp);
    lights(CmdAceptar, &KeypadKey::KeyDown, &KeypadKey::KeyUp);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(TxtImporte, &ui::TextBox::Change, this, [this] { TxtImporte_Change(); });
    connect(TxtImporte, &ui::TextBox::KeyDown, this,
            [this](int& KeyCode, int) { ColorTeclaPresionada(KeyCode, true); });
    connect(TxtImporte, &ui::TextBox::KeyUp, this,
            [this](int& KeyCode, int) { ColorTeclaPresionada(KeyCode, false); });

    resize(ui::TwipsToPixelsX(3720, this), ui::TwipsToPixelsY(3420, this));
}

void UCTecladoNum::SetImporte(const QString& texto) { TxtImporte->SetText(texto); }

void UCTecladoNum::TeclaPulsada() {
    QString texto = TxtImporte->Text();
    emit ImporteCambiado(texto);
}

void UCTecladoNum::TeclaOK() { emit ImporteAceptado(); }

void UCTecladoNum::ColorTeclaPresionada(int KeyCode, bool presionada) {
    const long color = presionada ? colorPresionado_ : colorNormal_;
    if (KeyCode == ui::vbKeyBack)
        CmdBorrar->SetBackColor(color);
    else if (KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKey9)
        CmbBoton[KeyCode - ui::vbKey0]->SetBackColor(color);
    else if (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyNumpad9)
        CmbBoton[KeyCode - ui::vbKeyNumpad0]->SetBackColor(color);
}

void UCTecladoNum::CmbBoton_MouseDown(int Index) {
    if (!entradaIniciada_) {
        // The first key of a new amount replaces the old one.
        entradaIniciada_ = true;
        TxtImporte->SetText(QString());
    }
    CmbBoton[Index]->SetBackColor(colorPresionado_);
}

void UCTecladoNum::CmbBoton_MouseUp(int Index) {
    CmbBoton[Index]->SetBackColor(colorNormal_);
    const QString texto = TxtImporte->Text();
    if (Index == kTeclaPunto) {
        if (!texto.contains(QChar('.')) && !texto.contains(QChar(',')))
            TxtImporte->SetText(texto + QChar('.'));
    } else {
        TxtImporte->SetText(texto + QString::number(Index));
    }
    FocusAmountEnd();
}

void UCTecladoNum::CmdBorrar_Click() {
    TxtImporte->setFocus();
    const QString texto = TxtImporte->Text();
    const int n = static_cast<int>(vb::Trim(texto).size());
    TxtImporte->SetSelStart(n);
    if (n > 0) TxtImporte->SetText(vb::Left(texto, n - 1));
}

void UCTecladoNum::CmdAceptar_Click() {
    const vb::Currency importe = UtilTexto().TextoACurrency(WithRegionalDecimal(TxtImporte->Text()));
    SetImporte(vb::CStr(importe));
    entradaIniciada_ = false;
    TeclaOK();
}

void UCTecladoNum::TxtImporte_Change() { TeclaPulsada(); }

void UCTecladoNum::FocusAmountEnd() {
    TxtImporte->setFocus();
    TxtImporte->SetSelStart(static_cast<int>(TxtImporte->Text().size()));
}
