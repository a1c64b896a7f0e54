// The operating period of the settings and the voucher letter by VAT conditions.
#include "accounting/ast.h"
#include "platform/vb/DateTime.h"
#include "voucher/VoucherFixture.h"

namespace {

class AstTest : public vouchertest::VoucherDbTest {
protected:
    void Quita(const QString& clave) { Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = '" + clave + "'"); }
};

QDateTime Dia(int d, int m, int a, int h = 0) { return vb::DateSerial(a, m, d).addSecs(h * 3600); }

}  // namespace

TEST_F(AstTest, FechaOperativaDentroDelPeriodo) {
    testenv::GtestOperator op;   // no message expected
    Config("FECHAOPERDESDE", "01/03/2024");
    Config("FECHAOPERHASTA", "31/03/2024");
    const struct { QDateTime fecha; bool valida; } casos[] = {
        {Dia(1, 3, 2024), true},    {Dia(31, 3, 2024), true},  {Dia(29, 2, 2024), false},
        {Dia(1, 4, 2024), false},   {Dia(15, 3, 2024, 10), true},
        {Dia(31, 3, 2024, 10), false},   // the last bound stands at 00:00 of its day
    };
    for (const auto& c : casos) EXPECT_EQ(ast::ValidaFechaOperativa(c.fecha), c.valida) << c.fecha.toString().toStdString();
}

TEST_F(AstTest, FechaOperativaConUnLimiteQueNoEsFecha) {
    testenv::GtestOperator op;
    Quita("FECHAOPERDESDE");
    Config("FECHAOPERHASTA", "31/12/2030");
    op.ExpectMsgBox(ui::vbOK, "FECHA DESDE");
    EXPECT_TRUE(ast::ValidaFechaOperativa(Dia(15, 6, 2025)));
    op.ExpectMsgBox(ui::vbOK, "FECHA DESDE");
    EXPECT_FALSE(ast::ValidaFechaOperativa(Dia(1, 1, 2031)));
    EXPECT_EQ(op.LastSeen().title, "AVISO AL OPERADOR");
    EXPECT_EQ(op.LastSeen().style, ui::vbCritical);

    Config("FECHAOPERDESDE", "01/01/2000");
    Quita("FECHAOPERHASTA");
    op.ExpectMsgBox(ui::vbOK, "FECHA HASTA");
    EXPECT_FALSE(ast::ValidaFechaOperativa(Dia(1, 1, 2001)));
}

TEST_F(AstTest, LetraPorCondiciones) {
    const struct { const char* empresa; const char* cliente; const char* letra; } casos[] = {
        {"1", "1", "A"}, {"1", "2", "A"}, {"1", "", "A"}, {"1", "3", "B"}, {"1", "7", "B"},
        {" 1", " 3", "B"},   // leading blanks do not matter
        {" ", "1", "C"},  {"0", "1", "C"}, {"6", "3", "C"},
        {"1", "5", "A"},     // the server's clock is past 01/07/2021
    };
    for (const auto& c : casos)
        EXPECT_EQ(ast::ObtieneLetraCpte(c.empresa, c.cliente), c.letra) << c.empresa << "/" << c.cliente;
}

// With the tax agency's code of the customer's condition the letter is the agency's: A for the
// registered (1) and the monotributo conditions (6, 13, 16), B for the others, whatever the
// program's own code of the condition.
TEST_F(AstTest, LetraPorElCodigoDeLaAgencia) {
    Sql("DELETE FROM TA_CONDIVA");
    const struct { const char* codigo; const char* afip; const char* letra; } casos[] = {
        {"1", "1", "A"}, {"3", "5", "B"}, {"4", "4", "B"}, {"5", "6", "A"}, {"6", "7", "B"},
        {"7", "13", "A"}, {"8", "16", "A"}, {"9", "15", "B"},
        {"2", "NULL", "A"},   // without the agency's code, the program's own rule
    };
    for (const auto& c : casos)
        Sql(QStringLiteral("INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION, CODIGO_AFIP) VALUES ('%1', 'c', %2)")
                .arg(QString::fromLatin1(c.codigo).rightJustified(4), QString::fromLatin1(c.afip)));
    for (const auto& c : casos) {
        EXPECT_EQ(ast::ObtieneLetraCpte("1", c.codigo), c.letra) << c.codigo;
        EXPECT_EQ(ast::ObtieneLetraCpte("6", c.codigo), "C") << c.codigo;
    }
}
