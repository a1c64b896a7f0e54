// The pictures fetched by barcode and assigned in bulk, against the pictures host stand-in on
// both engines: each answer counted, a good picture stored with its thumbnails and row, a failure
// at the thumbnails or the row keeping the old picture and the source, the password, a cancel,
// a host that cannot be reached; and the thumbnails' fitted sizes.
#include "articles/DescargaImagenes.h"
#include "articles/FrmConsArticulos.h"
#include "platform/ui/PictureBox.h"
#include "imagenes/Rt_ImgThumbs.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/db/Secrets.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/ServidorImagenes.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testenv::ServidorImagenes;
namespace DI = DescargaImagenes;

QString Articulo25(const QString& c) { return c.rightJustified(25, ' '); }

class DescargaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        carpeta = testenv::TempFolder(QString("descarga-%1").arg(GetParam())) + "/";
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        Config("RutaImagenes", carpeta);
        Config("UrlImagenesUPC", s.Base());
        rapido.totalSeg = 1;
        // The canned answers by barcode, each on one demo article.
        const char* barras[][2] = {{"1001", "ok"}, {"1002", "html"}, {"1003", "grande"}, {"1004", "lento"},
                                   {"1005", "redirige"}, {"1006", "error"}};
        for (const auto& b : barras)
            Sql(QString("UPDATE V_MA_ARTICULOS SET CODIGOBARRA = '%1' WHERE IDARTICULO = '%2'").arg(b[1], Articulo25(b[0])));
    }
    int N(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql).toInt(); }
    QString T(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql).toString(); }
    int ConBarra() { return N("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE CODIGOBARRA <> '' AND SUSPENDIDO = 0 AND SUSPENDIDOV = 0"); }
    static QSize Tamanio(const QString& f) { return QImageReader(f).size(); }

    ServidorImagenes s;
    QString carpeta;
    DI::Limites rapido;
};

