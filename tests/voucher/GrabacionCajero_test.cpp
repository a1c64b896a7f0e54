// The counter's own work done with the cashier's login: on PostgreSQL a server login that is a
// member of the operators' role alone (as kr-db leaves a cashier), on SQLite the program's
// connection as it is. A sale on account and one in cash are stored whole, and on the server the
// same connection may not raise its own rights.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "app/KrDbRoles.h"
#include "common/Frm_LoginV.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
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
    // A statement run by the owner.
    void Duena(const QString& sql) {
        ado::Connection c;
        c.CheckLogin = false;
        c.Open(ConnText());
        c.Execute(sql);
        ASSERT_EQ(c.ErrorsList().Count(), 0) << sql.toStdString();
    }
    // The cashier's name in TA_USUARIOS.
    QString Usuario() const { return cajero.isEmpty() ? QString("cajero") : cajero; }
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
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'CBCT' AND Sucursal <> '0099'"), 2);  // the demo's receipt is at 0099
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

// What the program reads of a user, and a password typed in its login dialog checked, with the
// cashier's login, which on the server may not read the password hashes.
TEST_P(GrabacionCajeroTest, TheUsersAreReadAndATypedPasswordCheckedWithoutTheHashes) {
    Duena("UPDATE TA_USUARIOS SET Password = '" + secrets::HashPassword(kClave) + "' WHERE NOMBRE = '" + Usuario() + "'");
    if (HasFatalFailure()) return;
    DB_Dll& db = ModGlobal::gDB.Get();
    EXPECT_EQ(db.DatoUsuario(Usuario(), "IDCAJA"), "   2");
    EXPECT_EQ(db.DatoUsuario(" " + Usuario() + " ", "ADMINISTRADOR").toInt(), 0);
    testenv::GtestOperator op;
    const struct {
        QString clave;
        bool ok;
    } casos[] = {{kClave, true}, {kClave.toLower(), true}, {"otra", false}, {kClave + " ", false}, {QString(), false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave.toStdString());
        ModGlobal::gUsuarioLogeado = "antes";
        Frm_LoginV f;
        f.Form_Load();
        for (int i = 0; i < f.LstUsuarios->ListCount(); ++i)
            if (f.LstUsuarios->List(i) == Usuario()) f.LstUsuarios->SetListIndex(i);
        ASSERT_EQ(f.LstUsuarios->Text(), Usuario());
        f.txtContrasenia->SetText(c.clave);
        if (!c.ok) op.ExpectMsgBox(ui::vbOK, "Clave Incorrecta");
        f.CmdAceptar_Click();
        EXPECT_EQ(f.OK, c.ok);
        EXPECT_EQ(ModGlobal::gUsuarioLogeado, c.ok ? Usuario() : QString("antes"));
    }
    if (!Pg()) return;
    // The hash itself the same connection may not read.
    ado::Connection& cn = db.gCnn;
    for (const char* sql : {"SELECT * FROM TA_USUARIOS", "SELECT Password FROM TA_USUARIOS"}) {
        cn.ErrorsList().Clear();
        try {
            cn.Execute(sql);
        } catch (const vb::VbError&) {
        }
        ASSERT_GT(cn.ErrorsList().Count(), 0) << sql;
        EXPECT_EQ(cn.ErrorsList().Item(0).NativeError, 229) << sql;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, GrabacionCajeroTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
