// The installed operator and the shorthands the program calls, plus the Qt operator: VB's
// message-box styles mapped onto QMessageBox and its answers mapped back to VB's numbers.
#include "Operator.h"
#include "QtOperator.h"
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

Operator* g_installed = nullptr;

// For the time a modal window is up: when it has gone, the window that was active before it is
// asked to be active again, as a window manager does, so that its focused box gets its focus
// events (without a window manager nothing would give the activation back).
// The activation asked for arrives later from the window system: a modal window opened before
// it did (a message right after a form closed) finds the form that went still active, or none,
// and hands the activation back to the window that asked for it instead.
class DevuelveActivacion {
public:
    DevuelveActivacion() : anterior_(VentanaActiva()) {}
    ~DevuelveActivacion() {
        if (anterior_ && anterior_->isVisible() && QApplication::activeWindow() != anterior_) {
            anterior_->activateWindow();
            pendiente_ = anterior_;
        }
    }
    DevuelveActivacion(const DevuelveActivacion&) = delete;
    DevuelveActivacion& operator=(const DevuelveActivacion&) = delete;

private:
    static QWidget* VentanaActiva() {
        QWidget* activa = QApplication::activeWindow();
        if (activa && activa->isVisible()) return activa;
        return pendiente_ && pendiente_->isVisible() ? pendiente_.data() : activa;
    }
    static inline QPointer<QWidget> pendiente_;
    QPointer<QWidget> anterior_;
};

// Counts the operator's key and mouse-button presses outside message boxes (AccionesOperador).
class CuentaAcciones : public QObject {
public:
    long long acciones = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) && obj->isWidgetType() &&
            !qobject_cast<QMessageBox*>(static_cast<QWidget*>(obj)->window()))
            ++acciones;
        return false;
    }
};

QtOperator& DefaultOperator() {
    static QtOperator op;
    return op;
}

// Room beside the title text for the title bar's icon and buttons, in pixels.
constexpr int kMargenTitulo = 160;

struct ButtonSpec {
    QMessageBox::StandardButton qt;
    int answer;
};

// The buttons of a VB button set, in VB's order (the order the default-button bits count).
std::vector<ButtonSpec> ButtonsOf(int set) {
    switch (set) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Spanish captions for the buttons, as the operator's workstation shows them.
QString CaptionOf(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok: return QStringLiteral("Aceptar");
    case QMessageBox::Cancel: return QStringLiteral("Cancelar");
    case QMessageBox::Abort: return QStringLiteral("Anular");
    case QMessageBox::Retry: return QStringLiteral("Reintentar");
    case QMessageBox::Ignore: return QStringLiteral("Omitir");
    case QMessageBox::Yes: return QStringLiteral("Sí");
    case QMessageBox::No: return QStringLiteral("No");
    default: return QString();
    }
}

// A message box is as wide as its text needs, which may be narrower than its title: the window
// system would then cut the title ("Aviso... ador"). A strut in the box's grid keeps room for
// the whole title beside the title bar's buttons.
void AnchoParaTitulo(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // Title bars usually draw their text bold.
    QFont fuente = box.font();
    fuente.setBold(true);
    const int titulo = QFontMetrics(fuente).horizontalAdvance(box.windowTitle()) + kMargenTitulo;
    const QScreen* pantalla = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int maximo = pantalla ? pantalla->availableGeometry().width() * 9 / 10 : titulo;
    grid->addItem(new QSpacerItem(std::min(titulo, maximo), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QString AppTitle(const QString& title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}

}  // namespace

Operator& Op() { return g_installed ? *g_installed : DefaultOperator(); }

void SetOperator(Operator* op) { g_installed = op; }

Operator* InstalledOperator() { return g_installed; }

int MsgBox(const QString& prompt, int style, const QString& title) { return Op().MsgBox(prompt, style, title); }

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return Op().InputBox(prompt, title, defaultText);
}

long long AccionesOperador() {
    static QPointer<CuentaAcciones> cuenta;
    if (!cuenta) {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!app) return 0;
        cuenta = new CuentaAcciones;
        cuenta->setParent(app);
        app->installEventFilter(cuenta);
    }
    return cuenta->acciones;
}

QString ErrorDialogText(const vb::VbError& error) {
    return QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.Number) + QStringLiteral(") ") +
           error.Description.trimmed();
}

int QtOperator::MsgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(IconOf(style), AppTitle(title), prompt, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<ButtonSpec> buttonSet = ButtonsOf(style & 0x0F);
    std::vector<QAbstractButton*> buttons;
    for (const ButtonSpec& s : buttonSet) {
        QPushButton* b = box.addButton(s.qt);
        b->setText(CaptionOf(s.qt));
        buttons.push_back(b);
    }
    size_t def = static_cast<size_t>((style & 0xF00) >> 8);
    if (def >= buttons.size()) def = 0;
    box.setDefaultButton(static_cast<QPushButton*>(buttons[def]));
    AnchoParaTitulo(box);
    // Esc answers Cancel where there is one, OK on a lone OK; otherwise it does nothing.
    for (size_t i = 0; i < buttonSet.size(); ++i)
        if (buttonSet[i].answer == vbCancel || (buttonSet.size() == 1 && buttonSet[i].answer == vbOK))
            box.setEscapeButton(buttons[i]);
    {
        DevuelveActivacion activacion;
        box.exec();
    }
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttonSet.size(); ++i)
        if (buttons[i] == clicked) return buttonSet[i].answer;
    // Closed without a button (window manager): the escape answer, or Cancel.
    for (const ButtonSpec& s : buttonSet)
        if (s.answer == vbCancel) return vbCancel;
    return buttonSet.front().answer;
}

QString QtOperator::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    DevuelveActivacion activacion;
    QString text = QInputDialog::getText(QApplication::activeWindow(), AppTitle(title), prompt, QLineEdit::Normal,
                                         defaultText, &ok);
    return ok ? text : QString();
}

int QtOperator::ErrorDialog(const vb::VbError& error, int buttons, const QString& routine, const QString& title) {
    return MsgBox(ErrorDialogText(error), buttons < 0 ? kErrorDialogButtons : buttons, title);
}

QString QtOperator::ElegirArchivo(const QString& filtro, const QString& titulo) {
    static QString carpeta;   // the folder of the file chosen last, for the program's life
    const QString elegido = QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, carpeta, filtro);
    if (!elegido.isEmpty()) carpeta = QFileInfo(elegido).absolutePath();
    return elegido;
}

QString QtOperator::GuardarArchivo(const QString& filtro, const QString& titulo, const QString& nombre) {
    static QString carpeta;   // the folder written to last, for the program's life
    const QString inicial = carpeta.isEmpty() ? nombre : carpeta + QLatin1Char('/') + nombre;
    const QString elegido = QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, inicial, filtro);
    if (!elegido.isEmpty()) carpeta = QFileInfo(elegido).absolutePath();
    return elegido;
}

QStringList QtOperator::ElegirArchivos(const QString& filtro, const QString& titulo) {
    static QString carpeta;
    const QStringList elegidos = QFileDialog::getOpenFileNames(QApplication::activeWindow(), titulo, carpeta, filtro);
    if (!elegidos.isEmpty()) carpeta = QFileInfo(elegidos.first()).absolutePath();
    return elegidos;
}

int QtOperator::ShowModal(const QString& name, QWidget* form, const std::function<int()>& run) {
    DevuelveActivacion activacion;
    return run ? run() : 0;
}

}  // namespace ui
