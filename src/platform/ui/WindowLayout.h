// Sizing a window before it is first shown: code that reads widget sizes during a form's load
// (grid views keep their width in their models) then sees the sizes the window will show with;
// and where a main window opens, so that it fits the screen it opens on.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Lays the window out at its present size as showing it would, without putting it on screen; the
// pages of stacked widgets that are not current (other tabs) get the current page's size. The
// window ends as visible or hidden as it was.
void ApplyLayoutBeforeShow(QWidget* window);

// Where a main window opens: the top-left corner of its frame, its size inside the frame in the
// normal state, and whether it opens maximised.
struct WindowPlacement {
    QPoint framePosition;
    QSize size;
    bool maximized = false;
};

// available: the screen's available geometry; natural: the size inside the frame that the
// window's content asks for; requested: the frame position and inner size asked for (kept from
// an earlier run, or the window's own); frame: the frame's margins. A screen that cannot hold
// the natural size with its frame opens the window maximised. The normal geometry is always the
// requested one shrunk to the screen and moved so that the whole frame lies on it.
WindowPlacement PlaceWindow(const QRect& available, const QSize& natural, const QRect& requested,
                            const QMargins& frame);

// Shows a main window placed by PlaceWindow on the screen it opens on, from its present position
// and size (centred when it was never moved).
void ShowOnScreen(QWidget* window, const QSize& natural);

// A window of its own (a print preview, a list of messages) made a window of the program's main
// window before it is shown, of the dialog type (not modal): the window system keeps it above that
// window, maximised or not. The
// main window is the active window's, else the first main window of the program, shown or not;
// without one the window is left as it is.
void OverMainWindow(QWidget* window);

// The main window's own windows that are shown, raised above it: called when the main window
// itself is shown or maximised after them, as it is when the program starts.
void RaiseOwnWindows(QWidget* mainWindow);

}  // namespace ui
