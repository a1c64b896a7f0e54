// A small database for the lookup tests: the real schema built through the data layer, one user
// and a handful of articles; each test gets its own copy with the main connection open on it and
// a mask file holding the default masks.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <QFile>
#include <gtest/gtest.h>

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
                   .arg(Codigo(a.codigo), ModGlobal::Apostrofos(a.descripcion))
                   .arg(a.suspendido);
    sql += testdb::Usuario("cajero", kClave, "G", ", ESGRUPO, SISTEMA", ", 0, 'ZM000PR'");
    return sql;
}

// Builds a database from db/schema plus `filas` at `path` through the data layer.
inline void CreaBase(const QString& path, const QString& filas) {
    const QString esquema = testdb::Plantilla("esquema", testdb::Esquema);
    ASSERT_FALSE(esquema.isEmpty());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(esquema, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(testdb::Ejecuta(path, filas));
}

// Opens the main connection on the database at `path` as the test user.
inline void AbreConexion(const QString& path) {
    DB_Dll& db = ModGlobal::gDB.Get();
    testdb::Cierra(db);
    testdb::Abre(db, path, "cajero", kClave);
    ASSERT_TRUE(db.gOpenFlag);
}

inline void CierraConexion() { testdb::Cierra(ModGlobal::gDB.Get()); }

class LookupDbTest : public ::testing::Test {
protected:
    // The database is built once; every test works on its own copy.
    static QString Plantilla() { return testdb::Plantilla("lookup", testdb::Esquema, [] { return FilasDePrueba(); }); }

    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    void SetUp() override {
        const QString carpeta = testenv::TempFolder("lookup-base");
        base = testdb::Copia(Plantilla(), QString(), "ventas.db", carpeta);
        ASSERT_FALSE(base.isEmpty());
        mascaras = carpeta + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(mascaras);
        AbreConexion(base);
    }

    void TearDown() override { CierraConexion(); }

    QString base;
    QString mascaras;
};

}  // namespace lookuptest
