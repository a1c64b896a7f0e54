// The booklet a new voucher takes: by user, business unit, letter and branch, with the message
// when every booklet of the type is used up.
#include "NumeracionFixture.h"
#include <functional>

namespace {

using numeraciontest::NumeracionTest;

// One fixture object serves the whole table, so the loop calls SetUp and TearDown itself to give
// each case a new start. The test framework has already run SetUp once before the body and runs
// TearDown once more after it, so both must bear being called twice in a row.
TEST_F(NumeracionTest, EleccionDeTalonario) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString tc, sucursal, letra, unidad;
        QString eSucursal, eNumero, eLetra;
        // The value starts as true. Cases whose booklet leaves MODIFICANUMERACION out expect
        // false, while the one that stores NULL expects true, so omitting the column and writing
        // NULL are not interchangeable.
        bool eModifica;
        // 99 means that no booklet was chosen, because the loop stores that number before the
        // call.
        int eTalonario;
        bool aviso;
    };
    // The trailing ", " matters: Talonario splits its pairs on exactly that text, so the next pair
    // can be appended directly. The lambdas capture this string by reference and run later, inside
    // the loop.
    const QString fc1 = "LETRAS='A', A_SUC_DEFAULT=1, ";
    const Caso casos[] = {
        {"sin talonario", [] {}, "ZZ", "", "A", "", "1", "1", "X", true, 99, false},
        {"el primero agotado",
         [&] {
             // A counter equal to its upper bound counts as used up: 500 of 500 is passed over and
             // booklet 2, at 1 of 1000, gives 00000001.
             Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=500, A_NRO_HASTA=500");
             Talonario("FC", 2, fc1 + "A_ULTIMO_NRO=1, A_NRO_HASTA=1000, MODIFICANUMERACION=1");
         },
         "FC", "", "A", "", "0001", "00000001", "A", true, 2, false},
        {"todos agotados",
         [&] {
             Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=500, A_NRO_HASTA=500");
             // With 1000 of 1000 here as well there is no booklet left, so the message appears,
             // branch and number stay empty and the global keeps its 99.
             Talonario("FC", 2, fc1 + "A_ULTIMO_NRO=1000, A_NRO_HASTA=1000");
         },
         "FC", "", "A", "", "", "", "A", true, 99, true},
        {"el otro es de otra sucursal",
         [&] {
             Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=500, A_NRO_HASTA=500");
             // This booklet has room but belongs to branch 2. The caller asked for 0001, whose
             // only booklet is exhausted, so the outcome is the message and not a number from
             // another branch.
             Talonario("FC", 2, "LETRAS='A', A_SUC_DEFAULT=2, A_ULTIMO_NRO=1, A_NRO_HASTA=1000");
         },
         "FC", "0001", "A", "", "0001", "", "A", true, 99, true},
        {"contador en cero",
         [&] { Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=0, A_NRO_HASTA=10, MODIFICANUMERACION=0"); },
         "FC", "", "A", "", "0001", "00000001", "A", false, 1, false},
        {"permiso nulo",
         [&] { Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=7, A_NRO_HASTA=10, MODIFICANUMERACION=NULL"); },
         "FC", "", "A", "", "0001", "00000007", "A", true, 1, false},
        {"contador nulo", [&] { Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=NULL, A_NRO_HASTA=10"); },
         "FC", "", "A", "", "", "", "A", true, 99, true},
        {"letra que el talonario no sirve",
         [&] { Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=7, A_NRO_HASTA=10"); },
         "FC", "", "B", "", "0001", "00000007", "A", false, 1, false},
        {"OT conserva su letra",
         [&] { Talonario("OT", 1, "LETRAS='A', B_SUC_DEFAULT=1, B_ULTIMO_NRO=3, B_NRO_HASTA=10"); },
         "OT", "", "B", "", "0001", "00000003", "B", false, 1, false},
        {"letra en blanco", [&] { Talonario("NP", 1, "LETRAS='X', X_SUC_DEFAULT=1, X_ULTIMO_NRO=4, X_NRO_HASTA=10"); },
         "NP", "", " ", "", "0001", "00000004", "X", false, 1, false},
        {"sucursal pedida",
         [&] {
             Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=7, A_NRO_HASTA=10");
             // The asterisk in "*0002" makes the branch a request: this booklet wins over the
             // lower-numbered one, and the branch comes back as 0002 without the mark.
             Talonario("FC", 2, "LETRAS='A', A_SUC_DEFAULT=2, A_ULTIMO_NRO=8, A_NRO_HASTA=10");
         },
         "FC", "*0002", "A", "", "0002", "00000008", "A", false, 2, false},
        {"sucursal pedida sin talonario: todos cuentan",
         [&] { Talonario("RM", 1, "LETRAS='R', A_SUC_DEFAULT=1, R_SUC_DEFAULT=1, R_ULTIMO_NRO=7, R_NRO_HASTA=10"); },
         "RM", "*0003", "R", "", "0001", "00000007", "R", false, 1, false},
        {"letra pedida", [&] {
             Talonario("RM", 1, "LETRAS='X', X_SUC_DEFAULT=1, X_ULTIMO_NRO=2, X_NRO_HASTA=10");
             // "*R" works the same way for the letter. Booklet 1 serves only X, so the number is 5
             // from here and the letter returns as a plain R.
             Talonario("RM", 2, "LETRAS='R', R_SUC_DEFAULT=1, R_ULTIMO_NRO=5, R_NRO_HASTA=10");
         },
         "RM", "", "*R", "", "0001", "00000005", "R", false, 2, false},
        {"la unidad no tiene talonarios",
         [&] { Talonario("FC", 1, fc1 + "UNEGOCIO='   1', A_ULTIMO_NRO=4, A_NRO_HASTA=10"); },
         "FC", "", "A", "7", "0001", "00000004", "A", false, 1, false},
        {"los de la unidad primero",
         [&] {
             Talonario("FC", 1, fc1 + "UNEGOCIO=NULL, A_ULTIMO_NRO=4, A_NRO_HASTA=10");
             // The unit is stored padded to four characters while the case passes "7". It must
             // still match, and it beats booklet 1, which has no unit, despite the higher booklet
             // number: 9 is expected, not 4.
             Talonario("FC", 2, fc1 + "UNEGOCIO='   7', A_ULTIMO_NRO=9, A_NRO_HASTA=10");
         },
         "FC", "", "A", "7", "0001", "00000009", "A", false, 2, false},
        {"usuario con sucursal 0000 y sin letra",
         [&] {
             // Branch 0000 and an empty letter on the user's row count as no preference, so the
             // booklet's own branch and the letter passed in stand.
             Sql("UPDATE TA_USUARIOS SET SUCOT = '0000', LETOT = '' WHERE NOMBRE = 'cajero'");
             Talonario("FC", 1, fc1 + "A_ULTIMO_NRO=4, A_NRO_HASTA=10");
         },
         "FC", "", "A", "", "0001", "00000004", "A", false, 1, false},
        {"sucursal y letra del usuario",
         [&] {
             // Here the user's row outranks the caller: A is passed in, yet the result is letter B
             // at branch 0002, number 5 from booklet 2.
             Sql("UPDATE TA_USUARIOS SET SUCOT = '0002', LETOT = 'B' WHERE NOMBRE = 'cajero'");
             Talonario("FC", 1, "LETRAS='AB', A_SUC_DEFAULT=1, B_SUC_DEFAULT=1, B_ULTIMO_NRO=4, B_NRO_HASTA=10");
             Talonario("FC", 2, "LETRAS='AB', A_SUC_DEFAULT=2, B_SUC_DEFAULT=2, B_ULTIMO_NRO=5, B_NRO_HASTA=10");
         },
         "FC", "", "A", "", "0002", "00000005", "B", false, 2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        // Declared inside the loop so that a message expected by one case cannot carry over to the
        // next.
        testenv::GtestOperator op;
        if (c.aviso)
            op.ExpectMsgBox(ui::vbOK, "Todos los talonarios del comprobante " + c.tc +
                                          " se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante " +
                                          c.tc);
        // Must follow SetUp, which prepares the database these statements change, and precede the
        // call that reads the booklets.
        c.prepara();
        // The call writes its answers back through these variables, so they are copies and the
        // table's own inputs stay as written.
        QString sucursal = c.sucursal, numero, letra = c.letra, hasta;
        bool modifica = true;
        // SetUp left 0 here; 99 is a booklet number no case creates, which makes "left untouched"
        // distinguishable from a choice.
        ast::gTalonario = 99;
        ast::Obtener_Nro_Comprobante_Contable(c.tc, sucursal, numero, letra, modifica, "", c.unidad, hasta);
        EXPECT_EQ(sucursal, c.eSucursal);
        EXPECT_EQ(numero, c.eNumero);
        EXPECT_EQ(letra, c.eLetra);
        EXPECT_EQ(modifica, c.eModifica);
        EXPECT_EQ(ast::gTalonario, c.eTalonario);
        TearDown();
        // Talonario deletes a type's existing rows only the first time it sees the type. If the
        // list kept FC, the next case would skip that DELETE and its booklets would mix with the
        // rows already there.
        tipos.clear();
    }
}

TEST_F(NumeracionTest, TalonarioVencidoYLimite) {
    testenv::GtestOperator op;
    // The expiry day itself is still valid: 31/03/2024 takes this booklet and 01/04/2024 does not.
    // Dates are passed as day/month/year but stored in ISO form.
    Talonario("FC", 1, "LETRAS='A', A_SUC_DEFAULT=1, A_ULTIMO_NRO=7, A_NRO_HASTA=10, VenceA='2024-03-31'");
    Talonario("FC", 2, "LETRAS='A', A_SUC_DEFAULT=1, A_ULTIMO_NRO=20, A_NRO_HASTA=30");
    QString sucursal, numero, letra = "A", hasta;
    bool modifica = true;
    // A voucher dated after the first booklet's expiry takes the second.
    ast::Obtener_Nro_Comprobante_Contable("FC", sucursal, numero, letra, modifica, "01/04/2024", "", hasta);
    EXPECT_EQ(numero, "00000020");
    EXPECT_EQ(hasta, "00000030");
    // The branch is both input and output, so it is emptied to let the second call choose as
    // freely as the first.
    sucursal.clear();
    ast::Obtener_Nro_Comprobante_Contable("FC", sucursal, numero, letra, modifica, "31/03/2024", "", hasta);
    EXPECT_EQ(numero, "00000007");
    // The upper bound follows the booklet chosen, 10 here against 30 before, padded to eight
    // digits like the number.
    EXPECT_EQ(hasta, "00000010");
}

TEST_F(NumeracionTest, LetraSinColumnasVaAlErrorYNoArmaSentencias) {
    testenv::GtestOperator op;
    // LETRAS offers Q, but the table has no counter or branch columns for that letter, so the
    // lookup fails in the database and not in the choice of booklet.
    Talonario("FC", 1, "LETRAS='Q', A_SUC_DEFAULT=1, A_ULTIMO_NRO=7, A_NRO_HASTA=10");
    op.ExpectMsgBox(ui::vbAbort, "La letra");
    QString sucursal, numero, letra = "Q", hasta;
    bool modifica = true;
    ast::Obtener_Nro_Comprobante_Contable("FC", sucursal, numero, letra, modifica, "", "", hasta);
    EXPECT_EQ(numero, "");
    // The title carries the routine's name, which shows where the error was reported; its trailing
    // space is part of the text compared.
    EXPECT_EQ(op.LastSeen().title, "ast - Obtener_Nro_Comprobante_Contable Aviso al operador!!! ");
}

}  // namespace
