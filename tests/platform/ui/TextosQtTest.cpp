// Qt's own widgets show the operator Spanish once the program's table is installed: the
// standard buttons of a button box and an input box, and the edit menu of a text box.
#include "platform/ui/TextosQt.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

class TextosQtTest : public ::testing::Test {
protected:
    void SetUp() override { ui::InstalaTextosQt(); }
    void TearDown() override {
        // Other tests of this program see Qt's own texts.
        for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

TEST_F(TextosQtTest, LosBotonesYMenusDeQtHablanCastellano) {
    QDialogButtonBox caja(QDialogButtonBox::Close | QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(caja.button(QDialogButtonBox::Close)->text(), "Cerrar");
    EXPECT_EQ(caja.button(QDialogButtonBox::Ok)->text(), "Aceptar");
    EXPECT_EQ(caja.button(QDialogButtonBox::Cancel)->text(), "Cancelar");

    QInputDialog entrada;
    entrada.setInputMode(QInputDialog::TextInput);
    entrada.show();   // its buttons are made when it is first shown
    QStringList textos;
    for (QPushButton* b : entrada.findChildren<QPushButton*>()) textos << b->text();
    textos.sort();
    EXPECT_EQ(textos, QStringList({"Aceptar", "Cancelar"}));
    entrada.hide();

    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copiar");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Seleccionar todo");
    EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here"), "Desplazar aquí");
    // A text the table does not know stays as Qt wrote it; a second install adds nothing.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Nada"), "Nada");
    ui::InstalaTextosQt();
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
