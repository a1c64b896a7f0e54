// The data-access object against a small SQLite database built through the data layer: opening
// with the administrator and confidentiality flags, reads with the confidential views, the
// reconnect, statements and their error list, the catalogue and the settings reader.
#include "BaseChicaFixture.h"
#include "support/SchemaFixture.h"
#include "data/DB_Dll.h"
#include "platform/ui/ScriptedOperator.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The rows this suite reads; a short description lets a write overflow it.
const char* const kFilas = R"sql(
INSERT INTO V_MA_ARTICULOS (Codigo, Descripcion, Precio) VALUES ('01', 'Tornillo', 2.5)
INSERT INTO V_MA_ARTICULOS (Codigo, Descripcion, Precio) VALUES ('02', NULL, 7.25)
)sql";

// The settings rows as another program may leave them: lower case, blanks, NULLs, an apostrophe.
QString Ajustes() {
    using testdb::Escritura;
    return testdb::Configuracion("SS_CONFIDENCIALIDAD", "si", Escritura::TalCual) +
           testdb::Configuracion("CONDIVA", " SI", Escritura::TalCual, QString("aux")) +
           testdb::Configuracion("NULOS", QVariant(), Escritura::TalCual) +
           testdb::Configuracion("THEME", "  ", Escritura::TalCual) +
           testdb::Configuracion("O'BRIEN", "ok", Escritura::TalCual, QString(""));
}

constexpr const char* kClave = "Clave;1=x";

class BaseTest : public basechica::BaseChicaTest {
protected:
    // The database is built once; every test works on its own copy.
    static QString Plantilla() {
        return testdb::Plantilla("dbdll-base", testdb::Vacia, [] {
            return basechica::Tablas(QString(), 10) + QString::fromUtf8(kFilas) + Ajustes() +
                   basechica::Usuarios(kClave, {{"jefe", "1"}, {"ana", "0"}, {"luis", "NULL"}});
        });
    }
    QString PlantillaDeLaSuite() const override { return Plantilla(); }

    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    // Opens as the given user the way the start-up does.
    void Abre(DB_Dll& db, const QString& usuario, bool validaAdmin = true, bool muestraError = true) {
        testdb::Abre(db, base, usuario, kClave, validaAdmin, muestraError);
    }

    static QStringList Cuentas(DB_Dll& db, const QString& sql) { return Columna(db, sql, "CUENTA"); }
};

TEST_F(BaseTest, AbreYDecideAdministradorYConfidencialidad) {
    struct Caso {
        const char* usuario;
        bool validaAdmin, muestraError, admin;
    } casos[] = {
        {"jefe", true, true, true},  {"ana", true, true, false},   {"luis", true, true, false},
        {"ana", false, true, true},  {"ana", true, false, true},
    };
    for (const Caso& c : casos) {
        DB_Dll db;
        Abre(db, c.usuario, c.validaAdmin, c.muestraError);
        ASSERT_TRUE(db.gOpenFlag) << c.usuario;
        EXPECT_EQ(db.gEsAdmin, c.admin) << c.usuario << c.validaAdmin << c.muestraError;
        EXPECT_TRUE(db.Confidencialidad());
        // The text names no password: the connection holds it.
        EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=(local);Database =" + base + ";UId=" + c.usuario + ";");
    }
}

TEST_F(BaseTest, AbrirOtraVezLaMismaInstanciaReabreSinAvisar) {
    DB_Dll db;
    Abre(db, "ana");
    ASSERT_TRUE(db.gOpenFlag);
    db.OpenServerADODB();
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
}

