// Qt's own widgets show the operator Spanish once the program's table is installed: the
// standard buttons of a button box and an input box, the edit menu of a text box, and the file
// dialog the program draws to open and save files.
#include "platform/ui/TextosQt.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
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

TEST_F(TextosQtTest, ElDialogoDeArchivosHablaCastellano) {
    for (const bool guardar : {true, false}) {
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.show();
        const auto rotulo = [&d](const char* nombre) {
            auto* l = d.findChild<QLabel*>(QLatin1String(nombre));
            return l ? l->text() : QString();
        };
        EXPECT_EQ(rotulo("lookInLabel"), "Buscar en:");
        EXPECT_EQ(rotulo("fileNameLabel"), "&Nombre:");
        EXPECT_EQ(rotulo("fileTypeLabel"), "Tipo de archivo:");
        auto* botones = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(botones, nullptr);
        QStringList textos;
        for (QAbstractButton* b : botones->buttons()) textos << b->text();
        textos.sort();
        EXPECT_EQ(textos, QStringList({guardar ? "&Guardar" : "&Abrir", "Cancelar"}));
        // The file list's columns, and the filter offered when the caller names none.
        QStringList columnas;
        if (auto* modelo = d.findChild<QAbstractItemModel*>(QStringLiteral("qt_filesystem_model")))
            for (int c = 0; c < modelo->columnCount(); ++c) columnas << modelo->headerData(c, Qt::Horizontal).toString();
        EXPECT_TRUE(columnas.contains("Nombre")) << columnas.join(", ").toStdString();
        EXPECT_TRUE(columnas.contains("Fecha de modificación")) << columnas.join(", ").toStdString();
        EXPECT_EQ(d.nameFilters(), QStringList{"Todos los archivos (*)"});
        d.hide();
    }
}

}  // namespace
