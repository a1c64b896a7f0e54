// Entry point of the sales-counter program. The program needs a display: without one it says
// so on the terminal and exits instead of failing inside the window system.
#include <QApplication>
#include <QMessageBox>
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
    QMessageBox::information(nullptr, "KR_Ventas",
                             "La ventana de comprobantes todavía no está disponible en esta versión.");
    return 0;
}
