// Window parameter files: a test window saved and restored through its .PRM file (texts with
// apostrophes and accents, control arrays, a combo at index 0, positions off the screen).
#include "common/ModGlobal_ParametrosFormulario.h"
#include "common/FormWalk.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Cp1252.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ModGlobal;

namespace {

// A window with eight boxes that are saved and a label that is not. The pointers do not own
// anything: the controls are children of form and go when it is destroyed.
struct VentanaParametros {
    QWidget form;
    ui::TextBox* texto;
    ui::TextBox* fila0;
    ui::TextBox* fila3;
    ui::CheckBox* marca;
    ui::OptionButton* opcionA;
    ui::OptionButton* opcionB;
    ui::ComboBox* lista;
    ui::ComboBox* otra;
    ui::Label* etiqueta;

    template <class T>
    T* Agrega(const char* nombre, int indice = -1) {
        auto* c = new T(&form);
        c->setObjectName(nombre);
        // The Index property marks an element of a control array. Its number is joined to the name
        // to make the record key, as in Txtfields0; a control without it uses the plain name.
        if (indice >= 0) c->setProperty("Index", indice);
        form.layout()->addWidget(c);
        return c;
    }

    VentanaParametros() {
        form.setObjectName("FrmPrueba");
        // The layout has to exist before the first Agrega, which adds each control to it. It
        // installs itself on the form, and the form owns it.
        new QVBoxLayout(&form);
        // The order of creation matters: the tests expect the records in this order and the
        // restore to walk the controls in it.
        texto = Agrega<ui::TextBox>("Text1");
        fila0 = Agrega<ui::TextBox>("Txtfields", 0);
        fila3 = Agrega<ui::TextBox>("Txtfields", 3);
        marca = Agrega<ui::CheckBox>("ChkMarca");
        opcionA = Agrega<ui::OptionButton>("OptA");
        opcionB = Agrega<ui::OptionButton>("OptB");
        lista = Agrega<ui::ComboBox>("CboLista");
        otra = Agrega<ui::ComboBox>("CboOtra");
        etiqueta = Agrega<ui::Label>("Label1");
        // Three items make 0 to 2 the valid indexes, and nothing is selected yet.
        for (ui::ComboBox* c : {lista, otra}) {
            c->AddItem("Uno");
            c->AddItem("Dos");
            c->AddItem("Tres");
        }
    }
};

class ParametrosFormularioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TEMP belongs to the whole process, so the earlier value is kept here for TearDown to put
        // back.
        previousTemp_ = qgetenv("TEMP");
        qputenv("TEMP", testenv::TempFolder("prm").toLocal8Bit());
    }
    void TearDown() override { qputenv("TEMP", previousTemp_); }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened gives no bytes, so the size check in the test fails before
        // any offset is read.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QByteArray previousTemp_;
};

}  // namespace

TEST_F(ParametrosFormularioTest, SaveThenRestoreBringsBackEveryBox) {
    VentanaParametros v;
    v.texto->SetText("  Año d'Ávila  ");
    v.fila0->SetText("cero");
    v.fila3->SetText("tres");
    v.marca->SetValue(ui::vbGrayed);
    v.opcionB->SetValue(true);
    v.lista->SetListIndex(0);
    v.otra->SetListIndex(2);
    v.etiqueta->SetCaption("no se guarda");
    // At 96 dpi a pixel is 15 twips, so 1500 twips are exactly 100 pixels. Multiples of 15 make
    // the way to pixels and back lose nothing.
    v.form.move(ui::TwipsToPixelsX(1500), ui::TwipsToPixelsY(900));
    v.form.resize(ui::TwipsToPixelsX(6000), ui::TwipsToPixelsY(4500));
    GrabaParametrosFormulario(&v.form, "");

    const QString ruta = ArchivoParametrosFormulario(&v.form, "");
    EXPECT_EQ(QFileInfo(ruta).fileName(), "FrmPrueba.PRM");
    const QByteArray datos = Bytes(ruta);
    // Eight boxes and the four window records.
    ASSERT_EQ(datos.size(), 12 * kLargoRegistroPRM);
    EXPECT_EQ(datos.left(kLargoClavePRM), QByteArray("Text1").leftJustified(kLargoClavePRM, ' '));
    // The text is 15 characters long and takes 15 bytes, one each in Windows-1252; in UTF-8 the
    // two accented letters would need two bytes each. The outer blanks are written to the file.
    EXPECT_EQ(vb::FromCp1252(datos.mid(kLargoClavePRM, 15)), "  Año d'Ávila  ");
    EXPECT_EQ(static_cast<unsigned char>(datos[kLargoClavePRM + 3]), 0xF1);  // ñ in Windows-1252
    EXPECT_EQ(datos.mid(kLargoRegistroPRM - 2, 2), QByteArray("\r\n"));
    EXPECT_EQ(datos.mid(kLargoRegistroPRM, 10), QByteArray("Txtfields0"));
    // Record 11 is the last: the window records come after the eight boxes.
    EXPECT_EQ(datos.mid(11 * kLargoRegistroPRM, 6), QByteArray("Height"));

    VentanaParametros w;
    // The second window starts with different choices, so the checks below can only pass if the
    // restore changes them.
    w.lista->SetListIndex(1);
    w.opcionA->SetValue(true);
    LeeParametrosFormulario(&w.form, "");
    // The outer blanks are lost on reading, since they cannot be told from the padding of the
    // value.
    EXPECT_EQ(w.texto->Text(), "Año d'Ávila");
    EXPECT_EQ(w.fila0->Text(), "cero");
    EXPECT_EQ(w.fila3->Text(), "tres");
    EXPECT_EQ(w.marca->Value(), ui::vbGrayed);
    EXPECT_FALSE(w.opcionA->Value());
    EXPECT_TRUE(w.opcionB->Value());
    EXPECT_EQ(w.lista->ListIndex(), 0);
    EXPECT_EQ(w.otra->ListIndex(), 2);
    const formwalk::Geometry g = formwalk::WindowGeometry(&w.form);
    EXPECT_EQ(g.Left, 1500);
    EXPECT_EQ(g.Top, 900);
    EXPECT_EQ(g.Width, 6000);
    EXPECT_EQ(g.Height, 4500);
}

