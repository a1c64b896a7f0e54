// Entry point of the renumbering program: the renumbering window is its first window; its load
// starts the application from the command line (the same connection keys as the sales counter)
// and its "Salir" ends the program.
#include "data/ModGlobal_Inicio.h"
#include "documents/FrmRenumera.h"
#include "platform/db/Secrets.h"
#include "platform/ui/TextosQt.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    secrets::ForbidMemoryDumps();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(platform && *platform) && !(x && *x) && !(w && *w)) {
        std::fprintf(stderr, "RE_ZivuzoreZEVI: no hay pantalla disponible (DISPLAY no está definido).\n");
        return 1;
    }
    QApplication app(argc, argv);
    ui::InstalaTextosQt();
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName().toUpper());
    ModGlobal::SetLineaDeComandos(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    auto* ventana = new FrmRenumera;
    ventana->Form_Load();
    ventana->show();
    return app.exec();
}
