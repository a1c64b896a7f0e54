// A sales database for the tests of the transaction runners, the action log, the server clock
// and the credit-note release: the real schema built once through the data layer, a fresh copy
// per test with the main connection opened on it, and a scripted operator.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/vb/DateTime.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace txntest {

constexpr const char* kUsuario = "jefe";
constexpr const char* kClave = "Clave-9";

class TransaccionesTest : public ::testing::Test {
protected:
    // The database is built once; every test works on its own copy.
    static QString Plantilla() {
        return testdb::Plantilla("txn", testdb::Esquema, [] { return testdb::Usuario(kUsuario, kClave); });
    }

    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    void SetUp() override {
        base = testdb::Copia(Plantilla(), "txn-base");
        ASSERT_FALSE(base.isEmpty());
    }

    // Opens the main connection on this test's copy (after any raw changes to the file).
    void Abre() {
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        testdb::Abre(db, base, kUsuario, kClave);
        ASSERT_TRUE(db.gOpenFlag);
    }

    void TearDown() override {
        ModGlobal::gDB.Release();
        vb::SetClock({});
    }

    // Runs SQLite text on the file itself, bypassing the data layer (triggers and the like).
    void SqliteDirecto(const char* sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(base).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* msg = nullptr;
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &msg);
        EXPECT_EQ(rc, SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(raw);
    }

    // Statements that must run cleanly on the main connection.
    static void Ejecuta(const QString& text) {
        QString sql = text;
        ModGlobal::gDB->EjecutaConsultaSQL(sql);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << text.toStdString();
    }

    // The rows of a query as tab-separated texts.
    static QStringList Filas(const QString& query) { return testdb::Filas(ModGlobal::gDB.Get(), query); }

    testenv::GtestOperator op;
    QString base;
};

}  // namespace txntest
