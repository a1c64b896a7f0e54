// Tests of the computer information and of the INI file store: placement in the configuration
// folder, defaults for what is missing, and a write/read round trip in Windows syntax.
#include "common/UtilIni.h"
#include "common/UtilSistema.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // The initialiser list runs before the body, so had_ and old_ record the state before the
    // variable is changed. had_ is needed beside old_ because qgetenv gives an empty array both
    // for an unset variable and for one set to nothing.
    ScopedEnv(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                       old_(qgetenv(name)) {
        // A null QString stands for "remove the variable". An empty but non-null text would still
        // set it, to an empty value, so callers pass QString() to unset.
        if (value.isNull()) qunsetenv(name); else qputenv(name, value.toLocal8Bit());
    }
    // Objects of one scope are destroyed in reverse order, so nested overrides of the same name
    // unwind to the outermost value.
    ~ScopedEnv() { if (had_) qputenv(name_, old_); else qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(UtilSistema, TemporaryFolderPrefersTempThenTmpThenSystem) {
    const UtilSistema s;
    {
        // Both variables are set here, which shows that TEMP wins over TMP.
        ScopedEnv temp("TEMP", "/tmp/kr-temp");
        ScopedEnv tmp("TMP", "/tmp/kr-tmp");
        EXPECT_EQ(s.CarpetaTemporal(), "/tmp/kr-temp");
    }
    {
        ScopedEnv temp("TEMP", QString());
        // The blanks around the value have to be gone from the returned folder.
        ScopedEnv tmp("TMP", " /tmp/kr-tmp ");
        EXPECT_EQ(s.CarpetaTemporal(), "/tmp/kr-tmp");
    }
    {
        ScopedEnv temp("TEMP", QString());
        ScopedEnv tmp("TMP", QString());
        EXPECT_EQ(s.CarpetaTemporal(), QDir::tempPath());
    }
    EXPECT_FALSE(s.NombreEquipo().isEmpty());
    {
        // Both name variables are removed, so the user name has to come from somewhere other than
        // the environment.
        ScopedEnv user("USER", QString());
        ScopedEnv logname("LOGNAME", QString());
        EXPECT_FALSE(s.NombreUsuario().isEmpty());  // from the password database
    }
    ScopedEnv user("USER", "cajero1");
    EXPECT_EQ(s.NombreUsuario(), "cajero1");
    EXPECT_FALSE(s.AbrirArchivo(0, "", ""));
}

class UtilIniTest : public ::testing::Test {
protected:
    // config_ is declared before env_, and env_ before ini_, so the folder name exists when the
    // variable is set, and the variable is set before the store is built. Reordering the members
    // would break this.
    UtilIniTest() : config_(testenv::TempFolder("ini-config")), env_("XDG_CONFIG_HOME", config_) {}
    QString Folder() const { return config_ + "/kr-ventas"; }
    // A file that cannot be opened gives an empty array, so a missing file and an empty one look
    // alike to the caller.
    QByteArray Bytes() const {
        QFile f(Folder() + "/ZM000pr.INI");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The folder is created first because QFile does not create directories. The ASSERT leaves
    // only this helper, not the calling test. The file is closed when f goes out of scope, before
    // the store reads it.
    void WriteBytes(const QByteArray& bytes) const {
        QDir().mkpath(Folder());
        QFile f(Folder() + "/ZM000pr.INI");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString config_;
    ScopedEnv env_;
    UtilIni ini_;
};

TEST_F(UtilIniTest, PlacesTheFileInTheConfigurationFolder) {
    EXPECT_EQ(ini_.RutaArchivo("ZM000pr.INI"), Folder() + "/ZM000pr.INI");
    // Only the last path component is kept, with "\" and "/" both taken as separators, so neither
    // a drive path nor ".." leads out of the folder.
    EXPECT_EQ(ini_.RutaArchivo("C:\\Windows\\ZM000pr.INI"), Folder() + "/ZM000pr.INI");
    EXPECT_EQ(ini_.RutaArchivo("../../etc/passwd"), Folder() + "/passwd");
    EXPECT_EQ(ini_.RutaArchivo(""), "");
}

TEST_F(UtilIniTest, RoundTripStartingWithoutFile) {
    // The folder must not exist yet; otherwise the check after the read would prove nothing.
    EXPECT_FALSE(QDir(Folder()).exists());
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "PC1|JUANBaseDeDatos", "Servidor", "ninguno"), "ninguno");
    EXPECT_FALSE(QDir(Folder()).exists());  // reading creates nothing

    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "PC1|JUANBaseDeDatos", "Servidor", "srv01,1433"));
    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "PC1|JUANBaseDeDatos", "DbName", "Año2024"));
    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "PC1|juan", "FlatToolbars", "0"));
    // Section and key differ from the stored ones only in case, so this replaces srv01,1433 in
    // place instead of adding a second section.
    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "pc1|juanbasededatos", "SERVIDOR", "srv02"));
    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "PC1|juan", "Vacio", ""));

    // Windows syntax, CR LF lines, Windows-1252 bytes; the key keeps the spelling it was created with.
    EXPECT_EQ(Bytes(), QByteArray("[PC1|JUANBaseDeDatos]\r\nServidor=srv02\r\nDbName=A\xF1o2024\r\n"
                                  "[PC1|juan]\r\nFlatToolbars=0\r\nVacio=\r\n"));

    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "PC1|JUANBaseDeDatos", "servidor", "x"), "srv02");
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "PC1|JUANBaseDeDatos", "DbName", "x"), "Año2024");
    // The section was created as PC1|juan; the lookup ignores case.
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "PC1|JUAN", "FlatToolbars", "1"), "0");
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "PC1|JUAN", "Vacio", "def"), "");      // present but empty
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "PC1|JUAN", "Falta", "def"), "def");   // missing key
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "OTRA", "FlatToolbars", "1"), "1");    // missing section
    EXPECT_EQ(ini_.Lee("OTRO.INI", "PC1|JUAN", "FlatToolbars", "1"), "1");   // missing file
}

