// A sales database for the tests of the transaction runners, the action log, the server clock
// and the credit-note release: the real schema built once through the data layer, a fresh copy
// per test with the main connection opened on it, and a scripted operator.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/DateTime.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace txntest {

constexpr const char* kUsuario = "jefe";
constexpr const char* kClave = "Clave-9";

class TransaccionesTest : public ::testing::Test {
protected:
    static QString& Plantilla() {
        static QString path;
        return path;
    }

    static void SetUpTestSuite() {
        if (!Plantilla().isEmpty()) return;
        const QString path = testenv::TempFolder("txn-plantilla") + "/ventas.db";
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
        sql += QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, Password) VALUES ('%1', 'G', '%2')\n")
                   .arg(kUsuario, secrets::HashPassword(kClave));
        try {
            c.Execute(sql);
        } catch (const vb::VbError& e) {
            FAIL() << e.what();
        }
        ASSERT_EQ(c.ErrorsList().Count(), 0);
        c.Close();
        Plantilla() = path;
    }

    void SetUp() override {
        ASSERT_FALSE(Plantilla().isEmpty());
        base = testenv::TempFolder("txn-base") + "/ventas.db";
        ASSERT_TRUE(QFile::copy(Plantilla(), base));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Opens the main connection on this test's copy (after any raw changes to the file).
    void Abre() {
        DB_Dll& db = ModGlobal::gDB.Get();
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gServidor = "(local)";
        db.gDbName = base;
        db.gUsuario = kUsuario;
        db.gUserPassWord = kClave;
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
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
    static QStringList Filas(const QString& query) {
        QString sql = query;
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        QStringList filas;
        while (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Fields(i).Value.toString();
            filas << campos.join('\t');
            rs.MoveNext();
        }
        ModGlobal::gDB->CierraRecordset(rs);
        return filas;
    }

    testenv::GtestOperator op;
    QString base;
};

}  // namespace txntest
