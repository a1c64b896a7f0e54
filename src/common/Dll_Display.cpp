// The progress notice: window set-up, the 100 ms animation, the cancel state kept in the
// button's caption, and the shared instance.
#include "Dll_Display.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Shows a small notice with three text lines, a turning wheel and an optional cancel button while
// a long task runs. Dll_Display creates the window on first need and drops it in CartelCerrar. The
// task calls CartelMostrar repeatedly, which updates the lines, reports cancellation and lets
// pending events run. These two captions are also the cancel state: a click writes kAbortado and
// CartelMostrar compares against it, so the button text must not be changed elsewhere.
const QString kCancelar = QStringLiteral("&Cancelar");
const QString kAbortado = QStringLiteral("Abortado");

// One frame of the busy wheel: twelve spokes, the one of this frame dark and the ones behind it
// fading, so the frames shown in turn make the wheel turn.
QPixmap DrawFrame(int number, int side) {
    QPixmap pix(side, side);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre, so the spoke ends can be computed as plain cosine and sine
    // offsets.
    p.translate(side / 2.0, side / 2.0);
    const double outer = side * 0.45, inner = side * 0.22;
    for (int spoke = 0; spoke < Lbf_CtrlDisplay::kFrames; ++spoke) {
        // 0 for the spoke of this frame, growing for the ones behind it.
        int behind = ((number - 1) - spoke + Lbf_CtrlDisplay::kFrames) % Lbf_CtrlDisplay::kFrames;
        // The current spoke gets 40, the next 62, and so on up to 216 for the eighth behind; from
        // the ninth on the cap of 225 holds, so the faintest spokes still show on white.
        int shade = std::min(225, 40 + behind * 22);
        QPen pen(QColor(shade, shade, std::min(255, shade + 30)));
        pen.setWidthF(side * 0.08);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Subtracting a quarter turn puts spoke 0 at the top. As y grows downwards, later spokes
        // follow clockwise.
        double angle = spoke * 2 * M_PI / Lbf_CtrlDisplay::kFrames - M_PI / 2;
        p.drawLine(QPointF(std::cos(angle) * inner, std::sin(angle) * inner),
                   QPointF(std::cos(angle) * outer, std::sin(angle) * outer));
    }
    return pix;
}

// A line's text: Null, and any value that has no text, show as an empty line.
QString LineText(const vb::Variant& value) {
    if (vb::IsNull(value) || vb::IsEmpty(value)) return QString();
    try {
        return vb::CStr(value);
    } catch (const vb::VbError&) {
        return QString();
    }
}

}  // namespace

// ---- Lbf_CtrlDisplay ----