TEST_F(UtilIniTest, KeepsForeignLinesAndReadsWindowsForms) {
    // The sample has a comment line, blanks around a name and its value, a quoted value, and an
    // empty line between two sections.
    WriteBytes("; configuracion\r\n[Estilos]\r\n  Styles = 3  \r\nSkin=\"Office 2007\"\r\n\r\n"
               "[Otra]\r\nclave=1\r\n");
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "estilos", "STYLES", "4"), "3");
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "Estilos", "Skin", ""), "Office 2007");
    // The key clave exists only under [Otra], so the search has to end where the section ends.
    EXPECT_EQ(ini_.Lee("ZM000pr.INI", "Estilos", "clave", "no"), "no");

    // The line break inside the value becomes one blank, so the value cannot spill into a second
    // INI line. The new key goes after the last entry of its section, before the empty line that
    // separates [Otra].
    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "Estilos", "Nuevo", "a\r\nb"));
    // The line is rewritten as Styles=5: the stored spelling stays, while the blanks around the
    // name and the value go.
    ASSERT_TRUE(ini_.Escribe("ZM000pr.INI", "Estilos", "styles", "5"));
    EXPECT_EQ(Bytes(), QByteArray("; configuracion\r\n[Estilos]\r\nStyles=5\r\nSkin=\"Office 2007\"\r\n"
                                  "Nuevo=a b\r\n\r\n[Otra]\r\nclave=1\r\n"));

    // Names that cannot be written in INI syntax are refused and leave the file as it was.
    const QByteArray before = Bytes();
    // The four refusals are an empty section, "=" in a key, "]" in a section and an empty file
    // name.
    EXPECT_FALSE(ini_.Escribe("ZM000pr.INI", "", "k", "v"));
    EXPECT_FALSE(ini_.Escribe("ZM000pr.INI", "s", "a=b", "v"));
    EXPECT_FALSE(ini_.Escribe("ZM000pr.INI", "s]", "k", "v"));
    EXPECT_FALSE(ini_.Escribe("", "s", "k", "v"));
    EXPECT_EQ(Bytes(), before);
}

}  // namespace
