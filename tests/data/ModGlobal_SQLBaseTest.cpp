// Literals, builders, schema upkeep and the settings store against a small SQLite database built
// through the data layer: what the builders write is read back as written, columns are added
// once, confidential tables are read through their views, and settings keep one row per key.
#include "BaseChicaFixture.h"
#include "support/SchemaFixture.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/ScriptedOperator.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// The rows and the dates table this suite reads and writes.
const char* const kFilasSQL = R"sql(
CREATE TABLE AUX_FECHAS (
    ID int NOT NULL,
    Fecha datetime NULL,
    Texto varchar(100) NULL,
    CONSTRAINT PK_AUX_FECHAS PRIMARY KEY (ID)
)
INSERT INTO V_MA_ARTICULOS (Codigo, Descripcion, Precio) VALUES ('   15', 'Tornillo', 2.5)
INSERT INTO V_MA_ARTICULOS (Codigo, Descripcion, Precio) VALUES ('    3', NULL, 7.25)
)sql";

// The settings rows as another program may leave them: blanks kept, an auxiliary value, NULLs.
QString AjustesSQL() {
    using testdb::Escritura;
    return testdb::Configuracion("SS_CONFIDENCIALIDAD", "SI", Escritura::TalCual) +
           testdb::Configuracion("CONDIVA", " SI", Escritura::TalCual, QString("aux")) +
           testdb::Configuracion("NULOS", QVariant(), Escritura::TalCual);
}

constexpr const char* kClaveSQL = "clave-prueba";

class SQLBaseTest : public basechica::BaseChicaTest {
protected:
    // The database is built once; every test works on its own copy.
    static QString Plantilla() {
        return testdb::Plantilla("sql-base", testdb::Vacia, [] {
            return basechica::Tablas("    PoliticaNegocio bit NULL DEFAULT (0),\n    Grupo varchar(50) NULL,\n", 60) +
                   QString::fromUtf8(kFilasSQL) + AjustesSQL() + basechica::Usuarios(kClaveSQL, {{"jefe", "1"}, {"ana", "0"}});
        });
    }
    QString PlantillaDeLaSuite() const override { return Plantilla(); }
    QString Etiqueta() const override { return QStringLiteral("sql-base"); }

    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    void TearDown() override {
        gDB.Release();
        gDBMetricas.Release();
        gTablaConfiguracion.clear();
        BaseChicaTest::TearDown();
    }

    void Abre(DB_Dll& db, const QString& usuario) {
        testdb::Abre(db, base, usuario, kClaveSQL);
        ASSERT_TRUE(db.gOpenFlag);
    }

    // Every row of a one-column query, as text.
    static QStringList Lee(DB_Dll& db, const QString& sql) { return Columna(db, sql); }
};

TEST_F(SQLBaseTest, LasFechasEscritasSeLeenComoLaMismaFecha) {
    DB_Dll db;
    Abre(db, "jefe");
    const QDateTime fechas[] = {
        QDateTime(QDate(2021, 3, 5), QTime(0, 0)),      // day and month both could be either
        QDateTime(QDate(2021, 3, 25), QTime(0, 0)),
        QDateTime(QDate(2021, 12, 1), QTime(10, 30, 15)),
    };
    int id = 0;
    for (const QDateTime& f : fechas) {
        QString sql = QString("INSERT INTO AUX_FECHAS (ID, Fecha) VALUES (%1, %2)").arg(++id).arg(db.SQLValue(f, "'"));
        db.EjecutaConsultaSQL(sql);
        ASSERT_EQ(db.gCnn.ErrorsList().Count(), 0) << sql.toStdString();
        ado::Recordset rs;
        QString lee = QString("SELECT Fecha FROM AUX_FECHAS WHERE ID = %1").arg(id);
        db.AbrirRecordset(lee, rs);
        ASSERT_FALSE(rs.EOF_());
        const QDateTime leida = rs.Fields(0).Value.toDateTime();
        EXPECT_EQ(leida.date(), f.date());
        EXPECT_EQ(leida.time(), f.time());
        db.CierraRecordset(rs);
        // A comparison with the same literal finds the row.
        QString busca = "SELECT ID FROM AUX_FECHAS WHERE Fecha = " + db.SQLValue(f, "'");
        EXPECT_EQ(Lee(db, busca), QStringList({QString::number(id)}));
    }
}

