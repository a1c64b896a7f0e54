// The demo's invoice B printed by the print driver on the queue "Caja2" of a private CUPS server,
// on each engine: the job arrives in the backend's folder with the voucher's number and caption;
// with the queue stopped the operator is told, ignores, and the copy opens in the preview, from
// which it is saved as PDF; the voucher is stored once whatever the printer did.
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_SQL.h"
#include "printing/ColaImpresionCups.h"
#include "printing/DestinosImpresionPrograma.h"
#include "printing/InstalaFormularios.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "printing/MotorReportesQt.h"
#include "support/CupsPrivado.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include <QApplication>
#include <QFileDialog>
#include <memory>
#include <optional>

namespace {

const QString kId = QStringLiteral("009900000502B");

class ImpresoraDemoTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString error;
        if (!cups_.Inicia(&error)) GTEST_SKIP() << error.toStdString();
        ASSERT_TRUE(cups_.CreaCola("Caja2"));
        cola_ = std::make_unique<printing::ColaImpresionCups>(cups_.Servidor());
        printing::SetColaImpresion(cola_.get());
        SetMotorReportes(&motor_);
        printing::SetDestinosImpresion(&destinos_);
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gDSN = "DSN=demo; UID=cajero; PWD=cajero";
        temporal_.emplace("impresora");
        casaAnterior_ = qgetenv("KR_HOME");
        qputenv("KR_HOME", (testenv::TempFolder("programa") + "/").toUtf8());
        printing::InstalaFormularios();
        Sql("UPDATE TA_CONFIG_IMP_CPTE SET DESTINODEFAULT = 'Impresora', IMPRESORA = ' Caja2 ', CANTCOPIAS = 1 "
            "WHERE TC = 'FC' AND LETRA = 'B'");
    }
    void TearDown() override {
        printing::SetDestinosImpresion(nullptr);
        SetMotorReportes(nullptr);
        printing::SetColaImpresion(nullptr);
        qputenv("KR_HOME", casaAnterior_);
        temporal_.reset();
        DemoEngineTest::TearDown();
    }
    // The print data of the demo's FC B, then the driver with the configured destination.
    void Imprime() {
        QString tc = "FC";
        ModGlobal::GeneraAuxiliarComprobantes(tc, kId.left(4), kId.mid(4, 8), kId.right(1), "0", 3, "", "", "", "", "",
                                              "", "", false);
        QStringList orden{QString()};
        QString seleccion;
        int16_t destino = -1;
        bool esContable = false;
        ModGlobal::ImprimirComprobante("FC", kId, "0", "", orden, seleccion, {QString()}, destino, false, "", "",
                                       esContable, false);
        EXPECT_EQ(destino, motor_.DestinoImpresora());
    }
    testenv::GtestOperator op_;
    testenv::CupsPrivado cups_;
    std::unique_ptr<printing::ColaImpresionCups> cola_;
    printing::MotorReportesQt motor_;
    printing::DestinosImpresionPrograma destinos_;
    std::optional<testenv::CarpetaTemporalPropia> temporal_;
    QByteArray casaAnterior_;
};

TEST_P(ImpresoraDemoTest, LaFacturaLlegaALaColaYDetenidaSeMuestraEnPantalla) {
    Imprime();
    const QStringList trabajos = cups_.Trabajos(1, 15000);
    ASSERT_EQ(trabajos.size(), 1);
    const QString texto = testenv::TextoDePdf(trabajos[0]);
    EXPECT_TRUE(texto.contains("0099-00000502")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ORIGINAL"));
    EXPECT_EQ(destinos_.VentanaDeTanda(), nullptr);

    ASSERT_TRUE(cups_.Ordena("cupsdisable", {"Caja2"}));
    op_.ExpectMsgBox(ui::vbIgnore,
                          "No se pudo imprimir FC-B.rpt (ORIGINAL) en la impresora 'Caja2': está detenida. El "
                          "comprobante está grabado.");
    Imprime();
    ASSERT_EQ(op_.PendingCount(), 0);
    EXPECT_EQ(cups_.Trabajos().size(), 1);
    // The run ended: the refused copy is in the window it opened.
    printing::FrmVistaPrevia* vista = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<printing::FrmVistaPrevia*>(w)) vista = v;
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->AvisoActual(), "No se pudo imprimir en la impresora 'Caja2': está detenida.");
    EXPECT_EQ(vista->NombrePdfPropuesto(), "FC 0099-00000502 B.pdf");
    const QString ruta = testenv::TempFolder("guardado") + "/copia.pdf";
    op_.ExpectShowModalWith("GuardarPdf", [&](QWidget* f) {
        qobject_cast<QFileDialog*>(f)->selectFile(ruta);
        return static_cast<int>(QDialog::Accepted);
    });
    vista->GuardarPdf_Click();
    const QString guardado = testenv::TextoDePdf(ruta);
    EXPECT_TRUE(guardado.contains("0099-00000502"));
    EXPECT_TRUE(guardado.contains("ORIGINAL"));
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(),
                             "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '" + kId + "'"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImpresoraDemoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
