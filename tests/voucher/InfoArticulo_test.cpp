// The strip of article information under the grid (labels, the quantity in the base unit, the
// timber metres), the current article's thumbnail in the company's place, and the company logo.
#include "VoucherFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "support/TestEnv.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <map>
#include <optional>

namespace {

namespace A = ColArticulos;
using Celdas = std::map<int, QString>;

// Runs the strip with two decimals, "TIR" as the unit for timber strips and 0,0254 as the factor
// from linear to square metres. These are program globals, so they must be set before the window
// computes anything.
class InfoArticuloTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gMadTiras = "TIR";
        ModGlobal::gMadMLM2 = "0,0254";
    }
    void TearDown() override {
        // The cases switch this global on; the last one of the table leaves it true, and later
        // tests would then take the timber path.
        ModGlobal::gMaderera = false;
        VoucherDbTest::TearDown();
    }
};

// A picture file of the given size.
void Imagen(const QString& ruta, int ancho, int alto, const char* formato) {
    // The pictures go into subfolders such as thumbs3/sub that do not exist yet, and saving does
    // not create them.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QImage i(ancho, alto, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    // A failed ASSERT returns from this helper alone: the calling test is marked failed but goes
    // on running.
    ASSERT_TRUE(i.save(ruta, formato)) << ruta.toStdString();
}

// Writes raw bytes under any name, to make files that are empty or hold no picture. The file is
// closed on return, so the window reads it complete.
void Archivo(const QString& ruta, const QByteArray& contenido) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

}  // namespace

