// The VB-style control wrappers: key events with by-reference codes, Validate on leaving a
// box, and the Click rule for changes made in code.
#include "Controls.h"
#include "Keys.h"
#include "VbColor.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace ui {

namespace {

[[noreturn]] void RaiseInvalidValue(const QString& source) {
    throw vb::VbError(kErrInvalidPropertyValue, QStringLiteral("Valor de propiedad no válido"), source);
}

// Passes a key on to the widget's own handling: the key a KeyDown handler turned it into, or the
// key with the character a KeyPress handler put in.
void ForwardKey(QKeyEvent* event, int ascii, int keyCode, const std::function<void(QKeyEvent*)>& handler) {
    if (keyCode != 0 && keyCode != VbKeyCode(event)) {
        const QtKeyStroke stroke = QtKeyFromVb(keyCode);
        QKeyEvent replaced(event->type(), stroke.key, stroke.modifiers | (event->modifiers() & ~Qt::KeypadModifier));
        handler(&replaced);
        event->setAccepted(replaced.isAccepted());
        return;
    }
    if (ascii != 0 && ascii != VbKeyAscii(event) && ascii >= 32) {
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(QChar(ascii)));
        handler(&replaced);
        event->setAccepted(replaced.isAccepted());
        return;
    }
    handler(event);
}

// Leaving a control by focus runs its Validate, unless the focus goes to a control that does not
// cause validation; a cancel brings the focus back once the focus change in progress has ended.
// False when the handler cancelled.
bool ValidateOnLeave(QWidget* control, const std::function<bool()>& validate, bool& refocusing) {
    QWidget* next = QApplication::focusWidget();
    const bool nextValidates = !next || !next->property("CausesValidation").isValid() ||
                               next->property("CausesValidation").toBool();
    if (!nextValidates || validate()) return true;
    refocusing = true;
    QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
    return false;
}

}  // namespace

void ApplyVbColors(QWidget* widget, long backColor, long foreColor) {
    QPalette pal = widget->palette();
    if (backColor != -1) {
        pal.setColor(QPalette::Base, ToQColor(backColor));
        pal.setColor(QPalette::Window, ToQColor(backColor));
        widget->setAutoFillBackground(true);
    }
    if (foreColor != -1) {
        pal.setColor(QPalette::Text, ToQColor(foreColor));
        pal.setColor(QPalette::WindowText, ToQColor(foreColor));
        pal.setColor(QPalette::ButtonText, ToQColor(foreColor));
    }
    widget->setPalette(pal);
}

bool RaiseKeyEvents(const QKeyEvent* event, const std::function<void(int&, int)>& keyDown,
                    const std::function<void(int&)>& keyPress, int& ascii, int& keyCode) {
    keyCode = VbKeyCode(event);
    const int original = keyCode;
    if (keyCode != 0 && keyDown) keyDown(keyCode, VbShift(event));
    ascii = VbKeyAscii(event);
    if (ascii != 0) {
        if (keyPress) keyPress(ascii);
        // A key turned into another one goes on as that key, whatever its character became.
        return ascii != 0 || (keyCode != 0 && keyCode != original);
    }
    // A key that types nothing (Delete, arrows, F keys) is dropped when KeyDown zeroed it.
    return !(original != 0 && keyCode == 0);
}

// ---- TextBox ----

// The box's MaxLength as Windows applies it: an edit of the operator that would make the text
// longer than the limit keeps only the inserted characters that fit, and a text the box held
// before the limit stays whole (QLineEdit's own limit would cut it, so it is left unset).
class LengthLimit : public QValidator {
public:
    explicit LengthLimit(TextBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& pos) const override {
        const int limit = box_->maxLength_;
        if (box_->settingText_ || limit <= 0 || input.size() <= limit) return Acceptable;
        const int allowed = std::max(limit, box_->lastLength_);
        if (input.size() <= allowed) return Acceptable;
        // The inserted characters end at the cursor: the ones beyond the limit are dropped.
        const int excess = static_cast<int>(input.size()) - allowed;
        const int from = std::max(0, pos - excess);
        input.remove(from, pos - from);
        pos = from;
        return Acceptable;
    }

private:
    TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new LengthLimit(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        lastLength_ = static_cast<int>(t.size());
        emit Change();
    });
}

void TextBox::SetText(const QString& text) {
    settingText_ = true;
    setText(maxLength_ > 0 ? text.left(maxLength_) : text);
    settingText_ = false;
    lastLength_ = static_cast<int>(this->text().size());
}

int TextBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::SetSelStart(int start) {
    if (start < 0) RaiseInvalidValue(QStringLiteral("TextBox"));
    deselect();
    setCursorPosition(std::min(start, static_cast<int>(text().size())));
}

void TextBox::SetSelLength(int length) {
    if (length < 0) RaiseInvalidValue(QStringLiteral("TextBox"));
    const int start = SelStart();
    if (length == 0) {
        deselect();
        setCursorPosition(start);
    } else {
        setSelection(start, length);
    }
}

void TextBox::SetMaxLength(int length) {
    if (length < 0) RaiseInvalidValue(QStringLiteral("TextBox"));
    maxLength_ = length;
}

void TextBox::SetBackColor(long color) {
    backColor_ = color;
    ApplyVbColors(this, color, -1);
}

void TextBox::SetForeColor(long color) {
    foreColor_ = color;
    ApplyVbColors(this, -1, color);
}

bool TextBox::CausesValidation() const {
    const QVariant v = property("CausesValidation");
    return !v.isValid() || v.toBool();
}

void TextBox::SetCausesValidation(bool on) { setProperty("CausesValidation", on); }

bool TextBox::RunValidate() {
    bool cancel = false;
    emit Validate(cancel);
    return !cancel;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    int ascii = 0;
    int keyCode = 0;
    const bool pass = RaiseKeyEvents(
        event, [this](int& k, int s) { emit KeyDown(k, s); }, [this](int& a) { emit KeyPress(a); }, ascii, keyCode);
    if (!pass) {
        event->accept();
        return;
    }
    ForwardKey(event, ascii, keyCode, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
    int keyCode = VbKeyCode(event);
    if (keyCode != 0) emit KeyUp(keyCode, VbShift(event));
    QLineEdit::keyReleaseEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!refocusing_) emit GotFocus();
    refocusing_ = false;
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a menu is not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (!ValidateOnLeave(this, [this] { return RunValidate(); }, refocusing_)) return;
    emit LostFocus();
}

// ---- Label ----

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::SetBackColor(long color) {
    backColor_ = color;
    ApplyVbColors(this, color, -1);
}

void Label::SetForeColor(long color) {
    foreColor_ = color;
    ApplyVbColors(this, -1, color);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    emit Click();
}

// ---- ComboBox ----

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int) { emit Click(); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (style_ != vbComboDropdownList) emit Change();
    });
}

void ComboBox::SetStyle(int style) {
    style_ = style;
    setEditable(style != vbComboDropdownList);
    if (isEditable()) setInsertPolicy(QComboBox::NoInsert);
}

void ComboBox::AddItem(const QString& item, int index) {
    if (index == -1) index = count();
    if (index < 0 || index > count()) RaiseInvalidValue(QStringLiteral("ComboBox"));
    const bool none = currentIndex() < 0;
    insertItem(index, item, QVariant::fromValue<qlonglong>(0));
    // Adding items never makes a choice of its own.
    if (none && currentIndex() >= 0) {
        const QSignalBlocker block(this);
        setCurrentIndex(-1);
        if (isEditable()) setEditText(QString());
    }
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= count()) RaiseInvalidValue(QStringLiteral("ComboBox"));
    removeItem(index);
}

void ComboBox::Clear() {
    clear();
    if (isEditable()) setEditText(QString());
}

QString ComboBox::List(int index) const { return index >= 0 && index < count() ? itemText(index) : QString(); }

void ComboBox::SetList(int index, const QString& text) {
    if (index < 0 || index >= count()) RaiseInvalidValue(QStringLiteral("ComboBox"));
    setItemText(index, text);
}

long ComboBox::ItemData(int index) const {
    if (index < 0 || index >= count())
        throw vb::VbError(381, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("ComboBox"));
    return static_cast<long>(itemData(index).toLongLong());
}

void ComboBox::SetItemData(int index, long data) {
    if (index < 0 || index >= count())
        throw vb::VbError(381, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("ComboBox"));
    setItemData(index, QVariant::fromValue<qlonglong>(data));
}

void ComboBox::SetListIndex(int index, bool raiseClick) {
    if (index < -1 || index >= count()) RaiseInvalidValue(QStringLiteral("ComboBox"));
    setCurrentIndex(index);
    if (index == -1 && isEditable()) setEditText(QString());
    if (raiseClick) emit Click();
}

