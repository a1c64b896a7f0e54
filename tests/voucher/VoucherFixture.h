// A voucher-window test database: the real schema and the demo shop built through the data
// layer, the cashier's password set, at a station that issues no electronic vouchers (the demo's
// does: a test of them sets them up itself); each test gets its own copy with the main connection
// open.
#pragma once
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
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
                   testdb::SinComprobantesElectronicos() + testdb::SinReglasDeCorreo();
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

}  // namespace vouchertest
