// The confidential-view rewrite as a table of statements in and out, for administrators and
// other users, with the confidentiality setting on and off and under the stock programs.
#include "data/DB_Dll.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

struct CasoSinonimo {
    const char* entrada;
    const char* salida;
};

// The rewrite depends on the administrator flag, the confidentiality setting and the application
// name. The first two belong to `db`, which is new for each test; the name belongs to the process
// and has to be put back.
class SinonimosTest : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::setApplicationName(nombre_); }
    DB_Dll db;
    // Read while the fixture is built, before the test body can change it, so TearDown restores
    // the real name even if an assertion fails.
    QString nombre_ = QCoreApplication::applicationName();
};

// For an ordinary user each protected table is replaced by its SS_ view, while a name marked
// @Admin_ loses the mark and goes to the real table.
TEST_F(SinonimosTest, UsuarioComunVeLasVistasDondeSeaQueNombreLaTabla) {
    db.gEsAdmin = false;
    db.SetConfidencialidad(true);
    // A redirected name takes the spelling of the view, so ma_cuentas becomes SS_MA_CUENTAS,
    // whereas a marked name keeps the case it was written in. The view is not just the table with
    // a prefix: AC_CUENTASDIARIO_CCOSTO becomes SS_AC_CUENTAS_DIARIO_CCOSTO, with an extra
    // underscore. Names already starting with SS_ are not prefixed again.
    const CasoSinonimo casos[] = {
        {"SELECT * FROM MA_CUENTAS WHERE CUENTA = '1'", "SELECT * FROM SS_MA_CUENTAS WHERE CUENTA = '1'"},
        {"SELECT * FROM @Admin_MA_CUENTAS WHERE X=1", "SELECT * FROM MA_CUENTAS WHERE X=1"},
        {"SELECT * FROM @admin_v_ta_deposito", "SELECT * FROM v_ta_deposito"},
        {"SELECT * FROM MA_CUENTAS A INNER JOIN MV_ASIENTOS B ON A.CUENTA = B.CUENTA",
         "SELECT * FROM SS_MA_CUENTAS A INNER JOIN SS_MV_ASIENTOS B ON A.CUENTA = B.CUENTA"},
        // Forms a textual match misses: after a comma, at the end, before a line break, with an
        // owner, in brackets, before a closing parenthesis.
        {"SELECT * FROM V_TA_FAMILIAS F,MA_CUENTAS WHERE 1=1", "SELECT * FROM SS_V_TA_FAMILIAS F,SS_MA_CUENTAS WHERE 1=1"},
        {"FROM ma_cuentas,V_TA_CAJAS WHERE", "FROM SS_MA_CUENTAS,SS_V_TA_CAJAS WHERE"},
        {"SELECT MA_CUENTAS.NOMBRE FROM MA_CUENTAS", "SELECT SS_MA_CUENTAS.NOMBRE FROM SS_MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTAS\nWHERE X=1", "SELECT * FROM SS_MA_CUENTAS\nWHERE X=1"},
        {"SELECT * FROM dbo.MA_CUENTAS", "SELECT * FROM dbo.SS_MA_CUENTAS"},
        {"SELECT * FROM [MA_CUENTAS] JOIN [dbo].[v_ta_cajas] ON 1=1",
         "SELECT * FROM [SS_MA_CUENTAS] JOIN [dbo].[SS_V_TA_CAJAS] ON 1=1"},
        {"SELECT * FROM (SELECT * FROM MA_CUENTAS)", "SELECT * FROM (SELECT * FROM SS_MA_CUENTAS)"},
        {"SELECT {MA_CUENTAS.X} FROM\tMA_CUENTAS", "SELECT {SS_MA_CUENTAS.X} FROM\tSS_MA_CUENTAS"},
        {"SELECT * FROM AC_CUENTASDIARIO_CCOSTO, AC_CUENTASDIARIO",
         "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO, SS_AC_CUENTASDIARIO"},
        // Longer names, literals and comments are not references to the tables.
        {"SELECT * FROM MA_CUENTASADIC, MA_CUENTAS_USUARIOS, MV_ASIENTOSCCOSTO",
         "SELECT * FROM MA_CUENTASADIC, MA_CUENTAS_USUARIOS, MV_ASIENTOSCCOSTO"},
        {"SELECT 'MA_CUENTAS ' AS T, N'it''s MA_CUENTAS' FROM X -- MA_CUENTAS\n/* MA_CUENTAS */",
         "SELECT 'MA_CUENTAS ' AS T, N'it''s MA_CUENTAS' FROM X -- MA_CUENTAS\n/* MA_CUENTAS */"},
        {"SELECT * FROM SS_MA_CUENTAS", "SELECT * FROM SS_MA_CUENTAS"},
    };
    for (const CasoSinonimo& c : casos) EXPECT_EQ(db.SS_TSinonimos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
}

TEST_F(SinonimosTest, AdministradorSoloPierdeLasMarcas) {
    // An administrator reads the real tables, so the unmarked MA_CUENTAS stays too. The marks must
    // still be removed in any case, since no table carries them in its name.
    db.gEsAdmin = true;
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MA_CUENTAS, @ADMIN_V_TA_CAJAS, @admin_MV_ASIENTOS"),
              "SELECT * FROM MA_CUENTAS, V_TA_CAJAS, MV_ASIENTOS");
}

TEST_F(SinonimosTest, SinConfidencialidadLosAsientosDejanTodoSinRedirigir) {
    db.gEsAdmin = false;
    // With the setting off, a statement that refers to MV_ASIENTOS is left whole: even MA_CUENTAS,
    // which would otherwise be redirected, keeps its name.
    db.SetConfidencialidad(false);
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MA_CUENTAS A INNER JOIN MV_ASIENTOS B ON A.CUENTA = B.CUENTA"),
              "SELECT * FROM MA_CUENTAS A INNER JOIN MV_ASIENTOS B ON A.CUENTA = B.CUENTA");
    // Removing the marks does not depend on the setting, so @Admin_MA_CUENTAS still turns into
    // MA_CUENTAS.
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MV_ASIENTOSCCOSTO, @Admin_MA_CUENTAS"),
              "SELECT * FROM MV_ASIENTOSCCOSTO, MA_CUENTAS");
    // Naming the entries table only inside a literal is not naming it.
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MA_CUENTAS WHERE 'MV_ASIENTOS' <> ''"),
              "SELECT * FROM SS_MA_CUENTAS WHERE 'MV_ASIENTOS' <> ''");
}

// The exemption covers V_TA_DEPOSITO only; MA_CUENTAS in the same statement is still redirected
// under a stock program.
TEST_F(SinonimosTest, ProgramasDeStockVenTodosLosDepositos) {
    db.gEsAdmin = false;
    QCoreApplication::setApplicationName("rp_stock");
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM V_TA_DEPOSITO, MA_CUENTAS"), "SELECT * FROM V_TA_DEPOSITO, SS_MA_CUENTAS");
    // The same object answers differently after the rename, so the program name is read at each
    // call. Here V_TA_DEPOSITO goes to its view again.
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM V_TA_DEPOSITO, MA_CUENTAS"),
              "SELECT * FROM SS_V_TA_DEPOSITO, SS_MA_CUENTAS");
}

}  // namespace
