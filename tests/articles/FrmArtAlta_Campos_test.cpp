// The boxes of the article window on the demo shop, on both engines: each data field's check by
// a table, Enter and the focus, the barcode of an existing article and of a new one, and the load
// of an existing article by the settings of its price.
#include "AltaFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VbColor.h"
#include "support/EscritorioQueAnota.h"
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QThread>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>

namespace altatest {
namespace {

using testenv::GtestOperator;

class AltaCamposTest : public AltaTest {
protected:
    void SetUp() override {
        AltaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        decimales_ = ModGlobal::gCantidadDecimales;
        ModGlobal::gCantidadDecimales = QStringLiteral("2");
    }
    void TearDown() override {
        ModGlobal::gCantidadDecimales = decimales_;
        AltaTest::TearDown();
    }
    // A window shown, as the cashier has it.
    static std::unique_ptr<FrmArtAlta> Abierta() {
        auto w = Ventana();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

private:
    QString decimales_;
};

// Each data field's check: the text typed, the refusal shown (none when empty), and what the
// window shows afterwards.
TEST_P(AltaCamposTest, ElChequeoDeCadaCaja) {
    Sql("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '55' WHERE CODIGO = '5'");
    const QString rango = "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100";
    const QString noHabilitada = "Alicuota de IVA no habilitada en configuración";
    const struct {
        const char* campo;
        const char* texto;
        QString rechazo;
        const char* caja;     // a box to look at afterwards
        const char* muestra;  // what it holds ("*": anything but what it held)
    } casos[] = {
        {"TasaIVA", "0", "", nullptr, nullptr},
        {"TasaIVA", "", "", nullptr, nullptr},
        {"TasaIVA", "27", "", nullptr, nullptr},
        {"TasaIVA", "100", noHabilitada, nullptr, nullptr},
        {"TasaIVA", "100,01", rango, nullptr, nullptr},
        {"TasaIVA", "-1", rango, nullptr, nullptr},
        {"TasaIVA", "15", noHabilitada, nullptr, nullptr},
        // The length is refused after the recalculation has run.
        {"Costo", "12345678901", "Verifique el campo COSTO, limite 10 caracteres", "Precio", "*"},
        {"Precio", "12345678901", "Verifique el campo precio, limite 10 caracteres", "Utl_P1", "*"},
        {"IdUnidad", "KG", "", "TxtDesc_2", "Kilogramo"},
        {"IdRubro", "3", "", "TxtDesc_0", "Fiambrería"},
        {"IdTipo", "1", "", "TxtDesc_1", "Mercadería de reventa"},
        {"CuentaProveedor", "55", "", "CuentaProveedor", "5"},
        {"CuentaProveedor", "999999", "El Codigo Ingresado es inexistente!!!", nullptr, nullptr},
        {"CuentaProveedor", "1.1.10", "El Codigo Ingresado no Corresponde a un Proveedor ", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " '" + c.texto + "'");
        GtestOperator op;
        if (!c.rechazo.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.rechazo);
        auto w = Ventana();
        w->Caja("Costo")->SetText("100");
        w->Caja("Utl_P1")->SetText("30");
        ui::TextBox* caja = w->Caja(c.campo);
        caja->SetText(c.texto);
        w->CampoValida(caja);
        EXPECT_EQ(w->mHayError, !c.rechazo.isEmpty());
        EXPECT_EQ(caja->Text(), c.texto == QString("55") ? "5" : c.texto);   // a refused box keeps its text
        if (!c.caja) continue;
        ui::TextBox* otra = w->Caja(c.caja);
        if (!otra) otra = w->findChild<ui::TextBox*>(c.caja);
        ASSERT_TRUE(otra);
        if (c.muestra == std::string("*"))
            EXPECT_NE(otra->Text(), QString(c.caja) == "Precio" ? "" : "30");
        else
            EXPECT_EQ(otra->Text(), QString::fromUtf8(c.muestra));
    }
    {
        SCOPED_TRACE("a supplier shows its name, a weighable rubro ticks the scale box");
        GtestOperator op;
        auto w = Ventana();
        w->Caja("CuentaProveedor")->SetText("5");
        w->CampoValida(w->Caja("CuentaProveedor"));
        EXPECT_EQ(w->lblDesc[4]->Caption(), "Mayorista Norte S.R.L.");
        w->Caja("IdRubro")->SetText("   3");
        w->CampoValida(w->Caja("IdRubro"));
        EXPECT_EQ(w->ChkFields[1]->Value(), 1);
        w->Caja("IdRubro")->SetText("1");
        w->CampoValida(w->Caja("IdRubro"));
        EXPECT_EQ(w->ChkFields[1]->Value(), 0);
    }
}

// Cost, price and utility keep each other in step; the same cost again does not recalculate, the
// utility always does, and nothing is recalculated while saving.
TEST_P(AltaCamposTest, PrecioCostoYUtilidad) {
    GtestOperator op;
    auto w = Ventana();
    const auto valida = [&](const char* campo, const char* texto) {
        w->Caja(campo)->SetText(texto);
        w->CampoValida(w->Caja(campo));
    };
    valida("TasaIVA", "");   // an empty rate takes "PIVA" (21)
    valida("Utl_P1", "30");
    valida("Costo", "100");
    EXPECT_EQ(w->Caja("Precio")->Text(), "157,30");
    valida("Precio", "121");
    EXPECT_EQ(w->Caja("Utl_P1")->Text(), "0");   // 100 net is not above the cost
    w->Caja("Precio")->SetText("999");
    valida("Costo", "100");                       // the same cost: the price stays
    EXPECT_EQ(w->Caja("Precio")->Text(), "999");
    valida("Utl_P1", "30");                       // the utility always recalculates
    EXPECT_EQ(w->Caja("Precio")->Text(), "157,30");
    w->ChkFields[0]->SetValue(1);                 // exempt: the price has no VAT
    valida("Utl_P1", "30");
    EXPECT_EQ(w->Caja("Precio")->Text(), "130,00");
    w->mGrabando = true;
    valida("Costo", "200");
    valida("Utl_P1", "50");
    EXPECT_EQ(w->Caja("Precio")->Text(), "130,00");
}

// Enter checks the box: a refusal keeps the focus there, and leaving it with the mouse does not
// check it again; an unknown code goes on to its description box, without a message.
TEST_P(AltaCamposTest, EnterChequeaYSigue) {
    GtestOperator op;
    auto w = Abierta();
    ui::TextBox* tasa = w->Caja("TasaIVA");
    tasa->setFocus();
    tasa->SetText("15");
    op.ExpectMsgBox(ui::vbOK, "Alicuota de IVA no habilitada en configuración");
    QTest::keyClick(tasa, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tasa);
    w->Caja("Costo")->setFocus();   // the cashier clicks the next box: no second message
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Costo"));
    EXPECT_EQ(w->Caja("Costo")->BackColor(), ui::vbCyan);
    EXPECT_EQ(tasa->BackColor(), ui::vbWhite);

    for (int i : {3, 4, 5}) {
        SCOPED_TRACE(i);
        ui::TextBox* codigo = w->TxtFields[static_cast<size_t>(i)];
        codigo->setFocus();
        codigo->SetText(i == 3 ? "" : "ZZ");
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->TxtDesc[i == 3 ? 2 : (i == 4 ? 0 : 1)]);
        EXPECT_EQ(codigo->Text(), i == 3 ? "" : "ZZ");
    }
    // "Descripcion y precio": Enter in the description goes to the price.
    w->ChkOrdenDP->SetValue(1);
    w->Caja("Descripcion")->setFocus();
    QTest::keyClick(w->Caja("Descripcion"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Precio"));
    // Price-control mode hands the focus back to the barcode box.
    w->ChkControlPrecios->SetValue(1);
    w->Caja("Costo")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Codigo"));
}

// The operator of a check whose message box is answered by clicking other boxes: the focus moves
// while the message shows, as a cashier's click would move it.
class OperadorQueCambiaDeCaja : public GtestOperator {
public:
    std::function<void()> alMostrar;
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        if (auto f = std::exchange(alMostrar, nullptr)) f();
        return GtestOperator::MsgBox(prompt, style, title);
    }
};

// A check started inside a check is dropped: the refusal of the VAT rate shows once, the boxes
// left meanwhile show nothing, and such a box is checked when left again.
TEST_P(AltaCamposTest, UnChequeoDentroDeOtroCorreUnaVez) {
    OperadorQueCambiaDeCaja op;
    auto w = Abierta();
    ui::TextBox* tasa = w->Caja("TasaIVA");
    ui::TextBox* proveedor = w->Caja("CuentaProveedor");
    proveedor->SetText("999999");
    tasa->setFocus();
    tasa->SetText("15");
    op.alMostrar = [&] {
        proveedor->setFocus();               // leaves the VAT box: its check again, dropped
        w->Caja("Costo")->setFocus();        // leaves the supplier box: its refusal, dropped
        QApplication::processEvents();
    };
    op.ExpectMsgBox(ui::vbOK, "Alicuota de IVA no habilitada en configuración");
    QTest::keyClick(tasa, Qt::Key_Return);
    EXPECT_EQ(op.Seen().size(), 1u);
    EXPECT_FALSE(w->mValidando);
    op.ExpectMsgBox(ui::vbOK, "El Codigo Ingresado es inexistente!!!");
    proveedor->setFocus();
    w->Caja("Costo")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(op.Seen().size(), 2u);
}

// The supplier's article code already given to another article of that supplier: a warning for
// a new article, none when the article is being changed.
TEST_P(AltaCamposTest, AvisoDelCodigoDelProveedor) {
    Sql("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = '" + C25("5").trimmed() + "', CODIGOARTPROVEEDOR = '" + C25("YM-1") +
        "' WHERE IDARTICULO = '" + C25("1001") + "'");
    const QString aviso = "El Codigo Ingresado para ese proveedor ya existe!!!\nEs solo un aviso, puede continuar";
    for (const bool modificacion : {false, true}) {
        SCOPED_TRACE(modificacion ? "a change" : "a new article");
        GtestOperator op;
        if (!modificacion) op.ExpectMsgBox(ui::vbOK, aviso);
        auto w = Ventana();
        w->mEsModificacion = modificacion;
        w->Caja("CuentaProveedor")->SetText("5");
        w->Caja("CodigoArtProveedor")->SetText("YM-1");
        w->CampoValida(w->Caja("CodigoArtProveedor"));
        EXPECT_FALSE(w->mHayError);
    }
    GtestOperator op;
    auto w = Ventana();
    w->Caja("CuentaProveedor")->SetText("5");
    w->Caja("CodigoArtProveedor")->SetText("YM-2");   // another code: no warning
    w->CampoValida(w->Caja("CodigoArtProveedor"));
}

// F2 pressed in a code box: the save's reset leaves the focus in the barcode box for the next
// scan, without checking the emptied box on the way.
TEST_P(AltaCamposTest, TrasGrabarElFocoVuelveALaBarra) {
    GtestOperator op;
    auto w = Ventana(true);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Caja("IdUnidad")->setFocus();
    Llena(*w, {"7790000000401", "Te rojo", "21", "100", "30", "157,3", "", "Almacén", ""});
    QTest::keyClick(w->Caja("IdUnidad"), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_FALSE(w->mHayError);
    EXPECT_EQ(QApplication::focusWidget(), w->Caja("Codigo"));
}

// A barcode the shop has loads its article; one it does not have starts a new article.
TEST_P(AltaCamposTest, ElCodigoDeBarras) {
    {
        SCOPED_TRACE("found: the article with its list price and its utility");
        GtestOperator op;
        auto w = Ventana();
        ui::TextBox* barra = w->Caja("Codigo");
        barra->SetText("7790000000011");
        w->CampoValida(barra);
        EXPECT_FALSE(w->mEsAlta);
        EXPECT_TRUE(w->mEsModificacion);
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "Yerba mate 1 kg");
        EXPECT_EQ(w->LblProceso->Caption(), "EL PRODUCTO YA EXISTE EN LA BASE DE DATOS");
        EXPECT_EQ(w->CodArtNuevo.trimmed(), "1001");
        EXPECT_EQ(w->Caja("Precio")->Text(), "3500");
        EXPECT_EQ(w->Caja("Costo")->Text(), "2100");
        EXPECT_EQ(w->Caja("Utl_P1")->Text(), "37,74");   // 3500 without its 21 % over 2100
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "21");
        EXPECT_EQ(w->TxtDesc[0]->Text(), "Almacén");
        EXPECT_EQ(w->TxtDesc[2]->Text(), "Unidad");
        EXPECT_EQ(w->lblDesc[4]->Caption(), "Mayorista Norte S.R.L.");
        EXPECT_EQ(w->pIdLista, "1");
    }
    for (int mantener : {0, 1}) {
        SCOPED_TRACE(mantener ? "not found, keeping the values" : "not found");
        GtestOperator op;
        if (mantener) op.ExpectMsgBox(ui::vbOK, "El producto no existe, complete la descripcion para darlo de alta!");
        auto w = Ventana();
        w->ChkLimpiar->SetValue(mantener);
        w->Caja("Descripcion")->SetText("Lo de antes");
        w->Caja("IdArticulo")->SetText("1001");
        w->Caja("Codigo")->SetText("7790000000999");
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_TRUE(w->mEsAlta);
        EXPECT_FALSE(w->mEsModificacion);
        EXPECT_EQ(w->Caja("Descripcion")->Text(), mantener ? "Lo de antes" : "");
        EXPECT_EQ(w->Caja("IdArticulo")->Text(), mantener ? "" : "1001");
    }
    {
        SCOPED_TRACE("an empty barcode is a new article, without a look-up");
        GtestOperator op;
        auto w = Ventana();
        w->mEsModificacion = true;
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_TRUE(w->mEsAlta);
        EXPECT_FALSE(w->mEsModificacion);
    }
}

// The price shown for an existing article follows the class and list settings; the VAT rate it
// shows is the one the next new article starts with.
TEST_P(AltaCamposTest, LaCargaSegunLaConfiguracion) {
    Sql("UPDATE V_MA_PRECIOS SET PRECIO2 = 3300 WHERE IDARTICULO = '" + C25("1001") + "' AND IDLISTA = '   1'\n"
        "UPDATE V_MA_ARTICULOS SET PRECIO2 = 3200, PRECIO = 3100 WHERE IDARTICULO = '" + C25("1001") + "'");
    const struct {
        const char* nombre;
        const char* clase;
        const char* lista;  // nullptr: the setting missing
        const char* precio;
    } casos[] = {
        {"class 2 from the list", "2", "1", "3300"},
        {"class 2 without a list", "2", "", "3200"},
        {"blank class from the list", " ", "1", "3500"},
        {"the article missing from the list", "1", "7", "3100"},   // the row load's Precio column
        {"the list setting missing", "1", nullptr, "3100"},
        {"an invalid class reads no list price", "11", "1", "3100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("ClasePrecioVenta", c.clase);
        if (c.lista)
            Config("Tave_ListaPR", c.lista);
        else
            Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'Tave_ListaPR'");
        GtestOperator op;
        auto w = Ventana();
        w->Caja("Codigo")->SetText("7790000000011");
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("Precio")->Text(), c.precio);
        if (QString(c.clase) != "11") continue;
        op.ExpectMsgBox(ui::vbOK, "ClasePrecioVenta");   // and F2 refuses with the save's message
        w->CmdAlta_Click();
        EXPECT_FALSE(w->pAceptar);
    }
    Config("ClasePrecioVenta", "1");
    Config("Tave_ListaPR", "1");
    {
        SCOPED_TRACE("a rate of 0 shows PIVA; a loaded rate is the next article's");
        Sql("UPDATE V_MA_ARTICULOS SET TASAIVA = 0 WHERE IDARTICULO = '" + C25("1001") + "'\n"
            "UPDATE V_MA_ARTICULOS SET TASAIVA = 10.5 WHERE IDARTICULO = '" + C25("1003") + "'");
        GtestOperator op;
        auto w = Ventana();
        w->Caja("Codigo")->SetText("7790000000011");
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "21");
        w->inicializa();
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "21");
        w->Caja("Codigo")->SetText(T("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + C25("1003") + "'"));
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "10,5");
        w->inicializa();
        EXPECT_EQ(w->Caja("TasaIVA")->Text(), "10,5");
    }
    {
        SCOPED_TRACE("descriptions: an empty code shows ..., an unknown one nothing");
        GtestOperator op;
        auto w = Ventana();
        w->Caja("IdRubro")->SetText("ZZ");
        w->VerRelacion();
        EXPECT_EQ(w->lblDesc[0]->Caption(), "");
        EXPECT_EQ(w->lblDesc[1]->Caption(), "...");
    }
}

// The article's picture: a stored path shows its thumbnail, no stored path the code's picture
// in the folder (whose path goes into the box), neither shows nothing.
TEST_P(AltaCamposTest, LaImagenDelArticulo) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ASSERT_TRUE(QDir(carpeta.path()).mkpath("thumbs4"));
    QImage roja(40, 20, QImage::Format_RGB32);
    roja.fill(Qt::red);
    const QString ruta = carpeta.path() + "/";
    Config("RutaImagenes", ruta);
    const auto carga = [&] {
        auto w = Ventana();
        w->Caja("Codigo")->SetText("7790000000011");
        w->CampoValida(w->Caja("Codigo"));
        return w;
    };
    GtestOperator op;
    {
        SCOPED_TRACE("neither");
        auto w = carga();
        EXPECT_TRUE(w->imglogo->Picture().isNull());
        EXPECT_TRUE(w->PicLogo->Dibujo().isNull());
    }
    ASSERT_TRUE(roja.save(ruta + "1001.jpg", "JPEG"));
    {
        SCOPED_TRACE("no stored path: the code's picture");
        auto w = carga();
        EXPECT_EQ(w->imglogo->Picture().size(), QSize(40, 20));
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), ruta + "1001.jpg");
        w->CmdQuitar_Click();
        EXPECT_TRUE(w->imglogo->Picture().isNull());
        EXPECT_TRUE(w->PicLogo->Dibujo().isNull());
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), "");
    }
    ASSERT_TRUE(roja.scaled(10, 10).save(ruta + "thumbs4/1001.bmp", "BMP"));
    Sql("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = 'guardada.jpg' WHERE IDARTICULO = '" + C25("1001") + "'");
    {
        SCOPED_TRACE("a stored path: its thumbnail");
        auto w = carga();
        EXPECT_EQ(w->imglogo->Picture().size(), QSize(10, 10));
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), "guardada.jpg");
    }
    {
        SCOPED_TRACE("Buscar: a picture, a text file, a cancel");
        auto w = Ventana();
        QFile texto(ruta + "nota.png");
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        texto.write("no es una imagen");
        texto.close();
        // The box takes the name trimmed; the file is opened under the name as chosen.
        op.ExpectElegirArchivo(" " + ruta + "1001.jpg ", "Buscar Archivos");
        w->CmdBuscar_Click();
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), ruta + "1001.jpg");
        EXPECT_EQ(w->imglogo->toolTip(), "No existe el archivo...");
        op.ExpectElegirArchivo(ruta + "1001.jpg");
        w->CmdBuscar_Click();
        EXPECT_EQ(w->imglogo->toolTip(), ruta + "1001.jpg");
        EXPECT_FALSE(w->PicLogo->Dibujo().isNull());
        op.ExpectElegirArchivo(ruta + "nota.png");
        op.ExpectMsgBox(ui::vbOK, "El archivo " + ruta + "nota.png no es una imagen que se pueda mostrar.");
        w->CmdBuscar_Click();
        EXPECT_TRUE(w->imglogo->Picture().isNull());
        op.ExpectElegirArchivo("");
        w->CmdBuscar_Click();
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), ruta + "nota.png");
    }
}

