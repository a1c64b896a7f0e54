// The demo shop on each engine with the program's connection open on it: the cashier of business
// unit 1 at a station that issues no electronic vouchers; and two stations on that one database.
// Suites of these run on both engines, named as support/Motores.h names them.
// A test binary that uses them links the electronic-invoice library (kr_einvoice).
#pragma once
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/db/SchemaEngineFixture.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include <memory>

class DemoEngineTest : public SchemaEngineTest {
protected:
    DemoEngineTest() { precarga = Precarga::EsquemaYDemo; }
    bool PlantillaCerrada() const override { return !conexionPropia; }
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Conecta(espera);
        Sql(testdb::SinComprobantesElectronicos() + testdb::SinReglasDeCorreo() + testdb::SinDescuentosAutorizados());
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
    int espera = 5;               // the command timeout of the program's connection, in seconds
    bool conexionPropia = false;  // the fixture's own connection `cn` stays open beside the program's
};

// Two stations on the demo shop: station 1 is the program's connection, station 2 a second
// connection `segunda` with the same command timeout; `cn` stays open for reads and raw batches.
class TwoStationTest : public DemoEngineTest {
protected:
    TwoStationTest() { conexionPropia = true; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        segunda = std::make_unique<ado::Connection>();
        segunda->CommandTimeout = espera;
        segunda->CheckLogin = false;
        segunda->Open(ConnText());
    }
    void TearDown() override {
        segunda.reset();
        DemoEngineTest::TearDown();
    }

    std::unique_ptr<ado::Connection> segunda;
};
