// The start of a program whose first window is a form of its own: it needs a display (without
// one it says so on the terminal and ends), takes Qt's texts in Spanish, names itself after its
// executable in upper case and hands its command line to the application start-up.
#pragma once
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/ui/TextosQt.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

template <class AbreVentana>
int CorrePrograma(int argc, char** argv, const char* nombre, AbreVentana abreVentana) {
    secrets::ForbidMemoryDumps();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(platform && *platform) && !(x && *x) && !(w && *w)) {
        std::fprintf(stderr, "%s: no hay pantalla disponible (DISPLAY no está definido).\n", nombre);
        return 1;
    }
    QApplication app(argc, argv);
    ui::InstalaTextosQt();
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName().toUpper());
    ModGlobal::SetLineaDeComandos(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    abreVentana();
    return app.exec();
}