TEST_F(BaseTest, FallaDeConexionPreguntaSinMostrarLaClave) {
    DB_Dll db;
    db.gServidor = "(local)";
    db.gDbName = base;
    db.gUsuario = "ana";
    db.gCnn.Password().Set(QStringLiteral("equivocada;="));
    op.ExpectMsgBox(ui::vbNo, "Desea Intentarlo Nuevamente");
    db.OpenServerADODB();
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(op.LastSeen().title, " Error de Conexion a Base de Datos");
    EXPECT_FALSE(op.LastSeen().prompt.contains("equivocada"));

    // Yes opens the dialog; accepting the right password connects.
    frmAccesoCampos* campos = nullptr;
    DB_Dll::SetFabricaAcceso([&](frmAccesoCampos& c) {
        campos = &c;
        return std::unique_ptr<QWidget>();
    });
    op.ExpectMsgBox(ui::vbYes, "Desea Intentarlo Nuevamente");
    op.ExpectShowModalWith("frmAcceso", [&](QWidget*) {
        EXPECT_EQ(campos->TxtUserId, "ana");
        campos->TxtUserPassword = kClave;
        campos->Aceptar = true;
        return 1;
    });
    db.OpenServerADODB();
    DB_Dll::SetFabricaAcceso(nullptr);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);

    // Silent: nothing shown.
    DB_Dll mudo;
    mudo.gServidor = "(local)";
    mudo.gDbName = base;
    mudo.gUsuario = "ana";
    mudo.gCnn.Password().Set(QStringLiteral("mal"));
    mudo.OpenServerADODB(false, ado::adUseClient, QString(), true, false);
    EXPECT_FALSE(mudo.gOpenFlag);
}

TEST_F(BaseTest, LecturasConVistasConfidencialesYReconexion) {
    DB_Dll ana, jefe;
    Abre(ana, "ana");
    Abre(jefe, "jefe");
    QString sql = "SELECT * FROM MA_CUENTAS,@Admin_V_MA_ARTICULOS WHERE Codigo = '01' ORDER BY CUENTA";
    EXPECT_EQ(Cuentas(ana, sql), QStringList({"1"}));
    EXPECT_EQ(Cuentas(jefe, "SELECT * FROM MA_CUENTAS ORDER BY CUENTA"), QStringList({"1", "2"}));
    ado::Recordset rs;
    ana.AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, "SELECT * FROM SS_MA_CUENTAS,V_MA_ARTICULOS WHERE Codigo = '01' ORDER BY CUENTA");
    ana.CierraRecordset(rs);
    ana.CierraRecordset(rs);   // closing a closed recordset does nothing

    // The server dropped the connection (the provider lists the broken link): the read
    // reconnects without a word, and the connection keeps the reconnect's time-out.
    ana.gCnn.Close();
    ana.gCnn.ErrorsList().Add(ado::Error{ado::E_FAIL, "Error general de red.", "08S01", 11, "SQLOLEDB"});
    EXPECT_EQ(Cuentas(ana, "SELECT * FROM MA_CUENTAS"), QStringList({"1"}));
    EXPECT_TRUE(ana.gOpenFlag);
    EXPECT_EQ(ana.gCnn.CommandTimeout, 5);
}

TEST_F(BaseTest, ExistenciaDatosTablaYExtremos) {
    DB_Dll db;
    Abre(db, "ana");
    EXPECT_TRUE(db.ExisteEnTabla("V_MA_ARTICULOS", " 01 "));
    EXPECT_FALSE(db.ExisteEnTabla("V_MA_ARTICULOS", "99"));
    EXPECT_TRUE(db.ExisteEnTablaST("V_MA_ARTICULOS", "02"));
    EXPECT_TRUE(db.ExisteEnTabla("V_MA_ARTICULOS", "", "", nullptr, 8, "Precio > 7"));
    ado::Recordset rs;
    EXPECT_TRUE(db.ExisteEnTabla("V_MA_ARTICULOS", "01", "Codigo", &rs));
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    EXPECT_EQ(rs.Fields("Descripcion").Value.toString(), "Tornillo");
    rs.Close();

    EXPECT_EQ(db.DatosTabla("V_MA_ARTICULOS", " 01 ", "Descripcion"), "Tornillo");
    EXPECT_EQ(db.DatosTabla("V_MA_ARTICULOS", "02", "Descripcion"), "");
    EXPECT_EQ(db.DatosTabla("V_MA_ARTICULOS", "O'Brien", "Descripcion"), "");
    // IgnoraError silences DatosTabla's own box; the open's error dialog still comes first.
    op.ExpectErrorDialog(ui::vbAbort, "NO_EXISTE");
    EXPECT_EQ(db.DatosTabla("NO_EXISTE", "1", "X", "Codigo", 8, "", true, true), "");

    EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "Precio").toDouble(), 7.25);
    EXPECT_EQ(db.BuscaMinimo("V_MA_ARTICULOS", "Precio").toDouble(), 2.5);
    EXPECT_EQ(db.BuscaMaximo("V_MA_ARTICULOS", "Precio", 5, QString("Codigo = 'zz'")).toDouble(), 0.0);
}

