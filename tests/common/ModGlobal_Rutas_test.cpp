// Completing a configured path with the program folder: file and folder paths, absolute and
// relative, with "\" or "/" separators.
#include "common/ModGlobal_Rutas.h"
#include "data/ModGlobal_Errores.h"
#include <gtest/gtest.h>

namespace {

TEST(RutaCompleta, FileAndFolderPathsAbsoluteAndRelative) {
    const QString p = errorlog::CarpetaPrograma();
    struct Caso {
        const char* ruta;
        QString esperado;
    };
    const Caso casos[] = {
        {"ab", ""},                                        // two characters or fewer
        {"", ""},
        {"imagenes\\logo.jpg", p + "imagenes/logo.jpg"},   // relative file path
        {"imagenes/logo.jpg", p + "imagenes/logo.jpg"},
        {"/srv/kr/logo.jpg", "/srv/kr/logo.jpg"},          // absolute file path: unchanged
        {"C:\\Imagenes\\logo.jpg", "C:/Imagenes/logo.jpg"},  // a drive letter counts as absolute
        {"\\\\servidor\\imagenes\\logo.jpg", "//servidor/imagenes/logo.jpg"},
        {"imagenes", p + "imagenes/"},                     // relative folder
        {"imagenes\\", p + "imagenes/"},
        {"/srv/kr/imagenes", "/srv/kr/imagenes/"},         // absolute folder gets its separator
        {"/srv/kr/imagenes/", "/srv/kr/imagenes/"},
        {"/srv/kr.v2/imagenes", "/srv/kr.v2/imagenes"},    // a dot after the first character: a file
        {"./imagenes/logo.jpg", p + "./imagenes/logo.jpg/"},  // a leading dot: a folder
    };
    for (const Caso& c : casos) EXPECT_EQ(ModGlobal::RutaCompleta(QString::fromUtf8(c.ruta)), c.esperado) << c.ruta;
}

}  // namespace
