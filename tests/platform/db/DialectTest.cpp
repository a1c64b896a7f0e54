// The two engines' answers, without a server: the text of their statements, and how their
// databases are made, opened and named.
#include "platform/db/Dialect.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DialectTest, TheServerTextChoosesTheEngine) {
    struct Caso {
        const char* servidor;
        bool embebido;
    } casos[] = {{"", true}, {"  ", true}, {"(local)", true}, {"(LOCAL)", true}, {"127.0.0.1,5432", false}, {"srv", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servidor);
        const ado::Dialect& d = ado::Dialect::ForServer(c.servidor);
        EXPECT_EQ(d.Server(c.servidor), c.embebido ? QString("(local)") : QString(c.servidor).trimmed());
        EXPECT_EQ(d.Database(" demo ", "/datos/demo.db"), c.embebido ? QString("/datos/demo.db") : QString("demo"));
        EXPECT_EQ(d.Beside("VQ_ESTADISTICAS", "/datos/demo.db"),
                  c.embebido ? QString("/datos/VQ_ESTADISTICAS.db") : QString("VQ_ESTADISTICAS"));
        EXPECT_EQ(d.CreatesOnOpen(), !c.embebido);
        EXPECT_EQ(d.UnknownLoginIsOperator(), c.embebido);
        // A server answers from its tables; the embedded engine from its file.
        EXPECT_EQ(d.Exists("/no/existe.db", [] { return true; }), !c.embebido);
        EXPECT_EQ(d.RefusesExisting([] { return true; }), !c.embebido);
        EXPECT_EQ(d.MissingBeforeOpen("/no/existe.db"), c.embebido);
        EXPECT_EQ(d.Same("/datos/a.db", "/datos/a.db"), c.embebido);
        QString usuario = "admin", clave = "x";
        d.LoginForNew(usuario, clave);
        EXPECT_EQ(usuario.isEmpty(), c.embebido);
    }
}

// What each engine is sent for the same SQL Server text.
TEST(DialectTest, EachEngineWritesItsOwnText) {
    const ado::Dialect& sqlite = ado::Dialect::Sqlite();
    const ado::Dialect& pg = ado::Dialect::Postgres();
    EXPECT_EQ(&ado::Dialect::ForServer(""), &sqlite);
    EXPECT_EQ(&ado::Dialect::ForServer("127.0.0.1,5432"), &pg);
    struct Caso { QString sqlite, pg; } casos[] = {
        {sqlite.QuoteName("Nombre \"1\""), pg.QuoteName("Nombre \"1\"")},
        {sqlite.Function("ISNULL"), pg.Function("ISNULL")},
        {sqlite.Function("SUBSTRING"), pg.Function("SUBSTRING")},
        {sqlite.Function("ABS"), pg.Function("ABS")},
        {sqlite.Parameter(), pg.Parameter()},
        {sqlite.IndexName("ART", "IX1"), pg.IndexName("ART", "IX1")},
        {sqlite.NullsOrder(true), pg.NullsOrder(true)},
        {sqlite.RowKey(), pg.RowKey()},
        {sqlite.Collation(ado::sql::TextCompare::CaseSensitive), pg.Collation(ado::sql::TextCompare::CaseSensitive)},
    };
    const Caso esperado[] = {
        {"\"Nombre \"\"1\"\"\"", "\"nombre \"\"1\"\"\""}, {"IFNULL", "COALESCE"}, {"SUBSTR", "kr_substring"},
        {"ABS", "ABS"}, {"?", "?"}, {"ART.IX1", "ART_IX1"}, {"", "NULLS LAST"}, {"rowid", "ctid"}, {"KR_CS", "\"C\""},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(casos[i].sqlite, esperado[i].sqlite) << i;
        EXPECT_EQ(casos[i].pg, esperado[i].pg) << i;
    }
    // The server folds names and keeps char values padded; the embedded engine does neither.
    EXPECT_FALSE(sqlite.StoresCharPadded());
    EXPECT_TRUE(pg.StoresCharPadded());
    EXPECT_TRUE(sqlite.DeclaredNames("Art", {"Nombre"}, true).isEmpty());
    EXPECT_EQ(pg.DeclaredNames("Art", {"Nombre", "x"}, true).size(), 2);
}

// The embedded engine makes the empty file once and refuses to make it again.
TEST(DialectTest, TheEmbeddedEnginePreparesItsFileOnce) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/sub/nueva.db";
    const ado::Dialect& d = ado::Dialect::ForServer("(local)");
    QString error;
    ASSERT_TRUE(d.Prepare(file, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(d.MissingBeforeOpen(file));
    EXPECT_FALSE(d.Prepare(file, &error));
    EXPECT_EQ(error, "La base de datos " + file + " ya existe: no se sobrescribe.");
    EXPECT_TRUE(ado::Dialect::ForServer("srv").Prepare(file, &error));
}

}  // namespace