TEST_F(BaseTest, ErrorDeLecturaPreguntaAlOperador) {
    DB_Dll db;
    Abre(db, "ana");
    // The open fails in AbrirRecordset (error dialog); the row test then fails here.
    op.ExpectErrorDialog(ui::vbAbort).ExpectMsgBox(ui::vbAbort);
    EXPECT_EQ(db.DatosTabla("NO_EXISTE", "1", "X"), "");
    EXPECT_EQ(op.Seen().at(0).routine, "AbrirRecordset");
    EXPECT_EQ(op.Seen().at(1).title, "Aviso al Operador");
}

TEST_F(BaseTest, SentenciasYSuListaDeErrores) {
    DB_Dll db;
    Abre(db, "ana");
    QString sql = "UPDATE @Admin_MA_CUENTAS SET NOMBRE = 'Caja chica' WHERE CUENTA = '1'";
    long n = 0;
    db.EjecutaConsultaSQL(sql, &n);
    EXPECT_EQ(sql, "UPDATE MA_CUENTAS SET NOMBRE = 'Caja chica' WHERE CUENTA = '1'");
    EXPECT_EQ(n, 1);
    EXPECT_EQ(db.gCnn.ErrorsList().Count(), 0);

    // Duplicate key: no message, the server's error first in the list.
    sql = "INSERT INTO MA_CUENTAS (CUENTA, NOMBRE) VALUES ('1', 'otra')";
    db.EjecutaConsultaSQL(sql);
    ASSERT_GT(db.gCnn.ErrorsList().Count(), 0);
    EXPECT_EQ(db.gCnn.ErrorsList().Item(0).NativeError, 2627);

    // A value too long: the row is not written, and the caller sees it in the list.
    sql = "INSERT INTO V_MA_ARTICULOS (Codigo, Descripcion) VALUES ('03', 'Demasiado largo')";
    db.EjecutaConsultaSQL(sql);
    ASSERT_GT(db.gCnn.ErrorsList().Count(), 0);
    EXPECT_EQ(db.gCnn.ErrorsList().Item(0).NativeError, 8152);
    EXPECT_FALSE(db.ExisteEnTabla("V_MA_ARTICULOS", "03"));

    // An empty text is refused with a message.
    op.ExpectMsgBox(ui::vbOK);
    sql = "  ";
    db.EjecutaConsultaSQL(sql);
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador!!!");

    // With a recordset given, a SELECT comes back through it.
    auto rs = std::make_shared<ado::Recordset>();
    ado::RecordsetPtr holder = rs;
    sql = "SELECT NOMBRE FROM MA_CUENTAS WHERE CUENTA = '1'";
    db.EjecutaConsultaSQL(sql, nullptr, &holder);
    ASSERT_TRUE(holder && holder->State() == ado::adStateOpen);
    EXPECT_EQ(holder->Fields("NOMBRE").Value.toString(), "Caja chica");
}

