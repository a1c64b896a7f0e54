// A small shop database for the search tests: the real schema built through the data layer, a
// cashier login, articles with every kind of code, customers and suppliers with document numbers,
// ledger accounts, alerts and balances. Each test works on its own copy with gDB open on it.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace busquedatest {

// Password of the cashier login. It is used both when the template creates the user and when Abre
// logs in, so the two must stay the same.
constexpr const char* kClave = "Mostrador1";

// Stored form of article, barcode and supplier codes.
inline QString P25(const QString& codigo) { return codigo.rightJustified(25, u' '); }

// One article as plain text. Filas turns it into an INSERT and does the filling to 25 characters,
// so codes are written here without blanks.
struct Articulo {
    const char* codigo;
    const char* descripcion;
    // Unit code, already filled with blanks on the right to its four characters.
    const char* unidad;
    const char* unegocio;   // IDTIPO
    const char* extra;      // further "COLUMN = literal" pairs, comma separated, or ""
};

// Codes sized for the scale-label templates: 4, 5 and 6 digits.
inline const Articulo kArticulos[] = {
    {"1234", "Tornillo", "UN  ", "   1", "CODIGOBARRA='7790001234567'"},
    {"12345", "Queso", "KG  ", "   1", ""},
    {"54321", "Yerba", "UN  ", "   1", ""},
    {"2345", "Jamon", "KG  ", "   1", ""},
    {"123456", "Salame", "UN  ", "   1", ""},
    {"123", "Pan", "UN  ", "   1", ""},
    {"555", "Gaseosa", "UN  ", "   1",
     "CODIGOBARRADUN='17790000000555', UD_TTE='CJ  ', CODIGOBARRA1='7790000005551', UMCB1='PK  ', "
     "CODIGOBARRA4='B4-555'"},
    {"777", "Clavo", "UN  ", "   1", "CUENTAPROVEEDOR='P001', CODIGOARTPROVEEDOR='PROV-77'"},
    {"778", "Tuerca", "UN  ", "   1", "CUENTAPROVEEDOR='P001', CODIGOARTPROVEEDOR='X.9'"},
    {"999", "Vino", "UN  ", "   2", ""},
    {"O'1", "Comilla", "UN  ", "   1", ""},
    {"ABCDEFGHIJKL", "Letras", "UN  ", "   1", ""},
};

