// Thin VB-style wrappers over Qt widgets: the properties and events the forms use (Text, Tag,
// DataField, Locked, ListIndex, ItemData, Value, colours as VB longs, KeyDown/KeyPress with
// by-reference codes, Validate with Cancel). A change made in code raises Click only when the
// caller asks for it. Visible and Enabled are the control's own properties: a control of a window
// not shown, on a tab that is not current or in a frame that is off, still reads as visible and
// enabled unless it was hidden or disabled itself.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <functional>

class QTimer;

namespace ui {

// VB's "Invalid property value".
constexpr long kErrInvalidPropertyValue = 380;

// Properties every wrapper keeps beside its widget.
class ControlProps {
public:
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    QString DataField() const { return dataField_; }
    void SetDataField(const QString& field) { dataField_ = field; }

protected:
    QString tag_;
    QString dataField_;
};

// Sets a widget's background and text colours from VB colour values (-1 leaves one alone).
void ApplyVbColors(QWidget* widget, long backColor, long foreColor);

// Runs KeyDown then KeyPress for a key event. Returns false when the key is swallowed
// (KeyCode zeroed on a key that types nothing, or KeyAscii zeroed); `ascii` gets the final KeyAscii.
// `keyCode` gets the final KeyCode: a KeyDown handler that turned the key into another one.
bool RaiseKeyEvents(const QKeyEvent* event, const std::function<void(int&, int)>& keyDown,
                    const std::function<void(int&)>& keyPress, int& ascii, int& keyCode);

// The control's own Enabled property (not whether a container disables it).
inline bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// A control character: C0, DEL or C1.
inline bool EsControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// The text without its control characters, for a one-line box: a terminal escape sequence (CSI,
// OSC and the two-character escapes) goes whole, a tab or a line break (CR LF as one) becomes a
// blank, any other control character goes. `pos`, a position in the text, follows the change.
// Returns whether anything was taken out.
bool QuitaControles(QString& texto, int* pos = nullptr);

// The words a box says when it refuses part of an entry; `nombre` is the box's name for the
// operator (none: the sentence names no box).
QString AvisoLargoMaximo(const QString& nombre, int largo);
QString AvisoControles(const QString& nombre);

class TextBox : public QLineEdit, public ControlProps {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    ~TextBox() override;

    QString Text() const { return text(); }
    // Raises Change, as in VB; as there, a text assigned in code keeps only MaxLength characters
    // (a limit set later leaves the text whole).
    void SetText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const { return selectedText().size(); }
    void SetSelLength(int length);
    QString SelText() const { return selectedText(); }
    int MaxLength() const { return maxLength_; }
    // A limit of 0 means none. Typing stops at the limit and a paste keeps what fits, with a word
    // under the box; a text already longer (held before the limit) is not cut, only kept from growing.
    void SetMaxLength(int length);
    // What the box said of the last entry it refused in part (control characters taken out, or
    // characters past MaxLength), while the word is shown; empty otherwise. Text assigned in code
    // is taken as it is.
    QString Aviso() const { return aviso_; }
    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked) { setReadOnly(locked); }
    bool Enabled() const { return OwnEnabled(this); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    long BackColor() const { return backColor_; }
    void SetBackColor(long color);
    long ForeColor() const { return foreColor_; }
    void SetForeColor(long color);
    bool CausesValidation() const;
    void SetCausesValidation(bool on);

    // Raises Validate; true when no handler cancelled. Leaving the box by focus runs it too.
    bool RunValidate();

signals:
    void Change();
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void Validate(bool& Cancel);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class EntryFilter;
    void Avisa(const QString& texto);
    void OcultaAviso();
    int maxLength_ = 0;
    QString lastText_;         // the text after the last change, to tell an edit from a re-check
    bool settingText_ = false;
    long backColor_ = -1;
    long foreColor_ = -1;
    bool refocusing_ = false;
    QString aviso_;
    QPointer<QLabel> avisoLabel_;   // the word under the box, made when first needed
    QTimer* avisoTimer_ = nullptr;
};

class Label : public QLabel, public ControlProps {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Enabled() const { return OwnEnabled(this); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    long BackColor() const { return backColor_; }
    void SetBackColor(long color);
    long ForeColor() const { return foreColor_; }
    void SetForeColor(long color);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    long backColor_ = -1;
    long foreColor_ = -1;
};

enum ComboStyle { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// A drop-down list takes the left and right arrows as up and down, as the Windows list does.
class ComboBox : public QComboBox, public ControlProps {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    int Style() const { return style_; }
    void SetStyle(int style);  // a drop-down list accepts no typing
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;  // empty outside the list
    void SetList(int index, const QString& text);
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    int ListIndex() const { return currentIndex(); }
    // -1 clears the choice. Click is raised only when raiseClick is set.
    void SetListIndex(int index, bool raiseClick = false);
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    bool Enabled() const { return OwnEnabled(this); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    // Raises Validate; true when no handler cancelled. Leaving the list by focus runs it too.
    bool RunValidate();

signals:
    void Click();   // the operator chose an item
    void Change();  // the operator typed in the box
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void Validate(bool& Cancel);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showPopup() override;

private:
    int style_ = vbComboDropdown;
    bool locked_ = false;
    bool refocusing_ = false;
};

enum CheckValue { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public QCheckBox, public ControlProps {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    int Value() const;
    void SetValue(int value, bool raiseClick = false);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Enabled() const { return OwnEnabled(this); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

signals:
    void Click();
};

class OptionButton : public QRadioButton, public ControlProps {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void SetValue(bool on, bool raiseClick = false);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

signals:
    void Click();
};

enum ListMultiSelect { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };

class ListBox : public QListWidget, public ControlProps {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    long ItemData(int index) const;
    void SetItemData(int index, long data);
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index, bool raiseClick = false);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const { return static_cast<int>(selectedItems().size()); }
    int MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(int mode);
    QString Text() const;
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

signals:
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidgetItem* ItemAt(int index) const;
    int multiSelect_ = vbMultiSelectNone;
    bool byCode_ = false;
};

// A grid's cell editor opened by a key: a blank, a key that types no character or a control one
// opens it on the cell's text with the caret at the end; a character takes the text's place.
void AbreEditorConTecla(TextBox& editor, const QString& textoCelda, int KeyAscii);

}  // namespace ui
