// The two engines' answers for the code that makes, opens and names databases, without a server.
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
