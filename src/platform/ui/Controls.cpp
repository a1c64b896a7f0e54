// The VB-style control wrappers: key events with by-reference codes, Validate on leaving a
// box, and the Click rule for changes made in code.
#include "Controls.h"
#include "Keys.h"
#include "VbColor.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <memory>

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

// A control that loses the focus because another window came up has not been left. If its window
// comes back with the focus on another of its controls (moved there while the window was inactive,
// as the voucher's reset after a question does), the control is left then: without it the control
// would keep its "current box" look while the keys go elsewhere.
void LeaveOnReturn(QWidget* control, const std::function<void()>& leave) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qApp, &QApplication::focusChanged, control,
                                   [control, leave, connection](QWidget*, QWidget* now) {
                                       if (!now || now->window() != control->window()) return;
                                       QObject::disconnect(*connection);
                                       if (now != control) leave();
                                   });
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

// What an edit of the operator may put in the box (typing, pasting, dropping, an input method):
// control characters are taken out, and an edit that would make the text longer than MaxLength
// keeps only the inserted characters that fit, as Windows applies the limit; a text the box held
// before the limit stays whole (QLineEdit's own limit would cut it, so it is left unset). Either
// refusal is said under the box. A text assigned in code passes as it is.
class EntryFilter : public QValidator {
public:
    explicit EntryFilter(TextBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& pos) const override {
        // Unchanged since the last change: QLineEdit checking the text again (Enter, leaving).
        if (box_->settingText_ || input == box_->lastText_) return Acceptable;
        const QString nombre = box_->accessibleName();
        QStringList avisos;
        if (QuitaControles(input, &pos)) avisos << AvisoControles(nombre);
        const int limit = box_->maxLength_;
        const int allowed = std::max(limit, static_cast<int>(box_->lastText_.size()));
        if (limit > 0 && input.size() > allowed) {
            // The inserted characters end at the cursor: the ones beyond the limit are dropped.
            const int excess = static_cast<int>(input.size()) - allowed;
            const int from = std::max(0, pos - excess);
            input.remove(from, pos - from);
            pos = from;
            avisos << AvisoLargoMaximo(nombre, limit);
        }
        if (!avisos.isEmpty()) box_->Avisa(avisos.join(QLatin1Char('\n')));
        return Acceptable;
    }

private:
    TextBox* box_;
};

namespace {

bool EnRango(QChar c, ushort desde, ushort hasta) { return c.unicode() >= desde && c.unicode() <= hasta; }

// Where an operating-system command (OSC) that starts at `i` ends: after BEL or the string
// terminator (ESC \ or its C1 form); -1 when the text holds no end.
qsizetype FinOsc(const QString& t, qsizetype i) {
    for (; i < t.size(); ++i) {
        if (t[i] == QChar(0x07) || t[i] == QChar(0x9C)) return i + 1;
        if (t[i] == QChar(0x1B) && i + 1 < t.size() && t[i + 1] == QLatin1Char('\\')) return i + 2;
    }
    return -1;
}

// Where a control sequence introducer's parameters, intermediates and final character that
// start at `i` end.
qsizetype FinCsi(const QString& t, qsizetype i) {
    while (i < t.size() && EnRango(t[i], 0x30, 0x3F)) ++i;
    while (i < t.size() && EnRango(t[i], 0x20, 0x2F)) ++i;
    return i < t.size() && EnRango(t[i], 0x40, 0x7E) ? i + 1 : i;
}

// Where the control character at `i`, with the escape sequence it opens, ends.
qsizetype FinControl(const QString& t, qsizetype i) {
    const ushort c = t[i].unicode();
    if (c == 0x9B) return FinCsi(t, i + 1);
    if (c == 0x9D) {
        const qsizetype fin = FinOsc(t, i + 1);
        return fin < 0 ? i + 1 : fin;
    }
    if (c == u'\r' && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) return i + 2;
    if (c != 0x1B || i + 1 >= t.size()) return i + 1;
    const QChar siguiente = t[i + 1];
    if (siguiente == QLatin1Char('[')) return FinCsi(t, i + 2);
    if (siguiente == QLatin1Char(']')) {
        const qsizetype fin = FinOsc(t, i + 2);
        return fin < 0 ? i + 1 : fin;
    }
    if (EnRango(siguiente, 0x20, 0x2F)) {   // ESC, intermediates and a final character: ESC ( B
        qsizetype j = i + 1;
        while (j < t.size() && EnRango(t[j], 0x20, 0x2F)) ++j;
        return j < t.size() && EnRango(t[j], 0x30, 0x7E) ? j + 1 : j;
    }
    if (EnRango(siguiente, 0x30, 0x7E)) return i + 2;   // a two-character escape: ESC c, ESC 7
    return i + 1;
}

}  // namespace

