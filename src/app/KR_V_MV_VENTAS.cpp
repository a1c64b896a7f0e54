// Entry point of the sales-counter program: starts the application core from the command line,
// says which database, user and station it runs on, and shuts down. Without a display it says so
// on the terminal and exits instead of failing inside the window system.
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Inicio.h"
#include "data/ModGlobal_Terminar.h"
#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

static bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;  // offscreen, xcb, wayland chosen explicitly
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "KR_V_MV_VENTAS: no hay pantalla disponible (DISPLAY no está definido).\n");
        return 1;
    }
    QApplication app(argc, argv);
    // The behaviours keyed on the program's name read it in upper case, without extension.
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName().toUpper());
    ModGlobal::SetLineaDeComandos(QApplication::arguments().mid(1).join(QLatin1Char(' ')));

    QString cadena;
    ModGlobal::InicializaAplicacion(false, QString(), cadena, 3);

    // Until the voucher window exists the run ends here.
    const DB_Dll& db = *ModGlobal::gDB;
    std::printf("Base de datos abierta: %s (servidor %s)\nUsuario: %s\nEstación: %s\n",
                qPrintable(db.gDbName), qPrintable(db.gServidor), qPrintable(ModGlobal::gUsuarioLogeado),
                qPrintable(ModGlobal::gPcUsuario));
    std::fflush(stdout);
    ModGlobal::TerminaAplicacion();
    return 0;
}
