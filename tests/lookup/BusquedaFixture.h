// A small shop database for the search tests: the real schema built through the data layer, a
// cashier login, articles with every kind of code, customers and suppliers with document numbers,
// ledger accounts, alerts and balances. Each test works on its own copy with gDB open on it.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace busquedatest {

constexpr const char* kClave = "Mostrador1";

// Stored form of article, barcode and supplier codes.
inline QString P25(const QString& codigo) { return codigo.rightJustified(25, u' '); }

struct Articulo {
    const char* codigo;
    const char* descripcion;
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
    static QString& Plantilla() {
        static QString path;
        return path;
    }

    static QString Filas() {
        QString sql;
        for (const Articulo& a : kArticulos) {
            QString columnas = "IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO";
            QString valores = QString("'%1', '%2', '%3', '%4'")
                                  .arg(P25(a.codigo).replace("'", "''"), a.descripcion, a.unidad, a.unegocio);
            for (const QString& par : QString(a.extra).split(", ", Qt::SkipEmptyParts)) {
                const int igual = par.indexOf('=');
                columnas += ", " + par.left(igual);
                QString valor = par.mid(igual + 1);
                // Barcodes and supplier codes are stored filled like article codes, except the
                // supplier code with a full stop, kept as typed.
                if (par.startsWith("CODIGO") && !valor.contains('.'))
                    valor = "'" + P25(valor.mid(1, valor.size() - 2)) + "'";
                valores += ", " + valor;
            }
            sql += QString("INSERT INTO V_MA_ARTICULOS (%1) VALUES (%2)\n").arg(columnas, valores);
        }
        sql += QString("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, IDUNIDAD) "
                       "VALUES ('   2', 'C', '%1', '%2', 'CJ  ')\n")
                   .arg(P25("777"), P25("LP-1"));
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
INSERT INTO TA_CONFIGURACION (Clave, Valor) VALUES ('CuentaConsunmidorFinal', 'cf ')
)sql";
        return sql;
    }

    // The balance views are not part of the schema yet; tests stand tables in for them.
    static QString ObjetosDeSaldos(ado::Connection& c) {
        QString sql;
        auto falta = [&](const QString& nombre) {
            for (const QString& t : c.Tables())
                if (t.compare(nombre, Qt::CaseInsensitive) == 0) return false;
            return c.Columns(nombre).isEmpty();
        };
        if (falta("Ve_SaldosCta")) sql += "CREATE TABLE Ve_SaldosCta (Cuenta varchar(15) NOT NULL, Saldo money NULL)\n";
        for (const char* vista : {"VE_CPTES_IMPAGOS", "VE_CPTES_CREDITOS_PENDIENTES"})
            if (falta(vista))
                sql += QString("CREATE TABLE %1 (Cuenta varchar(15) NOT NULL, IdVendedor char(4) NULL, SALDO money NULL)\n")
                           .arg(vista);
        return sql;
    }

    static void Ejecuta(ado::Connection& c, const QString& sql) {
        try {
            c.Execute(sql);
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << e.what();
        }
        QString errores;
        for (const ado::Error& e : c.ErrorsList()) errores += e.Description + "\n";
        EXPECT_EQ(c.ErrorsList().Count(), 0) << errores.toStdString();
        c.ErrorsList().Clear();
    }

    static void SetUpTestSuite() {
        if (!Plantilla().isEmpty()) return;
        const QString path = testenv::TempFolder("busqueda-db") + "/ventas.db";
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        ado::Connection c;
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + path + ";");
        QDir dir(testenv::SourceDir() + "/db/schema");
        QString sql;
        for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            sql += QString::fromUtf8(f.readAll()) + "\n";
        }
        Ejecuta(c, sql);
        Ejecuta(c, ObjetosDeSaldos(c) + Filas() +
                       QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, SISTEMA, Password, UNEGOCIO) "
                               "VALUES ('cajero', 'G', 'ZM000PR', '%1', '   1')\n")
                           .arg(secrets::HashPassword(kClave)));
        c.Close();
        if (!HasFailure()) Plantilla() = path;
    }

    static void Abre(DB_Dll& db, const QString& archivo) {
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gServidor = "(local)";
        db.gDbName = archivo;
        db.gUsuario = "cajero";
        db.gUserPassWord = kClave;
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
    }

    static void Cierra(DB_Dll& db) {
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gOpenFlag = false;
    }

    void SetUp() override {
        ASSERT_FALSE(Plantilla().isEmpty());
        base = testenv::TempFolder("busqueda-base") + "/ventas.db";
        ASSERT_TRUE(QFile::copy(Plantilla(), base));
        Abre(ModGlobal::gDB.Get(), base);
        nombrePrograma = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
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
        Cierra(ModGlobal::gDBServidorTPV.Get());
        QCoreApplication::setApplicationName(nombrePrograma);
    }

    // Runs statements on the main connection.
    static void Sql(const QString& sql) { Ejecuta(ModGlobal::gDB->gCnn, sql); }

    QString base;
    QString nombrePrograma;
};

}  // namespace busquedatest
