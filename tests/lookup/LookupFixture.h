// A small database for the lookup tests: the real schema built through the data layer, one user
// and a handful of articles; each test gets its own copy with the main connection open on it and
// a mask file holding the default masks.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lookuptest {

constexpr const char* kClave = "Mostrador1";

// Article code in its stored form (25 characters, right-aligned).
inline QString Codigo(const char* codigo) { return QString(codigo).rightJustified(25, ' '); }

inline QString FilasDePrueba() {
    struct Articulo {
        const char* codigo;
        const char* descripcion;
        int suspendido;
    };
    const Articulo articulos[] = {
        {"1001", "TORNILLO 3/8", 0}, {"1002", "TORNILLO 1/2", 0}, {"1003", "TUERCA 3/8", 0},
        {"1004", "ARANDELA", 0},     {"1005", "O'BRIEN LLAVE", 0}, {"1006", "TACO FISCHER", 1},
        {"1007", "TIRAFONDO", 0},
    };
    QString sql;
    for (const Articulo& a : articulos)
        sql += QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, SUSPENDIDO) VALUES ('%1', '%2', %3)\n")
                   .arg(Codigo(a.codigo), QString(a.descripcion).replace("'", "''"))
                   .arg(a.suspendido);
    sql += QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, SISTEMA, Password) VALUES ('cajero', 'G', 0, "
                   "'ZM000PR', '%1')\n")
               .arg(secrets::HashPassword(kClave));
    return sql;
}

// Builds a database from db/schema plus `filas` at `path` through the data layer.
inline void CreaBase(const QString& path, const QString& filas) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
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
    sql += filas;
    try {
        c.Execute(sql);
    } catch (const vb::VbError& e) {
        FAIL() << e.what();
    }
    QString errores;
    for (const ado::Error& e : c.ErrorsList()) errores += e.Description + "\n";
    ASSERT_EQ(c.ErrorsList().Count(), 0) << errores.toStdString();
    c.Close();
}

// Opens the main connection on the database at `path` as the test user.
inline void AbreConexion(const QString& path) {
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.gServidor = "(local)";
    db.gDbName = path;
    db.gUsuario = "cajero";
    db.gUserPassWord = kClave;
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
    ASSERT_TRUE(db.gOpenFlag);
}

inline void CierraConexion() {
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.gOpenFlag = false;
}

class LookupDbTest : public ::testing::Test {
protected:
    static QString& Plantilla() {
        static QString path;
        return path;
    }

    static void SetUpTestSuite() {
        if (!Plantilla().isEmpty()) return;
        const QString path = testenv::TempFolder("lookup-db") + "/ventas.db";
        CreaBase(path, FilasDePrueba());
        if (!::testing::Test::HasFatalFailure()) Plantilla() = path;
    }

    void SetUp() override {
        ASSERT_FALSE(Plantilla().isEmpty());
        const QString carpeta = testenv::TempFolder("lookup-base");
        base = carpeta + "/ventas.db";
        ASSERT_TRUE(QFile::copy(Plantilla(), base));
        mascaras = carpeta + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(mascaras);
        AbreConexion(base);
    }

    void TearDown() override { CierraConexion(); }

    QString base;
    QString mascaras;
};

}  // namespace lookuptest
