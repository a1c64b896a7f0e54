// The demo shop on each engine with the program's connection open on it: the cashier of business
// unit 1 at a station that issues no electronic vouchers.
#pragma once
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/SchemaFixture.h"

class DemoEngineTest : public SchemaEngineTest {
protected:
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunSchemaAndDemo();
        cn.reset();
        Conecta(espera);
        ModGlobal::gUsuarioLogeado = "cajero";
        ModGlobal::gUNegocio = "   1";
        ModFacturacionElectronica::gEsElectronica = false;
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDB.Get());
        SchemaEngineTest::TearDown();
    }
    // The program's connection (station 1), opened again on the engine's database.
    void Conecta(int timeout = 5) const {
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CommandTimeout = timeout;
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
        db.gEsAdmin = true;
    }
    // A batch on the program's connection that must run without errors; a settings row.
    static void Sql(const QString& batch) {
        ModGlobal::gDB->gCnn.Execute(batch);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }
    static void Config(const QString& clave, const QString& valor) { Sql(testdb::Configuracion(clave, valor)); }
    int espera = 5;   // the command timeout of the program's connection, in seconds
};

// The demo shop on each engine set for sales typed line by line, as the property tests over
// generated vouchers type them: no timber mode, no pro-forma, amounts in two decimals.
class VentaTecleadaTest : public DemoEngineTest {
protected:
    VentaTecleadaTest() { espera = 30; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gMaderera = false;
        ModGlobal::gUsaFacturaProforma = false;
        decimales_ = ModGlobal::gCantidadDecimales;
        ModGlobal::gCantidadDecimales = "2";
    }
    void TearDown() override {
        ModGlobal::gCantidadDecimales = decimales_;
        DemoEngineTest::TearDown();
    }
    QString decimales_;
};