TEST_F(SQLBaseTest, TextosConApostrofosYPalabrasQuedanEnSuLiteral) {
    DB_Dll db;
    Abre(db, "jefe");
    const QString valores[] = {"O'Brien", "x'); DROP TABLE MA_CUENTAS; --", "a;b -- c", "'; DELETE FROM MA_CUENTAS; --"};
    int id = 10;
    for (const QString& v : valores) {
        QString sql = QString("INSERT INTO AUX_FECHAS (ID, Texto) VALUES (%1, %2)").arg(++id).arg(db.SQLValue(v, "'"));
        db.EjecutaConsultaSQL(sql);
        EXPECT_EQ(Lee(db, QString("SELECT Texto FROM AUX_FECHAS WHERE ID = %1").arg(id)), QStringList({v}));
    }
    // The builders remove apostrophes instead; the rest of the text stays one literal.
    QString idTexto = "20", texto = "'; DELETE FROM MA_CUENTAS; --";
    AgregaCampoSQL("ID", idTexto, "@", true);
    AgregaCampoSQL("Texto", texto, "'", false);
    QStringList lista{QString()};
    QString sinCondicion;
    ArmaSQL(gCamposSQL, lista, "AUX_FECHAS", false, sinCondicion, false);
    db.EjecutaConsultaSQL(lista[1]);
    EXPECT_EQ(Lee(db, "SELECT Texto FROM AUX_FECHAS WHERE ID = 20"), QStringList({"; DELETE FROM MA_CUENTAS; --"}));
    EXPECT_EQ(Lee(db, "SELECT CUENTA FROM MA_CUENTAS ORDER BY CUENTA"), QStringList({"1", "2"}));
}

TEST_F(SQLBaseTest, UltimoCodigo) {
    DB_Dll db;
    Abre(db, "jefe");
    EXPECT_EQ(db.BuscaUltimoCodigo("V_MA_ARTICULOS", "Codigo", vb::Variant(), "").toDouble(), 15.0);
    EXPECT_EQ(db.BuscaUltimoCodigo("V_MA_ARTICULOS", "Precio", vb::Variant(), " ").toDouble(), 7.25);
    EXPECT_EQ(db.BuscaUltimoCodigo("V_MA_ARTICULOS", "Codigo", vb::Variant(), "Precio < 5").toDouble(), 15.0);
    const vb::Variant ninguno = db.BuscaUltimoCodigo("V_MA_ARTICULOS", "Precio", vb::Variant(), "Codigo = 'zz'");
    EXPECT_EQ(ninguno.toDouble(), 0.0);
    EXPECT_THROW(db.BuscaUltimoCodigo("NO_EXISTE", "Codigo", vb::Variant(), ""), vb::VbError);
}

TEST_F(SQLBaseTest, AgregaLaColumnaUnaSolaVez) {
    DB_Dll db;
    Abre(db, "jefe");
    EXPECT_FALSE(db.ExisteCampoDB("V_MA_ARTICULOS", "StockOferta"));
    db.AddField("V_MA_ARTICULOS", "StockOferta", "numeric(18,4)", false, 0);
    EXPECT_EQ(db.gCnn.ErrorsList().Count(), 0);
    EXPECT_TRUE(db.ExisteCampoDB("V_MA_ARTICULOS", "stockoferta"));
    EXPECT_EQ(Lee(db, "SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE StockOferta = 0"), QStringList({"2"}));

    // Already there: nothing is sent. A missing table: nothing either.
    EXPECT_TRUE(db.VerCampoDB("V_MA_ARTICULOS", "StockOferta", true, "int", true));
    EXPECT_EQ(db.gCnn.ErrorsList().Count(), 0);
    EXPECT_TRUE(db.VerCampoDB("NO_EXISTE", "X", true, "int", true));
    EXPECT_FALSE(db.ExisteTablaDB("NO_EXISTE"));
    EXPECT_TRUE(db.VerCampoDB("V_MA_ARTICULOS", "Nueva", false, "int", true));
    EXPECT_FALSE(db.ExisteCampoDB("V_MA_ARTICULOS", "Nueva"));
    EXPECT_TRUE(db.VerCampoDB("V_MA_ARTICULOS", "Nueva", true, "int", true));
    EXPECT_TRUE(db.ExisteCampoDB("V_MA_ARTICULOS", "Nueva"));
}

