// The CAE step of a save against the tax-agency simulator, on each engine: granted (the voucher
// and its record, the agency's type on the voucher, the journal empty), refused with the agency's
// observations, refused for the number (realigned and saved under the next one) or for the date,
// no answer in time, a malformed reply, an expired ticket, a login refused before anything is
// sent; the transaction open while the request is out; and the journal's recovery when the
// record, the commit or the reply was lost.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include "einvoice/Wsaa.h"
#include "einvoice/Wsfe.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SimuladorAfip.h"
#include "documents/FrmFiltroOCPend.h"
#include "platform/ui/Controls.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>

using namespace grabaciontest;
namespace FE = ModFacturacionElectronica;

namespace {

const QString kPrimera = "000500000001B";

class GrabacionCAETest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo's electronic point of sale, with its booklets of FC, ND and NC in A and B.
        Config("PV_eFactura", "0005");
        NuevoSimulador();
    }
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        FE::gEsElectronica = FE::gEsCreditoElectronico = false;
        UtilIni().Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "TIEMPO_ESPERA", QString());
        sim.reset();
        Journal();
        DemoEngineTest::TearDown();
    }
    // A simulator of its own (nothing authorised yet), no ticket cached, an empty journal.
    void NuevoSimulador() {
        sim.reset();
        sim = std::make_unique<testenv::SimuladorAfip>();
        QString error;
        ASSERT_TRUE(sim->Inicia(&error)) << error.toStdString();
        sim->ApuntaEstacion();
        // The agency's day is the demo vouchers'.
        ASSERT_TRUE(sim->Control(QJsonObject{{"hoy", "20240315"}}));
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        Journal();
    }
    static void Journal() {
        QDir(FE::CarpetaPendientes()).removeRecursively();
        FE::OlvidaSesion();
    }
    // Nothing of earlier cases: no voucher of the point of sale, its booklet back at 1.
    static void Limpia() {
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante LIKE '0005%' DELETE FROM MV_ASIENTOS DELETE FROM AUX_ERR "
            "DELETE FROM V_MV_CPTE_ELECTRONICOS UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 1, B_ULTIMO_NRO = 1 WHERE "
            "TALONARIO = 2");
    }
public:
    bool Modo(const QString& servicio, const QString& modo) const { return sim->Modo(servicio, modo); }
    // The demo's electronic invoice B to the final consumer at point of sale 0005.
    static void Factura(FrmMvVentas& w, const QString& numero = "00000001") {
        Cpte(w, "EFC", numero);
        w.Campo("SUCURSAL")->SetText("0005");
        PoneImportes(w, {"1210", "1000", "0", {{"21", "1000", "210"}}});
    }
    // As the save command does: a number the save found taken is replaced and the save runs again.
    static void Graba(FrmMvVentas& w) {
        for (int intento = 0; intento < 6; ++intento) {
            w.ActualizarDatos();
            if (!w.mRenumerar) return;
            w.AsignarNumeroComprobante(true);
            w.mRenumerar = false;
            w.mCampoConError = false;
        }
    }
    static QStringList Estados() {
        QStringList r;
        for (const FE::PendienteCAE& e : FE::LeePendientes().entradas) r << e.Estado;
        return r;
    }
    // The CAEs the simulator granted for a number of FC B at 0005.
    QStringList Caes(int numero) const {
        QStringList r;
        for (const QJsonValue v : sim->CaesDe(5, 6, numero)) r << v.toObject().value("cae").toString();
        return r;
    }
    static QString Dato(const QString& sql) { return Filas(sql).value(0).trimmed(); }
    // The station's address of the service `clave` where nothing listens (port 1 of this host).
    static void SinServidor(const char* clave) {
        const QString ruta = clave == QString("URL_WSAA") ? "/ws/services/LoginCms" : "/wsfev1/service.asmx";
        UtilIni().Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", clave, "http://127.0.0.1:1" + ruta);
    }
    // With the agency out of reach the window tells it in Spanish, each line whole (wrapped at the
    // list's width, as tall as its wrapped text), and says that nothing was stored.
    static void AvisoSinServicio() {
        QWidget* ventana = FrmDisplayFacturacionElectronica::Ventana();
        ASSERT_NE(ventana, nullptr);
        const QStringList lineas = einvoice::UltimosMensajes();
        const std::string todas = lineas.join("\n").toStdString();
        EXPECT_EQ(lineas.filter("No se pudo conectar con el servicio de AFIP").size(), 1) << todas;
        EXPECT_TRUE(lineas.filter(QRegularExpression("connect|server|Failed|host", QRegularExpression::CaseInsensitiveOption))
                        .isEmpty())
            << todas;
        EXPECT_EQ(lineas.filter("no se grabó").size(), 1) << todas;
        auto* lista = ventana->findChild<QListWidget*>("Mensajes");
        ASSERT_NE(lista, nullptr);
        ventana->resize(420, 300);
        QApplication::processEvents();
        lista->doItemsLayout();
        ASSERT_EQ(lista->count(), lineas.size());
        for (int i = 0; i < lista->count(); ++i) {
            const QRect caja = lista->visualItemRect(lista->item(i));
            const QRect texto = lista->fontMetrics().boundingRect(QRect(0, 0, lista->viewport()->width() - 8, 10000),
                                                                  Qt::TextWordWrap, lista->item(i)->text());
            EXPECT_LE(caja.right(), lista->viewport()->width()) << lineas.value(i).toStdString();
            EXPECT_GE(caja.height(), texto.height()) << lineas.value(i).toStdString();
        }
    }

    std::unique_ptr<testenv::SimuladorAfip> sim;
    QString numero = "00000001";   // the number the next case's invoice is saved under
};

