// The password prompt: masked entry, Aceptar on Enter, Cancelar on Esc; the answer is iAcepto.
#include "FrmInputContrasenia.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// VB colours are ordered 0x00BBGGRR, so 0x80 here is the blue byte; read as RRGGBB it would be a
// dark red.
constexpr long kAzulOscuro = 0x00800000;

// The padlock of the header, drawn so the dialog needs no picture files.
QPixmap DrawPadlock(int side) {
    QPixmap pix(side, side);
    // A new QPixmap has undefined contents, so it must be cleared before the shapes are drawn over
    // it.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is a fraction of the side, so the drawing scales with the requested
    // size.
    const double w = side;
    QPen shackle(QColor(110, 110, 120), w * 0.11);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree, so 180 * 16 is the upper half of the
    // ellipse. Its box starts at 0.08 and is 0.5 high, which puts the ends at 0.33, exactly where
    // the two straight legs begin.
    p.drawArc(QRectF(w * 0.27, w * 0.08, w * 0.46, w * 0.5), 0, 180 * 16);
    p.drawLine(QPointF(w * 0.27, w * 0.33), QPointF(w * 0.27, w * 0.48));
    p.drawLine(QPointF(w * 0.73, w * 0.33), QPointF(w * 0.73, w * 0.48));
    p.setPen(QPen(QColor(150, 110, 0), w * 0.03));
    p.setBrush(QColor(230, 180, 30));
    // Drawn after the shackle so that it covers the leg ends: they reach 0.48 and the body starts
    // at 0.45.
    p.drawRoundedRect(QRectF(w * 0.15, w * 0.45, w * 0.7, w * 0.5), w * 0.06, w * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 0));
    p.drawEllipse(QPointF(w * 0.5, w * 0.64), w * 0.07, w * 0.07);
    p.drawRect(QRectF(w * 0.47, w * 0.66, w * 0.06, w * 0.16));
    return pix;
}

ui::Label* HeaderLabel(const QString& caption, QWidget* parent) {
    auto* label = new ui::Label(parent);
    label->SetCaption(caption);
    label->setAlignment(Qt::AlignCenter);
    label->SetForeColor(kAzulOscuro);
    QFont f = label->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    label->setFont(f);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

}  // namespace

// Builds the whole dialog in code, with sizes given in twips and converted to pixels for this
// window. Positioning is left to Form_Load, which runs at the first show.
FrmInputContrasenia::FrmInputContrasenia(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, ui::TwipsToPixelsY(120, this));
    layout->setSpacing(ui::TwipsToPixelsY(120, this));

    // White header with the padlock on the left and the two centred lines.
    FrmEncabezado = new QFrame(this);
    FrmEncabezado->setFrameShape(QFrame::NoFrame);
    ui::ApplyVbColors(FrmEncabezado, 0xFFFFFF, -1);
    FrmEncabezado->setMinimumHeight(ui::TwipsToPixelsY(975, this));
    auto* header = new QGridLayout(FrmEncabezado);
    header->setContentsMargins(ui::TwipsToPixelsX(360, this), ui::TwipsToPixelsY(120, this),
                               ui::TwipsToPixelsX(360, this), ui::TwipsToPixelsY(120, this));
    const int pic = ui::TwipsToPixelsX(480, this);
    ImgCandado = new QLabel(FrmEncabezado);
    ImgCandado->setFixedSize(pic, pic);
    ImgCandado->setPixmap(DrawPadlock(pic));
    // Both pictures share one grid cell across the two text rows, so showing the padlock does not
    // move anything.
    ImgCandado->setVisible(false);
    ImgPrincipal = new QLabel(FrmEncabezado);
    ImgPrincipal->setFixedSize(pic, pic);
    header->addWidget(ImgPrincipal, 0, 0, 2, 1, Qt::AlignVCenter);
    header->addWidget(ImgCandado, 0, 0, 2, 1, Qt::AlignVCenter);
    lblDescripcion = HeaderLabel(QStringLiteral("Ingrese la clave de autorizacion "), FrmEncabezado);
    Label1 = HeaderLabel(QStringLiteral("Ingrese la clave de autorizacion para Salir"), FrmEncabezado);
    header->addWidget(lblDescripcion, 0, 1);
    header->addWidget(Label1, 1, 1);
    // Keeps the lines centred on the window whether or not the padlock shows.
    header->addItem(new QSpacerItem(pic, pic, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2, 2, 1);
    // Only the middle column takes extra width; the picture column and the spacer column stay
    // equally wide on either side of it.
    header->setColumnStretch(1, 1);
    layout->addWidget(FrmEncabezado);

    TxtFields = new ui::TextBox(this);
    TxtFields->setEchoMode(QLineEdit::Password);
    // The property takes a character code: 42 is the asterisk, used in place of the style's own
    // mask character.
    TxtFields->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    TxtFields->setMinimumWidth(ui::TwipsToPixelsX(5415, this));
    auto* entry = new QHBoxLayout;
    entry->setContentsMargins(ui::TwipsToPixelsX(1080, this), 0, ui::TwipsToPixelsX(210, this), 0);
    entry->addWidget(TxtFields);
    layout->addLayout(entry);

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    // The default button is what Enter in the text box presses.
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    const QSize buttonSize(ui::TwipsToPixelsX(1815, this), ui::TwipsToPixelsY(255, this));
    CmdAceptar->setMinimumSize(buttonSize);
    CmdCancelar->setMinimumSize(buttonSize);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdAceptar);
    buttons->addSpacing(ui::TwipsToPixelsX(465, this));
    buttons->addWidget(CmdCancelar);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The handlers hide the dialog instead of calling accept(), so the choice travels in iAcepto
    // and not in the dialog's result code.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });

    resize(ui::TwipsToPixelsX(6705, this), ui::TwipsToPixelsY(2070, this));
}

FrmInputContrasenia::~FrmInputContrasenia() = default;

// Hiding the dialog ends exec(), and its result code is Rejected after either button. Callers must
// read iAcepto instead.
void FrmInputContrasenia::ShowModal() {
    ui::Op().ShowModal(QStringLiteral("FrmInputContrasenia"), this, [this] { return exec(); });
}

void FrmInputContrasenia::Form_Load() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The screen's own origin is added because the primary screen need not start at 0,0. On a
        // 1920 x 1080 screen at the origin, a 400 x 140 dialog goes to 960 - 200 = 760 and 540 -
        // 70 = 470.
        const QRect s = screen->geometry();
        move(s.left() + s.width() / 2 - width() / 2, s.top() + s.height() / 2 - height() / 2);
    }
}

void FrmInputContrasenia::CmdAceptar_Click() {
    iAcepto = true;
    hide();
}

void FrmInputContrasenia::CmdCancelar_Click() {
    iAcepto = false;
    hide();
}

void FrmInputContrasenia::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring happens only at the first show, so a later show of the same object keeps the place
    // the operator moved it to.
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
    }
    // Runs at each show, since a reused dialog would otherwise keep the focus on the button
    // pressed last. The text of an earlier show is not cleared here.
    TxtFields->setFocus();
}

// Esc and closing the window both answer as Cancelar, so an earlier Aceptar never carries over.
void FrmInputContrasenia::reject() { CmdCancelar_Click(); }
