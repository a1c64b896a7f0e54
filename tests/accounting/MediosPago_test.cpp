// Means-of-payment accounts on the demo chart: the list by optional code and the six tests with
// their lookup orders.
#include "NumeracionFixture.h"

namespace {

using numeraciontest::NumeracionTest;

// Accounts of the demo chart, plus a few added by Cuenta, are passed to the functions that list
// and classify means of payment. Arguments that also serve as results are filled beforehand with a
// marker such as "previa", which shows whether a function wrote to them or left them alone.
class MediosPagoTest : public NumeracionTest {
protected:
    // A null QString is stored as SQL NULL and a blank one as blanks, so both kinds of missing
    // optional code can be set up.
    static void Cuenta(const QString& codigo, const QString& opcional, const QString& medio,
                       const QString& vista = "CO") {
        Sql(QString("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
                    "('%1', 'Cuenta %1', '%2', %3, %4)")
                .arg(codigo, vista, opcional.isNull() ? "NULL" : "'" + opcional + "'",
                     medio.isNull() ? "NULL" : "'" + medio + "'"));
    }

    testenv::GtestOperator op;
};

TEST_F(MediosPagoTest, ListaDeLaDemo) {
    QString lista = "previa", codigos = "previos";
    // Optional codes as stored, all in the codes' stored form ("   1"), so in their number order.
    const QString demo = " ,    1 ,    2 ,    3 ,    4 ,    5 ,    6 ,    7 ,    8 ,    9";
    EXPECT_EQ(ast::ListaCuentasMedioDePago(lista, codigos), demo);
    EXPECT_EQ(codigos, " , 1.1.01 , 1.1.02 , 1.1.03 , 1.1.10.01 , 1.1.22 , 2.1.09 , 1.1.07 , 1.1.08 , 1.1.09");
    EXPECT_TRUE(lista.startsWith("   1: Caja\r\n   2: Cupones de tarjetas\r\n")) << lista.toStdString();
    EXPECT_TRUE(lista.endsWith("   8: Caja D" + QString::fromUtf8("ó") + "lares\r\n   9: Solicitudes de cr" +
                              QString::fromUtf8("é") + "dito\r\n"))
        << lista.toStdString();

    // Accounts without an optional code (blank included) appear nowhere; no means at all: "".
    Cuenta("9.1", "  ", "EF");
    Cuenta("9.2", QString(), "EF");
    EXPECT_EQ(ast::ListaCuentasMedioDePago(lista, codigos), demo);
    // The one account that keeps a means has a blank optional code, so nothing is left to list,
    // and both output arguments must be emptied rather than keep the earlier list.
    Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL WHERE CODIGO <> '9.1'");
    EXPECT_EQ(ast::ListaCuentasMedioDePago(lista, codigos), "");
    EXPECT_EQ(lista, "");
    EXPECT_EQ(codigos, "");
}

// For cheques and cash a given code wins over the optional one: "3" with 1.1.01 answers for Caja.
// For DC the optional code wins: "18" with 1.1.03 answers for 9.2. The bank, DC and DB tests write
// the code of the account found into the argument, even when the bank test answers false; the
// other three leave it as it was. When nothing is found the description keeps its marker, except
// in the cash test, which empties it. Optional codes are typed without padding, so "1" finds "
// 1".
TEST_F(MediosPagoTest, TiposDeCuenta) {
    Cuenta("9.1", "17", "ch ");   // stored in lower case with a blank
    Cuenta("9.2", "18", "dc");
    Cuenta("9.3", "19", " DB");
    Cuenta("9.4", "20", "CH", "CO");
    // The six functions take their arguments in different orders, so each case names its function
    // and the switch below makes the call.
    enum Test { Efectivo, Banco, DC, DB, Cheques, Tarjeta };
    const struct {
        Test test;
        const char* caso;
        const char *opcional, *codigo;   // EsCuentaEfectivoORetencion: the account and the code
        bool es;
        const char *descripcion, *codigoFinal;   // codigoFinal: the code argument afterwards
    } casos[] = {
        {Cheques, "el código decide", "1", "1.1.03", true, "Cheques de terceros en cartera", "1.1.03"},
        {Cheques, "el código decide (no)", "3", "1.1.01", false, "Caja", "1.1.01"},
        {Cheques, "por opcional sin código", "3", "", true, "Cheques de terceros en cartera", ""},
        {Cheques, "medio en minúsculas", "17", "", true, "Cuenta 9.1", ""},
        {Cheques, "apóstrofo", "x'y", "", false, "previa", ""},
        {Tarjeta, "tarjeta", "2", "", true, "Cupones de tarjetas", ""},
        {Tarjeta, "inexistente: descripción intacta", "", "NOEXISTE", false, "previa", "NOEXISTE"},
        {DC, "el opcional decide", "18", "1.1.03", true, "Cuenta 9.2", "9.2"},
        {DC, "por código", "", " 9.2 ", true, "Cuenta 9.2", "9.2"},
        {DB, "DB con blanco", "19", "", true, "Cuenta 9.3", "9.3"},
        {DB, "sin argumentos", "", "  ", false, "previa", "  "},
        {Banco, "cuenta corriente del banco", "4", "", true, "Banco Nación cuenta corriente", "1.1.10.01"},
        {Banco, "cheques sin vista BC", "20", "", false, "Cuenta 9.4", "9.4"},
        {Efectivo, "por opcional primero", "1", "", true, "Caja", ""},
        {Efectivo, "por código si no hay opcional", "1.1.22", "", true, "Retención Ingresos Brutos sufrida", ""},
        {Efectivo, "retención de ganancias", "6", "", true, "Retención Ganancias sufrida", ""},
        {Efectivo, "el código manda", "1", "1.1.02", false, "Cupones de tarjetas", "1.1.02"},
        {Efectivo, "inexistente: descripción vacía", "NOEXISTE", "", false, "", ""},
        {Efectivo, "cuenta en blanco", "  ", "", false, "", ""},
    };
    for (const auto& c : casos) {
        // Both are set afresh for each case, since the functions may write to them and a value
        // left by the previous case would hide that.
        QString descripcion = "previa", codigo = c.codigo;
        bool es = false;
        switch (c.test) {
        case Efectivo: es = ast::EsCuentaEfectivoORetencion(c.opcional, descripcion, codigo); break;
        case Banco: es = ast::EsCuentaBancoCheques(c.opcional, codigo, "", descripcion); break;
        case DC: es = ast::EsCuentaMedioDC(c.opcional, codigo, "", descripcion); break;
        case DB: es = ast::EsCuentaMedioDB(c.opcional, codigo, "", descripcion); break;
        case Cheques: es = ast::EsCuentaCheques(c.opcional, descripcion, codigo); break;
        case Tarjeta: es = ast::EsCuentaTarjeta(c.opcional, descripcion, codigo); break;
        }
        EXPECT_EQ(es, c.es) << c.caso;
        EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion)) << c.caso;
        EXPECT_EQ(codigo, c.codigoFinal) << c.caso;
    }
}

}  // namespace