TEST_P(DescargaTest, CadaRespuestaYLoQueDeja) {
    // An unsafe code with a good picture: counted as an error, nothing written outside.
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, SUSPENDIDO, SUSPENDIDOV) VALUES ('" + Articulo25("../074") +
        "', 'ok', 'Peligroso', 0, 0)");
    // A suspended article is never asked for.
    Sql("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1, CODIGOBARRA = 'ok' WHERE IDARTICULO = '" + Articulo25("4003") + "'");
    testenv::GtestOperator op;
    std::vector<QImage> mostradas;
    DI::Progreso p;
    p.Muestra = [&](const QImage& i) { mostradas.push_back(i); };
    const DI::Cuentas c = DI::Descarga(rapido, p);
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.guardadas, 1);
    EXPECT_EQ(c.noImagen, 1);                 // the HTML page
    EXPECT_EQ(c.errores, 5);                  // 6 MB, slow, the redirect, the 500, the unsafe code
    EXPECT_EQ(c.sinImagen, ConBarra() - 7);   // every other barcode: a 404
    EXPECT_EQ(mostradas.size(), 1u);
    EXPECT_EQ(DI::Mensaje(c), QString("Descarga de imágenes terminada: 1 guardadas, %1 sin imagen en el servidor, 1 no eran "
                                      "imágenes, 5 con error.").arg(c.sinImagen));
    // The good picture: code.jpg, a JPEG by content, its thumbnails and its row.
    EXPECT_EQ(QImageReader(carpeta + "1001.jpg").format(), "jpeg");
    for (int t = 0; t < 5; ++t) EXPECT_EQ(Tamanio(QString("%1thumbs%2/1001.bmp").arg(carpeta).arg(t)), QSize(12, 8)) << t;
    const QString donde = " FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Articulo25("1001") + "'";
    EXPECT_EQ(T("SELECT RUTAIMAGEN" + donde), carpeta + "1001.jpg");
    EXPECT_EQ(N("SELECT DESDETRIGGER" + donde), 1);
    EXPECT_EQ(N("SELECT COUNT(*)" + donde + " AND IMAGEN IS NULL"), 1);
    EXPECT_TRUE(T("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Articulo25("1002") + "'").isEmpty());
    EXPECT_EQ(QDir(carpeta).entryList({"TMP_*"}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(carpeta + "../074.jpg")));
    // The redirect was not followed; neither the suspended article nor the unsafe code was asked for.
    EXPECT_EQ(s.Pedidos().count("/UPC/ok.png"), 1);
}

// A store that fails after the new picture was written keeps the article's old picture, its
// thumbnails and the source: at the thumbnails (one of them cannot be written) and at the row
// (the article has none).
TEST_P(DescargaTest, UnFalloConservaLaImagenAnterior) {
    testenv::GtestOperator op;
    QImage vieja(50, 50, QImage::Format_RGB32);
    vieja.fill(Qt::blue);
    QString ajuste;
    const QString folder = DI::Carpeta(ajuste);
    ASSERT_EQ(folder, carpeta);
    const QString origen = carpeta + "TMP_origen.png";
    for (const char* codigo : {"1001", "074-SINFILA"}) {
        SCOPED_TRACE(codigo);
        ASSERT_TRUE(vieja.save(carpeta + codigo + QString(".jpg"), "JPEG"));
        ASSERT_TRUE(QFile::copy(testenv::SourceDir() + "/db/demo/imagenes/UPC/7790000000318.png", origen) || QFile::exists(origen));
        if (QString(codigo) == "1001") {
            QDir(carpeta + "thumbs3").removeRecursively();
            QFile bloqueo(carpeta + "thumbs3");   // a file where the folder goes: no thumbnail there
            ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(DI::GuardaImagen(folder, ajuste, origen, codigo), DI::Resultado::Error);
        EXPECT_EQ(QImage(carpeta + codigo + QString(".jpg")).size(), QSize(50, 50));
        EXPECT_TRUE(QFile::exists(origen));
        EXPECT_TRUE(T("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Articulo25("1001") + "'").isEmpty());
        QFile::remove(carpeta + "thumbs3");
    }
    SCOPED_TRACE("then it succeeds and the source goes");
    EXPECT_EQ(DI::GuardaImagen(folder, ajuste, origen, "1001"), DI::Resultado::Guardada);
    EXPECT_FALSE(QFile::exists(origen));
    EXPECT_NE(QImage(carpeta + "1001.jpg").size(), QSize(50, 50));
    EXPECT_EQ(QDir(carpeta).entryList({"*.anterior"}, QDir::Files), QStringList());
}

// The settings and the host: blank, not http, down (three failures in a row stop the run); a
// cancel stops after the request under way.
TEST_P(DescargaTest, AjustesServidorCaidoYCancelacion) {
    testenv::GtestOperator op;
    const struct {
        QString url, error;
    } casos[] = {
        {"", "No está configurada la dirección del servidor de imágenes (UrlImagenesUPC)."},
        {"ftp://127.0.0.1", "La dirección del servidor de imágenes no es válida: ftp://127.0.0.1."},
        {QString("http://127.0.0.1:%1").arg(ServidorImagenes::PuertoCerrado()), "No se pudo conectar con el servidor de imágenes 127.0.0.1: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url.toStdString());
        Config("UrlImagenesUPC", c.url);
        int pedidos = 0;
        DI::Progreso p;
        p.Avanza = [&](int, int, const QString&) { return ++pedidos, true; };
        const DI::Cuentas r = DI::Descarga(rapido, p);
        EXPECT_TRUE(r.error.startsWith(c.error)) << r.error.toStdString();
        EXPECT_EQ(pedidos, c.url.startsWith("http") ? 3 : 0);
    }
    Config("UrlImagenesUPC", s.Base());
    DI::Progreso p;
    p.Avanza = [](int i, int, const QString&) { return i < 3; };
    const DI::Cuentas r = DI::Descarga(rapido, p);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(s.Pedidos().size(), 2);   // the third article was not asked for
    EXPECT_EQ(QDir(carpeta).entryList({"*.jpg"}, QDir::Files).size(), r.guardadas);
}

// The bulk assignment: only with the password (in any case); each code.bmp becomes code.jpg and
// goes, a bitmap of no active article stays.
TEST_P(DescargaTest, AsignacionMasiva) {
    testenv::GtestOperator op;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    ASSERT_TRUE(img.save(carpeta + "2001.bmp", "BMP"));
    ASSERT_TRUE(img.save(carpeta + "9999.bmp", "BMP"));
    EXPECT_FALSE(DI::ClaveCorrecta("fotos"));   // none set: nobody
    Config("ClaveAsignaImagenes", secrets::HashPassword("FOTOS"));
    EXPECT_TRUE(DI::ClaveCorrecta(" fotos "));
    EXPECT_TRUE(DI::ClaveCorrecta("FoToS"));
    EXPECT_FALSE(DI::ClaveCorrecta("foto"));
    const DI::Cuentas c = DI::AsignaDesdeBmp({});
    EXPECT_EQ(c.guardadas, 1);
    EXPECT_FALSE(QFile::exists(carpeta + "2001.bmp"));
    EXPECT_TRUE(QFile::exists(carpeta + "2001.jpg"));
    EXPECT_TRUE(QFile::exists(carpeta + "9999.bmp"));
    EXPECT_EQ(T("SELECT RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + Articulo25("2001") + "'"), carpeta + "2001.jpg");
    EXPECT_EQ(DI::AsignaDesdeBmp({}).guardadas, 0);
}

// The window's buttons: the counts at the end of a download, both buttons back on; a wrong
// password ends the bulk assignment without a word.
TEST_P(DescargaTest, LosBotonesDeLaVentana) {
    testenv::GtestOperator op;
    auto* f = new FrmConsArticulos;
    f->Form_Load();
    op.ExpectMsgBox(ui::vbOK, "Descarga de imágenes terminada: 2 guardadas");   // the slow one too, within 10 s
    f->cmdDescargar_Click();
    EXPECT_TRUE(f->cmdDescargar->isEnabled());
    EXPECT_TRUE(f->cmdAsignarImagenes->isEnabled());
    EXPECT_TRUE(QFile::exists(carpeta + "1004.jpg"));
    // The detail panel's box keeps nothing of the run: an article's own picture shows there.
    EXPECT_TRUE(f->PctImagen->Dibujo().isNull());
    Config("ClaveAsignaImagenes", secrets::HashPassword("FOTOS"));
    op.ExpectInputBox("fotito", "Ingrese la clave");
    f->cmdAsignarImagenes_Click();
    op.ExpectInputBox("fotos", "Ingrese la clave");
    op.ExpectMsgBox(ui::vbOK, "Finalizado");
    f->cmdAsignarImagenes_Click();
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Engines, DescargaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