class BusquedaDbTest : public ::testing::Test {
protected:
    // Builds the whole batch of rows as one SQL text: the articles, a supplier price, the accounts
    // with their documents and one setting. Nothing runs here; Plantilla hands the text over when
    // the template is built.
    static QString Filas() {
        QString sql;
        for (const Articulo& a : kArticulos) {
            // Column names and values grow side by side in two lists, so each pair added below
            // must extend both, in the same order.
            QString columnas = "IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO";
            // Apostrofos is needed for the article O'1, whose quote would otherwise close the
            // literal.
            QString valores = QString("'%1', '%2', '%3', '%4'")
                                  .arg(ModGlobal::Apostrofos(P25(a.codigo)), a.descripcion, a.unidad, a.unegocio);
            // The pairs are cut at a comma followed by a blank, so a literal in extra must not
            // contain that sequence. An empty extra yields no pairs because empty parts are
            // skipped.
            for (const QString& par : QString(a.extra).split(", ", Qt::SkipEmptyParts)) {
                const int igual = par.indexOf('=');
                columnas += ", " + par.left(igual);
                // The value keeps its SQL quotes. When it has to be filled, the quotes are taken
                // off, the text is padded and new quotes are put on: 'B4-555' has 6 characters
                // inside and gets 19 blanks in front. UMCB1 and CUENTAPROVEEDOR do not begin with
                // CODIGO and stay as written.
                QString valor = par.mid(igual + 1);
                // Barcodes and supplier codes are stored filled like article codes, except the
                // supplier code with a full stop, kept as typed.
                if (par.startsWith("CODIGO") && !valor.contains('.'))
                    valor = "'" + P25(valor.mid(1, valor.size() - 2)) + "'";
                valores += ", " + valor;
            }
            sql += QString("INSERT INTO V_MA_ARTICULOS (%1) VALUES (%2)\n").arg(columnas, valores);
        }
        // Gives article 777 a second supplier code, LP-1, that exists only in the price list,
        // beside the PROV-77 of the article itself.
        sql += QString("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                       "VALUES ('   2', 'C', '%1', '%2', 'CJ  ')\n")
                   .arg(P25("777"), P25("LP-1"));
        // The document numbers cover several written forms: with hyphens, digits only, with full
        // stops, empty and NULL. C1 also has a branch, and 1.1.01 is a ledger account with no
        // TIPOVISTA given.
        sql += R"sql(
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL) VALUES ('C1', 'Perez Juan', 'CL', 'JP')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('C2', 'Gomez Ana', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('C3', 'Sur SA', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('C4', 'Sin documento', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('CF', 'Consumidor final', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('P001', 'Ferreteria Mayorista', 'PR')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, CODIGOOPCIONAL) VALUES ('1.1.01', 'Caja', 0, 'CAJA')
INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('C1', '20-12345678-9')
INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('C2', '27111111112')
INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('C3', '30.22222222.7')
INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('C4', '')
INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('CF', NULL)
INSERT INTO MA_CUENTASADIC (CODIGO, NUMERO_DOCUMENTO) VALUES ('P001', '30-71234567-1')
INSERT INTO MA_CUENTASSUC (CODIGO, SUCURSAL, NOMBRE) VALUES ('C1', 2, 'Perez Juan - Norte')
)sql";
        // The setting differs from the account code CF in case and by a trailing blank, so a plain
        // text comparison of the two would not match.
        sql += testdb::Configuracion("CuentaConsunmidorFinal", "cf ", testdb::Escritura::TalCual);
        return sql;
    }

    // The tests set balances directly: tables stand in for the schema's balance views.
    static QString ObjetosDeSaldos(ado::Connection& c) {
        QString sql;
        // Tells whether the table has to be created, and queues the drop when needed. A name
        // listed by Tables() gets a DROP VIEW and counts as absent; any other name is absent only
        // if it has no columns. The comparison ignores case.
        auto falta = [&](const QString& nombre) {
            for (const QString& t : c.Tables())
                if (t.compare(nombre, Qt::CaseInsensitive) == 0) {
                    sql += QString("DROP VIEW %1\n").arg(nombre);
                    return true;
                }
            return c.Columns(nombre).isEmpty();
        };
        // The condition runs before the CREATE text is appended, so a queued DROP VIEW always
        // precedes the table of the same name.
        if (falta("Ve_SaldosCta")) sql += "CREATE TABLE Ve_SaldosCta (Cuenta varchar(15) NOT NULL, Saldo money NULL)\n";
        // Both voucher views are replaced by tables with the same columns, so one statement serves
        // for the two.
        for (const char* vista : {"VE_CPTES_IMPAGOS", "VE_CPTES_CREDITOS_PENDIENTES"})
            if (falta(vista))
                sql += QString("CREATE TABLE %1 (Cuenta varchar(15) NOT NULL, IdVendedor char(4) NULL, TC varchar(2) NULL, "
                                   "IdComprobante varchar(13) NULL, SALDO money NULL)\n")
                           .arg(vista);
        return sql;
    }

    // The database is built once; every test works on its own copy.
    static QString Plantilla() {
        // The rows come from a function that receives the connection because ObjetosDeSaldos must
        // look at what the schema has created. The user's business unit is '   1', the same one
        // that SetUp puts in gUNegocio.
        return testdb::Plantilla("busqueda", testdb::Esquema, [](ado::Connection& c) {
            return ObjetosDeSaldos(c) + Filas() +
                   testdb::Usuario("cajero", kClave, "G", ", SISTEMA, UNEGOCIO", ", 'ZM000PR', '   1'");
        });
    }

    // Builds the template before the first test, so a schema or data error is reported once for
    // the suite.
    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    // Closes whatever the object had open before logging in to the given file, so a test can also
    // use it to move a connection to another copy.
    static void Abre(DB_Dll& db, const QString& archivo) {
        testdb::Cierra(db);
        testdb::Abre(db, archivo, "cajero", kClave);
        ASSERT_TRUE(db.gOpenFlag);
    }

    static void Cierra(DB_Dll& db) { testdb::Cierra(db); }

    // Gives the test its own copy and login, then puts the program name and the search globals in
    // a known state. A test that needs another value sets it after this.
    void SetUp() override {
        base = testdb::Copia(Plantilla(), "busqueda-base");
        ASSERT_FALSE(base.isEmpty());
        Abre(ModGlobal::gDB.Get(), base);
        // The application name belongs to the whole process, so the old one is kept here for
        // TearDown to put back.
        nombrePrograma = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
        // These globals outlive a test. Setting each of them here keeps a label template, unit or
        // lot option left by one test from changing the results of the next.
        ModGlobal::gTipoEAN.clear();
        ModGlobal::gDecimalesEAN.clear();
        ModGlobal::gUnidadKG = "KG";
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gRazonSocialPorUneg = false;
        ModGlobal::gAsignacionAutomaticaDeLoteING = false;
        ModGlobal::gAsignacionAutomaticaDeLoteINGOP = false;
        ModGlobal::gEsServidorTpv = false;
    }

    void TearDown() override {
        Cierra(ModGlobal::gDB.Get());
        // Closed as well because a test may have opened the server connection through Abre.
        Cierra(ModGlobal::gDBServidorTPV.Get());
        QCoreApplication::setApplicationName(nombrePrograma);
    }

    // Runs statements on the main connection.
    static void Sql(const QString& sql) { testdb::Ejecuta(ModGlobal::gDB->gCnn, sql); }

    // Path of this test's copy, for tests that open a second connection on the same data.
    QString base;
    QString nombrePrograma;
};

}  // namespace busquedatest
