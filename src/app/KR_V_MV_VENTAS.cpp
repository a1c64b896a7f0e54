// Entry point of the sales-counter program: the voucher window is the start-up form; its load
// handler starts the application from the command line. Without a display it says so on the
// terminal and exits instead of failing inside the window system.
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/net/ClienteHttp.h"
#include "platform/ui/TextosQt.h"
#include "printing/DestinosImpresionPrograma.h"
#include "printing/EnvioPorCorreo.h"
#include "printing/InstalaFormularios.h"
#include "printing/MotorReportesQt.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "transfer/FrmEnviar.h"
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
    // The cashier's password passes through this memory: no core file, no other process reads it.
    secrets::ForbidMemoryDumps();
    if (!HasDisplay()) {
        std::fprintf(stderr, "KR_V_MV_VENTAS: no hay pantalla disponible (DISPLAY no está definido).\n");
        return 1;
    }
    QApplication app(argc, argv);
    // The tax agency's client and the mail's SMTP: libcurl's global state, before any thread or request.
    net::InicializaGlobal();
    ui::InstalaTextosQt();
    // The behaviours keyed on the program's name read it in upper case, without extension.
    QApplication::setApplicationName(QFileInfo(QApplication::applicationFilePath()).completeBaseName().toUpper());
    ModGlobal::SetLineaDeComandos(QApplication::arguments().mid(1).join(QLatin1Char(' ')));

    // The report engine every print goes through, with its screen (preview), printer (CUPS) and
    // e-mail destinations; both outlive the window.
    printing::MotorReportesQt motor;
    printing::DestinosImpresionPrograma destinos;
    // A document printed to the e-mail destination opens the mail form with its PDF.
    printing::SetEnvioPorCorreo(&transfer::EnviaDocumentoPorCorreo);
    SetMotorReportes(&motor);
    printing::SetDestinosImpresion(&destinos);

    // The window's services: the database server, the fiscal printer, the CAE, printing, mail,
    // the central server, the restart and the supervisor's approval as this program provides them.
    voucher::ServiciosPrograma servicios;
    FrmMvVentas ventana;
    ventana.FijaServicios(servicios);
    ventana.Form_Load();
    if (ventana.mFinPrograma) return 1;
    // The start-up did the window's whole job (an automatic voucher saved, a supplier-debit run
    // ended): the program ends with its code, the window never shown.
    if (ventana.mCodigoSalida) return *ventana.mCodigoSalida;
    // The shipped forms the program folder lacks (and the demo logo on a demo database).
    printing::InstalaFormularios();
    ventana.MuestraEnPantalla();
    // Closing the window shuts the program down (its unload handler); a window started for one
    // voucher ends the loop with 0 when it was stored and 2 after a close or a cancel.
    return app.exec();
}
