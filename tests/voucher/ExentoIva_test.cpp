// VAT exemption of a filled article line: the pro-forma marks of the abbreviated description and
// the exemption by law for the customer's VAT condition and the "IVACERO_" settings.
#include "ValidadorFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"

using vouchertest::PoneTipo;

namespace {

namespace A = ColArticulos;

class ExentoIvaTest : public vouchertest::VoucherDbTest {};

}  // namespace

// Row 2 starts with Exento "0" and AlicIva "10,5" in each case, so expecting that same pair means
// both procedures left the line alone. A marked pro-forma line turns exempt and keeps its rate,
// except PROFORMA21, which stays taxed and goes from 10,5 to 21.
TEST_F(ExentoIvaTest, ProformaYExentoPorLey) {
    testenv::GtestOperator op;   // neither procedure shows anything
    // The setting is found by customer account: under VAT condition 1, account 77 becomes exempt
    // while account 1 stays taxed; under condition 2 the setting changes nothing.
    Config("IVACERO_77", "SI");
    // An apostrophe ends an SQL string literal, so this account checks that its setting is still
    // found.
    Config("IVACERO_O'BRIEN", "SI");
    const struct {
        const char* tc; bool roba; const char* descr; const char* procedencia; const char* cond; const char* cuenta;
        const char* exento; const char* alicuota; bool dividida = false;
    } casos[] = {
        {"FP", false, "proforma", "", "1", "1", "-1", "10,5"},
        {"NCFP", false, "PROFORMA21", "", "1", "1", "0", "21"},
        {"NCFP", false, "PROFORMA", "", "1", "1", "-1", "10,5"},
        {"FP", false, "Yerba", "", "1", "1", "0", "0"},
        {"FP", true, "Yerba", "", "1", "1", "0", "10,5"},
        {"NCFP", false, "Yerba", "", "1", "1", "0", "10,5"},
        {"FC", false, "PROFORMA", "", "1", "1", "0", "10,5"},
        {"FC", false, "Leche", "EXENTO LEY", "5", "1", "-1", "10,5"},
        {"FC", false, "Leche", " exento ley ", "3", "1", "-1", "10,5"},
        {"FC", false, "Leche", "EXENTO LEY", "1", "1", "0", "10,5"},
        {"FC", false, "Leche", "EXENTO LEY", " 1 ", "77", "-1", "10,5"},
        {"FC", false, "Leche", "EXENTO LEY", "1", "O'Brien", "-1", "10,5"},
        {"FC", false, "Leche", "EXENTO LEY", "2", "77", "0", "10,5"},
        {"FC", false, "Leche", "NACIONAL", "5", "77", "0", "10,5"},
        // The split by customer class sets its lines' rates and exemptions itself.
        {"FP", false, "proforma", "", "1", "1", "0", "10,5", true},
        {"FP", false, "Yerba", "", "1", "1", "0", "10,5", true},
        {"FC", false, "Leche", "EXENTO LEY", "5", "1", "0", "10,5", true},
    };
    for (const auto& c : casos) {
        FrmMvVentas w;
        PoneTipo(w, c.tc);
        // With false, an unmarked FP line drops to rate 0; with true it keeps 10,5. An unmarked
        // NCFP line keeps its rate even with false.
        w.mRobaIvaProforma = c.roba;
        w.mAnalizandoPresentacion = c.dividida;
        w.Campo("CUENTA")->SetText(c.cuenta);
        w.MSFlexGrid2->SetCols(A::Columnas);
        w.MSFlexGrid2->SetRows(3);
        w.MSFlexGrid2->SetTextMatrix(2, A::Exento, "0");
        w.MSFlexGrid2->SetTextMatrix(2, A::AlicIva, "10,5");
        // No case gives both calls work: the pro-forma cases have an empty origin and the
        // exempt-by-law cases are of type FC, so a changed cell points to one procedure.
        w.AsignaIvaProformaEspecial(2, c.descr);
        w.ExentoPorLey(2, c.procedencia, c.cond);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, A::Exento), c.exento) << c.tc << " " << c.descr << " " << c.cond << " " << c.cuenta;
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, A::AlicIva), c.alicuota) << c.tc << " " << c.descr;
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Exento), "");   // other rows untouched
    }
}