TEST_F(InfoArticuloTest, EtiquetasDeLaLinea) {
    // Separates the lots inside the lot cell, and also follows the last one; the label shows each
    // separator as "|", so two lots read "L1|L2|".
    const QString r255(QChar(255));
    struct Caso {
        const char* nombre;
        // The map is ordered by row, so the current row is the highest one whatever order a case
        // lists them in. The row 4 case relies on this to have a described line above it.
        std::map<int, Celdas> filas;   // row -> cells (the current row is the last one given)
        bool maderera = false;
        // From here on, an expectation left without a value is not checked, so a case states just
        // the labels and cells it is about.
        std::optional<QString> detalle = std::nullopt;
        std::optional<QString> info2 = std::nullopt;
        std::optional<long> fondo2 = std::nullopt;
        std::optional<QString> info3 = std::nullopt;
        std::optional<QString> info4 = std::nullopt;
        std::optional<QString> base = std::nullopt;       // column 74
        std::optional<QString> metros = std::nullopt;     // column 87
    };
    const Celdas unidades = {{A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"}, {A::Importe, "10"}};
    // The extra cells replace the common ones with the same column, so a case can change the unit
    // or the price of the plain line.
    const auto con = [&](Celdas extra) {
        Celdas c = unidades;
        for (auto& [k, v] : extra) c[k] = v;
        return c;
    };
    // The detail label is the quantity padded to 8 characters, a blank and the trimmed
    // description. The base quantity multiplies with "*" (2 x 12 = 24) and divides otherwise (2 /
    // 4 = 0,5). Strips give 4 x 3,05 = 12,2 linear metres, and 12,2 x 6 x 0,0254 = 1,85928 square
    // metres. A quantity that is no number shows 0 but leaves the base quantity cell as it was.
    const std::vector<Caso> casos = {
        {"fila 1 sin descripcion", {{1, con({{A::Cantidad, "2"}, {A::Descripcion, " "}})}}, false, QString("       2 ")},
        {"fila 4 sin descripcion: la de arriba",
         {{3, con({{A::Cantidad, "5"}, {A::Descripcion, " Azucar "}})}, {4, con({{A::Cantidad, "1"}})}}, false,
         QString("       5 Azucar")},
        {"lotes sin series",
         {{1, con({{A::Descripcion, "Vino"}, {A::NroLote, "L1" + r255 + "L2" + r255}, {A::Presentacion, "Caja"}})}}, false,
         {}, QString("L1|L2|"), ui::vbRed},
        {"lotes con series: la presentacion",
         {{1, con({{A::Descripcion, "Vino"}, {A::NroLote, "L1"}, {A::NroSerie, "S1"}, {A::Presentacion, "Caja"}})}}, false,
         {}, QString("Caja"), ui::vbScrollBars},
        {"caja de 12 por", {{1, con({{A::Descripcion, "Fideos"}, {A::IdUnidad, "CAJ"}, {A::Coeficiente, "12"},
                                     {A::TipoCoeficiente, "*"}, {A::Cantidad, "2"}, {A::Importe, "120"}})}},
         false, {}, {}, {}, QString("Equiv. 24 UN"), QString("5,00"), QString("24")},
        {"caja de 4 dividida", {{1, con({{A::Descripcion, "Fideos"}, {A::IdUnidad, "CAJ"}, {A::Coeficiente, "4"},
                                         {A::TipoCoeficiente, ""}, {A::Cantidad, "2"}, {A::Importe, "120"}})}},
         false, {}, {}, {}, QString("Equiv. 0,5 UN"), QString("60,00"), QString("0,5")},
        {"cantidad 0 por: el precio de la linea", {{1, con({{A::Descripcion, "Fideos"}, {A::IdUnidad, "CAJ"},
                                                            {A::Coeficiente, "12"}, {A::TipoCoeficiente, "*"},
                                                            {A::Cantidad, "0"}, {A::Importe, "120"}})}},
         false, {}, {}, {}, QString("Equiv. 0 UN"), QString("120"), QString("0")},
        {"coeficiente 0: el rotulo anterior", {{1, con({{A::Descripcion, "Fideos"}, {A::IdUnidad, "CAJ"},
                                                        {A::Coeficiente, "0"}, {A::Cantidad, "3"}})}},
         false, {}, {}, {}, QString("anterior"), {}, QString("3")},
        {"cantidad que no es numero", {{1, con({{A::Descripcion, "Fideos"}, {A::IdUnidad, "CAJ"}, {A::Coeficiente, "12"},
                                                {A::TipoCoeficiente, "*"}, {A::Cantidad, "dos"},
                                                {A::CantidadBase, "previa"}})}},
         false, {}, {}, {}, QString("Equiv. 0 UN"), {}, QString("previa")},
        {"tiras en metros", {{1, con({{A::Descripcion, "Tabla"}, {A::IdUnidad, "TIR"}, {A::IdUnidadBase, "ML"},
                                      {A::Coeficiente, "3,05"}, {A::TipoCoeficiente, "*"}, {A::Cantidad, "4"},
                                      {A::Ancho, "6"}})}},
         true, {}, {}, {}, QString("ML= 12,2 M2=1,85928"), {}, QString("12,2"), QString("ML= 12,2 M2=1,85928")},
        {"tiras sin equivalencia", {{1, con({{A::Descripcion, "Tabla"}, {A::IdUnidad, "TIR"}, {A::IdUnidadBase, "TIR"},
                                             {A::Coeficiente, "3,05"}, {A::Cantidad, "4"}, {A::MetrosMlM2, "sin tocar"}})}},
         true, {}, {}, {}, QString("TIR"), QString("10"), QString("4"), QString("sin tocar")},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(6);
        int actual = 1;
        for (const auto& [fila, celdas] : c.filas) {
            for (const auto& [col, t] : celdas) g.SetTextMatrix(fila, col, t);
            actual = fila;
        }
        // Set after the cells are filled, since the strip is computed for the current row.
        g.SetRow(actual);
        ModGlobal::gMaderera = c.maderera;
        // A text the window would not produce, so the case with coefficient 0 can tell a caption
        // left alone from one written again.
        w.lblStockInfo[3]->SetCaption("anterior");
        w.MuestraMarca();
        if (c.detalle) {
            EXPECT_EQ(w.LBLDetalle->Caption(), *c.detalle) << c.nombre;
        }
        if (c.info2) {
            EXPECT_EQ(w.lblStockInfo[2]->Caption(), *c.info2) << c.nombre;
        }
        if (c.fondo2) {
            EXPECT_EQ(w.lblStockInfo[2]->BackColor(), *c.fondo2) << c.nombre;
            // The text colour follows the background: white on the red that warns of lots without
            // series, black otherwise.
            EXPECT_EQ(w.lblStockInfo[2]->ForeColor(), *c.fondo2 == ui::vbRed ? long(ui::vbWhite) : long(ui::vbBlack))
                << c.nombre;
        }
        if (c.info3) {
            EXPECT_EQ(w.lblStockInfo[3]->Caption(), *c.info3) << c.nombre;
        }
        if (c.info4) {
            EXPECT_EQ(w.lblStockInfo[4]->Caption(), *c.info4) << c.nombre;
        }
        // MuestraMarca also writes to the grid, so the base quantity and the metres are read back
        // from the current row.
        if (c.base) {
            EXPECT_EQ(g.TextMatrix(actual, A::CantidadBase), *c.base) << c.nombre;
        }
        if (c.metros) {
            EXPECT_EQ(g.TextMatrix(actual, A::MetrosMlM2), *c.metros) << c.nombre;
        }
    }
}

TEST_F(InfoArticuloTest, CodigoBarraMarcaYRecorrido) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(A::Columnas);
    g.SetRows(2);
    g.SetRow(1);
    g.SetTextMatrix(1, A::CodigoBarra, " 7790000000011 ");
    g.SetTextMatrix(1, A::DescTipoArticulo, " Almacen ");
    g.SetTextMatrix(1, A::Importe, " 3500 ");
    g.SetTextMatrix(1, A::Cantidad, "1");
    // While the grid is being updated MuestraMarca must paint nothing. The same row is shown once
    // the flag is cleared, which proves the empty caption came from the flag and not from missing
    // data.
    w.mActualizandoGrilla = true;
    w.MuestraMarca();
    EXPECT_TRUE(w.lblStockInfo[0]->Caption().isEmpty());
    w.mActualizandoGrilla = false;
    w.MuestraMarca();
    EXPECT_EQ(w.lblStockInfo[0]->Caption(), "7790000000011");
    EXPECT_EQ(w.lblStockInfo[1]->Caption(), "Almacen");
    // The price is the cell's text with its blanks trimmed, not formatted to two decimals.
    EXPECT_EQ(w.lblStockInfo[4]->Caption(), "3500");
    EXPECT_EQ(g.TextMatrix(1, A::CantidadBase), "1");
}

// Thumbnails are read from thumbs3 as the code plus ".bmp", and the logo from the folder itself.
// The window remembers the last code asked for, so the order of the calls below matters: each step
// depends on the code left by the one before.
TEST_F(InfoArticuloTest, MiniaturaDelArticulo) {
    const QString carpeta = testenv::TempFolder("imagenes-articulo");
    Imagen(carpeta + "/thumbs3/1001.bmp", 200, 240, "BMP");
    Imagen(carpeta + "/thumbs3/x1.bmp", 100, 100, "BMP");
    Imagen(carpeta + "/1005.bmp", 50, 50, "BMP");             // reachable only through ".."
    Imagen(carpeta + "/thumbs3/sub/1006.bmp", 50, 50, "BMP");
    // The name and extension are right but the content is not, so finding the file is not enough
    // to show it.
    Archivo(carpeta + "/thumbs3/1003.bmp", "no es una imagen");
    Archivo(carpeta + "/thumbs3/1004.bmp", QByteArray());
    Imagen(carpeta + "/logo.jpg", 300, 100, "JPG");

    testenv::GtestOperator op;
    FrmMvVentas w;
    w.resize(1280, 900);
    w.show();
    // The folder ends in a backslash here and in a slash in the logo test; both forms must reach
    // the files.
    w.mRutaImagenes = carpeta + "\\";
    // The logo has to be loaded first: the thumbnail takes its place and its size, and the failed
    // codes below must bring it back.
    w.DatosEmpresaPantalla();
    ASSERT_FALSE(w.ImgEmpre->pixmap().isNull());
    // The article counts as shown when its frame is not hidden and its picture is loaded. isHidden
    // looks at the widget's own state, not at whether its parents are on screen.
    const auto articulo = [&] { return !w.PicLogo->isHidden() && !w.imglogo->pixmap().isNull(); };

    w.MostrarImagen("1001");
    EXPECT_TRUE(articulo());
    EXPECT_FALSE(w.PicLogo->pixmap().isNull());
    EXPECT_EQ(w.PicLogo->geometry(), w.ImgEmpre->geometry());

    // The same code again (blanks, letter case) does nothing.
    w.MostrarImagen("x1");
    EXPECT_TRUE(articulo());
    // Hidden by hand, so a redraw would show it again. It stays hidden because " X1 " is taken as
    // the same code as "x1".
    w.PicLogo->hide();
    w.MostrarImagen(" X1 ");
    EXPECT_TRUE(w.PicLogo->isHidden());

    // An empty code draws nothing; the previous code then shows again.
    w.MostrarImagen("");
    w.MostrarImagen("x1");
    EXPECT_TRUE(articulo());

    // No thumbnail, a file that is no picture, an empty one, codes leaving the folder: the company.
    for (const char* codigo : {"9999", "1003", "1004", "../1005", "sub/1006", "sub\\1006"}) {
        // A good thumbnail is put up before each bad code, so every one of them has a picture to
        // take down. The files for 1005 and 1006 are real pictures, so following the path in the
        // code would show them.
        w.MostrarImagen("1001");
        ASSERT_TRUE(articulo());
        w.MostrarImagen(codigo);
        EXPECT_TRUE(w.PicLogo->isHidden()) << codigo;
        EXPECT_TRUE(w.imglogo->pixmap().isNull()) << codigo;
        EXPECT_FALSE(w.PicEmpre->isHidden()) << codigo;
    }

    // "Info" ticked: the data sheet shows the article, this area the company.
    w.MostrarImagen("1001");
    w.chkDatosImg->SetValue(ui::vbChecked, false);
    // A different code from the last one, so it is the tick and not the repeated code that keeps
    // the article hidden.
    w.MostrarImagen("x1");
    EXPECT_TRUE(w.PicLogo->isHidden());
    w.chkDatosImg->SetValue(ui::vbUnchecked, false);

    // A whole-voucher pass does no picture work.
    w.mRevalidando = true;
    // Called with the frame already hidden: during the pass it must not come back.
    w.MostrarImagen("1001");
    EXPECT_TRUE(w.PicLogo->isHidden());
    w.mRevalidando = false;
}

// The logo counts only if it can be decoded: a missing, empty or cut file leaves the company's
// picture hidden and without a pixmap, while the company's label stays visible in every case.
TEST_F(InfoArticuloTest, LogoDeLaEmpresa) {
    const struct {
        const char* nombre;
        // Receives the case's own folder, without a final separator, and puts there the logo file
        // the case needs, if any.
        std::function<void(const QString&)> prepara;
        bool logo;
    } casos[] = {
        {"con logo", [](const QString& c) { Imagen(c + "/logo.jpg", 600, 200, "JPG"); }, true},
        {"sin logo", [](const QString&) {}, false},
        {"logo vacio", [](const QString& c) { Archivo(c + "/logo.jpg", QByteArray()); }, false},
        {"logo cortado", [](const QString& c) {
             // The first 40 bytes of a real JPEG start like a picture but hold no image, so
             // checking just the file's presence, size or first bytes would accept it.
             Imagen(c + "/entero.jpg", 600, 200, "JPG");
             QFile f(c + "/entero.jpg");
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             Archivo(c + "/logo.jpg", f.read(40));
         }, false},
    };
    for (const auto& c : casos) {
        // One folder per case, so the logo of one case is not found by the next.
        const QString carpeta = testenv::TempFolder(QString("logo-") + c.nombre);
        c.prepara(carpeta);
        testenv::GtestOperator op;
        FrmMvVentas w;
        w.resize(1280, 900);
        w.show();
        w.mRutaImagenes = carpeta + "/";
        w.DatosEmpresaPantalla();
        EXPECT_EQ(!w.PicEmpre->isHidden(), c.logo) << c.nombre;
        EXPECT_EQ(!w.ImgEmpre->pixmap().isNull(), c.logo) << c.nombre;
        EXPECT_EQ(!w.PicEmpre->pixmap().isNull(), c.logo) << c.nombre;
        EXPECT_TRUE(w.PicLogo->isHidden()) << c.nombre;
        EXPECT_FALSE(w.LblEmpresa[0]->isHidden()) << c.nombre;
        // The article picture takes the logo's place either way.
        EXPECT_EQ(w.imglogo->geometry(), w.ImgEmpre->geometry()) << c.nombre;
        // The area keeps a width even without a logo; with none, an article's thumbnail would have
        // no room to show.
        EXPECT_GT(w.ImgEmpre->width(), 0) << c.nombre;
    }
}
