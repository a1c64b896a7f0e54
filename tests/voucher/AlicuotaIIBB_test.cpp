// The customer's provincial perception rate as the voucher window asks it, against the project's
// simulator and a rate list: when it is asked at all, the on-line rate first and the list's when
// the service gives none, what the voucher's perception then is, and the rate asked again when
// the point of sale is validated.
#include "ValidadorFixture.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "einvoice/FrmEsperaConsultaIIBB.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include "support/SimuladorAfip.h"
#include "support/TestEnv.h"
#include <optional>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTimer>

using vouchertest::ValidadorTest;

namespace {

const char* const kSeccion = "PercepcionIIBB";
const QString kRuta = QStringLiteral("/DomicilioElectronico/SeguridadCliente/dfeServicioConsulta.do");

QString Registro() {
    QFile f(ModGlobal::ArchivoErrores());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

class AlicuotaIIBBTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        // The error log of this test alone, in a folder of its own.
        registro_.emplace("log-iibb");
        QString error;
        ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
        ASSERT_TRUE(sim.Control(QJsonObject{{"iibb", QJsonObject{{"usuario", "30712345671"}, {"clave", "s3creta"}}},
                                            {"alicuotas", QJsonObject{{"30685432192", "3.00"}}}}));
        carpeta = testenv::TempFolder("padrones-ventana");
        QFile::copy(testenv::SourceDir() + "/db/demo/padrones/padron-iibb-demo.txt", carpeta + "/demo.txt");
        QFile extra(carpeta + "/extra.txt");
        ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
        extra.write("P;01122026;01012026;31122030;30685432192;D;S;N;2,00;1\n");
        extra.close();
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        QFile::remove(ModGlobal::ArchivoErrores());
    }
    void TearDown() override {
        for (const char* clave : {"URL", "USUARIO", "CARPETA_PADRONES", "TIEMPO_ESPERA"}) Ini(clave, QString());
        secrets::SetSecret(ModIIBBRetPercOnLine::kSecretoClave, QString());
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        registro_.reset();
        ValidadorTest::TearDown();
    }
    static void Ini(const char* clave, const QString& valor) {
        UtilIni().Escribe(ModGlobal::ArchivoIni(), kSeccion, clave, valor);
    }
    // The window on a sale of point of sale `sucursal` to a customer with this document.
    static void Encabezado(FrmMvVentas& w, const QString& sucursal, const QString& tipo, const QString& numero) {
        PreparaVenta(w);
        w.Campo("SUCURSAL")->SetText(sucursal);
        w.Campo("DOCUMENTOTIPO")->SetText(tipo);
        w.Campo("DOCUMENTONUMERO")->SetText(numero);
        w.Campo("Fecha")->SetText("20/12/2026");
        w.Campo("RETIBR_IdRetencion")->SetText("2");
    }
    // A price of 1000 with the perception at `tasa` % absorbed, VAT 21 %.
    static vb::Currency ConPercepcion(double tasa) { return vb::Currency::FromDouble(1000 * 1.21 / (1 + (tasa + 21) / 100)); }
    int Pedidos() const { return sim.Contador("dfeServicioConsulta"); }

    std::optional<testenv::CarpetaTemporalPropia> registro_;
    testenv::SimuladorAfip sim;
    QString carpeta;
};

}  // namespace

