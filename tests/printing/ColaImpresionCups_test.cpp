// The CUPS queues against a private CUPS server: a PDF sent to a queue arrives in the backend's
// folder and reads back; a queue found by its description and the default one; a queue that
// refuses jobs, is stopped or is missing, and a server that was stopped, each with its state.
#include "platform/vb/VbError.h"
#include "printing/ColaImpresionCups.h"
#include "printing/DestinosImpresionPrograma.h"
#include "support/CupsPrivado.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <memory>

namespace {

using printing::EstadoImpresora;

QString PdfConTexto(const QString& texto) {
    const QString ruta = testenv::TempFolder("pdf") + "/prueba.pdf";
    QPdfWriter pdf(ruta);
    QPainter p(&pdf);
    p.setFont(QFont("DejaVu Sans", 12));
    p.drawText(QRectF(0, 0, pdf.width(), pdf.height() / 4.0), texto);
    return ruta;
}

class ColaImpresionCupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        if (!cups_.Inicia(&error)) GTEST_SKIP() << error.toStdString();
        ASSERT_TRUE(cups_.CreaCola("Caja2", "Impresora Caja 2"));
        ASSERT_TRUE(cups_.CreaCola("Deposito"));
        cola_ = std::make_unique<printing::ColaImpresionCups>(cups_.Servidor());
    }
    void TearDown() override { printing::SetColaImpresion(nullptr); }
    EstadoImpresora Estado(const QString& nombre, QString* cola = nullptr) {
        QString c;
        const EstadoImpresora e = cola_->Estado(nombre, c);
        if (cola) *cola = c;
        return e;
    }
    testenv::CupsPrivado cups_;
    std::unique_ptr<printing::ColaImpresionCups> cola_;
};

TEST_F(ColaImpresionCupsTest, UnPdfEnviadoLlegaAlBackendYSeLee) {
    std::vector<printing::Impresora> impresoras;
    ASSERT_TRUE(cola_->Impresoras(impresoras));
    ASSERT_EQ(impresoras.size(), 2u);
    QString error;
    const int trabajo = cola_->EnviaPdf("Caja2", PdfConTexto("FC B 0001-00000042 ORIGINAL"), "FC-B.rpt — ORIGINAL", error);
    ASSERT_GT(trabajo, 0) << error.toStdString();
    const QStringList trabajos = cups_.Trabajos(1, 10000);
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_TRUE(trabajos[0].endsWith(QString("trabajo-%1.pdf").arg(trabajo)));
    const QString texto = testenv::TextoDePdf(trabajos[0]);
    EXPECT_TRUE(texto.contains("0001-00000042")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ORIGINAL"));
}

TEST_F(ColaImpresionCupsTest, EstadoDeCadaCola) {
    QString cola;
    // By name and by description, letter case ignored.
    EXPECT_EQ(Estado("caja2", &cola), EstadoImpresora::Lista);
    EXPECT_EQ(cola, "Caja2");
    EXPECT_EQ(Estado("  impresora caja 2 ", &cola), EstadoImpresora::Lista);
    EXPECT_EQ(cola, "Caja2");
    EXPECT_EQ(Estado("Caja9"), EstadoImpresora::NoExiste);
    EXPECT_EQ(Estado(""), EstadoImpresora::SinPredeterminada);
    ASSERT_TRUE(cups_.Ordena("lpadmin", {"-d", "Deposito"}));
    EXPECT_EQ(Estado("", &cola), EstadoImpresora::Lista);
    EXPECT_EQ(cola, "Deposito");

    ASSERT_TRUE(cups_.Ordena("cupsreject", {"Caja2"}));
    EXPECT_EQ(Estado("Caja2"), EstadoImpresora::NoAceptaTrabajos);
    ASSERT_TRUE(cups_.Ordena("cupsaccept", {"Caja2"}));
    ASSERT_TRUE(cups_.Ordena("cupsdisable", {"Caja2"}));
    EXPECT_EQ(Estado("Caja2"), EstadoImpresora::Detenida);
    // A refusing queue's job comes back with CUPS's own reason.
    ASSERT_TRUE(cups_.Ordena("cupsreject", {"Deposito"}));
    QString error;
    EXPECT_EQ(cola_->EnviaPdf("Deposito", PdfConTexto("x"), "x", error), 0);
    EXPECT_FALSE(error.isEmpty());
}

// A server that hangs (its process held) and one that was stopped: no answer, within the limit.
TEST_F(ColaImpresionCupsTest, ServidorQueNoRespondeEnMenosDeSeisSegundos) {
    for (const bool detenido : {false, true}) {
        SCOPED_TRACE(detenido ? "detenido" : "colgado");
        if (detenido) cups_.Detiene();
        else cups_.Suspende(true);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(Estado("Caja2"), EstadoImpresora::SinServicio);
        EXPECT_LT(reloj.elapsed(), 6000);
        if (detenido) {
            QString error;
            EXPECT_EQ(cola_->EnviaPdf("Caja2", PdfConTexto("x"), "x", error), 0);
            EXPECT_EQ(error, "el servicio de impresión no responde");
        }
        cups_.Suspende(false);
    }
}

// Through the printer destination: what the operator reads for each failure of the real server.
TEST_F(ColaImpresionCupsTest, CadaFallaLlegaAlOperadorConSuMotivo) {
    printing::SetColaImpresion(cola_.get());
    printing::DestinosImpresionPrograma destinos;
    printing::Documento impreso;
    impreso.titulo = "FC-B.rpt — ORIGINAL";
    impreso.paginas.push_back(printing::Pagina{QSizeF(210, 297), {}});
    struct Caso {
        QString impresora;
        QStringList orden;   // the administration command that makes the failure
        QString motivo;
    } casos[] = {
        {"Caja2", {"cupsreject", "Caja2"}, "no acepta trabajos"},
        {"Caja2", {"cupsaccept", "Caja2"}, ""},
        {"Caja2", {"cupsdisable", "Caja2"}, "está detenida"},
        {"Caja9", {}, "no existe en este equipo"},
        {"Deposito", {"detener"}, "el servicio de impresión no responde"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.orden.join(' ').toStdString());
        if (caso.orden.value(0) == "detener") {
            cups_.Detiene();
        } else if (!caso.orden.isEmpty()) {
            ASSERT_TRUE(cups_.Ordena(caso.orden[0], caso.orden.mid(1)));
        }
        if (caso.motivo.isEmpty()) continue;
        QElapsedTimer reloj;
        reloj.start();
        try {
            destinos.Entrega(1, impreso, caso.impresora, QString());
            ADD_FAILURE() << "printed";
        } catch (const vb::VbError& e) {
            EXPECT_TRUE(e.Description.startsWith("No se pudo imprimir FC-B.rpt (ORIGINAL) en la impresora '" +
                                                 caso.impresora + "': " + caso.motivo + ". El comprobante está grabado."))
                << e.Description.toStdString();
        }
        EXPECT_LT(reloj.elapsed(), 6000);
    }
    EXPECT_TRUE(cups_.Trabajos().isEmpty());
}

}  // namespace