// What each answer of the agency leaves: the voucher stored under a number or not, the error
// rows, the journal and what else the case shows.
TEST_P(GrabacionCAETest, TheSavesOutcomes) {
    struct Caso {
        const char* nombre;
        std::function<void(GrabacionCAETest&)> arma;
        QString guardado;      // the key stored; empty: none
        int errores;           // AUX_ERR rows
        QStringList journal;   // the states left in the journal
        std::function<void(GrabacionCAETest&, testenv::ServiciosDePrueba&, qint64 ms)> comprueba;
    } casos[] = {
        {"otorgado", {}, kPrimera, 0, {},
         [](GrabacionCAETest& t, testenv::ServiciosDePrueba&, qint64) {
             const QStringList fila =
                 Filas("SELECT TC, CAE, IDREQUERIMIENTO, TIPO_AFIP, PUNTO_VENTA, NUMERO_AFIP, RESULTADO, IMPORTE, "
                       "SIN_COMPROBANTE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '" + kPrimera + "'");
             ASSERT_EQ(fila.size(), 1);
             const QStringList c = fila.first().split('|');
             EXPECT_EQ(c.value(0), "FC  ");
             EXPECT_EQ(c.value(1).size(), 14);
             EXPECT_EQ(t.Caes(1), QStringList{c.value(1)});
             EXPECT_EQ(c.mid(2).join('|').toStdString(), "1|6|5|1|A|1210|false");
             // The due date the agency gave, ten days after the grant.
             EXPECT_FALSE(Dato("SELECT VENCIMIENTO_CAE FROM V_MV_CPTE_ELECTRONICOS").isEmpty());
             EXPECT_EQ(Dato("SELECT CodCpteAfip FROM V_MV_CPTE WHERE IdComprobante = '" + kPrimera + "'"), "6");
         }},
        {"rechazado con observaciones", [](GrabacionCAETest& t) { ASSERT_TRUE(t.Modo("wsfe", "rechaza")); }, {}, 1, {},
         [](GrabacionCAETest&, testenv::ServiciosDePrueba&, qint64) {
             ASSERT_NE(FrmDisplayFacturacionElectronica::Ventana(), nullptr);
             const QStringList lineas = einvoice::UltimosMensajes();
             EXPECT_EQ(lineas.filter(QRegularExpression("^\\d+: .+")).size(), 2) << lineas.join("\n").toStdString();
             EXPECT_TRUE(Dato("SELECT Descripcion FROM AUX_ERR").startsWith("AFIP rechazó el comprobante: "));
         }},
        {"numero tomado en AFIP", [](GrabacionCAETest& t) { ASSERT_TRUE(t.Modo("wsfe", "numeracion")); },
         "000500000002B", 1, {},
         [](GrabacionCAETest& t, testenv::ServiciosDePrueba& s, qint64) {
             EXPECT_EQ(s.Llamadas("SolicitaCAE").filter("FC|").size(), 2);
             EXPECT_EQ(t.Caes(2).size(), 1);
         }},
        {"numero adelantado en AFIP",
         [](GrabacionCAETest& t) { ASSERT_TRUE(t.sim->Control(QJsonObject{{"ultimo", QJsonObject{{"0005/6", 3}}}})); },
         "000500000004B", 1, {},
         [](GrabacionCAETest& t, testenv::ServiciosDePrueba& s, qint64) {
             EXPECT_EQ(s.Llamadas("SolicitaCAE").filter("FC|").size(), 2);
             EXPECT_TRUE(Dato("SELECT Descripcion FROM AUX_ERR")
                             .startsWith("ERROR EN LA NUMERACION: AFIP espera el número 4 para FC B del punto de venta "
                                         "0005 (10016)"));
             EXPECT_EQ(t.Caes(4).size(), 1);
         }},
        {"fecha anterior a la del ultimo",
         [](GrabacionCAETest& t) {
             // Number 1 authorised by another program on a later date.
             einvoice::SolicitudCAE s = testenv::CaeDePrueba(1, QDate(2024, 3, 20));
             s.CbteTipo = 6;
             s.Letra = "B";
             s.DocTipo = 99;
             s.DocNro = 0;
             s.CondicionIVAReceptorId = 5;
             ASSERT_EQ(einvoice::wsfe::FECAESolicitar(einvoice::ConfiguracionFE::Lee(), s).estado,
                       einvoice::wsfe::ResultadoCAE::Estado::Otorgado);
             t.numero = "00000002";
         },
         {}, 1, {},
         [](GrabacionCAETest&, testenv::ServiciosDePrueba& s, qint64) {
             EXPECT_EQ(s.Llamadas("SolicitaCAE").filter("FC|").size(), 1);
             // The error table keeps the line cut to its column; the whole of it went to the operator.
             const QString guardado = Dato("SELECT Descripcion FROM AUX_ERR");
             EXPECT_TRUE(QString("AFIP rechazó la fecha del comprobante (10016): el número 2 es el que espera; corrija la "
                                 "fecha: no anterior a la del último autorizado ni a más de 5 días de hoy (10 en "
                                 "servicios). AFIP dice: \"El numero o fecha del comprobante no se corresponde con el "
                                 "proximo a autorizar. Consultar metodo FECompUltimoAutorizado.\"")
                             .startsWith(guardado))
                 << guardado.toStdString();
             EXPECT_TRUE(guardado.contains("AFIP dice: \"El numero o fecha del comprobante")) << guardado.toStdString();
         }},
        {"demora mayor que la espera",
         [](GrabacionCAETest& t) {
             UtilIni().Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "TIEMPO_ESPERA", "1");
             ASSERT_TRUE(t.Modo("wsfe", "demora:4000"));
         },
         {}, 1, {FE::kPendienteSolicitado},
         [](GrabacionCAETest&, testenv::ServiciosDePrueba&, qint64 ms) {
             EXPECT_LT(ms, 3000);   // the limit and a second, not the reply at 4 s
             EXPECT_TRUE(Dato("SELECT Descripcion FROM AUX_ERR").startsWith("No se obtuvo respuesta de AFIP ("));
         }},
        {"respuesta malformada", [](GrabacionCAETest& t) { ASSERT_TRUE(t.Modo("wsfe", "malformado")); }, {}, 1,
         {FE::kPendienteSolicitado},
         [](GrabacionCAETest&, testenv::ServiciosDePrueba&, qint64) {
             EXPECT_TRUE(Dato("SELECT Descripcion FROM AUX_ERR").endsWith("): el comprobante no se grabó."));
         }},
        {"ticket vencido", [](GrabacionCAETest& t) { ASSERT_TRUE(t.Modo("wsfe", "ticket-vencido")); }, kPrimera, 0, {},
         [](GrabacionCAETest& t, testenv::ServiciosDePrueba&, qint64) {
             // The login before the batch, and one more after the agency refused its token.
             EXPECT_EQ(t.sim->Contador("loginCms"), 2);
         }},
        // The agency's services down: the login fails before anything is
        // sent, nothing is stored.
        {"servicio caido", [](GrabacionCAETest&) { SinServidor("URL_WSAA"); }, {}, 0, {},
         [](GrabacionCAETest&, testenv::ServiciosDePrueba& s, qint64) {
             EXPECT_TRUE(s.Llamadas("EjecutaLote").isEmpty());
             EXPECT_EQ(Cuenta("MV_ASIENTOS"), 0);
             EXPECT_EQ(Filas("SELECT IdComprobante FROM V_MV_STOCK WHERE IdComprobante LIKE '0005%'"), QStringList{});
             AvisoSinServicio();
         }},
        // The login ticket still valid, the voucher service down: the request finds no server and
        // the voucher's batch is rolled back.
        {"servicio de comprobantes caido",
         [](GrabacionCAETest&) {
             const einvoice::ResultadoLogin login =
                 einvoice::ObtieneTicket(einvoice::ConfiguracionFE::Lee(), QStringLiteral("wsfe"), 600);
             ASSERT_TRUE(login.ok) << login.error.toStdString();
             SinServidor("URL_WSFE");
         },
         {}, 1, {FE::kPendienteSolicitado},
         [](GrabacionCAETest&, testenv::ServiciosDePrueba&, qint64) {
             EXPECT_EQ(Cuenta("MV_ASIENTOS"), 0);
             EXPECT_EQ(Filas("SELECT IdComprobante FROM V_MV_STOCK WHERE IdComprobante LIKE '0005%'"), QStringList{});
             EXPECT_TRUE(Dato("SELECT Descripcion FROM AUX_ERR").startsWith("No se obtuvo respuesta de AFIP ("));
             AvisoSinServicio();
         }},
        {"login rechazado", [](GrabacionCAETest& t) { ASSERT_TRUE(t.Modo("wsaa", "rechaza")); }, {}, 0, {},
         [](GrabacionCAETest& t, testenv::ServiciosDePrueba& s, qint64) {
             EXPECT_EQ(t.sim->Contador("FECAESolicitar"), 0);
             EXPECT_TRUE(s.Llamadas("EjecutaLote").isEmpty());
             EXPECT_NE(FrmDisplayFacturacionElectronica::Ventana(), nullptr);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpia();
        NuevoSimulador();
        FrmDisplayFacturacionElectronica::Cerrar();
        if (c.arma) c.arma(*this);
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        qint64 ms = 0;
        servicios.solicitaCAE = [&](const einvoice::SolicitudCAE& s) {
            QElapsedTimer reloj;
            reloj.start();
            einvoice::RespuestaCAE r = servicios.ServiciosPrograma::SolicitaCAE(s);
            if (!s.Vacia()) ms = reloj.elapsed();
            return r;
        };
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Factura(w, numero);
        Graba(w);
        numero = "00000001";
        EXPECT_EQ(w.mCampoConError, c.guardado.isEmpty());
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE IdComprobante LIKE '0005%'"),
                  c.guardado.isEmpty() ? QStringList{} : QStringList{c.guardado});
        EXPECT_EQ(Filas("SELECT IDCOMPROBANTE FROM V_MV_CPTE_ELECTRONICOS"),
                  c.guardado.isEmpty() ? QStringList{} : QStringList{c.guardado});
        EXPECT_EQ(Cuenta("AUX_ERR"), c.errores);
        EXPECT_EQ(Estados(), c.journal);
        if (c.comprueba) c.comprueba(*this, servicios, ms);
        UtilIni().Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "TIEMPO_ESPERA", QString());
    }
}

