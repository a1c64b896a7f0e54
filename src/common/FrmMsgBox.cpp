// The timed notice box: the time limit runs from the box's activation while the event loop keeps
// the application responsive; Aceptar (or Enter) ends the display at once.
#include "FrmMsgBox.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

FrmMsgBox::FrmMsgBox(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Aviso al operador"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    const int margin = ui::TwipsToPixelsX(120, this);
    layout->setContentsMargins(margin, margin, margin, margin);
    LblMensaje = new ui::Label(this);
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);
    LblMensaje->setMinimumSize(ui::TwipsToPixelsX(5775, this), ui::TwipsToPixelsY(1095, this));
    LblMensaje->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(LblMensaje, 1);

    layout->addWidget(FilaBotones(this, {{&CmdAceptar, QStringLiteral("&Aceptar"), QString(), true}}, true, true));
    CmdAceptar->setMinimumSize(ui::TwipsToPixelsX(3375, this), ui::TwipsToPixelsY(495, this));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });

    cierre_ = new QTimer(this);
    cierre_->setSingleShot(true);
    // The time is up: hiding ends the modal display.
    connect(cierre_, &QTimer::timeout, this, [this] { hide(); });

    resize(ui::TwipsToPixelsX(6060, this), ui::TwipsToPixelsY(1860, this));
}

FrmMsgBox::~FrmMsgBox() = default;

void FrmMsgBox::ShowModal() {
    ui::Op().ShowModal(QStringLiteral("FrmMsgBox"), this, [this] { return exec(); });
}

void FrmMsgBox::ActualizarLeyenda() {
    setWindowTitle(Titulo);
    LblMensaje->SetCaption(Mensaje);
    LblMensaje->repaint();
}

bool FrmMsgBox::EsperaEnCurso() const { return cierre_->isActive(); }

void FrmMsgBox::Form_Load() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    setWindowTitle(Titulo);
    LblMensaje->SetCaption(Mensaje);
}

void FrmMsgBox::Form_Activate() {
    if (Espera <= 0) return;
    // Worked out in 64 bits, so every positive number of seconds closes the box.
    const qint64 ms = static_cast<qint64>(Espera) * 1000;
    cierre_->start(static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max())));
}

void FrmMsgBox::CmdAceptar_Click() {
    cierre_->stop();
    setWindowTitle(QStringLiteral("ATENCION"));
    LblMensaje->SetCaption(QString());
    done(QDialog::Accepted);
}

void FrmMsgBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
    }
    Form_Activate();
}

void FrmMsgBox::hideEvent(QHideEvent* event) {
    cierre_->stop();
    QDialog::hideEvent(event);
}

void FrmMsgBox::keyPressEvent(QKeyEvent* event) {
    // A notice has no cancel button: Esc leaves it open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