TEST_F(AlicuotaIIBBTest, TheRateComesOnLineThenFromTheListOnlyOnTheProvincesPointOfSale) {
    struct Caso {
        const char* nombre;
        const char* rentas;              // setting PuntoVentaRentas
        const char* sucursal;
        const char* tipo;                // document type
        const char* numero;
        const char* previa = "";         // the variable before
        const char* modo = "otorga";     // the provincial service's
        bool clave = true;               // IIBB_CLAVE stored
        const char* tasa = "";           // the variable after
        int pedidos = 0;                 // requests the service received
        double percepcion = 2.5;         // the rate the voucher's perception takes
        const char* registro = nullptr;  // a line of the error log
    } casos[] = {
        {"en línea", "1", "0001", "80", "30-68543219-2", "", "otorga", true, "3,00", 1, 3},
        {"otro punto de venta", "1", "0002", "80", "30685432192"},
        {"sin punto de venta de Rentas", "", "0001", "80", "30685432192"},
        {"sin CUIT", "1", "0001", "96", "30123456"},
        {"CUIT con otro dígito verificador", "1", "0001", "80", "30685432193"},
        {"CUIT corta", "1", "0001", "80", "3068543219"},
        {"ya obtenida", "0001", "1", "80", "30685432192", "4,00", "otorga", true, "4,00", 0, 4},
        {"Rentas rechaza: la lista", "1", "0001", "80", "30685432192", "", "rechaza", true, "2,00", 1, 2,
         "Rentas rechazó la consulta"},
        {"respuesta cortada: la lista", "1", "0001", "80", "30685432192", "", "malformado", true, "2,00", 1, 2,
         "La respuesta de Rentas no es válida"},
        {"la lista, 1,50", "1", "0001", "80", "20234567897", "", "otorga", true, "1,50", 1, 1.5},
        {"la lista, 0,00: sin percepción", "1", "0001", "80", "30709876542", "", "otorga", true, "0,00", 1, 0},
        {"nadie la conoce", "1", "0001", "80", "20111111112", "", "otorga", true, "", 1, 2.5},
        {"sin clave: la lista", "1", "0001", "80", "30685432192", "", "otorga", false, "2,00", 0, 2,
         "Falta la clave del servicio de Rentas"},
    };
    Ini("URL", sim.Url(kRuta));
    Ini("CARPETA_PADRONES", carpeta);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(ModGlobal::ArchivoErrores());
        Config("PuntoVentaRentas", c.rentas);
        ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"iibb", c.modo}}}}));
        secrets::SetSecret(ModIIBBRetPercOnLine::kSecretoClave, c.clave ? "s3creta" : "");
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine = c.previa;
        const int antes = Pedidos();
        testenv::GtestOperator op;
        if (c.pedidos > 0) op.ExpectShowModalRun("FrmEsperaConsultaIIBB");
        FrmMvVentas w;
        Encabezado(w, c.sucursal, c.tipo, c.numero);
        w.ObtieneAlicuotaIIBB();
        // The wait window shows only while the answer is awaited: an answer that came before the
        // window could open (a busy machine can hold this thread back that long) leaves it unshown.
        if (c.pedidos > 0 && op.PendingCount() == 1) op.Reset();
        EXPECT_EQ(ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine, c.tasa);
        EXPECT_EQ(Pedidos() - antes, c.pedidos);
        EXPECT_EQ(w.ObtienePercepcionIIBB(vb::Currency::FromInt(1000)), ConPercepcion(c.percepcion));
        if (c.registro) {
            EXPECT_TRUE(Registro().contains(QString::fromUtf8(c.registro))) << Registro().toStdString();
        } else {
            EXPECT_EQ(Registro(), "");
        }
        EXPECT_EQ(FrmEsperaConsultaIIBB::Ventana(), nullptr);
    }
}

TEST_F(AlicuotaIIBBTest, AServiceThatDoesNotAnswerInTimeLeavesTheListsRateAndTheWindowClosesAtTheLimit) {
    Ini("URL", sim.Url(kRuta));
    Ini("CARPETA_PADRONES", carpeta);
    Ini("TIEMPO_ESPERA", "1");
    Config("PuntoVentaRentas", "0001");
    secrets::SetSecret(ModIIBBRetPercOnLine::kSecretoClave, "s3creta");
    ASSERT_TRUE(sim.Control(QJsonObject{{"modo", QJsonObject{{"iibb", "demora:4000"}}}}));
    testenv::GtestOperator op;
    QElapsedTimer reloj;
    qint64 cerrada = -1;
    bool vista = false;
    op.ExpectShowModalWith("FrmEsperaConsultaIIBB", [&](QWidget* form) {
        vista = form->isModal();
        const int r = static_cast<QDialog*>(form)->exec();
        cerrada = reloj.elapsed();
        return r;
    });
    FrmMvVentas w;
    Encabezado(w, "0001", "80", "30685432192");
    reloj.start();
    w.ObtieneAlicuotaIIBB();
    EXPECT_TRUE(vista);
    EXPECT_GE(cerrada, 900);
    EXPECT_LT(cerrada, 2000);
    EXPECT_LT(reloj.elapsed(), 2000);
    EXPECT_EQ(ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine, "2,00");
    EXPECT_TRUE(Registro().contains("Rentas no respondió en 1 segundos")) << Registro().toStdString();
}

TEST_F(AlicuotaIIBBTest, ValidatingThePointOfSaleAsksTheRateAgain) {
    Ini("URL", sim.Url(kRuta));
    Config("PuntoVentaRentas", "0001");
    secrets::SetSecret(ModIIBBRetPercOnLine::kSecretoClave, "s3creta");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Encabezado(w, "0001", "80", "30685432192");
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Factura FC  ");
    w.CmbTC->SetListIndex(0, false);
    w.Campo("LETRA")->SetText("A");
    op.ExpectShowModalRun("FrmEsperaConsultaIIBB");
    EXPECT_TRUE(ValidaCaja(w, "SUCURSAL", "0001"));
    EXPECT_EQ(ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine, "3,00");
    // Another point of sale drops the rate: the table's applies there.
    EXPECT_TRUE(ValidaCaja(w, "SUCURSAL", "0006"));
    EXPECT_EQ(ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine, "");
    EXPECT_EQ(w.ObtienePercepcionIIBB(vb::Currency::FromInt(1000)), ConPercepcion(2.5));
    op.ExpectShowModalRun("FrmEsperaConsultaIIBB");
    EXPECT_TRUE(ValidaCaja(w, "SUCURSAL", "0001"));
    EXPECT_EQ(ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine, "3,00");
    EXPECT_EQ(Pedidos(), 2);
}