// While the CAE is asked the voucher's transaction is open and invisible to another station;
// its record is stored after the commit.
TEST_P(GrabacionCAETest, CaeGrantedWhileTheTransactionIsOpen) {
    Limpia();
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    testenv::ServiciosDePrueba servicios;
    int abiertas = -1, vistas = -1;
    servicios.alSolicitarCAE = [&](const einvoice::SolicitudCAE& s) {
        if (s.Vacia()) return;
        abiertas = TranCount();
        ado::Connection otra;
        otra.CommandTimeout = 5;
        otra.CheckLogin = false;
        otra.Open(ConnText());
        vistas = otra.Execute("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante LIKE '0005%'")->Fields(0).Value.toInt();
    };
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Factura(w);
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(vistas, 0);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Filas("SELECT IDCOMPROBANTE, CAE FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE LIKE '0005%'"), QStringList{kPrimera + "|" + Caes(1).value(0)});
    // Its sales entry is stored with it, balanced.
    EXPECT_EQ(LadosAsiento(ModGlobal::gDB->gCnn, "FC  ", "00000001"), (QStringList{"D|1210", "H|1210"}));
}

// A grant whose record did not reach the database is completed from the journal: by the next
// start when the rows after the commit failed or the commit itself did (then as authorised but
// not stored), and by the next F2 when the reply was lost.
TEST_P(GrabacionCAETest, RecoveryOfTheJournal) {
    const auto recuperaAlIniciar = [] {
        FE::OlvidaSesion();   // a new run of the program
        einvoice::LimpiaMensajes();
        return FE::RecuperaPendientes();
    };
    {
        SCOPED_TRACE("las filas tras el commit fallan");
        Limpia();
        NuevoSimulador();
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        servicios.solicitaCAE = [&](const einvoice::SolicitudCAE& s) {
            einvoice::RespuestaCAE r = servicios.ServiciosPrograma::SolicitaCAE(s);
            if (r.otorgado) r.sentencias = "INSERT INTO NO_EXISTE (A) VALUES (1)";
            return r;
        };
        op.ExpectMsgBox(ui::vbOK, "El CAE quedó registrado y se completará al reiniciar o al verificar la numeración.");
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Factura(w);
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(Cuenta("V_MV_CPTE_ELECTRONICOS"), 0);
        EXPECT_EQ(Estados(), QStringList{FE::kPendienteOtorgado});
        EXPECT_TRUE(recuperaAlIniciar().isEmpty());
        EXPECT_EQ(Filas("SELECT IDCOMPROBANTE, CAE, SIN_COMPROBANTE FROM V_MV_CPTE_ELECTRONICOS"),
                  QStringList{kPrimera + "|" + Caes(1).value(0) + "|false"});
        EXPECT_EQ(Dato("SELECT CodCpteAfip FROM V_MV_CPTE WHERE IdComprobante = '" + kPrimera + "'"), "6");
        EXPECT_TRUE(Estados().isEmpty());
    }
#ifdef KR_FAULT_INJECTION
    {
        SCOPED_TRACE("el commit falla tras el CAE");
        Limpia();
        NuevoSimulador();
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        servicios.fallaEnLote = ado::testing::FaultPlan{0, 208L};
        op.ExpectMsgBox(ui::vbOK, "");
        op.ExpectMsgBox(ui::vbOK, "Transaccion Abortada");
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Factura(w);
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(Cuenta("V_MV_CPTE WHERE IdComprobante = '" + kPrimera + "'"), 0);
        EXPECT_EQ(Estados(), QStringList{FE::kPendienteOtorgado});
        const QStringList lineas = recuperaAlIniciar();
        const QString cae = Caes(1).value(0);
        const QString linea = "AFIP autorizó FC B 0005-00000001 (CAE " + cae +
                              ", importe 1210) pero el comprobante no está grabado: regístrelo o anúlelo con una nota "
                              "de crédito.";
        EXPECT_EQ(lineas, QStringList{linea});
        EXPECT_TRUE(einvoice::UltimosMensajes().contains(linea));
        EXPECT_EQ(Filas("SELECT IDCOMPROBANTE, CAE, SIN_COMPROBANTE FROM V_MV_CPTE_ELECTRONICOS"),
                  QStringList{kPrimera + "|" + cae + "|true"});
        EXPECT_EQ(Cuenta("AUX_ERR WHERE Descripcion LIKE 'AFIP autorizó%'"), 1);
        EXPECT_TRUE(Estados().isEmpty());
        // The number stays used: the window's check finds it, and the booklet offers the next.
        EXPECT_TRUE(w.FEExisteCpte("FC", kPrimera));
        EXPECT_EQ(Dato("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  ' AND TALONARIO = 2"), "2");
    }
#endif
    for (const bool otroTotal : {false, true}) {
        SCOPED_TRACE(otroTotal ? "respuesta perdida, F2 con otro total" : "respuesta perdida, F2 igual");
        Limpia();
        NuevoSimulador();
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Factura(w);
        ASSERT_TRUE(Modo("wsfe", "cae-sin-respuesta"));
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(Estados(), QStringList{FE::kPendienteSolicitado});
        ASSERT_EQ(Caes(1).size(), 1);
        ASSERT_TRUE(Modo("wsfe", "otorga"));
        FrmDisplayFacturacionElectronica::Cerrar();
        // The operator presses F2 again, the voucher as it was or with another total.
        w.mCampoConError = false;
        if (otroTotal) PoneImportes(w, {"1220", "1000", "10", {{"21", "1000", "210"}}});
        Graba(w);
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(TranCount(), 0);
        EXPECT_EQ(Caes(1).size(), 1);
        EXPECT_TRUE(Estados().isEmpty());
        if (!otroTotal) {
            EXPECT_EQ(Filas("SELECT IDCOMPROBANTE, CAE, SIN_COMPROBANTE FROM V_MV_CPTE_ELECTRONICOS"),
                      QStringList{kPrimera + "|" + Caes(1).value(0) + "|false"});
            EXPECT_EQ(sim->Contador("FECAESolicitar"), 1);
        } else {
            EXPECT_EQ(Filas("SELECT IDCOMPROBANTE, SIN_COMPROBANTE FROM V_MV_CPTE_ELECTRONICOS ORDER BY IDCOMPROBANTE"),
                      (QStringList{kPrimera + "|true", "000500000002B|false"}));
            EXPECT_EQ(Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE IdComprobante LIKE '0005%'"),
                      QStringList{"000500000002B"});
            EXPECT_EQ(Caes(2).size(), 1);
        }
    }
}