TEST_F(SQLBaseTest, UsuarioComunLeeLaVistaConfidencial) {
    DB_Dll ana, jefe;
    Abre(ana, "ana");
    Abre(jefe, "jefe");
    QString sql = "SELECT CUENTA FROM MA_CUENTAS ORDER BY CUENTA";
    EXPECT_EQ(Lee(ana, sql), QStringList({"1"}));
    ado::Recordset rs;
    ana.AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, "SELECT CUENTA FROM SS_MA_CUENTAS ORDER BY CUENTA");
    ana.CierraRecordset(rs);
    EXPECT_EQ(Lee(ana, "SELECT CUENTA FROM @Admin_MA_CUENTAS ORDER BY CUENTA"), QStringList({"1", "2"}));
    EXPECT_EQ(Lee(jefe, "SELECT CUENTA FROM MA_CUENTAS ORDER BY CUENTA"), QStringList({"1", "2"}));
}

TEST_F(SQLBaseTest, GuionEnConexionOracleSinSentenciasNoLlegaAlServidor) {
    DB_Dll db;
    Abre(db, "jefe");
    db.gCnn.ConnectionString += "Extra=oracle;";
    QString sql = "SELECT * FROM MA_CUENTAS";
    long n = 0;
    db.EjecutaConsultaSQL(sql, &n);
    EXPECT_EQ(db.gCnn.ErrorsList().Count(), 0);
    EXPECT_EQ(n, 0);
    sql = "IF NOT EXISTS (SELECT * FROM MA_CUENTAS WHERE CUENTA = '3') INSERT INTO MA_CUENTAS (CUENTA) VALUES ('3')";
    db.EjecutaConsultaSQL(sql, &n);
    EXPECT_EQ(db.gCnn.ErrorsList().Count(), 0);
}

