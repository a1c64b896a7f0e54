// Control wrappers where the behaviour is not just the widget's: Click raised by code only on
// request, Validate keeping the focus, KeyPress changing or swallowing a character, Visible as
// the control's own property.
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/vb/VbError.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

using namespace ui;

TEST(ComboBox, CodeChangesRaiseClickOnlyWhenAsked) {
    ComboBox cbo;
    cbo.SetStyle(vbComboDropdownList);
    int clicks = 0;
    QObject::connect(&cbo, &ComboBox::Click, [&] { ++clicks; });
    cbo.AddItem("Contado");
    cbo.AddItem("Cuenta Corriente");
    cbo.SetItemData(1, 42);
    EXPECT_EQ(cbo.ListIndex(), -1);  // adding makes no choice
    EXPECT_EQ(cbo.ListCount(), 2);
    cbo.SetListIndex(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cbo.Text(), "Cuenta Corriente");
    EXPECT_EQ(cbo.ItemData(cbo.ListIndex()), 42);
    cbo.SetListIndex(0, true);
    EXPECT_EQ(clicks, 1);
    // The operator's choice raises Click.
    cbo.show();
    cbo.setFocus();
    QTest::keyClick(&cbo, Qt::Key_Down);
    EXPECT_EQ(cbo.ListIndex(), 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(cbo.List(5), "");
    EXPECT_THROW(cbo.SetListIndex(2), vb::VbError);
    EXPECT_THROW(cbo.ItemData(2), vb::VbError);
    cbo.Clear();
    EXPECT_EQ(cbo.ListIndex(), -1);
}

TEST(TextBox, ValidateCancelKeepsTheFocusAndSkipsLostFocus) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* txtCodigo = new TextBox;
    auto* txtCantidad = new TextBox;
    layout->addWidget(txtCodigo);
    layout->addWidget(txtCantidad);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    txtCodigo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(txtCodigo->hasFocus());

    bool refuse = true;
    int validates = 0, lost = 0;
    QObject::connect(txtCodigo, &TextBox::Validate, [&](bool& cancel) {
        ++validates;
        cancel = refuse;
    });
    QObject::connect(txtCodigo, &TextBox::LostFocus, [&] { ++lost; });

    txtCantidad->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(validates, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(txtCodigo->hasFocus());

    refuse = false;
    txtCantidad->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(validates, 2);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(txtCantidad->hasFocus());

    // A target that does not cause validation lets the box go without Validate.
    txtCodigo->setFocus();
    txtCantidad->SetCausesValidation(false);
    txtCantidad->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(validates, 2);
}

// Another window taking the focus is not leaving the box; the box is left when its window comes
// back with the focus moved to another control meanwhile, and not when the focus comes back to it.
TEST(TextBox, FocusMovedWhileAnotherWindowIsActiveLeavesTheBoxOnReturn) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* txtCliente = new TextBox;
    auto* cboTipo = new ComboBox;
    layout->addWidget(cboTipo);
    layout->addWidget(txtCliente);
    QWidget pregunta;
    pregunta.setFocusPolicy(Qt::StrongFocus);
    form.show();
    int lost = 0;
    QObject::connect(txtCliente, &TextBox::LostFocus, [&] { ++lost; });
    const auto activa = [](QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
    };
    for (bool vuelveAlCliente : {true, false}) {
        SCOPED_TRACE(vuelveAlCliente ? "the focus comes back to the box" : "the focus was moved meanwhile");
        lost = 0;
        activa(form);
        txtCliente->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(txtCliente->hasFocus());
        activa(pregunta);
        EXPECT_EQ(lost, 0);
        if (!vuelveAlCliente) cboTipo->setFocus();
        pregunta.hide();
        activa(form);
        EXPECT_EQ(lost, vuelveAlCliente ? 0 : 1);
        EXPECT_EQ(QApplication::focusWidget(), vuelveAlCliente ? static_cast<QWidget*>(txtCliente) : cboTipo);
    }
}

