// The registered-connections file: lines appended by AgregaBaseLista (quoted fields, the
// protected password, the Oracle mark) and read back field by field.
#include "common/LBM_Common.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Cp1252.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace LBM_Common;

namespace {

class BasesTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(RutaBases()); }
    void TearDown() override { QFile::remove(RutaBases()); }
    static QByteArray Contenido() {
        QFile f(RutaBases());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST(CamposLinea, CommaSeparatedFieldsWithQuotes) {
    struct Caso {
        const char* linea;
        QStringList campos;
    };
    const Caso casos[] = {
        {"A / B,a,u,p,srv", {"A / B", "a", "u", "p", "srv"}},
        {"  A , b ,c,,srv01:1435", {"A", "b", "c", "", "srv01:1435"}},
        {"\"VENTAS, SA / S\",\"Ventas, SA\",u,,s", {"VENTAS, SA / S", "Ventas, SA", "u", "", "s"}},
        {"x", {"x"}},
        {"a,", {"a", ""}},
    };
    for (const Caso& c : casos) EXPECT_EQ(CamposLinea(c.linea), c.campos) << c.linea;
}

TEST_F(BasesTest, AppendWritesFiveFieldsAndReadsBack) {
    EXPECT_TRUE(LeeBases(RutaBases()).isEmpty());   // no file yet
    bool oracle = false;
    AgregaBaseLista(" VENTAS / SRV01 ", " Zureri ", "registro", "s3creta", " srv01:1435 ", oracle);
    AgregaBaseLista("VENTAS, SA / LOCAL", "Ventas, SA", "", "", "(local)", oracle);
    oracle = true;
    AgregaBaseLista("ORA / ORASRV", "ora", "u", "", "orasrv", oracle);

    const QByteArray bytes = Contenido();
    EXPECT_FALSE(bytes.contains("s3creta"));   // never in clear
    EXPECT_TRUE(bytes.startsWith("VENTAS / SRV01,Zureri,registro,"));
    EXPECT_TRUE(bytes.contains(",srv01:1435\r\n\"VENTAS, SA / LOCAL\",\"Ventas, SA\",,,(local)\r\n"));
    EXPECT_TRUE(bytes.endsWith("ORA / ORASRV,ora,u,,#orasrv\r\n"));

    const QList<BaseRegistrada> bases = LeeBases(RutaBases());
    ASSERT_EQ(bases.size(), 3);
    EXPECT_EQ(bases[0].Nombre, "VENTAS / SRV01");
    EXPECT_EQ(bases[0].Base, "Zureri");
    EXPECT_EQ(bases[0].Usuario, "registro");
    EXPECT_EQ(secrets::UnprotectFromBase64(bases[0].Password).value_or(""), "s3creta");
    EXPECT_EQ(bases[0].Servidor, "srv01:1435");
    EXPECT_EQ(bases[1].Nombre, "VENTAS, SA / LOCAL");
    EXPECT_EQ(bases[1].Base, "Ventas, SA");
    EXPECT_EQ(bases[1].Servidor, "(local)");
    EXPECT_EQ(bases[2].Servidor, "#orasrv");
}

TEST_F(BasesTest, AccentsAreWindows1252AndShortLinesReadEmptyFields) {
    {
        QFile f(RutaBases());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vb::ToCp1252("PEÑA / SRV,Peña\r\n\r\nX / Y,x,,,y\r\n"));
    }
    const QList<BaseRegistrada> bases = LeeBases(RutaBases());
    ASSERT_EQ(bases.size(), 2);
    EXPECT_EQ(bases[0].Nombre, "PEÑA / SRV");
    EXPECT_EQ(bases[0].Base, "Peña");
    EXPECT_EQ(bases[0].Servidor, "");
    EXPECT_EQ(bases[1].Servidor, "y");
}
