// Saves fixture transport delivery notes (with their lines, task, other concepts, reservations,
// application and delivery trip; with KR_TRIAL_VENTA set, invoices paid in cash, each with its sales entry and
// its receipt, and with KR_TRIAL_LINEAS=n that many article lines) in a loop through
// ActualizarDatos on a headless voucher window and prints each key once the save reported it
// stored ("STORED <key>", the key the save stored it under), so that a driver that kills this
// process at any moment knows which vouchers must be there whole.
// With a tag it is one of several stations saving at once: each voucher carries the tag and its
// index in its observations ("STORED <key> <tag>-<index>"), and a number found taken is replaced
// and the save tried again (six attempts per press of the save, pressed again after the limit), as
// the save action and its operator do ("RENUMBERED" and "LIMIT" lines tell how often). A save
// refused with a prompt prints "PROMPT <tag>-<index> <text>" for each prompt and "REFUSED
// <tag>-<index>", and is pressed again with the number its number box then shows (the voucher
// stays on screen; a number taken under the program's rule gets the next one on screen first, as
// the save command gives it, and the save with that offered number takes the next free one if it
// was taken meanwhile); after ten refusals of one
// voucher it prints "GAVEUP <tag>-<index>" and goes on with the next. "START <ms>" and "END <ms>"
// (milliseconds since the epoch) enclose the station's saves.
// KR_TRIAL_PROGRAMA names the program (the installed counter's name brings its numbering rule).
// A voucher type other than the delivery note may be given ("FC": invoices, with their sales entry).
// With KR_TRIAL_ELECTRONICA set the vouchers are electronic invoices B of point of sale 0005,
// numbered by the booklet as the window numbers a new voucher, authorised by the simulator the
// station's settings name: "GRANTED <key>" is printed as a CAE comes back (before the commit) and
// "ROWS <key>" as its record is sent (after the commit), each followed by a pause, so that the
// driver can kill the process there. At its start it completes the journal as the window does.
// With KR_TRIAL_FISCAL set every voucher goes to a fiscal printer driver that prints
// "COMMITTED <key>" as it opens the committed voucher and then takes its time, so that the driver can
// kill the process between the commit and the end of the steps that follow it.
//   KR_TRIAL_CONNECTION=<connection text> kr_kill_trial [count] [tag] [type]
// (the connection text, which holds a password, goes in the environment, not on the command line)
#include "../voucher/GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "fiscal/Rt_PrnFiscal.h"
#include "support/ImpresoraDePrueba.h"
#include "support/ServiciosDePrueba.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Regional.h"
#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>

namespace {
// Every prompt is answered OK and kept (the loop never needs one; a save that asks is counted as
// refused).
class Permisivo : public ui::ScriptedOperator {
public:
    Permisivo() { SetFailureHandler([](const QString&) {}); }
};
}  // namespace

