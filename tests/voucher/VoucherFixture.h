// A voucher-window test database: the real schema and the demo shop built through the data
// layer, the cashier's password set, at a station that issues no electronic vouchers (the demo's
// does: a test of them sets them up itself); each test gets its own copy with the main connection
// open.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace vouchertest {

constexpr const char* kClave = "Mostrador1";

class VoucherDbTest : public ::testing::Test {
protected:
    // The database is built once; every test works on its own copy.
    static QString Plantilla() {
        return testdb::Plantilla("voucher", testdb::Esquema | testdb::Demo, [] {
            return "UPDATE TA_USUARIOS SET Password = '" + secrets::HashPassword(kClave) + "' WHERE ESGRUPO = 0\n" +
                   testdb::SinComprobantesElectronicos() + testdb::SinReglasDeCorreo() +
                   testdb::SinDescuentosAutorizados();
        });
    }

    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    void SetUp() override {
        base = testdb::Copia(Plantilla(), "voucher-base");
        ASSERT_FALSE(base.isEmpty());
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        testdb::Abre(db, base, "cajero", kClave);
        ASSERT_TRUE(db.gOpenFlag);
        ModGlobal::gUsuarioLogeado = "cajero";
        // The cashier's business unit, whatever a test before left in the process-wide value.
        ModGlobal::gUNegocio = "   1";
        ModGlobal::gMaderera = false;
        ModGlobal::gUsaFacturaProforma = false;
    }

    void TearDown() override { testdb::Cierra(ModGlobal::gDB.Get()); }

    static void Sql(const QString& batch) {
        ModGlobal::gDB->gCnn.Execute(batch);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }
    // A settings row (replaced when present).
    static void Config(const QString& clave, const QString& valor) { Sql(testdb::Configuracion(clave, valor)); }

    QString base;
};

// The window's start-up, which opens the main connection itself from the command line: the
// fixture's connection closed first, the program's end noted in `terminado`, the command line
// and its additional parameter emptied after the test.
class InicioVentanaTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        ModGlobal::gDB->gCnn.Close();
        ModGlobal::gDB->gOpenFlag = false;
        ModGlobal::SetFinPrograma([this] { terminado = true; });
    }
    void TearDown() override {
        ModGlobal::SetFinPrograma(nullptr);
        ModGlobal::SetLineaDeComandos(QString());
        ModGlobal::gParametroAdicional.clear();
        VoucherDbTest::TearDown();
    }
    // The cashier's command line on the test's database, `extra` at its end.
    QString Comando(const QString& extra) const {
        QString clave = secrets::ProtectToBase64(kClave);
        clave.remove('=');
        return "@Server=(local);@DbName=" + base + ";@Usuario=cajero;@Password=" + clave + ";" + extra;
    }
    // A batch on a connection of its own (the start-up opens the main one).
    void SqlDirecto(const QString& batch) const {
        ado::Connection c;
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + base + ";User ID=cajero;Password=" + kClave + ";");
        c.Execute(batch);
        ASSERT_EQ(c.ErrorsList().Count(), 0) << batch.toStdString();
        c.Close();
    }
    bool terminado = false;
};

}  // namespace vouchertest
