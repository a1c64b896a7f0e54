// Checks of a typed branch, letter and number against the booklets of the voucher type.
#include "NumeracionFixture.h"

namespace {

using numeraciontest::NumeracionTest;

// Closing text of the refusals about range and expiry. It begins with carriage returns, which the
// numbering test relies on to tell added messages from replaced ones.
const QString kCierre = "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo";

// One FC booklet serves two letters with different branches, counters and bounds, so a check that
// reads the wrong letter's column gives a visibly different answer.
class ValidacionTest : public NumeracionTest {
protected:
    void SetUp() override {
        NumeracionTest::SetUp();
        // Branch 2 for letter A, branch 5 for letter B; letter A numbers 1 to 500 until 31/03/2024.
        Talonario("FC", 1,
                  "LETRAS='AB', UNEGOCIO='   1', MODIFICANUMERACION=0, A_SUC_DEFAULT=2, B_SUC_DEFAULT=5, "
                  "A_ULTIMO_NRO=120, B_ULTIMO_NRO=33, A_NRO_DESDE=1, A_NRO_HASTA=500, VenceA='2024-03-31', "
                  "B_NRO_DESDE=1, B_NRO_HASTA=NULL");
        // External numbering: branches other than the booklet's own, and even number 0, are
        // accepted for this type.
        Talonario("EX", 1, "LETRAS='A', EXTERNO=1, A_SUC_DEFAULT=1, A_ULTIMO_NRO=4");
        // Bounds of 0 to 0 with free numbering set no practical limit: 987654 passes here.
        Talonario("LI", 1, "LETRAS='A', MODIFICANUMERACION=1, A_SUC_DEFAULT=1, A_NRO_DESDE=0, A_NRO_HASTA=0");
    }
};

TEST_F(ValidacionTest, SucursalDelComprobante) {
    testenv::GtestOperator op;
    struct Caso {
        const char *tc, *sucursal, *letra;
        bool valida;
        // A valid branch does not imply a number. Branch 9900 passes even for ZZ, which has no
        // booklets, and an empty letter passes too, both leaving the number alone.
        const char* numero;   // "=" when left as it was
    } casos[] = {
        {"FC", "0002", "B", true, "00000033"},   // the branch is the letter-A column's, the number letter B's
        {"FC", "2", "A", true, "00000120"},      {"FC", "0003", "A", false, "="},
        {"FC", "abc", "A", false, "="},          {"FC", "0002", "", true, "="},
        {"FC", "9900", "A", true, "="},          {"ZZ", "0001", "A", false, "="},
        {"ZZ", "9900", "A", true, "="},          {"EX", "0007", "A", true, "="},
        {"F'C", "0002", "A", false, "="},        {"FC", "0002", "Q", true, "="},   // no column: skipped
    };
    for (const auto& c : casos) {
        QString numero = "previo";
        // The false leaves the accounting entries out of the number, and the empty last argument
        // skips the business unit check; a later test covers both.
        EXPECT_EQ(ast::ValidaSucursalCpte(c.tc, c.sucursal, c.letra, numero, false, ""), c.valida)
            << c.tc << " " << c.sucursal << " " << c.letra;
        EXPECT_EQ(numero, QString(c.numero) == "=" ? "previo" : c.numero) << c.tc << " " << c.sucursal;
    }
}

// The demo shop's booklets of every type its window offers pass the check at point of sale 1 with
// their own letter (the branch is read from the letter-A column whatever the letter).
TEST_F(ValidacionTest, LosTalonariosDeLaDemoAceptanSuPuntoDeVenta) {
    // SetUp replaces only the booklets of FC, EX and LI, so the types below still have the demo's
    // own.
    testenv::GtestOperator op;
    // std::pair deduces const char* for both halves whatever the literal's length, which gives the
    // braced list the single element type a range-for needs.
    for (const auto& [tc, letra] : {std::pair{"NC", "A"}, std::pair{"ND", "B"}, std::pair{"TKFC", "A"},
                                    std::pair{"TK", "B"}, std::pair{"RM", "R"}, std::pair{"NP", "X"},
                                    std::pair{"PR", "X"}}) {
        QString numero;
        EXPECT_TRUE(ast::ValidaSucursalCpte(tc, "0001", letra, numero, false, "")) << tc;
    }
}

TEST_F(ValidacionTest, SucursalPasaLosAsientosYControlaLaUnidad) {
    testenv::GtestOperator op;
    Asiento("FC", "0002", "00000120", "A", 3, 1);
    // The counter says 120, but the highest entry is 135, so with the entries checked the number
    // is 136, not 121.
    Asiento("FC", "0002", "00000135", "A", 3, 2);
    QString numero;
    EXPECT_TRUE(ast::ValidaSucursalCpte("FC", "0002", "A", numero, true, ""));
    EXPECT_EQ(numero, "00000136");
    // "1" matches the stored unit, which is padded to four characters, so this passes without a
    // message.
    EXPECT_TRUE(ast::ValidaSucursalCpte("FC", "0002", "A", numero, false, "1"));
    op.ExpectMsgBox(ui::vbOK, "La unidad de negocio actual es distinta al punto de venta utilizado");
    // Same branch and letter as before; only the unit differs, and that alone turns the answer
    // into a refusal.
    EXPECT_FALSE(ast::ValidaSucursalCpte("FC", "0002", "A", numero, false, "7"));
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
    EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
}

// Refusals are returned as text through mensaje here, so no operator answers message boxes.
TEST_F(ValidacionTest, NumeracionDelComprobante) {
    const QString letraMala = " La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M";
    // The number is shown as typed, without padding, next to the bound it exceeds. Since 500 is
    // accepted in another case, the bound is inclusive.
    const QString hasta501 =
        "\rEl Número de comprobante (501) no respeta el parametro NRO HASTA del comprobante (500) , Nro de Control: 1";
    // Unlike the range message this one does not start with a carriage return, so it replaces the
    // caller's text.
    const QString vencida = "El rango de numeracion del comprobante FC Control nro: 1 se encuenta vencida...! Debe dar "
                            "de alta un nuevo talonario para el comprobante FC";
    struct Caso {
        const char *tc, *sucursal, *numero, *letra, *fecha;
        int talonarioPrevio;
        bool valida;
        // The letter can change on the way: an empty one comes back as X, and is then refused
        // because no X booklet exists, while a lowercase "a" is accepted and stays lowercase.
        QString mensaje, letraFinal;
        int talonario;
    } casos[] = {
        {"FC", "0002", "120", "a", "", 0, true, "", "a", 1},
        {"FC", "0002", "120", "Q", "", 0, false, letraMala, "Q", 0},
        {"FC", "0002", "120", ",", "", 0, false, letraMala, ",", 0},
        {"FC", "0002", "120", "A,B", "", 0, false, letraMala, "A,B", 0},
        {"FC", "0002", "120", "", "", 0, false, "Debe configurar la numeracióN de Comprobantes", "X", 0},
        {"FC", "0002", "0", "A", "", 1, false, kCierre, "A", 1},
        {"FC", "0002", "501", "A", "", 1, false, hasta501 + kCierre, "A", 1},
        {"FC", "0002", "500", "A", "31/03/2024", 0, true, "", "A", 1},
        {"FC", "0002", "500", "A", "01/04/2024", 0, false, vencida + kCierre, "A", 1},
        // NULL upper bound: refused, the bound shown empty.
        {"FC", "0005", "40", "B", "", 1, false,
         "\rEl Número de comprobante (40) no respeta el parametro NRO HASTA del comprobante () , Nro de Control: 1" + kCierre,
         "B", 1},
        {"FC", "0003", "120", "A", "", 0, false, "Debe configurar la numeracióN de Comprobantes", "A", 0},
        {"EX", "0009", "0", "A", "", 0, true, "", "A", 0},
        {"LI", "0001", "987654", "A", "", 1, true, "", "A", 1},
    };
    for (const auto& c : casos) {
        // The global outlives a call, so each case sets it. Starting from 0, a check that finds
        // its booklet leaves 1 behind, even when the booklet turns out to be expired; a bad letter
        // or unknown branch leaves 0.
        ast::gTalonario = static_cast<int16_t>(c.talonarioPrevio);
        // The text starts filled so that the three outcomes differ: success empties it, some
        // refusals replace it and others add to it.
        QString letra = c.letra, mensaje = "previo";
        EXPECT_EQ(ast::ValidaNumeracionCpte(c.tc, c.sucursal, c.numero, letra, mensaje, c.fecha), c.valida)
            << c.tc << " " << c.numero << " " << c.letra;
        // Messages that start with a carriage return are added after the caller's text; the rest
        // are expected alone. For 501 the result is "previo", the range line and then the closing
        // text.
        EXPECT_EQ(mensaje, c.mensaje == kCierre || c.mensaje.startsWith('\r') ? "previo" + c.mensaje : c.mensaje)
            << c.numero << " " << c.letra;
        EXPECT_EQ(letra, c.letraFinal);
        EXPECT_EQ(ast::gTalonario, c.talonario) << c.numero << " " << c.letra;
    }
}

}  // namespace