// Scripts that drop and re-create views name the confidential views for a user who is not an
// administrator; other texts only lose their markers.
TEST_F(BaseTest, GuionesDeVistasParaUsuarioComun) {
    DB_Dll ana, jefe;
    Abre(ana, "ana");
    Abre(jefe, "jefe");
    QString sql = "CREATE VIEW V_CTAS AS SELECT * FROM MA_CUENTAS";
    jefe.EjecutaConsultaSQL(sql);
    ASSERT_EQ(jefe.gCnn.ErrorsList().Count(), 0);

    sql = "DROP VIEW V_CTAS\nCREATE VIEW V_CTAS AS SELECT * FROM MA_CUENTAS";
    jefe.EjecutaConsultaSQL(sql);
    EXPECT_EQ(sql, "DROP VIEW V_CTAS\nCREATE VIEW V_CTAS AS SELECT * FROM MA_CUENTAS");
    EXPECT_EQ(Cuentas(jefe, "SELECT * FROM V_CTAS ORDER BY CUENTA"), QStringList({"1", "2"}));

    ana.EjecutaConsultaSQL(sql);
    EXPECT_EQ(sql, "DROP VIEW V_CTAS\nCREATE VIEW V_CTAS AS SELECT * FROM SS_MA_CUENTAS");
    ASSERT_EQ(ana.gCnn.ErrorsList().Count(), 0);
    EXPECT_EQ(Cuentas(jefe, "SELECT * FROM V_CTAS ORDER BY CUENTA"), QStringList({"1"}));

    sql = "DELETE FROM MA_CUENTAS WHERE CUENTA = 'x' DROP VIEW V_CTAS CREATE VIEW V_CTAS AS SELECT * FROM MA_CUENTAS";
    ana.EjecutaConsultaSQL(sql);
    EXPECT_TRUE(sql.endsWith("FROM MA_CUENTAS"));
    EXPECT_EQ(Cuentas(jefe, "SELECT * FROM V_CTAS ORDER BY CUENTA"), QStringList({"1", "2"}));

    // A connection text naming Oracle hands the batch to the script runner, which this
    // installation lacks: the caller finds the failure in the list.
    ana.gCnn.ConnectionString += "Extra=oracle;";
    op.ExpectMsgBox(ui::vbOK, "Oracle");
    sql = "UPDATE MA_CUENTAS SET NOMBRE = 'x'";
    ana.EjecutaConsultaSQL(sql);
    EXPECT_GT(ana.gCnn.ErrorsList().Count(), 0);
}

TEST_F(BaseTest, CatalogoYConfiguracion) {
    DB_Dll db;
    Abre(db, "ana");
    EXPECT_TRUE(db.ExisteTablaDB(" ta_usuarios "));
    EXPECT_TRUE(db.ExisteTablaDB("SS_MA_CUENTAS"));
    EXPECT_FALSE(db.ExisteTablaDB("MA_CUENTAS_USUARIOS"));
    EXPECT_TRUE(db.ExisteCampoDB("V_MA_ARTICULOS", " precio "));
    EXPECT_FALSE(db.ExisteCampoDB("V_MA_ARTICULOS", "StockOferta"));
    db.gProveedor = "OraOLEDB.Oracle.1";
    EXPECT_TRUE(db.ExisteCampoDB("V_MA_ARTICULOS", "StockOferta"));

    QString aux = "sin tocar";
    struct Caso {
        const char* clave;
        const char* valor;
        const char* aux;
    } casos[] = {
        {"NO_HAY", " ", ""}, {"condiva", " SI", "aux"}, {"NULOS", "", ""},
        {"theme", "1", ""},  {"O'BRIEN", "ok", ""},     {" SS_CONFIDENCIALIDAD ", "si", ""},
    };
    for (const Caso& c : casos) {
        aux = "sin tocar";
        EXPECT_EQ(db.Cfg(c.clave, aux), QString::fromUtf8(c.valor)) << c.clave;
        EXPECT_EQ(aux, QString::fromUtf8(c.aux)) << c.clave;
    }
}

}  // namespace