TEST_F(ParametrosFormularioTest, PositionsComeBackOnTheScreen) {
    VentanaParametros v;
    const long ancho = formwalk::ScreenWidth(&v.form);
    const long alto = formwalk::ScreenHeight(&v.form);
    {
        // The inner block destroys the QFile, which flushes and closes it before the restore opens
        // the same path.
        QFile f(ArchivoParametrosFormulario(&v.form, ""));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RegistroPRM("Top", QString::number(alto + 3000)));
        f.write(RegistroPRM("Left", "-200"));
        f.write(RegistroPRM("Width", QString::number(ancho + 1500)));
        f.write(RegistroPRM("Height", QString::number(alto + 1500)));
    }
    LeeParametrosFormulario(&v.form, "");
    formwalk::Geometry g = formwalk::WindowGeometry(&v.form);
    // A Top below the screen and a negative Left both become 0, and sizes larger than the screen
    // are cut to it.
    EXPECT_EQ(g.Left, 0);
    EXPECT_EQ(g.Top, 0);
    EXPECT_EQ(g.Width, ancho);
    EXPECT_EQ(g.Height, alto);

    // A fixed dialog gets its place back and keeps its designed size.
    VentanaParametros d;
    // With this border style the Width and Height records are ignored, while Top and Left still
    // apply.
    d.form.setProperty("BorderStyle", formwalk::kBorderFixedDialog);
    d.form.resize(ui::TwipsToPixelsX(3000), ui::TwipsToPixelsY(1800));
    {
        QFile f(ArchivoParametrosFormulario(&d.form, ""));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RegistroPRM("Top", "600"));
        f.write(RegistroPRM("Left", "750"));
        f.write(RegistroPRM("Width", "9000"));
        f.write(RegistroPRM("Height", "7000"));
    }
    LeeParametrosFormulario(&d.form, "");
    g = formwalk::WindowGeometry(&d.form);
    EXPECT_EQ(g.Left, 750);
    EXPECT_EQ(g.Top, 600);
    EXPECT_EQ(g.Width, 3000);
    EXPECT_EQ(g.Height, 1800);
}

TEST_F(ParametrosFormularioTest, KeysCutsMissingFileAndFilter) {
    VentanaParametros v;
    // No file: nothing changes and an empty file is left.
    v.texto->SetText("diseño");
    LeeParametrosFormulario(&v.form, "X");
    EXPECT_EQ(v.texto->Text(), "diseño");
    EXPECT_TRUE(QFileInfo::exists(ArchivoParametrosFormulario(&v.form, "X")));
    EXPECT_EQ(QFileInfo(ArchivoParametrosFormulario(&v.form, "X")).size(), 0);

    // A suffix writes no window records; long values are cut to 254 characters.
    v.texto->SetText(QString(300, 'x'));
    GrabaParametrosFormulario(&v.form, "X");
    EXPECT_EQ(QFileInfo(ArchivoParametrosFormulario(&v.form, "X")).size(), 8 * kLargoRegistroPRM);
    v.texto->SetText("otro");
    v.fila3->SetText("cambiado");
    // The filter ignores case, so "text1" finds Text1. Txtfields3 has a record in the file too,
    // but keeps "cambiado".
    LeeParametrosFormulario(&v.form, "X", "text1");   // only that control
    EXPECT_EQ(v.texto->Text(), QString(254, 'x'));
    EXPECT_EQ(v.fila3->Text(), "cambiado");

    // Txtfields3 is the same key as a control named Txtfields3; the first record wins.
    {
        QFile f(ArchivoParametrosFormulario(&v.form, "Y"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Keys are compared without regard to case, so both records name the same box and the
        // search ends at the first.
        f.write(RegistroPRM("TXTFIELDS3", "primero"));
        f.write(RegistroPRM("Txtfields3", "segundo"));
    }
    LeeParametrosFormulario(&v.form, "Y");
    EXPECT_EQ(v.fila3->Text(), "primero");
}

TEST_F(ParametrosFormularioTest, AnIndexTheComboNoLongerHasEndsTheRestore) {
    VentanaParametros v;
    {
        QFile f(ArchivoParametrosFormulario(&v.form, "Z"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 7 is past the last index, 2. The restore goes through the controls and looks up a record
        // for each, so the order in the file does not matter: Text1 is restored although its
        // record comes last. The bad index then ends the walk without an error reaching the
        // caller, and CboOtra is not reached even though its own record is valid.
        f.write(RegistroPRM("CboLista", "7"));
        f.write(RegistroPRM("CboOtra", "1"));
        f.write(RegistroPRM("Text1", "antes"));
    }
    LeeParametrosFormulario(&v.form, "Z");
    EXPECT_EQ(v.texto->Text(), "antes");   // enumerated before the combos
    EXPECT_EQ(v.lista->ListIndex(), -1);
    EXPECT_EQ(v.otra->ListIndex(), -1);    // after the failing one: not restored
}