TEST(TextBox, KeyPressCanChangeOrSwallowTheCharacter) {
    TextBox txt;
    txt.show();
    txt.setFocus();
    QObject::connect(&txt, &TextBox::KeyPress, [](int& ascii) {
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;  // upper case as typed
        else if (ascii == '-') ascii = 0;
    });
    int changes = 0;
    QObject::connect(&txt, &TextBox::Change, [&] { ++changes; });
    QTest::keyClicks(&txt, "ab-1");
    EXPECT_EQ(txt.Text(), "AB1");
    EXPECT_EQ(changes, 3);
    txt.SetText("nuevo");  // code changes raise Change too
    EXPECT_EQ(changes, 4);
    txt.SetSelStart(1);
    txt.SetSelLength(3);
    EXPECT_EQ(txt.SelText(), "uev");
    EXPECT_EQ(txt.SelStart(), 1);
    txt.SetMaxLength(3);
    txt.SetText("");
    QTest::keyClicks(&txt, "abcdef");
    EXPECT_EQ(txt.Text(), "ABC");
}

// MaxLength as Windows applies it: typing stops at the limit and a paste keeps what fits; a text
// assigned in code keeps the limit's characters (as VB assigns it); a text held before the limit
// stays whole and can shrink but not grow by typing.
TEST(TextBox, MaxLengthLimitsTypingPastingAndAssigning) {
    TextBox txt;
    txt.show();
    txt.setFocus();
    txt.SetMaxLength(5);
    QTest::keyClicks(&txt, "abcdefg");
    EXPECT_EQ(txt.Text(), "abcde");
    EXPECT_EQ(txt.Aviso(), "Admite hasta 5 caracteres");
    txt.SetText("ab");
    txt.SetSelStart(1);
    QGuiApplication::clipboard()->setText("123456");
    QTest::keyClick(&txt, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txt.Text(), "a123b");
    // A paste over a selection replaces it with what fits.
    txt.SetSelStart(0);
    txt.SetSelLength(5);
    QTest::keyClick(&txt, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txt.Text(), "12345");
    txt.SetText("abcdefgh");
    EXPECT_EQ(txt.Text(), "abcde");

    txt.SetMaxLength(0);
    txt.SetText("abcdefgh");
    txt.SetMaxLength(7);
    EXPECT_EQ(txt.Text(), "abcdefgh");
    EXPECT_EQ(txt.MaxLength(), 7);
    txt.SetSelStart(8);
    QTest::keyClicks(&txt, "x");
    EXPECT_EQ(txt.Text(), "abcdefgh");
    QTest::keyClick(&txt, Qt::Key_Backspace);
    QTest::keyClick(&txt, Qt::Key_Backspace);
    EXPECT_EQ(txt.Text(), "abcdef");
    QTest::keyClicks(&txt, "xyz");
    EXPECT_EQ(txt.Text(), "abcdefx");
}

