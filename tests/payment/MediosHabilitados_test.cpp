// The payment accounts an operator may use: every payment account for a user without rows in
// MA_CUENTAS_USUARIOS, only the listed ones otherwise; the typed optional code comes back as the
// account's code; an empty code is refused; quotes in the user name change no statement.
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "lookup/ModGlobal_MediosDePago.h"
#include "payment/TotalesVentanaFixture.h"

using namespace totalesventana;

namespace {

// The lookup shown next: its rows' first two columns, then the row with `elige` in its second
// column chosen (or the lookup closed when it is empty).
void Lista(testenv::GtestOperator& op, QStringList& filas, const QString& elige) {
    op.ExpectShowModalWith("Lib_FrmCons3", [&filas, elige](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        int elegida = 0;
        for (int i = 1; i <= d.ListView1().Count(); ++i) {
            filas << d.ListView1().Cell(i, 1).trimmed() + "|" + d.ListView1().Cell(i, 2).trimmed();
            if (!elige.isEmpty() && d.ListView1().Cell(i, 2).trimmed() == elige) elegida = i;
        }
        if (elegida > 0) {
            d.ListView1().SetSelected(elegida);
            d.CmdAceptar_Click();
        } else {
            d.CmdCancelar_Click();
        }
        return d.result();
    });
}

}  // namespace

TEST_F(VentanaTest, MediosDePagoHabilitados) {
    testenv::GtestOperator op;
    Sql("DELETE FROM MA_CUENTAS_USUARIOS");
    Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL WHERE CODIGO NOT LIKE '1.1.1.%'");
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
        "('1.1.1.09', 'Cuenta sin medio', 'CA', '   9', '')\n");
    const QString usuario = ModGlobal::gDB->gUsuario;

    // No rows: every payment account, by description; any code may be used.
    QStringList filas;
    Lista(op, filas, "2");
    EXPECT_EQ(ModGlobal::CargaMediosDePagoHabilitados(), "   2");
    EXPECT_EQ(filas, QStringList({"Aaa caja sin código|", "Cheques de terceros|3", "Efectivo|1", "Tarjeta de crédito|2"}));
    QString codigo = "  2 ";
    EXPECT_TRUE(ModGlobal::MedioDePagoPermitido(codigo));
    EXPECT_EQ(codigo, "1.1.1.02");
    codigo = "77";
    EXPECT_TRUE(ModGlobal::MedioDePagoPermitido(codigo));
    EXPECT_EQ(codigo, "");
    codigo = "   ";
    EXPECT_FALSE(ModGlobal::MedioDePagoPermitido(codigo));

    // Rows: only the listed payment accounts.
    Sql("INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1.1.01', '" + usuario + "')\n"
        "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1.1.09', '" + usuario + "')\n"
        "INSERT INTO MA_CUENTAS_USUARIOS (CUENTA, GRUPOUSER) VALUES ('1.1.1.02', 'otro')\n");
    filas.clear();
    Lista(op, filas, "");
    EXPECT_EQ(ModGlobal::CargaMediosDePagoHabilitados(), "");
    EXPECT_EQ(filas, QStringList({"Efectivo|1"}));
    codigo = "1";
    EXPECT_TRUE(ModGlobal::MedioDePagoPermitido(codigo));
    EXPECT_EQ(codigo, "1.1.1.01");
    codigo = "2";
    EXPECT_FALSE(ModGlobal::MedioDePagoPermitido(codigo));
    codigo = "77";
    EXPECT_FALSE(ModGlobal::MedioDePagoPermitido(codigo));

    // Quotes and "%" are text: no error, no other user's rows.
    ModGlobal::gDB->gUsuario = "o'neil%";
    codigo = "2' OR ''='";
    EXPECT_TRUE(ModGlobal::MedioDePagoPermitido(codigo));
    EXPECT_EQ(codigo, "");
    filas.clear();
    Lista(op, filas, "");
    EXPECT_EQ(ModGlobal::CargaMediosDePagoHabilitados(), "");
    EXPECT_EQ(filas.size(), 4);
    ModGlobal::gDB->gUsuario = usuario;
}
