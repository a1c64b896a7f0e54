// The fixture of the print tests that read the schema on each engine: the real schema, the
// program's connection open on it, two decimals for amounts, an error log and a program folder
// (KR_HOME) of the test's own.
#pragma once
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <optional>

class EsquemaImpresionTest : public SchemaEngineTest {
protected:
    EsquemaImpresionTest() { precarga = Precarga::Esquema; }
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
        db.gEsAdmin = true;
        ModGlobal::gCantidadDecimales = "2";
        registro_.emplace("log");
        homeAnterior_ = qgetenv("KR_HOME");
        programa_ = testenv::TempFolder("programa") + "/";
        qputenv("KR_HOME", programa_.toLocal8Bit());
    }
    void TearDown() override {
        qputenv("KR_HOME", homeAnterior_);
        testdb::Cierra(ModGlobal::gDB.Get());
        registro_.reset();
        SchemaEngineTest::TearDown();
    }
    // A batch on the program's connection that must run without errors.
    static void Sql(const QString& batch) {
        ModGlobal::gDB->gCnn.Execute(batch);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }

    QString programa_;  // the program folder, ending in "/"

private:
    std::optional<testenv::CarpetaTemporalPropia> registro_;
    QByteArray homeAnterior_;
};