namespace {

// The trial's fiscal printer: its next number is the voucher just committed (one station saves),
// it prints "COMMITTED <key>" as it opens the voucher and takes its time; it closes at the stored
// amounts.
class ImpresoraDelEnsayo : public testenv::ImpresoraDePrueba {
public:
    ImpresoraDelEnsayo(QString tipo, QString letra) : tipo_(std::move(tipo)), letra_(std::move(letra)) {}
    bool UltimoNumero(const QString&, QString& pv, int& n, QString&) override {
        const QString guardado = grabaciontest::Filas("SELECT MAX(NUMERO) FROM V_MV_CPTE WHERE TC = '" +
                                                      tipo_.leftJustified(4) + "' AND SUCURSAL = '0001'")
                                     .value(0)
                                     .trimmed();
        clave_ = "0001" + guardado + letra_;
        pv = "0001";
        n = guardado.toInt() - 1;
        return true;
    }
    bool Abre(const fiscal::CabeceraFiscal&, QString&) override {
        std::printf("COMMITTED %s\n", qPrintable(clave_));
        std::fflush(stdout);
        QThread::msleep(200);
        return true;
    }
    bool Cierra(fiscal::ResultadoFiscal& r, QString&) override {
        const QStringList importes = grabaciontest::Filas("SELECT Importe, NetoGravado, ImporteIVA FROM V_MV_CPTE "
                                                          "WHERE TC = '" + tipo_.leftJustified(4) +
                                                          "' AND IdComprobante = '" + clave_ + "'")
                                         .value(0)
                                         .split('|');
        r.Total = vb::Currency::FromDouble(importes.value(0).toDouble());
        r.Neto = vb::Currency::FromDouble(importes.value(1).toDouble());
        r.IVA = vb::Currency::FromDouble(importes.value(2).toDouble());
        return true;
    }

private:
    QString tipo_, letra_, clave_;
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
    QCoreApplication::setApplicationName(qEnvironmentVariable("KR_TRIAL_PROGRAMA", "VENTAS_PRUEBA"));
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
    const int lineas = qEnvironmentVariableIntValue("KR_TRIAL_LINEAS");
    const QString tipo = venta ? QStringLiteral("FC") : argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("RM");
    const QString letra = tipo == QLatin1String("RM") ? QStringLiteral("R") : QStringLiteral("B");
    // ---- electronic invoices: pauses after the grant and after the commit ----
    const bool electronica = qEnvironmentVariableIsSet("KR_TRIAL_ELECTRONICA");
    const auto pausa = [](const char* marca, const QString& clave) {
        std::printf("%s %s\n", marca, qPrintable(clave));
        std::fflush(stdout);
        QThread::msleep(150);
    };
    // ---- the fiscal printer between the commit and the end of the steps after it ----
    const bool fiscal = qEnvironmentVariableIsSet("KR_TRIAL_FISCAL");
    testenv::ServiciosDePrueba servicios;
    if (fiscal) fiscal::UsaImpresora(std::make_unique<ImpresoraDelEnsayo>(tipo, letra));
    if (electronica) {
        if (ModFacturacionElectronica::HayPendientes()) ModFacturacionElectronica::RecuperaPendientes();
        servicios.solicitaCAE = [&](const einvoice::SolicitudCAE& s) {
            einvoice::RespuestaCAE r = servicios.ServiciosPrograma::SolicitaCAE(s);
            if (r.otorgado) pausa("GRANTED", s.IdComprobante);
            return r;
        };
        db.gCnn.WatchBatches([&](const QString& lote, const std::vector<vb::Variant>*) {
            if (lote.startsWith(QLatin1String("INSERT INTO V_MV_CPTE_ELECTRONICOS")))
                pausa("ROWS", lote.section(QLatin1Char('\''), 3, 3));
        });
    }
    // A station's own span of saving, for a driver that measures stations' throughput.
    if (!etiqueta.isEmpty()) std::printf("START %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    for (int i = 0; i < cantidad; ++i) {
        const QString rotulo = etiqueta.isEmpty() ? QString() : etiqueta + "-" + QString::number(i);
        const QString sufijo = rotulo.isEmpty() ? QString() : " " + rotulo;
        bool guardado = false;
        int rechazos = 0;
        QString enPantalla;   // the number box after a refused save: the operator presses save again with it
        bool ofrecido = false;   // that number was offered for one another station took
        // Six attempts per press of the save; a save that reached the limit is pressed again.
        for (int intento = 0; !guardado; ++intento) {
            if (intento > 0 && intento % 6 == 0) std::printf("LIMIT\n");
            const QStringList mayor =
                grabaciontest::Filas("SELECT MAX(NUMERO) FROM V_MV_CPTE WHERE TC = '" + tipo.leftJustified(4) +
                                     "' AND SUCURSAL = '0001'");
            const QString texto = !enPantalla.isEmpty() ? enPantalla
                                                        : QString::number(mayor.value(0).trimmed().toInt() + 1).rightJustified(8, '0');
            enPantalla.clear();
            servicios.llamadas.clear();   // a trial saves until it is killed
            op.Reset();
            FrmMvVentas w;
            w.FijaServicios(servicios);
            if (electronica) {
                grabaciontest::Cpte(w, "EFC", texto);
                w.AsignarNumeroComprobante(true);
                grabaciontest::PoneImportes(w, {"1210", "1000", "0", {{"21", "1000", "210"}}});
            } else if (venta) {
                grabaciontest::Cpte(w, tipo, texto);
                if (lineas > 0) grabaciontest::LineasDeVenta(w, lineas);
                grabaciontest::PagoContado(w);
            } else {
                grabaciontest::Cpte(w, tipo, texto);
                if (tipo == QLatin1String("RM")) {
                    // A transport delivery note: it opens a delivery trip of its own.
                    w.CmbTC->Clear();
                    w.CmbTC->AddItem(voucher::EntradaTC("Remito Transporte", "RM-T"));
                    w.CmbTC->SetListIndex(0, false);
                    grabaciontest::DetalleDePrueba(w);
                }
            }
            w.mCpteFiscal = fiscal;
            if (!rotulo.isEmpty()) w.Campo("CONCEPTO")->SetText(rotulo);
            if (ofrecido) w.mNumeroOfrecido = "0001" + texto + letra;
            ofrecido = false;
            w.ActualizarDatos();
            guardado = !w.mCampoConError && !w.mRenumerar && !w.mNumeroTomado;
            // A number the program's rule does not renumber: as the save command does, the
            // window takes the next number and tells the operator, who saves again.
            if (w.mNumeroTomado) {
                w.AsignarNumeroComprobante(true);
                ofrecido = true;
                std::printf("PROMPT%s (number taken, the window shows %s)\n",
                            qPrintable(sufijo.isEmpty() ? QStringLiteral(" -") : sufijo), qPrintable(w.Campo("NUMERO")->Text()));
            }
            for (const ui::SeenPrompt& p : op.Seen())
                std::printf("PROMPT%s %s\n", qPrintable(sufijo.isEmpty() ? QStringLiteral(" -") : sufijo),
                            qPrintable(QString(p.prompt).replace(QRegularExpression("\\s+"), " ")));
            if (guardado) {
                // The key the save stored it under (a number taken meanwhile gave way to the next).
                std::printf("STORED %s%s\n", qPrintable(w.mSucNroLetra), qPrintable(sufijo));
            } else if (w.mRenumerar) {
                std::printf("RENUMBERED\n");
            } else {
                std::printf("REFUSED%s\n", qPrintable(sufijo));
                enPantalla = w.Campo("NUMERO")->Text().trimmed().rightJustified(8, '0');
                if (++rechazos >= 10) {
                    std::printf("GAVEUP%s\n", qPrintable(sufijo));
                    std::fflush(stdout);
                    break;
                }
            }
            std::fflush(stdout);
        }
    }
    if (!etiqueta.isEmpty()) std::printf("END %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    db.gCnn.WatchBatches({});
    ui::SetOperator(nullptr);
    return 0;
}