// "PEGAR" writes the clipboard's picture as a JPEG named after the code in the pictures folder;
// "Google" opens the search of the description's words on the configured host.
TEST_P(AltaCamposTest, PegarYBuscarEnLaWeb) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.path() + "/fotos/";
    Config("RutaImagenes", ruta);
    GtestOperator op;
    {
        SCOPED_TRACE("PEGAR");
        auto w = Ventana();
        QImage verde(30, 20, QImage::Format_RGB32);
        verde.fill(Qt::green);
        QGuiApplication::clipboard()->setImage(verde);
        w->Caja("IdArticulo")->SetText("A.1");
        w->CmdPegar_Click();
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), ruta + "TMP_A_1.jpg");
        QImageReader lector(ruta + "TMP_A_1.jpg");
        lector.setDecideFormatFromContent(true);
        EXPECT_EQ(lector.format(), "jpeg");
        EXPECT_EQ(w->imglogo->Picture().size(), QSize(30, 20));
        w->Caja("IdArticulo")->SetText("../x");   // an unsafe code names no path outside the folder
        w->CmdPegar_Click();
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), ruta + "TMP_.jpg");
        QGuiApplication::clipboard()->clear();
        op.ExpectErrorDialog(ui::vbAbort, "El portapapeles no contiene una imagen.");
        w->Caja("RutaImagen")->SetText("");
        w->CmdPegar_Click();
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), "");
    }
    {
        SCOPED_TRACE("Google");
        testenv::EscritorioQueAnota escritorio;
        auto w = Ventana();
        Config("UrlBuscadorWeb", "");
        op.ExpectMsgBox(ui::vbOK, "No está configurada la dirección del buscador web (UrlBuscadorWeb).");
        w->CmdGoogle_Click();
        Config("UrlBuscadorWeb", "buscador.example/x");
        op.ExpectMsgBox(ui::vbOK, "La dirección del buscador web no es válida: buscador.example/x.");
        w->CmdGoogle_Click();
        EXPECT_TRUE(escritorio.Abiertos(0).isEmpty());
        Config("UrlBuscadorWeb", "buscador.example:8443");
        w->Caja("Descripcion")->SetText("  yerba  mate  ");
        w->CmdGoogle_Click();
        EXPECT_EQ(escritorio.Abiertos(1).value(0), "https://buscador.example:8443/search?q=yerba++mate");
        escritorio.Olvida();
        w->Caja("Descripcion")->SetText("A&B #1");
        w->CmdGoogle_Click();
        EXPECT_EQ(escritorio.Abiertos(1).value(0), "https://buscador.example:8443/search?q=A%26B+%231");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AltaCamposTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace altatest
