// Sales and the Z of their box, on each engine: a box whose Z of the day is done stores no more
// sales on that day (refused before anything is written), while a box still open does and its
// own Z then takes them; the day closes with the last box's Z and refuses every box after it.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "cash/CierreAperturaCaja.h"
#include "common/ModGlobal_Globales.h"
#include "common/MotorReportes.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"

using namespace grabaciontest;
namespace cac = CierreAperturaCaja;

namespace {

constexpr const char* kDiaFixture = "15/03/2024";

class VentaTrasCierreZTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetMotorReportes(&motor);
    }
    void TearDown() override {
        SetMotorReportes(nullptr);
        DemoEngineTest::TearDown();
    }
    // The fixture's cash invoice of 1 000,50 sold from `caja`; true when it was stored.
    static bool Vende(const char* caja, const char* numero, const char* rechazo = nullptr) {
        ModGlobal::gCaja = caja;
        testenv::GtestOperator op;
        if (rechazo) op.ExpectMsgBox(ui::vbOK, rechazo);
        FrmMvVentas w;
        VentaContado(w, numero);
        w.ActualizarDatos();
        return !w.mCampoConError;
    }
    static void Z(const char* caja, const char* aviso = nullptr) {
        ModGlobal::gCaja = caja;
        testenv::GtestOperator op;
        if (aviso) op.ExpectMsgBox(ui::vbOK, aviso);
        QString idCaja;
        cac::ImprimeCierreZ(true, idCaja, kDiaFixture, false);
    }
    static QString Cierre(const char* caja, const char* columna) {
        return vb::CCur(testdb::Valor(ModGlobal::gDB.Get(), QString("SELECT %1 FROM V_MV_CIERRECAJA WHERE IdCaja = '%2'")
                                                               .arg(columna, QString(caja).rightJustified(4))))
            .ToString();
    }
    testenv::MotorGrabador motor;
};

TEST_P(VentaTrasCierreZTest, ABoxAfterItsZSellsNoMoreOnTheDay) {
    NombrePrograma n("VENTAS_PRUEBA");
    Sql("DELETE FROM V_MV_CPTE DELETE FROM MV_ASIENTOS WHERE Fecha = '15/03/2024'");
    ASSERT_TRUE(Vende("1", "00000077"));
    ASSERT_TRUE(Vende("2", "00000078"));
    Z("1", "sigue abierto hasta el cierre Z de la caja 2");

    const char* const kCerrada = "La caja 1 ya hizo el cierre Z del día 15/03/2024: el comprobante no se grabó.";
    const QString antes = Filas("SELECT COUNT(*) FROM MV_ASIENTOS").value(0);
    EXPECT_FALSE(Vende("1", "00000079", kCerrada));
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE IdComprobante = '000100000079B'"), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_ASIENTOS").value(0), antes);
    EXPECT_EQ(TranCount(), 0);

    // Box 2 still sells; its Z takes both its sales: 1 000,50 + 1 000,50 = 2 001 of sales, and
    // closes the day.
    ASSERT_TRUE(Vende("2", "00000080"));
    Z("2");
    EXPECT_EQ(Cierre("2", "TotalVenta"), "2001");
    EXPECT_EQ(Cierre("1", "TotalVenta"), "1000.5");
    EXPECT_EQ(Cuenta("V_MV_COMANDACAB WHERE FECHA = '15/03/2024' AND CERRADA = 1"), 1);
    EXPECT_FALSE(Vende("3", "00000081", "El día 15/03/2024 ya tiene su cierre Z: el comprobante no se grabó."));
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE IdComprobante = '000100000081B'"), 0);
    // Another day of the same box is open.
    EXPECT_FALSE(cac::CajaCerrada("1", "16/03/2024"));
}

INSTANTIATE_TEST_SUITE_P(Engines, VentaTrasCierreZTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
