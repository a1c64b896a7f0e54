// The counter's own work done with the cashier's login: on PostgreSQL a server login that is a
// member of the operators' role alone (as kr-db leaves a cashier), on SQLite the program's
// connection as it is. A sale on account and one in cash are stored whole, and on the server the
// same connection may not raise its own rights.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "app/KrDbRoles.h"
#include "platform/vb/VbError.h"
#include "support/GtestOperator.h"

using namespace grabaciontest;

namespace {

class GrabacionCajeroTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || !Pg()) return;
        // The demo cashier under a login no other test of the server uses.
        static int n = 0;
        cajero = QString("cajero_%1_%2").arg(getpid()).arg(++n);
        Sql("UPDATE TA_USUARIOS SET NOMBRE = '" + cajero + "' WHERE NOMBRE = 'cajero'");
        ado::Connection& duena = ModGlobal::gDB->gCnn;
        bool creado = false;
        ASSERT_TRUE(duena.GrantLogin(cajero, kClave, true, &creado));
        QString error;
        ASSERT_TRUE(krdb::MantieneRoles(duena, &error)) << error.toStdString();
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CommandTimeout = espera;
        db.gCnn.Open(QString("PROVIDER=SQLOLEDB;Server=%1,%2;Database =%3;UId=%4;Pwd=%5;")
                         .arg(qEnvironmentVariable("KR_PG_HOST"), qEnvironmentVariable("KR_PG_PORT", "5432"), pgDatabase,
                              cajero, ado::QuoteConnectionValue(kClave)));
        db.gOpenFlag = true;
        db.gEsAdmin = false;
        ModGlobal::gUsuarioLogeado = cajero;
    }
    void TearDown() override {
        DemoEngineTest::TearDown();
        if (cajero.isEmpty()) return;
        Admin("DROP ROLE IF EXISTS \"" + cajero + "\"");
        for (krdb::Rol r : {krdb::Rol::Supervisor, krdb::Rol::Administrador, krdb::Rol::Operador})
            Admin("DROP ROLE IF EXISTS \"" + krdb::NombreDeRol(pgDatabase, r) + "\"");
    }
    // Counted by the owner: the cashier reads every row anyway.
    int Cuenta(const QString& donde) {
        ado::Connection c;
        c.CheckLogin = false;
        c.Open(ConnText());
        return static_cast<int>(testdb::Cuenta(c, "SELECT COUNT(*) FROM " + donde));
    }
    const QString kClave = "Caj;3=\"ro";
    QString cajero;
};

TEST_P(GrabacionCajeroTest, ASaleOnAccountAndOneInCashAreStored) {
    NombrePrograma n("KR_V_MV_VENTAS");
    testenv::GtestOperator op;
    {
        // On thirty days, two lines of yerba.
        FrmMvVentas w;
        Cpte(w, "FC", "00000078");
        LineasDeVenta(w, 2);
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
    }
    {
        FrmMvVentas w;
        VentaContado(w, "00000077");
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
    }
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'FC' AND IdComprobante IN ('000100000078B', '000100000077B')"), 2);
    EXPECT_EQ(Cuenta("V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IdComprobante = '000100000078B'"), 2);
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'CBCT'"), 2);
    EXPECT_TRUE(AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
    EXPECT_EQ(Cuenta("AUX_ERR"), 0);
    if (!Pg()) return;
    // The same connection is the cashier's: it may not raise its own rights.
    ado::Connection& c = ModGlobal::gDB->gCnn;
    c.ErrorsList().Clear();
    try {
        c.Execute("UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = '" + cajero + "'");
    } catch (const vb::VbError&) {
    }
    ASSERT_GT(c.ErrorsList().Count(), 0);
    EXPECT_EQ(c.ErrorsList().Item(0).NativeError, 229);
    EXPECT_EQ(Cuenta("TA_USUARIOS WHERE ADMINISTRADOR = 1 AND NOMBRE = '" + cajero + "'"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrabacionCajeroTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
