// A voucher-window test database: the real schema and the demo shop built through the data
// layer, the cashier's password set; each test gets its own copy with the main connection open.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vouchertest {

constexpr const char* kClave = "Mostrador1";

class VoucherDbTest : public ::testing::Test {
protected:
    static QString& Plantilla() {
        static QString path;
        return path;
    }

    static void SetUpTestSuite() {
        if (!Plantilla().isEmpty()) return;
        const QString path = testenv::TempFolder("voucher-db") + "/ventas.db";
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        ado::Connection c;
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + path + ";");
        QString sql;
        for (const char* folder : {"/db/schema", "/db/demo"}) {
            QDir dir(testenv::SourceDir() + folder);
            for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
                QFile f(dir.filePath(name));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                sql += QString::fromUtf8(f.readAll()) + "\n";
            }
        }
        sql += "UPDATE TA_USUARIOS SET Password = '" + secrets::HashPassword(kClave) + "' WHERE ESGRUPO = 0\n";
        try {
            c.Execute(sql);
        } catch (const vb::VbError& e) {
            FAIL() << e.what();
        }
        QString errores;
        for (const ado::Error& e : c.ErrorsList()) errores += e.Description + "\n";
        ASSERT_EQ(c.ErrorsList().Count(), 0) << errores.toStdString();
        c.Close();
        Plantilla() = path;
    }

    void SetUp() override {
        ASSERT_FALSE(Plantilla().isEmpty());
        base = testenv::TempFolder("voucher-base") + "/ventas.db";
        ASSERT_TRUE(QFile::copy(Plantilla(), base));
        DB_Dll& db = ModGlobal::gDB.Get();
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gServidor = "(local)";
        db.gDbName = base;
        db.gUsuario = "cajero";
        db.gUserPassWord = kClave;
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ASSERT_TRUE(db.gOpenFlag);
        ModGlobal::gUsuarioLogeado = "cajero";
        ModGlobal::gMaderera = false;
        ModGlobal::gUsaFacturaProforma = false;
    }

    void TearDown() override {
        DB_Dll& db = ModGlobal::gDB.Get();
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gOpenFlag = false;
    }

    static void Sql(const QString& batch) {
        ModGlobal::gDB->gCnn.Execute(batch);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }
    // A settings row (replaced when present).
    static void Config(const QString& clave, const QString& valor) {
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'\n"
            "INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES ('" +
            clave.toUpper() + "', '" + valor + "', '', 0, 'DATOS')");
    }

    QString base;
};

}  // namespace vouchertest