Lbf_CtrlDisplay::Lbf_CtrlDisplay(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Procesando Datos"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    const int side15 = ui::TwipsToPixelsX(15, this);
    layout->setContentsMargins(side15, ui::TwipsToPixelsY(120, this), side15, ui::TwipsToPixelsY(90, this));
    layout->setSpacing(ui::TwipsToPixelsY(60, this));
    QFont lineFont = font();
    lineFont.setPointSize(12);
    lineFont.setBold(true);
    for (auto*& line : LblCtrol) {
        line = new ui::Label(this);
        line->setAlignment(Qt::AlignCenter);
        line->setFont(lineFont);
        line->SetBackColor(0xFFFFFF);
        line->setMinimumHeight(ui::TwipsToPixelsY(290, this));
        layout->addWidget(line);
    }

    const int side = std::min(ui::TwipsToPixelsX(1095, this), ui::TwipsToPixelsY(975, this));
    for (int n = 1; n <= kFrames; ++n) ImageList1.push_back(DrawFrame(n, side));
    Image1 = new QLabel(this);
    Image1->setFixedSize(side, side);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);

    CmdDisplayCancelar = new QPushButton(this);
    CmdDisplayCancelar->setMinimumSize(ui::TwipsToPixelsX(1695, this), ui::TwipsToPixelsY(375, this));
    CmdDisplayCancelar->setAutoFillBackground(true);
    layout->addWidget(CmdDisplayCancelar, 0, Qt::AlignHCenter);
    connect(CmdDisplayCancelar, &QPushButton::clicked, this, [this] { CmdDisplayCancelar_Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(kAnimationMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    resize(ui::TwipsToPixelsX(7845, this), ui::TwipsToPixelsY(2790, this));
    // Needs the button, the image, the frames and the final size, so it comes after all of them;
    // centring before resize would use the wrong width and height.
    Form_Load();
    Timer1->start();
}

Lbf_CtrlDisplay::~Lbf_CtrlDisplay() = default;

void Lbf_CtrlDisplay::Form_Load() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    // Gives a new window its not-cancelled state. Nothing else restores this caption, so a
    // cancelled notice stays cancelled until its window is destroyed.
    CmdDisplayCancelar->setText(kCancelar);
    ShowFrame(1);
    setWindowOpacity(200.0 / 255.0);
}

void Lbf_CtrlDisplay::Timer1_Timer() {
    // Frames count from 1, so the counter is raised before drawing and goes back to 0 after the
    // last one; the next tick then shows frame 1.
    ++contador_;
    ShowFrame(contador_);
    if (contador_ >= kFrames) contador_ = 0;
}

void Lbf_CtrlDisplay::CmdDisplayCancelar_Click() { CmdDisplayCancelar->setText(kAbortado); }

void Lbf_CtrlDisplay::ShowFrame(int number) {
    // A number out of range leaves the current frame in place.
    if (number < 1 || number > static_cast<int>(ImageList1.size())) return;
    frameShown_ = number;
    Image1->setPixmap(ImageList1[static_cast<size_t>(number - 1)]);
}

// ---- Dll_Display ----

Dll_Display::Dll_Display() = default;
Dll_Display::~Dll_Display() = default;

Lbf_CtrlDisplay& Dll_Display::Ventana() {
    if (!ventana_) ventana_ = std::make_unique<Lbf_CtrlDisplay>();
    return *ventana_;
}

void Dll_Display::CartelInicio(const QString& Titulo, bool PermiteCancelar) {
    Lbf_CtrlDisplay& v = Ventana();
    v.setWindowTitle(Titulo);
    v.CmdDisplayCancelar->setVisible(PermiteCancelar);
    v.show();
}

void Dll_Display::CartelMostrar(bool& Cancelado, const std::optional<vb::Variant>& L1,
                                const std::optional<vb::Variant>& l2, const std::optional<vb::Variant>& l3) {
    Lbf_CtrlDisplay& v = Ventana();
    const std::optional<vb::Variant>* lines[3] = {&L1, &l2, &l3};
    for (int i = 0; i < 3; ++i)
        if (lines[i]->has_value()) v.LblCtrol[i]->SetCaption(LineText(**lines[i]));
    // Paints at once, since a busy caller may not return to the event loop soon.
    v.repaint();
    // Read before the events run, so a click handled by processEvents below is reported by the
    // next call, not this one. A task has to keep calling to notice it.
    Cancelado = v.CmdDisplayCancelar->text() == kAbortado;
    // Other handlers may run here (a click on Cancel among them).
    QApplication::processEvents();
}

void Dll_Display::CartelCerrar() {
    // Checks the pointer instead of calling Ventana(), which would create a window just to close
    // it.
    if (!ventana_) return;
    ventana_->hide();
    ventana_.reset();
}

void Dll_Display::Siempre_Visible(bool vNewValue) {
    Lbf_CtrlDisplay& v = Ventana();
    const bool wasVisible = v.isVisible();
    const QRect geometry = v.geometry();
    // Changing a window flag re-creates the native window: keep place, size and visibility.
    v.setWindowFlag(Qt::WindowStaysOnTopHint, vNewValue);
    v.setGeometry(geometry);
    // Changing the flag hides the widget, so it is shown again only if it was visible; a window
    // that Ventana() has just created stays hidden.
    if (wasVisible) v.show();
}

// ---- shared instance ----

namespace ModGlobal {

namespace {
Dll_Display* g_cartel = nullptr;
}

Dll_Display& gCartel() {
    if (!g_cartel) g_cartel = new Dll_Display();
    return *g_cartel;
}

void ReleaseCartel() {
    // Also destroys a window still held, so it must run while QApplication exists. References
    // obtained earlier from gCartel() become invalid; resetting the pointer lets a later call
    // create a new instance.
    delete g_cartel;
    g_cartel = nullptr;
}

}  // namespace ModGlobal
