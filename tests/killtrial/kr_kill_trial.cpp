// Saves fixture delivery notes (with their lines, task, other concepts, reservations and
// application; with KR_TRIAL_VENTA set, invoices paid in cash, each with its sales entry and its
// receipt) in a loop through ActualizarDatos on a headless voucher window and prints each key once
// the save reported it stored ("STORED <key>"), so that a driver that kills this process at any
// moment knows which vouchers must be there whole.
// With a tag it is one of several stations saving at once: each voucher carries the tag and its
// index in its observations, and a number found taken is replaced and the save tried again (six
// attempts per press of the save, pressed again after the limit), as the save action and its
// operator do ("RENUMBERED" and "LIMIT" lines tell how often).
// A voucher type other than the delivery note may be given ("FC": invoices, with their sales entry).
// With KR_TRIAL_FISCAL set every voucher goes to a fiscal printer that prints "COMMITTED <key>"
// once the voucher's transaction is committed and then takes its time, so that the driver can
// kill the process between the commit and the end of the steps that follow it.
//   KR_TRIAL_CONNECTION=<connection text> kr_kill_trial [count] [tag] [type]
// (the connection text, which holds a password, goes in the environment, not on the command line)
#include "../voucher/GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "support/ServiciosDePrueba.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Regional.h"
#include <QApplication>
#include <QThread>
#include <cstdio>

namespace {
// Every prompt is answered OK (the loop never needs one; a save that asks is counted as refused).
class Permisivo : public ui::ScriptedOperator {
public:
    Permisivo() { SetFailureHandler([](const QString& m) { std::fprintf(stderr, "prompt: %s\n", qPrintable(m)); }); }
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The driver's private folders (its own KR_HOME and XDG_CONFIG_HOME) are inherited.
    if (!qEnvironmentVariableIsSet("KR_HOME")) {
        std::fprintf(stderr, "KR_HOME no está definido\n");
        return 2;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("VENTAS_PRUEBA");
    vb::SetRegional(vb::RegionalSettings::Argentina());
    const QString conexion = qEnvironmentVariable("KR_TRIAL_CONNECTION");
    if (conexion.isEmpty()) {
        std::fprintf(stderr, "uso: KR_TRIAL_CONNECTION=<conexion> kr_kill_trial [cantidad] [etiqueta] [tipo]\n");
        return 2;
    }
    Permisivo op;
    ui::SetOperator(&op);
    DB_Dll& db = ModGlobal::gDB.Get();
    db.gCnn.CheckLogin = false;
    db.gCnn.CommandTimeout = 10;
    try {
        db.gCnn.Open(conexion);
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "open: %s\n", qPrintable(e.Description));
        return 3;
    }
    db.gOpenFlag = true;
    db.gEsAdmin = true;
    ModGlobal::gUsuarioLogeado = "cajero";
    ModGlobal::gUNegocio = "   1";
    const int cantidad = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    const QString etiqueta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // KR_TRIAL_VENTA: invoices paid in cash; otherwise the type of the third argument on account.
    const bool venta = qEnvironmentVariableIsSet("KR_TRIAL_VENTA");
    const QString tipo = venta ? QStringLiteral("FC") : argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("RM");
    const QString letra = tipo == QLatin1String("RM") ? QStringLiteral("R") : QStringLiteral("B");
    // ---- the fiscal printer between the commit and the end of the steps after it ----
    const bool fiscal = qEnvironmentVariableIsSet("KR_TRIAL_FISCAL");
    testenv::ServiciosDePrueba servicios;
    if (fiscal)
        servicios.imprimeFiscal = [](Rt_PrnFiscal::PedidoImpresion& p) {
            std::printf("COMMITTED %s\n", qPrintable(p.Sucursal + p.Numero + p.Letra));
            std::fflush(stdout);
            QThread::msleep(200);
        };
    int fallas = 0;
    for (int i = 0; i < cantidad; ++i) {
        bool guardado = false;
        // Six attempts per press of the save; a save that reached the limit is pressed again.
        for (int intento = 0; !guardado; ++intento) {
            if (intento > 0 && intento % 6 == 0) std::printf("LIMIT\n");
            const QStringList mayor =
                grabaciontest::Filas("SELECT MAX(NUMERO) FROM V_MV_CPTE WHERE TC = '" + tipo.leftJustified(4) +
                                     "' AND SUCURSAL = '0001'");
            const QString texto = QString::number(mayor.value(0).trimmed().toInt() + 1).rightJustified(8, '0');
            servicios.llamadas.clear();   // a trial saves until it is killed
            FrmMvVentas w;
            w.FijaServicios(servicios);
            if (venta) {
                grabaciontest::VentaContado(w, texto);
            } else {
                grabaciontest::Cpte(w, tipo, texto);
                if (tipo == QLatin1String("RM")) grabaciontest::DetalleDePrueba(w);
            }
            w.mCpteFiscal = fiscal;
            if (!etiqueta.isEmpty()) w.Campo("CONCEPTO")->SetText(etiqueta + "-" + QString::number(i));
            w.ActualizarDatos();
            guardado = !w.mCampoConError && !w.mRenumerar;
            if (guardado) {
                std::printf("STORED 0001%s%s\n", qPrintable(texto), qPrintable(letra));
            } else if (w.mRenumerar) {
                std::printf("RENUMBERED\n");
            } else if (++fallas > 20) {
                std::fprintf(stderr, "too many refused saves\n");
                return 4;
            }
            std::fflush(stdout);
        }
    }
    ui::SetOperator(nullptr);
    return 0;
}
