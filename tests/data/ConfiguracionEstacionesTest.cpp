// The settings cache with two stations on one database, on each engine: what this program saves
// is read at once; what another station changes (a value, a new key, a key taken away) is read
// after the refresh each save starts with, which reads the table's change counter alone while
// nobody changed the table.
#include "platform/db/SchemaEngineFixture.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"

namespace {

class ConfiguracionEstacionesTest : public SchemaEngineTest {
protected:
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* archivo : {"010_config.sql", "v046_cambios_configuracion.sql"})
            RunFile(testenv::SourceDir() + "/db/schema/" + archivo);
        testdb::Configura(*cn, "CONDIVA", "SI");
        // The program's connection is station 1; the fixture's own `cn` is station 2.
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDB.Get());
        SchemaEngineTest::TearDown();
    }
    // The batches the program's connection is given while `paso` runs.
    static QStringList Lotes(const std::function<void()>& paso) {
        QStringList lotes;
        ado::Connection& c = ModGlobal::gDB->gCnn;
        c.WatchBatches([&](const QString& texto, const std::vector<vb::Variant>*) { lotes << texto.simplified(); });
        paso();
        c.WatchBatches({});
        return lotes;
    }
    static inline const QString kContador =
        "SELECT CAMBIOS FROM TA_CAMBIOS_CONFIGURACION with(nolock) WHERE TABLA = 'TA_CONFIGURACION'";
};

TEST_P(ConfiguracionEstacionesTest, OtraEstacionSeVeTrasElRefresco) {
    using ModGlobal::Cfg;
    EXPECT_EQ(Cfg("CONDIVA"), "SI");
    const struct {
        const char* otraEstacion;
        const char* clave;
        const char* valor;
    } casos[] = {
        {"UPDATE TA_CONFIGURACION SET Valor = 'NO' WHERE Clave = 'CONDIVA'", "condiva", "NO"},
        {"INSERT INTO TA_CONFIGURACION (Clave, Valor, Grupo) VALUES ('NUEVA', 'n', 'DATOS')", "NUEVA", "n"},
        {"DELETE FROM TA_CONFIGURACION WHERE Clave = 'NUEVA'", "nueva", " "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.otraEstacion);
        const QString antes = Cfg(c.clave);
        cn->Execute(c.otraEstacion);
        ASSERT_EQ(cn->ErrorsList().Count(), 0);
        EXPECT_EQ(Cfg(c.clave), antes);   // kept until the refresh
        ModGlobal::RefrescaCfg();
        EXPECT_EQ(Cfg(c.clave), c.valor);
    }
}

TEST_P(ConfiguracionEstacionesTest, ElRefrescoLeeElContadorYLaTablaSoloSiSeMovio) {
    using ModGlobal::Cfg;
    EXPECT_EQ(Cfg("CONDIVA"), "SI");
    // Nobody changed the table: the refresh reads its counter alone, once.
    ModGlobal::RefrescaCfg();
    EXPECT_EQ(Lotes([] {
                  EXPECT_EQ(Cfg("CONDIVA"), "SI");
                  EXPECT_EQ(Cfg("OTRA"), " ");
              }),
              QStringList{kContador});

    // A setting saved here is read at once, and the refresh after it finds the counter as it
    // was read with the table.
    ModGlobal::GrabaCfg("CONDIVA", QString("B"));
    EXPECT_EQ(Cfg("CONDIVA"), "B");
    ModGlobal::RefrescaCfg();
    EXPECT_EQ(Lotes([] { EXPECT_EQ(Cfg("CONDIVA"), "B"); }), QStringList{kContador});

    // Another station's change: the counter moved, the table is read again.
    cn->Execute("UPDATE TA_CONFIGURACION SET Valor = 'C' WHERE Clave = 'CONDIVA'");
    ModGlobal::RefrescaCfg();
    const QStringList lotes = Lotes([] { EXPECT_EQ(Cfg("CONDIVA"), "C"); });
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_EQ(lotes[0], kContador);
    EXPECT_TRUE(lotes[1].startsWith("SELECT CLAVE, VALOR, valoraux FROM TA_CONFIGURACION")) << lotes[1].toStdString();

    // A database that keeps no counter for the table has it read again at each refresh.
    cn->Execute("DELETE FROM TA_CAMBIOS_CONFIGURACION");
    cn->Execute("UPDATE TA_CONFIGURACION SET Valor = 'D' WHERE Clave = 'CONDIVA'");
    ModGlobal::RefrescaCfg();
    EXPECT_EQ(Cfg("CONDIVA"), "D");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfiguracionEstacionesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
