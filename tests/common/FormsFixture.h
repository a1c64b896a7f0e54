// A small sales database for the window-service tests: the real schema built through the data
// layer plus a few users, business units, cash boxes and voucher types; each test gets its own
// copy and the main connection opened on it.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <gtest/gtest.h>

namespace formstest {

constexpr const char* kClaveCajero = "Mostrador1";

inline const char* FilasDePrueba() {
    return R"sql(
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV) VALUES ('   1', 'Casa central', '0005')
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV) VALUES ('   2', 'Sucursal Norte', '0006')
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, PDV) VALUES ('   3', 'Depósito Sur', NULL)
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   1', 'Caja mostrador', '   1')
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'Caja rápida', '   1')
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   3', 'Caja norte', '   2')
INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   4', 'Caja norte 2', '   2')
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 1, 'Factura', '   1', 3)
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 2, 'Factura', NULL, 5)
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 3, 'Factura', '   2', 6)
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, A_SUC_DEFAULT) VALUES ('FC  ', 4, 'Factura', '   1', 7)
)sql";
}

struct UsuarioPrueba {
    const char* nombre;
    const char* sistema;
    int esGrupo;
    int adminCentral;
    const char* unegocio;   // SQL literal
    const char* caja;       // SQL literal
};

constexpr UsuarioPrueba kUsuarios[] = {
    {"cajero", "ZM000PR", 0, 0, "'   2'", "'   3'"},
    {"O'Neill", "ZM000PR", 0, 0, "'   1'", "NULL"},
    {"jefa", "ZM000PR", 0, 1, "'   1'", "'   2'"},
    {"Vendedores", "ZM000PR", 1, 0, "NULL", "NULL"},
    {"contador", "CONTABLE", 0, 0, "'   1'", "'   1'"},
};

class FormsDbTest : public ::testing::Test {
protected:
    // The database is built once; every test works on its own copy.
    static QString Plantilla() {
        return testdb::Plantilla("forms", testdb::Esquema, [] {
            QString sql = QString::fromUtf8(FilasDePrueba());
            for (const UsuarioPrueba& u : kUsuarios)
                sql += testdb::Usuario(u.nombre, kClaveCajero, "G", ", ESGRUPO, SISTEMA, ADMINCENTRAL, UNEGOCIO, IDCAJA",
                                       QString(", %1, '%2', %3, %4, %5")
                                           .arg(u.esGrupo)
                                           .arg(u.sistema)
                                           .arg(u.adminCentral)
                                           .arg(u.unegocio, u.caja));
            return sql;
        });
    }

    static void SetUpTestSuite() { ASSERT_FALSE(Plantilla().isEmpty()); }

    void SetUp() override {
        base = testdb::Copia(Plantilla(), "forms-base");
        ASSERT_FALSE(base.isEmpty());
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        testdb::Abre(db, base, "cajero", kClaveCajero);
        ASSERT_TRUE(db.gOpenFlag);
    }

    void TearDown() override { testdb::Cierra(ModGlobal::gDB.Get()); }

    // Runs a query on the main connection and answers its rows as tab-separated texts.
    static QStringList Filas(const QString& query) { return testdb::Filas(ModGlobal::gDB.Get(), query); }

    QString base;
};

}  // namespace formstest
