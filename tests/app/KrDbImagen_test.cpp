// kr-db imagen on the demo: the picture stored with its thumbnails under the
// pictures folder and the article pointing at its copy; an unknown article, a file that is no
// picture and an unsafe code leave the database and the folder as they were.
#include "KrDbFixture.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

class KrDbImagenTest : public KrDbTest {
protected:
    // The article's picture row through the tool, "RutaImagen<TAB>DESDETRIGGER".
    QString Fila(const QString& base, const QString& clave) {
        Salida s = Kr(QStringList{"exec"} + Conexion(base, "admin"),
                      "SELECT RutaImagen, DESDETRIGGER FROM V_MA_ARTICULOS WHERE IDARTICULO = '                     3001'", clave);
        EXPECT_EQ(s.codigo, 0) << Texto(s);
        return s.out.section('\n', 1, 1);
    }
};

TEST_P(KrDbImagenTest, GuardaLaImagenComoElAltaDeArticulos) {
    const QString base = Base("imagen");
    Salida s = Kr(QStringList{"init", "--demo"} + Conexion(base), QString(), ClaveDe("", ""));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    const QString usuario = "admin", clave = ClaveDe("admin", "admin");
    const QString foto = testenv::SourceDir() + "/db/demo/imagenes/fiambres/3001.png";
    ASSERT_TRUE(QFileInfo(foto).isFile()) << foto.toStdString();
    const QString noImagen = carpeta + "/no-imagen.png";
    QFile f(noImagen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    f.close();
    const QString datos = carpeta + "/data/";

    const struct {
        const char* caso;
        const char* articulo;
        QString archivo;
        const char* mensaje;
    } fallas[] = {
        {"unknown article", "9999", foto, "No existe el artículo 9999."},
        {"not a picture", "3001", noImagen, "No es un archivo de imagen"},
        {"unsafe code", "../x", foto, "no puede usarse como nombre de archivo de imagen"},
    };
    const QString antes = Fila(base, clave);
    for (const auto& c : fallas) {
        SCOPED_TRACE(c.caso);
        if (QString(c.articulo) == "../x") {
            ASSERT_EQ(Kr(QStringList{"exec"} + Conexion(base, usuario), "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('                     ../x', 'x')",
                         clave)
                          .codigo,
                      0);
        }
        s = Kr(QStringList{"imagen", "--articulo", c.articulo, "--archivo", c.archivo} + Conexion(base, usuario), QString(), clave);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensaje))) << Texto(s);
    }
    EXPECT_EQ(Fila(base, clave), antes);

    s = Kr(QStringList{"imagen", "--articulo", "3001", "--archivo", foto} + Conexion(base, usuario), QString(), clave);
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    const QString ahora = Fila(base, clave);
    const QString ruta = ahora.section('\t', 0, 0).trimmed();
    EXPECT_EQ(ahora.section('\t', 1, 1).trimmed(), "1");
    EXPECT_TRUE(QFileInfo(datos + ruta).isFile()) << ruta.toStdString();
    const QString carpetaImagenes = QFileInfo(datos + ruta).absolutePath() + "/";
    for (int t = 0; t <= 4; ++t)
        EXPECT_TRUE(QFileInfo(carpetaImagenes + QString("thumbs%1/3001.bmp").arg(t)).isFile()) << t;
    EXPECT_FALSE(QFileInfo(datos + "x.png").exists());
}

// The demo is an embedded database; what the command writes is one UPDATE of the data layer.
INSTANTIATE_TEST_SUITE_P(Local, KrDbImagenTest, ::testing::Values(false), [](const auto&) { return "SQLite"; });

}  // namespace
