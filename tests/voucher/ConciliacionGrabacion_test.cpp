// A save whose entry line falls on a finished reconciliation, on each engine: refused with the
// reconciliation named, nothing stored nor numbered and no transaction left open; stored once the
// reconciliation is reopened. Every writer of the save's entry lines is read by the guard.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "support/GtestOperator.h"

using namespace grabaciontest;

namespace {

class ConciliacionGrabacionTest : public DemoEngineTest {
protected:
    // A finished reconciliation of the account over the fixture voucher's month.
    static void Concilia(int numero, const QString& cuenta) {
        Sql(QString("INSERT INTO MV_CONCILIACIONES (IDCONCILIACION, CUENTA, FECHAD, FECHAH, FINALIZADA) VALUES "
                    "(%1, '%2', '20240301', '20240331', 1)")
                .arg(numero)
                .arg(cuenta));
    }
    static QString UltimoNro() {
        return Filas("SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC  '").value(0);
    }
    static int Guardado() { return Cuenta("V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000077B'"); }
    // The fixture invoice saved, paid in cash or on account; the refusal shown, if any.
    static bool Graba(bool contado, const QString& refusal = QString(), int lineas = 0) {
        testenv::GtestOperator op;
        if (!refusal.isEmpty()) op.ExpectMsgBox(ui::vbOK, refusal);
        NombrePrograma n("KR_V_MV_VENTAS");
        FrmMvVentas w;
        Cpte(w, "FC");
        if (lineas) LineasDeVenta(w, lineas);
        if (contado) PagoContado(w);
        w.ActualizarDatos();
        if (!refusal.isEmpty()) {
            EXPECT_EQ(op.Seen().back().title, "Aviso al Usuario");
            EXPECT_EQ(op.Seen().back().style, ui::vbInformation);
        }
        return !w.mCampoConError;
    }
};

TEST_P(ConciliacionGrabacionTest, AFinishedReconciliationRefusesTheSaveUntilReopened) {
    Concilia(7601, "4.1.01");
    const QString ultimo = UltimoNro();
    EXPECT_FALSE(Graba(false, "La cuenta 4.1.01 se encuentra en la Conciliación Nro 7601 (01/03/2024 - 31/03/2024) la "
                              "misma se encuentra finalizada"));
    EXPECT_EQ(Guardado(), 0);
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'FC' AND Numero = '00000077'"), 0);
    EXPECT_EQ(UltimoNro(), ultimo);
    EXPECT_EQ(TranCount(), 0);

    Sql("UPDATE MV_CONCILIACIONES SET FINALIZADA = 0 WHERE IDCONCILIACION = 7601");
    EXPECT_TRUE(Graba(false));
    EXPECT_EQ(Guardado(), 1);
}

// Each writer of entry lines in the save's list: a save whose only blocked account is one of that
// writer's lines is refused. The sales entry alone books the sales account, the collection entry
// of the cash payment alone the cash box, the stock-cost entry of an article line (several rows in
// one element, the cost of goods first) alone the stock account.
TEST_P(ConciliacionGrabacionTest, EveryEntryWriterIsRead) {
    Config("AsientosXStock", "SI");
    struct Caso {
        const char* escritor;
        const char* cuenta;
        int lineas;
    } casos[] = {{"sales entry", "4.1.01", 0}, {"collection entry", "1.1.01", 0}, {"stock-cost entry, its second row", "1.3.01", 1}};
    int numero = 7602;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escritor);
        Concilia(numero, c.cuenta);
        EXPECT_FALSE(Graba(true, QString("La cuenta ") + c.cuenta + " se encuentra en la Conciliación Nro " +
                                     QString::number(numero), c.lineas));
        EXPECT_EQ(Guardado(), 0);
        Sql(QString("DELETE FROM MV_CONCILIACIONES WHERE IDCONCILIACION = %1").arg(numero++));
    }
    EXPECT_TRUE(Graba(true, QString(), 1));
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'CBCT' AND Cuenta = '1.1.01' AND Sucursal <> '0099'"), 1);
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'CMV' AND Cuenta = '5.1.01' AND Sucursal <> '0099'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConciliacionGrabacionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