void ComboBox::SetText(const QString& text) {
    if (isEditable()) {
        setEditText(text);
        return;
    }
    // A drop-down list takes only one of its items.
    const int i = findText(text, Qt::MatchFixedString);
    if (i < 0) throw vb::VbError(383, QStringLiteral("La propiedad 'Text' es de sólo lectura"), QStringLiteral("ComboBox"));
    setCurrentIndex(i);
}

bool ComboBox::RunValidate() {
    bool cancel = false;
    emit Validate(cancel);
    return !cancel;
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    int ascii = 0;
    int keyCode = 0;
    const bool pass = RaiseKeyEvents(
        event, [this](int& k, int s) { emit KeyDown(k, s); }, [this](int& a) { emit KeyPress(a); }, ascii, keyCode);
    if (!pass || locked_) {
        event->accept();
        return;
    }
    ForwardKey(event, ascii, keyCode, [this](QKeyEvent* e) {
        // A drop-down list takes the left and right arrows as up and down, as the Windows list does.
        if (style_ == vbComboDropdownList && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
            QKeyEvent flecha(e->type(), e->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down, e->modifiers());
            QComboBox::keyPressEvent(&flecha);
            e->setAccepted(flecha.isAccepted());
            return;
        }
        QComboBox::keyPressEvent(e);
    });
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (!refocusing_) emit GotFocus();
    refocusing_ = false;
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    if (!ValidateOnLeave(this, [this] { return RunValidate(); }, refocusing_)) return;
    emit LostFocus();
}

void ComboBox::showPopup() {
    if (!locked_) QComboBox::showPopup();
}

// ---- CheckBox and OptionButton ----

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, &CheckBox::Click);
}

int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::SetValue(int value, bool raiseClick) {
    if (value < 0 || value > 2) RaiseInvalidValue(QStringLiteral("CheckBox"));
    if (value == vbGrayed) setTristate(true);
    setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    if (raiseClick) emit Click();
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

void OptionButton::SetValue(bool on, bool raiseClick) {
    setChecked(on);
    if (raiseClick) emit Click();
}

// ---- ListBox ----

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!byCode_) emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

QListWidgetItem* ListBox::ItemAt(int index) const {
    if (index < 0 || index >= count())
        throw vb::VbError(381, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("ListBox"));
    return item(index);
}

void ListBox::AddItem(const QString& text, int index) {
    if (index == -1) index = count();
    if (index < 0 || index > count()) RaiseInvalidValue(QStringLiteral("ListBox"));
    byCode_ = true;
    auto* it = new QListWidgetItem(text);
    it->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(0));
    insertItem(index, it);
    byCode_ = false;
}

void ListBox::RemoveItem(int index) {
    QListWidgetItem* it = ItemAt(index);
    byCode_ = true;
    delete it;
    byCode_ = false;
}

void ListBox::Clear() {
    byCode_ = true;
    clear();
    byCode_ = false;
}

QString ListBox::List(int index) const { return index >= 0 && index < count() ? item(index)->text() : QString(); }

long ListBox::ItemData(int index) const { return static_cast<long>(ItemAt(index)->data(Qt::UserRole).toLongLong()); }

void ListBox::SetItemData(int index, long data) { ItemAt(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data)); }

void ListBox::SetListIndex(int index, bool raiseClick) {
    if (index < -1 || index >= count()) RaiseInvalidValue(QStringLiteral("ListBox"));
    byCode_ = true;
    setCurrentRow(index, multiSelect_ == vbMultiSelectNone ? QItemSelectionModel::ClearAndSelect
                                                           : QItemSelectionModel::Current);
    byCode_ = false;
    if (raiseClick) emit Click();
}

bool ListBox::Selected(int index) const { return ItemAt(index)->isSelected(); }

void ListBox::SetSelected(int index, bool on) {
    QListWidgetItem* it = ItemAt(index);
    byCode_ = true;
    it->setSelected(on);
    byCode_ = false;
}

void ListBox::SetMultiSelect(int mode) {
    multiSelect_ = mode;
    setSelectionMode(mode == vbMultiSelectSimple     ? MultiSelection
                     : mode == vbMultiSelectExtended ? ExtendedSelection
                                                     : SingleSelection);
}

QString ListBox::Text() const { return currentItem() ? currentItem()->text() : QString(); }

void ListBox::keyPressEvent(QKeyEvent* event) {
    int ascii = 0;
    int keyCode = 0;
    const bool pass = RaiseKeyEvents(
        event, [this](int& k, int s) { emit KeyDown(k, s); }, [this](int& a) { emit KeyPress(a); }, ascii, keyCode);
    if (!pass) {
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace ui
