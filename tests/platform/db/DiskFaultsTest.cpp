// A disk that refuses the embedded engine's writes: each kind of refusal comes with its own
// number and a Spanish text naming the file or folder, and once the cause is gone the same
// connection writes again (reopened where the engine kept it read-only).
#include "DbFixture.h"
#include "support/DiscoDePrueba.h"
#include <cerrno>
#include <sqlite3.h>

namespace {

class DiskFaultsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        cn->Close();   // opened again through the test's disk
    }
    void Abre() { cn->Open(ConnText()); }
    // The first error of a batch expected to fail: its number and text.
    std::pair<long, QString> Falla(const QString& sql) {
        const long native = FirstNative(sql);
        const QString text = cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).Description : QString();
        cn->ErrorsList().Clear();
        return {native, text};
    }
    int Articulos() { return Value("SELECT COUNT(*) FROM ART").toInt(); }
    // Outlives the connections opened through it.
    testenv::DiscoDePrueba disco;
};

TEST_F(DiskFaultsTest, EachRefusalIsToldAndTheNextWriteWorksOnceTheCauseIsGone) {
    const QString folder = QFileInfo(path).absolutePath();
    struct Case {
        const char* name;
        std::function<void()> arm;
        long native;
        QString text;
    } cases[] = {
        {"read-only file", [&] { disco.ArchivoSoloLectura(path); }, 3906,
         QString("el archivo \"%1\" es de solo lectura. Dé permiso de escritura sobre el archivo").arg(path)},
        {"full disk", [&] { disco.EscriturasFallan(SQLITE_FULL, ENOSPC); }, 1105,
         QString("el disco de \"%1\" está lleno. Libere espacio en el disco").arg(path)},
        {"failing disk", [&] { disco.EscriturasFallan(SQLITE_IOERR_WRITE, EIO); }, 823,
         QString("el disco de \"%1\" falló al leer o escribir (error del sistema %2)").arg(path).arg(EIO)},
        {"read-only file system", [&] { disco.EscriturasFallan(SQLITE_IOERR_WRITE, EROFS); }, 3906,
         QString("el disco de \"%1\" está montado solo para lectura").arg(path)},
    };
    int stored = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arm();
        Abre();
        EXPECT_EQ(Articulos(), stored);   // reads still work
        for (const char* write : {"INSERT INTO ART (CODIGO) VALUES ('Z9')",
                                  "BEGIN TRANSACTION INSERT INTO ART (CODIGO) VALUES ('Z9') COMMIT TRANSACTION"}) {
            const auto [native, text] = Falla(write);
            EXPECT_EQ(native, c.native) << write;
            EXPECT_TRUE(text.startsWith("La base de datos no puede grabar: ")) << text.toStdString();
            EXPECT_TRUE(text.contains(c.text)) << text.toStdString();
            if (cn->State() == ado::adStateOpen && Value("SELECT @@TRANCOUNT").toInt() > 0) cn->Execute("ROLLBACK TRANSACTION");
        }
        EXPECT_EQ(Articulos(), stored);
        // The cause gone: a transaction and a lone statement on the same connection.
        disco.Sana();
        cn->Execute(QString("BEGIN TRANSACTION INSERT INTO ART (CODIGO) VALUES ('T%1') COMMIT TRANSACTION").arg(stored));
        cn->Execute(QString("INSERT INTO ART (CODIGO) VALUES ('U%1')").arg(stored));
        EXPECT_EQ(cn->ErrorsList().Count(), 0);
        stored += 2;
        EXPECT_EQ(Articulos(), stored);
        cn->Close();
    }
    // A read-only folder where the engine cannot make its working files: the open says so.
    disco.CarpetaSoloLectura(folder);
    EXPECT_THROW(Abre(), vb::VbError);
    ASSERT_GT(cn->ErrorsList().Count(), 0);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 3906);
    EXPECT_TRUE(cn->ErrorsList().Item(0).Description.contains(
        QString("la carpeta \"%1\" es de solo lectura").arg(folder)))
        << cn->ErrorsList().Item(0).Description.toStdString();
    disco.Sana();
    Abre();
    cn->Execute("INSERT INTO ART (CODIGO) VALUES ('V1')");
    EXPECT_EQ(Articulos(), stored + 1);
}

}  // namespace