// An electronic credit note whose applied boxes do not name its invoice: the invoice typed in the
// applied-invoice dialog is the one the stored note names (its origin, its application) and the
// one the agency is told.
TEST_P(GrabacionCAETest, CreditNoteNamesTheInvoiceOfTheDialog) {
    {
        Limpia();
        testenv::GtestOperator op;
        NombrePrograma n("KR_V_MV_VENTAS");
        testenv::ServiciosDePrueba servicios;
        std::optional<einvoice::SolicitudCAE> nota;
        servicios.alSolicitarCAE = [&](const einvoice::SolicitudCAE& s) {
            if (!s.Vacia() && s.TC == "NC") nota = s;
        };
        {
            FrmMvVentas w;
            w.FijaServicios(servicios);
            Factura(w);
            Graba(w);
            ASSERT_FALSE(w.mCampoConError);
        }
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cpte(w, "ENC", "00000001");
        w.Campo("SUCURSAL")->SetText("0005");
        PoneImportes(w, {"1210", "1000", "0", {{"21", "1000", "210"}}});
        op.ExpectShowModalWith("FrmFiltroOCPend", [](QWidget* form) {
            auto& d = *qobject_cast<FrmFiltroOCPend*>(form);
            d.TxtFields[0]->SetText("0005");
            d.TxtFields[1]->SetText("00000001");
            d.TxtFields[2]->SetText("B");
            d.cmdOK_Click();
            return 1;
        });
        Graba(w);
        ASSERT_FALSE(w.mCampoConError);
        EXPECT_EQ(Filas("SELECT RTRIM(TCOrigen), ComprobanteOrigen FROM V_MV_CPTE WHERE TC = 'NC' AND "
                        "IdComprobante = '000500000001B'"),
                  QStringList{"FC|" + kPrimera});
        EXPECT_EQ(Filas("SELECT RTRIM(TCO_ORIGEN), SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN FROM MV_APLICACION "
                        "WHERE TC = 'NC' AND IDCOMPROBANTE = '000500000001B'"),
                  QStringList{"FC|0005|00000001|B"});
        ASSERT_TRUE(nota.has_value());
        EXPECT_EQ(nota->CpteAsociado, kPrimera);
        EXPECT_EQ(nota->TCAsociado, "FC");
        ASSERT_EQ(nota->CbtesAsoc.size(), 1u);
        EXPECT_EQ(nota->CbtesAsoc[0].PtoVta, 5);
        EXPECT_EQ(nota->CbtesAsoc[0].Nro, 1);
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'NC' AND CAE IS NOT NULL"),
                  QStringList{"1"});
        FE::gCpteAsociadoFE.clear();
        FE::gTCAsociadoFE.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GrabacionCAETest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
