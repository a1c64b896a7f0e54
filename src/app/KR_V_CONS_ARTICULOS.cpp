// Entry point of the article query as a program of its own: the query window is the start-up
// window; its load starts the application from the command line (as the sales counter starts)
// and closing it ends the program.
#include "articles/FrmConsArticulos.h"
#include "data/ModGlobal_Inicio.h"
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
        std::fprintf(stderr, "KR_V_CONS_ARTICULOS: no hay pantalla disponible (DISPLAY no está definido).\n");
        return 1;
    }
    QApplication app(argc, argv);
    ui::InstalaTextosQt();
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName().toUpper());
    ModGlobal::SetLineaDeComandos(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    auto* ventana = new FrmConsArticulos;
    ventana->Form_Load();
    ventana->showMaximized();
    ventana->OfreceBorradorGuardado();
    return app.exec();
}
