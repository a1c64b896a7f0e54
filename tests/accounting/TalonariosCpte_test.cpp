// The booklets of a voucher type read once answer each question the numbering asks of them with
// the rows, and in the order, that the question's own statement reads on each engine.
#include "accounting/ast_Numeracion.h"
#include "common/UtilTexto.h"
#include "platform/vb/Currency.h"
#include "support/DemoEngineFixture.h"

namespace {

using ast::numeracion::TalonariosCpte;

class TalonariosCpteTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Inserted out of order, so that no engine hands them back by booklet unasked.
        for (const char* fila : {"5, '   1', 1", "2, NULL, 2", "7, NULL, NULL", "1, '   1', 1", "3, '', 1", "6, '1', 3",
                                 "4, '   2', NULL", "8, 'AB', 2"})
            Sql(QString("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, X_SUC_DEFAULT) VALUES ('ZZ  ', %1)").arg(fila));
    }
    static QStringList Talonarios(ado::Recordset& rs) {
        QStringList out;
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) out << rs.Fields("TALONARIO").Value.toString();
        return out;
    }
    static QStringList Talonarios(const QString& consulta) {
        return Talonarios(*ModGlobal::gDB->gCnn.Execute(consulta));
    }
};

TEST_P(TalonariosCpteTest, AnswersAsEachQuestionsOwnRead) {
    const TalonariosCpte talonarios("ZZ");
    EXPECT_EQ(Talonarios(*talonarios.Todas()), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The business unit's booklets, then those of none; units as the program writes them, case aside.
    for (const char* unidad : {"1", "   1", "2", "3", "ab"}) {
        SCOPED_TRACE(unidad);
        const QString leidos = Talonarios(
            "SELECT * FROM V_TA_CPTE WHERE  CODIGO = 'ZZ  ' AND (UNEGOCIO = '" + UtilTexto().Rellena(QString(unidad).trimmed(), 4) +
            "' OR (UNEGOCIO = '' OR UNEGOCIO is null) )   ORDER BY UNEGOCIO DESC, TALONARIO").join(' ');
        EXPECT_EQ(Talonarios(*talonarios.DeUnidad(unidad)).join(' '), leidos);
    }
    // A branch column or the booklet number equal to a whole number (NULL never is).
    for (const auto& [columna, valor] : std::initializer_list<std::pair<const char*, int>>{
             {"X_SUC_DEFAULT", 1}, {"X_SUC_DEFAULT", 2}, {"X_SUC_DEFAULT", 9}, {"Talonario", 4}}) {
        SCOPED_TRACE(columna + QString::number(valor).toStdString());
        EXPECT_EQ(Talonarios(*talonarios.Donde(columna, vb::Currency::FromInt(valor))),
                  Talonarios(QString("SELECT * FROM V_TA_CPTE WHERE CODIGO = 'ZZ  ' AND %1 = %2 ORDER BY TALONARIO")
                                 .arg(columna)
                                 .arg(valor)));
    }
    // A question asked again, its first answer walked to the end, answers its rows from the first.
    EXPECT_EQ(Talonarios(*talonarios.Donde("x_suc_default", vb::Currency::FromInt(1))).join(' '), "1 3 5");
    EXPECT_EQ(Talonarios(*talonarios.Todas()).size(), 8);
    ASSERT_NE(talonarios.DeLaPrimera("UNEGOCIO"), nullptr);
    EXPECT_EQ(talonarios.DeLaPrimera("UNEGOCIO")->toString(), "   1");
    // A type without booklets has none to give, whatever is asked.
    const TalonariosCpte ninguno("QQ");
    EXPECT_EQ(ninguno.DeLaPrimera("EXTERNO"), nullptr);
    EXPECT_TRUE(Talonarios(*ninguno.DeUnidad("1")).isEmpty());
    EXPECT_TRUE(Talonarios(*ninguno.Donde("X_SUC_DEFAULT", vb::Currency::FromInt(1))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, TalonariosCpteTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