TEST_F(SQLBaseTest, GrabaYLeeConfiguracion) {
    Abre(*gDB, "ana");
    QString aux = "sin tocar";
    EXPECT_EQ(Cfg("NO_HAY", aux), " ");
    EXPECT_EQ(aux, "");
    EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
    EXPECT_EQ(Cfg("theme"), "1");
    EXPECT_EQ(Cfg("condiva", aux), " SI");
    EXPECT_EQ(aux, "aux");
    EXPECT_EQ(Cfg("NULOS", aux), "");
    EXPECT_EQ(aux, "");

    GrabaCfg("Mi_Clave", QString("  valor con ' apóstrofo  "));
    EXPECT_EQ(Cfg("MI_CLAVE", aux), "valor con ' apóstrofo");
    EXPECT_EQ(aux, "");
    EXPECT_EQ(Cfg(" mi_clave "), "valor con ' apóstrofo");

    // Mixed case, blanks around the key: the same row.
    GrabaCfg("mi_CLAVE", 12.5, " aux1 ", true, "GRUPO2", true);
    GrabaCfg(" MI_CLAVE ", QString(" x "), "", false, "DATOS", false);
    EXPECT_EQ(Cfg("Mi_Clave", aux), " x ");
    EXPECT_EQ(aux, "aux1");
    EXPECT_EQ(Lee(*gDB, "SELECT Clave FROM TA_CONFIGURACION WHERE CLAVE = 'mi_clave'"), QStringList({"MI_CLAVE"}));
    EXPECT_EQ(Lee(*gDB, "SELECT Grupo FROM TA_CONFIGURACION WHERE CLAVE = 'MI_CLAVE'"), QStringList({"DATOS"}));

    GrabaCfg("mi_clave", 12.5, "", true);
    EXPECT_EQ(Cfg("MI_CLAVE"), "12,5");
    EXPECT_EQ(Lee(*gDB, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'MI_CLAVE' AND PoliticaNegocio = 1"),
              QStringList({"1"}));

    // A key made of SQL is only a key.
    const QString rara = "x'; DELETE FROM TA_CONFIGURACION; --";
    EXPECT_EQ(Cfg(rara), " ");
    GrabaCfg(rara, QString("v"));
    EXPECT_EQ(Cfg(rara), "v");
    EXPECT_EQ(Lee(*gDB, "SELECT COUNT(*) FROM TA_CONFIGURACION"), QStringList({"5"}));

    // Without the main connection nothing is read or written.
    gDB->gOpenFlag = false;
    aux = "sin tocar";
    EXPECT_EQ(Cfg("CONDIVA", aux), "");
    EXPECT_EQ(aux, "sin tocar");
    GrabaCfg("OTRA", QString("1"));
    gDB->gOpenFlag = true;
    EXPECT_EQ(Cfg("OTRA"), " ");
}

// Settings come from the connection's cache: what this program writes through its connection is
// seen at the next read, what another station writes after RefrescaCfg (which the save calls as
// it starts) or after the connection is opened again.
TEST_F(SQLBaseTest, LaConfiguracionSeLeeDeLaCacheDeLaConexion) {
    Abre(*gDB, "ana");
    DB_Dll otra;
    Abre(otra, "jefe");
    const auto otraEstacion = [&](const char* valor) {
        otra.gCnn.Execute(QString("UPDATE TA_CONFIGURACION SET Valor = '%1' WHERE Clave = 'CONDIVA'").arg(valor));
    };
    EXPECT_EQ(Cfg("CONDIVA"), " SI");
    otraEstacion("NO");
    EXPECT_EQ(Cfg("condiva"), " SI");
    EXPECT_EQ(Lee(*gDB, "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'CONDIVA'"), QStringList{"NO"});
    EXPECT_EQ(Cfg("CONDIVA"), " SI");   // a read of this program's own changes nothing
    RefrescaCfg();
    EXPECT_EQ(Cfg(" condiva "), "NO");

    // A plain write of another table keeps the cache; anything this program writes through the
    // connection that may reach the settings table takes the table again.
    otraEstacion("B");
    gDB->gCnn.Execute("UPDATE AUX_FECHAS SET Texto = Texto");
    EXPECT_EQ(Cfg("CONDIVA"), "NO");
    gDB->gCnn.Execute("IF 1 = 1 UPDATE AUX_FECHAS SET Texto = Texto");
    EXPECT_EQ(Cfg("CONDIVA"), "B");
    gDB->gCnn.Execute("UPDATE TA_CONFIGURACION SET Valor = 'C' WHERE Clave = 'condiva'");
    EXPECT_EQ(Cfg("CONDIVA"), "C");
    GrabaCfg("condiva", QString("D"));
    EXPECT_EQ(Cfg("CONDIVA"), "D");
    ASSERT_NE(FilaCfg("Condiva"), nullptr);
    EXPECT_EQ(FilaCfg("Condiva")->ValorAux, "aux");
    EXPECT_EQ(FilaCfg("NO_HAY"), nullptr);
    // So does a rollback of what it wrote.
    gDB->gCnn.BeginTrans();
    gDB->gCnn.Execute("UPDATE TA_CONFIGURACION SET Valor = 'E' WHERE Clave = 'CONDIVA'");
    EXPECT_EQ(Cfg("CONDIVA"), "E");
    gDB->gCnn.RollbackTrans();
    EXPECT_EQ(Cfg("CONDIVA"), "D");

    otraEstacion("F");
    testdb::Cierra(*gDB);
    Abre(*gDB, "ana");
    EXPECT_EQ(Cfg("CONDIVA"), "F");
    // Each data object keeps its own.
    QString aux;
    EXPECT_EQ(otra.Cfg("CONDIVA", aux), "F");
}

// RefrescaCfg reads the table again at the next key but keeps the table read before (and its
// index) while its rows are the same; any change of another station's to a row is seen.
TEST_F(SQLBaseTest, RefrescaCfgKeepsTheTableWhileItsRowsAreTheSame) {
    Abre(*gDB, "ana");
    DB_Dll otra;
    Abre(otra, "jefe");
    const DB_Dll::TablaConfiguracion* leida = TablaCfg();
    ASSERT_NE(leida, nullptr);
    RefrescaCfg();
    EXPECT_EQ(TablaCfg(), leida);
    EXPECT_EQ(Cfg("CONDIVA"), " SI");

    struct Caso {
        QString otraEstacion;
        const char* clave;
        const char* valor;
        const char* valorAux;
    } casos[] = {
        {"UPDATE TA_CONFIGURACION SET ValorAux = 'otro' WHERE Clave = 'CONDIVA'", "condiva", " SI", "otro"},
        {"UPDATE TA_CONFIGURACION SET Clave = 'RENOMBRADA' WHERE Clave = 'CONDIVA'", "condiva", " ", ""},
        {testdb::Configuracion("NUEVA", QString("n")), "NUEVA", "n", ""},
        {"UPDATE TA_CONFIGURACION SET Valor = 'N' WHERE Clave = 'NUEVA'", "nueva", "N", ""},
        {"DELETE FROM TA_CONFIGURACION WHERE Clave = 'NUEVA'", "NUEVA", " ", ""},
    };
    for (const Caso& c : casos) {
        otra.gCnn.Execute(c.otraEstacion);
        RefrescaCfg();
        QString aux;
        EXPECT_EQ(Cfg(c.clave, aux), c.valor) << c.otraEstacion.toStdString();
        EXPECT_EQ(aux, c.valorAux) << c.otraEstacion.toStdString();
    }
    EXPECT_EQ(Cfg("RENOMBRADA"), " SI");
}

TEST_F(SQLBaseTest, SettingEnSIoNO) {
    Abre(*gDB, "ana");
    GrabaCfg("MINUSCULAS", QString("si"));
    GrabaCfg("NEGADA", QString("No"));
    GrabaCfg("CON_BLANCO", QString("SI "), "", false, "DATOS", false);
    struct Caso {
        const char* clave;
        bool si, no;
    } casos[] = {{"SS_CONFIDENCIALIDAD", true, false}, {"minusculas", true, false}, {"NEGADA", false, true},
                 {"CONDIVA", false, false},  // " SI": blanks are not trimmed
                 {"CON_BLANCO", false, false}, {"NULOS", false, false}, {"NO_HAY", false, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(CfgEsSI(c.clave), c.si) << c.clave;
        EXPECT_EQ(CfgEsNO(c.clave), c.no) << c.clave;
    }
    EXPECT_TRUE(EsSI("Si"));
    EXPECT_FALSE(EsSI("SI "));
}

TEST_F(SQLBaseTest, ConfiguracionDeLaBaseEstadistica) {
    Abre(*gDBMetricas, "jefe");
    GrabaCfgVQ("TimeOut", QString("45"), "", false, "BaseDeDatos", true);
    GrabaCfgVQ("TIMEOUT", QString("60"));
    QString aux;
    EXPECT_EQ(CfgVQ("timeout", aux), "60");
    EXPECT_EQ(CfgVQ("NO_HAY"), " ");
    EXPECT_EQ(Lee(*gDBMetricas, "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'"), QStringList({"1"}));
    // The main connection is not involved.
    EXPECT_EQ(Cfg("TIMEOUT"), "");
}

}  // namespace
