// Layout of a window not shown yet: a show that stays off screen delivers the layouts' and
// widgets' resize events; hidden stacked pages are then sized and laid out by hand, as a switch
// of page would. Placing a main window on its screen: the rule, and its use at the first show.
#include "WindowLayout.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

// The frame a window manager is expected to add, while the window has none yet: generous, so that
// a window placed with it keeps its frame on the screen under the usual window managers.
constexpr QMargins kEstimatedFrame(8, 40, 8, 8);

// Lays out a hidden widget's tree top-down: its layout placed in its rectangle, and the resize
// events that Qt keeps for the first show delivered now.
void LayOutHidden(QWidget* w) {
    w->ensurePolished();
    if (QLayout* layout = w->layout()) {
        layout->invalidate();
        layout->activate();
    }
    if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(w->size(), QSize());
        QCoreApplication::sendEvent(w, &event);
    }
    for (QObject* child : w->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) LayOutHidden(widget);
}

// Once the window manager has framed a window it just showed, moves the window so that the
// frame's corner is where the placement put it: before, only an estimate of the frame was known.
class FrameCorner : public QObject {
public:
    FrameCorner(QWidget* window, QPoint corner, QMargins estimate)
        : QObject(window), window_(window), corner_(corner), estimate_(estimate) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !window_->isVisible()) return false;
        watched->removeEventFilter(this);
        const QMargins frame = window_->windowHandle()->frameMargins();
        if (frame != estimate_ && !window_->isMaximized() && !window_->isFullScreen())
            window_->setGeometry(QRect(corner_ + QPoint(frame.left(), frame.top()), window_->size()));
        deleteLater();
        return false;
    }

private:
    QWidget* window_;
    QPoint corner_;
    QMargins estimate_;
};

}  // namespace

void ApplyLayoutBeforeShow(QWidget* window) {
    if (!window) return;
    const bool wasVisible = window->isVisible();
    const bool wasOffScreen = window->testAttribute(Qt::WA_DontShowOnScreen);
    if (!wasVisible) {
        window->setAttribute(Qt::WA_DontShowOnScreen, true);
        window->show();
    }
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        QWidget* current = stack->currentWidget();
        const QRect rect = current ? current->geometry() : stack->contentsRect();
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            if (page == current || page->isVisible()) continue;
            page->setGeometry(rect);
            LayOutHidden(page);
        }
    }
    if (!wasVisible) {
        window->hide();
        window->setAttribute(Qt::WA_DontShowOnScreen, wasOffScreen);
    }
}

WindowPlacement PlaceWindow(const QRect& available, const QSize& natural, const QRect& requested,
                            const QMargins& frame) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (available.size() - frameSize).expandedTo(QSize(0, 0));
    WindowPlacement p;
    p.maximized = natural.width() > room.width() || natural.height() > room.height();
    p.size = requested.size().boundedTo(room);
    // Past the right or bottom edge it moves back; past the left or top edge it moves on.
    const QSize outer = p.size + frameSize;
    const int x = std::min(requested.x(), available.x() + available.width() - outer.width());
    const int y = std::min(requested.y(), available.y() + available.height() - outer.height());
    p.framePosition = QPoint(std::max(x, available.x()), std::max(y, available.y()));
    return p;
}

void ShowOnScreen(QWidget* window, const QSize& natural) {
    if (!window) return;
    // The screen under the requested place; a place on no screen (one since removed) falls back
    // to the window's own screen.
    QRect requested(window->pos(), window->size());
    const QScreen* screen = window->testAttribute(Qt::WA_Moved) ? QGuiApplication::screenAt(requested.center()) : nullptr;
    if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->show();
        return;
    }
    const QRect available = screen->availableGeometry();
    // The platform knows the frame of a window that has been on screen; before that the window
    // manager's frame is estimated.
    window->winId();
    QWindow* handle = window->windowHandle();
    QMargins frame = handle->frameMargins();
    if (frame.isNull() && !window->isVisible() && !(window->windowFlags() & Qt::FramelessWindowHint))
        frame = kEstimatedFrame;
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QSize outer = window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        requested.moveTopLeft(available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                           (available.height() - outer.height()) / 2));
    }
    const WindowPlacement p = PlaceWindow(available, natural, requested, frame);
    // The window is placed inside the frame it is expected to get, and moved when the real one
    // differs.
    window->setGeometry(QRect(p.framePosition + QPoint(frame.left(), frame.top()), p.size));
    handle->installEventFilter(new FrameCorner(window, p.framePosition, frame));
    if (p.maximized)
        window->showMaximized();
    else
        window->show();
}

void OverMainWindow(QWidget* window) {
    if (!window || !window->isWindow()) return;
    QWidget* principal = nullptr;
    if (QWidget* activa = QApplication::activeWindow(); activa && qobject_cast<QMainWindow*>(activa))
        principal = activa;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (principal) break;
        if (w != window && qobject_cast<QMainWindow*>(w)) principal = w;
    }
    if (!principal || principal == window || (window->parentWidget() == principal && window->windowType() == Qt::Dialog))
        return;
    const bool visible = window->isVisible();
    // A dialog-type window: X11 names the window it belongs to (WM_TRANSIENT_FOR) only for
    // those; it keeps its buttons to maximise, minimise and close.
    const Qt::WindowFlags sugerencias = window->windowFlags() & ~Qt::WindowType_Mask;
    window->setParent(principal, Qt::Dialog | sugerencias | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    if (visible) window->show();
}

void RaiseOwnWindows(QWidget* mainWindow) {
    if (!mainWindow) return;
    for (QWidget* hijo : mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (hijo->isWindow() && hijo->isVisible()) hijo->raise();
}

}  // namespace ui
