// What the two layout stores (TA_CONFIG_FORM rows and .PRM files) need of a window: its
// controls in enumeration order with their VB type tag, name and array index, and the window's
// own position and size in twips, kept on the screen.
#pragma once
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace formwalk {

// VB border styles the restores test (a window states its own with the "BorderStyle" property;
// without one it is sizable).
constexpr int kBorderFixedSingle = 1;
constexpr int kBorderSizable = 2;
constexpr int kBorderFixedDialog = 3;

// Every widget under the window, depth first in creation order.
QList<QWidget*> Controls(QWidget* form);
// The control's type tag in capitals ("TEXTBOX", "CHECKBOX", "OPTIONBUTTON", "COMBOBOX",
// "LISTBOX", "LISTVIEW", "VQDBGRID"), or "" for a kind the stores do not handle.
QString TypeTag(const QObject* control);
// The type name stored for the control ("TextBox"...).
QString TypeName(const QObject* control);
QString Name(const QObject* control);
// The control's name as the program compares it: an element of a control array (object name
// "<name>_<index>" with the "Index" property) answers the array's name, "TxtFields".
QString VbName(const QObject* control);
bool IsArrayElement(const QObject* control);
int Index(const QObject* control);
int BorderStyle(const QWidget* form);

// Position and size in twips.
struct Geometry {
    long Top = 0, Left = 0, Width = 0, Height = 0;
};
Geometry WindowGeometry(const QWidget* form);
void SetWindowGeometry(QWidget* form, const Geometry& g);
// Screen width and height in twips.
long ScreenWidth(const QWidget* form);
long ScreenHeight(const QWidget* form);
// Left and Top outside the screen become 0, a width beyond the screen becomes its width; with
// `limitHeight` a height beyond the screen becomes its height.
Geometry KeepOnScreen(Geometry g, long screenWidth, long screenHeight, bool limitHeight);

// VB's Boolean text of an option button's value.
QString BooleanText(bool value);

}  // namespace formwalk