TEST(CheckAndList, ValuesAndSelection) {
    CheckBox chk;
    int clicks = 0;
    QObject::connect(&chk, &CheckBox::Click, [&] { ++clicks; });
    chk.SetValue(vbChecked);
    EXPECT_EQ(chk.Value(), 1);
    chk.SetValue(vbGrayed);
    EXPECT_EQ(chk.Value(), 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(chk.SetValue(3), vb::VbError);

    ListBox lst;
    int listClicks = 0;
    QObject::connect(&lst, &ListBox::Click, [&] { ++listClicks; });
    lst.SetMultiSelect(vbMultiSelectSimple);
    lst.AddItem("uno");
    lst.AddItem("dos");
    lst.AddItem("tres", 0);
    lst.SetItemData(0, 3);
    EXPECT_EQ(lst.List(0), "tres");
    EXPECT_EQ(lst.ItemData(0), 3);
    lst.SetSelected(1, true);
    lst.SetSelected(2, true);
    EXPECT_TRUE(lst.Selected(2));
    EXPECT_FALSE(lst.Selected(0));
    EXPECT_EQ(lst.SelCount(), 2);
    lst.SetListIndex(2);
    EXPECT_EQ(listClicks, 0);
    EXPECT_EQ(lst.Text(), "dos");
}

TEST(Controls, VisibleIsTheControlsOwnProperty) {
    QTabWidget tabs;
    auto* primera = new QWidget;
    auto* segunda = new QWidget;
    tabs.addTab(primera, "1");
    tabs.addTab(segunda, "2");
    auto* caja = new TextBox(segunda);
    auto* etiqueta = new Label(segunda);
    auto* combo = new ComboBox(segunda);
    auto* tilde = new CheckBox(segunda);
    auto* opcion = new OptionButton(segunda);
    auto* lista = new ListBox(segunda);
    auto* oculta = new TextBox(segunda);
    oculta->SetVisible(false);
    const auto visibles = [&] {
        return std::vector<bool>{caja->Visible(),  etiqueta->Visible(), combo->Visible(), tilde->Visible(),
                                 opcion->Visible(), lista->Visible(),   oculta->Visible()};
    };
    const std::vector<bool> propias = {true, true, true, true, true, true, false};
    // The window is not shown: each control answers its own property.
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(visibles(), propias);
    // Shown, with the controls on the tab that is not current.
    tabs.show();
    ASSERT_EQ(tabs.currentIndex(), 0);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(visibles(), propias);
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(caja->isVisible());
    EXPECT_EQ(visibles(), propias);
    for (QWidget* w : std::initializer_list<QWidget*>{caja, etiqueta, combo, tilde, opcion, lista}) w->hide();
    EXPECT_EQ(visibles(), std::vector<bool>(7, false));
    caja->SetVisible(true);
    EXPECT_TRUE(caja->Visible());
}

TEST(Controls, EnabledIsTheControlsOwnProperty) {
    QWidget marco;
    auto* caja = new TextBox(&marco);
    auto* combo = new ComboBox(&marco);
    auto* etiqueta = new Label(&marco);
    auto* tilde = new CheckBox(&marco);
    auto* apagada = new TextBox(&marco);
    apagada->SetEnabled(false);
    const auto habilitados = [&] {
        return std::vector<bool>{caja->Enabled(), combo->Enabled(), etiqueta->Enabled(), tilde->Enabled(),
                                 apagada->Enabled()};
    };
    const std::vector<bool> propios = {true, true, true, true, false};
    EXPECT_EQ(habilitados(), propios);
    // A frame that is off disables its controls for Qt, not their own property.
    marco.setEnabled(false);
    EXPECT_FALSE(caja->isEnabled());
    EXPECT_EQ(habilitados(), propios);
    caja->SetEnabled(false);
    combo->SetEnabled(false);
    etiqueta->SetEnabled(false);
    tilde->SetEnabled(false);
    apagada->SetEnabled(true);
    EXPECT_EQ(habilitados(), (std::vector<bool>{false, false, false, false, true}));
    marco.setEnabled(true);
    EXPECT_FALSE(caja->isEnabled());
    EXPECT_TRUE(apagada->isEnabled());
}

TEST(ComboBox, ValidateWhenTheFocusLeaves) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* lista = new ComboBox;
    auto* caja = new TextBox;
    layout->addWidget(lista);
    layout->addWidget(caja);
    lista->SetStyle(vbComboDropdownList);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    lista->setFocus();
    QCoreApplication::processEvents();
    int validates = 0, lost = 0;
    bool refuse = true;
    QObject::connect(lista, &ComboBox::Validate, [&](bool& cancel) {
        ++validates;
        cancel = refuse;
    });
    QObject::connect(lista, &ComboBox::LostFocus, [&] { ++lost; });
    caja->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(validates, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(lista->hasFocus());
    refuse = false;
    caja->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(validates, 2);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(caja->hasFocus());
}

TEST(ComboBox, KeyDownCanTurnTheKeyIntoAnother) {
    ComboBox cbo;
    cbo.SetStyle(vbComboDropdownList);
    for (const char* item : {"Uno", "Dos", "Tres"}) cbo.AddItem(item);
    cbo.SetListIndex(2);
    // Backspace and Delete act as the left arrow (the previous entry of a list); Backspace types nothing.
    QObject::connect(&cbo, &ComboBox::KeyDown, [](int& k, int) {
        if (k == vbKeyBack || k == vbKeyDelete) k = vbKeyLeft;
    });
    QObject::connect(&cbo, &ComboBox::KeyPress, [](int& a) {
        if (a == vbKeyBack) a = 0;
    });
    cbo.show();
    cbo.setFocus();
    QTest::keyClick(&cbo, Qt::Key_Backspace);
    EXPECT_EQ(cbo.ListIndex(), 1);
    QTest::keyClick(&cbo, Qt::Key_Delete);
    EXPECT_EQ(cbo.ListIndex(), 0);
    QTest::keyClick(&cbo, Qt::Key_Right);
    EXPECT_EQ(cbo.ListIndex(), 1);
}

// Control characters never reach the box's text from the operator: pasted, or committed by an
// input method, they are taken out (a terminal escape sequence whole, a tab or line break as a
// blank) and the box says so; apostrophes and other printable text stay. A text assigned in code
// is the program's own and stays as it is, and checking it again (Enter) says nothing.
TEST(TextBox, ControlCharactersAreTakenOutWithAWord) {
    const QString controles = "El Domicilio no admite caracteres de control: se quitaron";
    const struct {
        const char* caso;
        QString pegado, queda;
    } casos[] = {
        {"apostrophe", "D'Elia 742", "D'Elia 742"},
        {"colour escape", "\x1b[1;31mRojo\x1b[0m", "Rojo"},
        {"title escape", "\x1b]0;titulo\x07Juan\x1b]2;otro\x1b\\", "Juan"},
        {"two-character escapes", "\x1b(BX\x1b" "cY\x1b", "XY"},
        {"C1 introducer", QString::fromUtf16(u"\u009b2JZ\u0085"), "Z"},
        {"tab and line breaks", "Calle\tFalsa\r\n123\nPiso 2", "Calle Falsa 123 Piso 2"},
        {"C0 and DEL", "A\x01" "B\x7f" "C\x08", "ABC"},
        {"unfinished command", "\x1b]abc", "]abc"},
    };
    TextBox txt;
    txt.setAccessibleName("Domicilio");
    txt.show();
    QApplication::setActiveWindow(&txt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&txt));
    txt.setFocus();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        txt.SetText("");
        QGuiApplication::clipboard()->setText(c.pegado);
        txt.paste();
        EXPECT_EQ(txt.Text(), c.queda);
        EXPECT_EQ(txt.Aviso(), c.pegado == c.queda ? QString() : controles);
    }
    // Into the middle of a text: the cursor stays after what was inserted.
    txt.SetText("ab");
    txt.SetSelStart(1);
    QGuiApplication::clipboard()->setText("\x1b[7mX\x1b[0m");
    txt.paste();
    QTest::keyClicks(&txt, "Y");
    EXPECT_EQ(txt.Text(), "aXYb");
    // Committed by an input method.
    txt.SetText("");
    QInputMethodEvent compuesto;
    compuesto.setCommitString("\x1b[1m\u00d1and\u00fa\x1b[0m");
    QCoreApplication::sendEvent(&txt, &compuesto);
    EXPECT_EQ(txt.Text(), QString::fromUtf16(u"\u00d1and\u00fa"));
    EXPECT_EQ(txt.Aviso(), controles);
    // Both refusals of one paste are said; leaving the box takes the word away.
    txt.SetMaxLength(6);
    txt.SetText("");
    QGuiApplication::clipboard()->setText("Av.\tMitre 1450");
    txt.paste();
    EXPECT_EQ(txt.Text(), "Av. Mi");
    EXPECT_EQ(txt.Aviso(), controles + "\nEl Domicilio admite hasta 6 caracteres");
    txt.clearFocus();
    EXPECT_EQ(txt.Aviso(), "");
    // Assigned in code: kept, and Enter checks it again without a word.
    txt.SetMaxLength(0);
    txt.setFocus();
    txt.SetText("dato\x1f" "leido");
    QTest::keyClick(&txt, Qt::Key_Return);
    EXPECT_EQ(txt.Text(), "dato\x1f" "leido");
    EXPECT_EQ(txt.Aviso(), "");
}