bool QuitaControles(QString& texto, int* pos) {
    if (std::none_of(texto.cbegin(), texto.cend(), EsControl)) return false;
    const qsizetype cursor = pos ? *pos : 0;
    QString limpio;
    limpio.reserve(texto.size());
    int nuevo = -1;
    for (qsizetype i = 0; i < texto.size();) {
        if (i == cursor) nuevo = static_cast<int>(limpio.size());
        if (!EsControl(texto[i])) {
            limpio += texto[i++];
            continue;
        }
        const QChar c = texto[i];
        const qsizetype fin = FinControl(texto, i);
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) limpio += QLatin1Char(' ');
        // A cursor inside what went stands after what replaced it.
        if (cursor > i && cursor < fin) nuevo = static_cast<int>(limpio.size());
        i = fin;
    }
    if (pos) *pos = nuevo < 0 ? static_cast<int>(limpio.size()) : nuevo;
    texto = limpio;
    return true;
}

QString AvisoLargoMaximo(const QString& nombre, int largo) {
    const QString cuantos = QStringLiteral("admite hasta ") + QString::number(largo) + QStringLiteral(" caracteres");
    if (nombre.isEmpty()) return cuantos.at(0).toUpper() + cuantos.mid(1);
    return QStringLiteral("El ") + nombre + QLatin1Char(' ') + cuantos;
}

QString AvisoControles(const QString& nombre) {
    if (nombre.isEmpty()) return QStringLiteral("No se admiten caracteres de control: se quitaron");
    return QStringLiteral("El ") + nombre + QStringLiteral(" no admite caracteres de control: se quitaron");
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new EntryFilter(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        lastText_ = t;
        emit Change();
    });
}

TextBox::~TextBox() { delete avisoLabel_; }

void TextBox::Avisa(const QString& texto) {
    aviso_ = texto;
    // A tooltip-like label laid over the box's window, under the box (above it near the window's
    // foot); a child of the window, so it never takes the focus and is painted with it.
    QWidget* ventana = window();
    if (avisoLabel_ && avisoLabel_->parentWidget() != ventana) delete avisoLabel_;
    if (!avisoLabel_) {
        avisoLabel_ = new QLabel(ventana);
        avisoLabel_->setObjectName(QStringLiteral("AvisoEntrada"));
        avisoLabel_->setTextFormat(Qt::PlainText);
        avisoLabel_->setFocusPolicy(Qt::NoFocus);
        avisoLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        avisoLabel_->setFont(QToolTip::font());
        // Its own colours, over the window style sheet's transparent labels.
        const QPalette tip = QToolTip::palette();
        avisoLabel_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %2; padding: 3px; }")
                                       .arg(tip.color(QPalette::ToolTipBase).name(), tip.color(QPalette::ToolTipText).name()));
    }
    if (!avisoTimer_) {
        avisoTimer_ = new QTimer(this);
        avisoTimer_->setSingleShot(true);
        avisoTimer_->setInterval(4000);
        connect(avisoTimer_, &QTimer::timeout, this, &TextBox::OcultaAviso);
    }
    avisoLabel_->setText(texto);
    avisoLabel_->adjustSize();
    if (ventana != this) {
        QPoint donde = mapTo(ventana, QPoint(0, height()));
        if (donde.y() + avisoLabel_->height() > ventana->height()) donde.ry() -= height() + avisoLabel_->height();
        donde.setX(std::max(0, std::min(donde.x(), ventana->width() - avisoLabel_->width())));
        avisoLabel_->move(donde);
        avisoLabel_->raise();
        if (isVisible()) avisoLabel_->show();
    }
    avisoTimer_->start();
}

void TextBox::OcultaAviso() {
    aviso_.clear();
    if (avisoTimer_) avisoTimer_->stop();
    if (avisoLabel_) avisoLabel_->hide();
}

void TextBox::SetText(const QString& text) {
    settingText_ = true;
    setText(maxLength_ > 0 ? text.left(maxLength_) : text);
    settingText_ = false;
}

int TextBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::SetSelStart(int start) {
    if (start < 0) RaiseInvalidValue(QStringLiteral("TextBox"));
    deselect();
    setCursorPosition(std::min(start, static_cast<int>(text().size())));
}

void AbreEditorConTecla(TextBox& editor, const QString& textoCelda, int KeyAscii) {
    if ((KeyAscii >= 0 && KeyAscii <= 32) || EsControl(QChar(KeyAscii))) {
        editor.SetText(textoCelda);
        editor.SetSelStart(1000);
    } else {
        editor.SetText(QString(QChar(KeyAscii)));
        editor.SetSelStart(1);
    }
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
    OcultaAviso();
    // Switching windows or opening a menu is not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        LeaveOnReturn(this, [this] { emit LostFocus(); });
        return;
    }
    if (!ValidateOnLeave(this, [this] { return RunValidate(); }, refocusing_)) return;
    emit LostFocus();
}

void TextBox::hideEvent(QHideEvent* event) {
    OcultaAviso();
    QLineEdit::hideEvent(event);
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
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        LeaveOnReturn(this, [this] { emit LostFocus(); });
        return;
    }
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
