// Control enumeration and window geometry shared by the layout stores.
#include "common/FormWalk.h"
#include "common/ModGlobal_Formulario.h"
#include "common/UtilTexto.h"
#include "platform/ui/Twips.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace formwalk {

// An empty name matches every object name, so the widget type is the only filter. The form itself
// is not in the list, and a null form gives an empty list.
QList<QWidget*> Controls(QWidget* form) {
    if (form == nullptr) return {};
    return form->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
}

QString TypeName(const QObject* control) { return ModGlobal::TypeName(control); }

// Comparing in capitals makes the match independent of letter case. A kind outside the list gives
// a null string, so callers can skip it with isEmpty().
QString TypeTag(const QObject* control) {
    const QString tag = TypeName(control).toUpper();
    static const QStringList handled = {QStringLiteral("TEXTBOX"),  QStringLiteral("CHECKBOX"),
                                        QStringLiteral("OPTIONBUTTON"), QStringLiteral("COMBOBOX"),
                                        QStringLiteral("LISTBOX"),  QStringLiteral("LISTVIEW"),
                                        QStringLiteral("VQDBGRID")};
    return handled.contains(tag) ? tag : QString();
}

QString Name(const QObject* control) { return control ? control->objectName() : QString(); }

// An object named "TxtFields_3" whose Index is 3 has the suffix "_3" and answers "TxtFields". An
// element whose name does not end in its own index keeps the whole name.
QString VbName(const QObject* control) {
    const QString name = Name(control);
    if (!IsArrayElement(control)) return name;
    const QString suffix = QLatin1Char('_') + QString::number(Index(control));
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

bool IsArrayElement(const QObject* control) { return UtilTexto().EsArrayControles(control); }

// 0 is the answer for a null control, for one without the property and for element 0 alike, so ask
// IsArrayElement first.
int Index(const QObject* control) { return control ? control->property("Index").toInt() : 0; }

int BorderStyle(const QWidget* form) {
    const QVariant v = form ? form->property("BorderStyle") : QVariant();
    return v.isValid() ? v.toInt() : kBorderSizable;
}

// x() and y() include the window frame while width() and height() leave it out. SetWindowGeometry
// uses move and resize, which follow the same convention, so a stored geometry restores without
// drifting by the frame size. `form` must not be null in either.
Geometry WindowGeometry(const QWidget* form) {
    Geometry g;
    g.Left = ui::PixelsToTwipsX(form->x(), form);
    g.Top = ui::PixelsToTwipsY(form->y(), form);
    g.Width = ui::PixelsToTwipsX(form->width(), form);
    g.Height = ui::PixelsToTwipsY(form->height(), form);
    return g;
}

void SetWindowGeometry(QWidget* form, const Geometry& g) {
    form->move(ui::TwipsToPixelsX(g.Left, form), ui::TwipsToPixelsY(g.Top, form));
    form->resize(ui::TwipsToPixelsX(g.Width, form), ui::TwipsToPixelsY(g.Height, form));
}

namespace {
// Prefers the screen the form is on, then the primary one; the fixed size serves only when Qt
// reports no screen.
QRect ScreenRect(const QWidget* form) {
    const QScreen* screen = form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

long ScreenWidth(const QWidget* form) { return ui::PixelsToTwipsX(ScreenRect(form).width(), form); }
long ScreenHeight(const QWidget* form) { return ui::PixelsToTwipsY(ScreenRect(form).height(), form); }

// A Left equal to the screen width stays; one twip more becomes 0. Width is compared with the
// whole screen, not with the room to the right of Left.
Geometry KeepOnScreen(Geometry g, long screenWidth, long screenHeight, bool limitHeight) {
    if (g.Left < 0) g.Left = 0;
    if (g.Left > screenWidth) g.Left = 0;
    if (g.Top < 0) g.Top = 0;
    if (g.Top > screenHeight) g.Top = 0;
    if (g.Width > screenWidth) g.Width = screenWidth;
    if (limitHeight && g.Height > screenHeight) g.Height = screenHeight;
    return g;
}

QString BooleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace formwalk
