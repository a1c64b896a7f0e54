// Entries as the numbering sees them: a voucher key already booked, the register type of a
// voucher type and the next entry number.
#include "NumeracionFixture.h"

namespace {

using numeraciontest::NumeracionTest;

TEST_F(NumeracionTest, ExisteAsiento) {
    testenv::GtestOperator op;
    Asiento("FC", "0001", "00000007", "A", 11, 25);
    Asiento("OC", "0001", "00000007", "A", 11, 26);
    const struct {
        const char *tc, *numero, *cuenta;
        bool existe;
        const char* asiento;
    } casos[] = {
        {"FC", "00000007", "", true, "11 - 000025"},   {"fc", "00000007", "1.1.01", true, "11 - 000025"},
        {"FC", "00000007", "9.9", false, "previo"},    {"FC", "00000008", "", false, "previo"},
        {"OC", "00000007", "", false, "previo"},       {"oc", "00000007", "", false, "previo"},
        {"F'C", "00000007", "x'y", false, "previo"},
    };
    for (const auto& c : casos) {
        QString asiento = "previo";
        EXPECT_EQ(ast::ExisteAsiento(c.tc, "0001", c.numero, "A", asiento, c.cuenta, vb::Variant(true)), c.existe)
            << c.tc << " " << c.numero << " " << c.cuenta;
        EXPECT_EQ(asiento, c.asiento);
    }
    QString asiento;
    EXPECT_TRUE(ast::ExisteAsiento("FC", "0001", "00000007", "A", asiento, "", vb::Variant()));   // NULL: no hint
}

TEST_F(NumeracionTest, TipoDeRegistro) {
    testenv::GtestOperator op;
    Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('XX  ', 'NADA')");
    EXPECT_EQ(ast::ObtieneTipoRegCont("FC"), "VTAS");
    EXPECT_EQ(ast::ObtieneTipoRegCont(" cmv "), "VTAS");
    EXPECT_EQ(ast::ObtieneTipoRegCont("ZZ"), "    ");
    EXPECT_EQ(ast::ObtieneTipoRegCont("XX"), "    ");   // its sub-journal does not exist
    EXPECT_EQ(ast::ObtieneTipoRegCont("X'X"), "    ");
}

TEST_F(NumeracionTest, NumeroDeAsiento) {
    testenv::GtestOperator op;
    const auto nro = [](const vb::Variant& mes, const vb::Variant& periodo, const QString& tipo) {
        return ast::ObtieneNroAsiento(mes, periodo, vb::Variant(tipo));
    };
    EXPECT_EQ(nro(3, 2024, "VTAS"), 1);
    Asiento("FC", "0001", "00000001", "A", 3, 57);
    Asiento("FC", "0001", "00000002", "A", 4, 90);            // another month
    Asiento("FC", "0001", "00000003", "A", 3, 80, "OTRO");    // another register type
    Asiento("FC", "0001", "00000004", "A", 3, 95, "VTAS", 2023);
    EXPECT_EQ(nro(3, 2024, "VTAS"), 58);
    EXPECT_EQ(nro(3, QString("2024"), " VTAS "), 58);        // a period as text, the type trimmed
    CentroCosto(3, 60);
    EXPECT_EQ(nro(3, 2024, "VTAS"), 58);                      // 58 is free in the cost-centre rows
    CentroCosto(3, 58);
    EXPECT_EQ(nro(3, 2024, "VTAS"), 61);

    // A blank type counts the entries of an empty type and of character 255 + "RS" together.
    Asiento("RC", "0001", "00000001", "A", 5, 4, "");
    Asiento("RC", "0001", "00000002", "A", 5, 9, QString(QChar(0xFF)) + "RS");
    EXPECT_EQ(nro(5, 2024, ""), 10);
    EXPECT_EQ(nro(5, 2024, "    "), 10);
    EXPECT_EQ(nro(5, 2024, "X'Y"), 1);
}

// Inside a save's scope the next number is read once while nothing it counts is written, and read
// again once an entry, a cost-centre row or a taken number is; outside it, each time.
TEST_F(NumeracionTest, NumeroDeAsientoUnaVezPorGrabacion) {
    testenv::GtestOperator op;
    int lecturas = 0;
    ModGlobal::gDB->gCnn.WatchBatches([&](const QString& texto, const std::vector<vb::Variant>*) {
        if (texto.contains("MAX([NUMERO ASIENTO])")) ++lecturas;
    });
    const auto nro = [] { return ast::ObtieneNroAsiento(3, 2024, vb::Variant(QString("VTAS"))); };
    {
        const ast::NumerosDeAsientoUnaVez unaVez;
        EXPECT_EQ(nro(), 1);
        Sql("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'PE  '");   // a write elsewhere
        EXPECT_EQ(nro(), 1);
        EXPECT_EQ(ast::ObtieneNroAsiento(4, 2024, vb::Variant(QString("VTAS"))), 1);   // another month: its own read
        EXPECT_EQ(lecturas, 2);
        Asiento("FC", "0001", "00000001", "A", 3, 57);
        EXPECT_EQ(nro(), 58);
        CentroCosto(3, 58);
        EXPECT_EQ(nro(), 59);
        Sql("INSERT INTO MV_NUMEROS_TOMADOS (SERIE, NUMERO, TC, IDCOMPROBANTE) VALUES ('ASIENTO 2024/3/VTAS', 70, 'FC  ', "
            "'000100000001A')");
        EXPECT_EQ(nro(), 71);
        EXPECT_EQ(lecturas, 5);
    }
    EXPECT_EQ(nro(), 71);
    EXPECT_EQ(nro(), 71);
    EXPECT_EQ(lecturas, 7);
    ModGlobal::gDB->gCnn.WatchBatches({});
}

}  // namespace
