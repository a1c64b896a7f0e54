// The article search against the shop fixture: one table of typed and scanned texts (prefixes,
// every label template with sign and decimals, plain codes, barcodes, DUN, supplier codes),
// then the business-unit check, the maintenance-program rule and the error routine.
#include "BusquedaFixture.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "platform/vb/Strings.h"

namespace {

using namespace busquedatest;

// Holds what one search leaves in its by-reference arguments, plus its return value, so a test can
// check arguments that should have stayed as they were as well as those that changed.
struct Resultado {
    bool encontrado = false;
    QString codigo;
    double cantidad = 0;
    vb::Currency importe;
    QString lote;
    QString udBase;
    QString descripcion;
    bool porBarra = false;
    int control = 0;
    ado::RecordsetPtr rs;
};

// Starting values that show which arguments the search wrote.
constexpr double kCantidadInicial = 7;
// In the table below, a quantity of 7 and an amount of 2 therefore mean that the search did not
// touch them.
const vb::Currency kImporteInicial = vb::Currency::FromInt(2);

// Loads each by-reference argument with a marker value, runs one search and returns the lot. The
// text goes in through codigo, which the search overwrites, so the caller's own text stays intact
// for comparison.
Resultado Busca(const QString& texto, bool porBarra = false, const QString& cuentaProv = QString(),
                const QString& idLista = QString(), const QString& tc = "FC", int control = 0) {
    Resultado r;
    r.codigo = texto;
    r.cantidad = kCantidadInicial;
    r.importe = kImporteInicial;
    r.lote = "x";
    r.udBase = "zz";
    r.descripcion = "?";
    r.porBarra = porBarra;
    r.control = control;
    // The true after the recordset asks for a read-only article; the last test passes false to be
    // able to update it.
    r.encontrado = ModGlobal::BuscaArticulo(r.codigo, r.rs, true, r.porBarra, r.descripcion, cuentaProv, r.udBase,
                                            idLista, r.cantidad, r.importe, r.lote, tc, r.control);
    return r;
}

// The operator stands in for the person at the screen: a test queues the answer with ExpectMsgBox
// before the search and looks at the box afterwards through LastSeen.
class BuscaArticuloTest : public BusquedaDbTest {
protected:
    testenv::GtestOperator op;
};

// Each row sets the label settings, runs one search and checks the outputs, on hits and misses
// alike. A miss matters as much as a hit, because the prefix or label may already have been cut
// from the text by then.
TEST_F(BuscaArticuloTest, TextosEscaneados) {
    struct Caso {
        const char* texto;
        const char* tipoEAN;
        const char* decimales;
        // True says the caller takes the text for a barcode; 7790001234567 is found either way.
        bool porBarra;
        bool lotes;
        // Supplier codes count only with a supplier account: PROV-77 finds 777 for P001 and
        // nothing without it. LP-1 needs the list id as well.
        const char* cuentaProv;
        const char* idLista;
        bool encontrado;
        const char* codigo;   // as found (trimmed) or as the search left the text
        // A prefix sets it directly, so 3*1234 gives 3. A leading minus on a label makes it
        // negative, and amount labels count as one unit, 1 or -1.
        double cantidad;
        // The minus reaches the amount with 2CCCCCTTTTTT0, giving -12.34, but not with CCCCCCTTTTT
        // or CCCCCTTTTT, where it stays 12.34.
        double importe;
        const char* lote;
        const char* udBase;   // trimmed; "" when nothing was found
    };
    // An 11-character template is laid over the label after its leading 2. With 0CCCCCPPPPP,
    // 2012345012509 splits into 2, 0, 12345, 01250 and 9: article 12345, quantity 1250 / 1000 =
    // 1.25. The 12-digit form without the 2 reads the same. 2CCCCCTTTTTT0 covers all 13 digits, so
    // 2123450012340 gives 001234, or 12.34 with two decimals. A quantity prefix keeps the label
    // from being read, hence the miss of 3*012345012509. The kilogram rule shows with 0CCCCCQQQQQ;
    // under CCCCCCQQQQQ article 123, sold by UN, keeps 1.25. In the last row BCDEF is cut out as
    // the code and GHIJK counts as 0.
    const Caso casos[] = {
        // plain codes, prefixes
        {"1234", "", "", false, false, "", "", true, "1234", 7, 2, "x", "UN"},
        {"3*1234", "", "", false, false, "", "", true, "1234", 3, 2, "x", "UN"},
        {"2,5*1234", "", "", false, false, "", "", true, "1234", 2.5, 2, "x", "UN"},
        {"0*1234", "", "", false, false, "", "", false, "0*1234", 0, 2, "x", ""},
        {"3*012345012509", "0CCCCCPPPPP", "", false, false, "", "", false, "012345012509", 3, 2, "x", ""},
        {"557A1234", "", "", false, true, "", "", true, "1234", 7, 2, "557", "UN"},
        {"557a1234", "", "", false, true, "", "", true, "1234", 7, 2, "557", "UN"},
        {"A1234", "", "", false, true, "", "", true, "1234", 7, 2, "", "UN"},
        {"X5A12", "", "", false, true, "", "", false, "X5A12", 7, 2, "x", ""},
        {"5A12X", "", "", false, true, "", "", false, "5A12X", 7, 2, "x", ""},
        {"557A1234", "", "", false, false, "", "", false, "557A1234", 7, 2, "x", ""},
        // barcode, DUN, further barcodes, supplier codes
        {"7790001234567", "", "", false, false, "", "", true, "1234", 7, 2, "x", "UN"},
        {"7790001234567", "", "", true, false, "", "", true, "1234", 7, 2, "x", "UN"},
        {"17790000000555", "", "", false, false, "", "", true, "555", 7, 2, "x", "UN"},
        {"7790000005551", "", "", false, false, "", "", true, "555", 7, 2, "x", "UN"},
        {"B4-555", "", "", false, false, "", "", true, "555", 7, 2, "x", "UN"},
        {"PROV-77", "", "", false, false, "P001", "", true, "777", 7, 2, "x", "UN"},
        {"PROV-77", "", "", false, false, "", "", false, "PROV-77", 7, 2, "x", ""},
        {"LP-1", "", "", false, false, "P001", "2", true, "777", 7, 2, "x", "UN"},
        {"LP-1", "", "", false, false, "P001", "", false, "LP-1", 7, 2, "x", ""},
        {"X.9", "", "", false, false, "P001", "", true, "778", 7, 2, "x", "UN"},
        // texts that must not change the statement
        {"O'1", "", "", false, false, "", "", true, "O'1", 7, 2, "x", "UN"},
        {"x' OR '1'='1", "", "", false, false, "O' OR ''='", "", false, "x' OR '1'='1", 7, 2, "x", ""},
        {"1234567890123456789012345678901234567890", "0CCCCCPPPPP", "", false, false, "", "", false,
         "1234567890123456789012345678901234567890", 7, 2, "x", ""},
        // scale labels: P templates divide by 1000, T and Q ones by the label decimals
        {"2012345012509", "0CCCCCPPPPP", "", false, false, "", "", true, "12345", 1.25, 2, "x", "KG"},
        {"-2012345012509", "0CCCCCPPPPP", "", false, false, "", "", true, "12345", -1.25, 2, "x", "KG"},
        {"012345012509", "0CCCCCPPPPP", "", false, false, "", "", true, "12345", 1.25, 2, "x", "KG"},
        {"-012345012509", "0cccccppppp", "", false, false, "", "", true, "12345", -1.25, 2, "x", "KG"},
        {"2012345012509", "CCCCCPPPPPP", "", false, false, "", "", true, "12345", 1.25, 2, "x", "KG"},
        {"2123456012509", "CCCCCCPPPPP", "", false, false, "", "", true, "123456", 1.25, 2, "x", "UN"},
        {"2002345012509", "00CCCCPPPPP", "", false, false, "", "", true, "2345", 1.25, 2, "x", "KG"},
        {"2002345012509", "00CCCCQQQQQ", "2", false, false, "", "", true, "2345", 12.5, 2, "x", "KG"},
        {"2000123012509", "CCCCCCQQQQQ", "3", false, false, "", "", true, "123", 1.25, 2, "x", "UN"},
        {"-2000123012509", "CCCCCCQQQQQ", "3", false, false, "", "", true, "123", -1.25, 2, "x", "UN"},
        {"2123450012340", "2CCCCCTTTTTT0", "2", false, false, "", "", true, "12345", 1, 12.34, "x", "KG"},
        {"-2123450012340", "2CCCCCTTTTTT0", "2", false, false, "", "", true, "12345", -1, -12.34, "x", "KG"},
        {"123450012340", "2CCCCCTTTTTT0", "2", false, false, "", "", true, "12345", 1, 12.34, "x", "KG"},
        {"2012345012349", "0CCCCCTTTTT", "2", false, false, "", "", true, "12345", 1, 12.34, "x", "KG"},
        {"2123459912345", "CCCCCTTTTTT", "2", false, false, "", "", true, "12345", 1, 912.34, "x", "KG"},
        {"123459912345", "CCCCCTTTTTT", "2", false, false, "", "", true, "12345", 1, 9912.34, "x", "KG"},
        {"123400012345", "CCCC0TTTTTT", "2", false, false, "", "", true, "1234", 1, 2, "x", "UN"},
        {"-2123400012345", "CCCC0TTTTTT", "2", false, false, "", "", true, "1234", -1, 2, "x", "UN"},
        {"2123456012349", "CCCCCCTTTTT", "2", false, false, "", "", true, "123456", 1, 12.34, "x", "UN"},
        {"-2123456012349", "CCCCCCTTTTT", "2", false, false, "", "", true, "123456", -1, 12.34, "x", "UN"},
        {"-2012345012349", "CCCCCTTTTT", "2", false, false, "", "", true, "12345", -1, 12.34, "x", "KG"},
        {"2001234012349", "CCCCTTTTT", "2", false, false, "", "", true, "1234", 1, 12.34, "x", "UN"},
        {"2123450012509", "CCCCC0PPPPP", "", false, false, "", "", true, "1234", 7, 2, "x", "UN"},
        {"2123450012509", "CCCCC0QQQQQ", "", false, false, "", "", true, "12345", 7, 2, "x", "KG"},
        // kilogram rule: only an article sold by the kilogram keeps the label's quantity
        {"2012345012509", "0CCCCCQQQQQ", "3", false, false, "", "", true, "12345", 1.25, 2, "x", "KG"},
        {"2012345012509", "0CCCCCQQQQQ", "", false, false, "", "", true, "12345", 1250, 2, "x", "KG"},
        {"2054321012509", "0CCCCCQQQQQ", "3", false, false, "", "", true, "54321", 1, 2, "x", "UN"},
        {"-2054321012509", "0CCCCCQQQQQ", "3", false, false, "", "", true, "54321", -1, 2, "x", "UN"},
        {"7790001234567", "0CCCCCQQQQQ", "3", true, false, "", "", true, "1234", 1, 2, "x", "UN"},
        // label shape without a template, or with one that matches no name
        {"-2012345012509", "", "", false, false, "", "", false, "2012345012509", 7, 2, "x", ""},
        {"2012345012509", "0CCCCCPPPPP ", "", false, false, "", "", false, "2012345012509", 7, 2, "x", ""},
        {"ABCDEFGHIJKL", "", "", false, false, "", "", true, "ABCDEFGHIJKL", 7, 2, "x", "UN"},
        {"ABCDEFGHIJKL", "0CCCCCPPPPP", "", false, false, "", "", false, "BCDEF", 0, 2, "x", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 / %2").arg(c.texto, c.tipoEAN).toStdString());
        // These are globals that the search reads, so every row sets all three; otherwise a
        // template from one row would still apply to the next.
        ModGlobal::gTipoEAN = c.tipoEAN;
        ModGlobal::gDecimalesEAN = c.decimales;
        ModGlobal::gAsignacionAutomaticaDeLoteING = c.lotes;
        const Resultado r = Busca(c.texto, c.porBarra, c.cuentaProv, c.idLista);
        EXPECT_EQ(r.encontrado, c.encontrado);
        if (c.encontrado) {
            // On a hit the article's own code replaces the typed text, so the barcode
            // 7790001234567 comes back as article 1234.
            EXPECT_EQ(r.codigo, P25(c.codigo)) << "the code comes back as stored";
            EXPECT_NE(r.descripcion, "?");
        } else {
            // On a miss the caller keeps the text as far as it was cut: -2012345012509 without a
            // template loses only its minus.
            EXPECT_EQ(r.codigo, c.codigo);
            EXPECT_EQ(r.descripcion, "?");
        }
        EXPECT_DOUBLE_EQ(r.cantidad, c.cantidad);
        EXPECT_EQ(r.importe, vb::Currency::FromDouble(c.importe)) << r.importe.ToString().toStdString();
        EXPECT_EQ(r.lote, c.lote);
        EXPECT_EQ(vb::Trim(r.udBase), c.udBase);
        // Stops this test here on a null pointer, since the next checks go through it.
        ASSERT_TRUE(r.rs);
        EXPECT_EQ(r.rs->State(), ado::adStateOpen);
        // A miss still leaves an open recordset, only without rows. BOF is true right after
        // opening just when there is no first row to stand on.
        EXPECT_EQ(r.rs->BOF(), !c.encontrado);
    }
}

// Blank texts return before anything is written, even the barcode flag. A short code given as a
// barcode is looked up as a plain code, and the flag is cleared to tell the caller so.
TEST_F(BuscaArticuloTest, TextoVacioNoCambiaNadaYCodigoCortoApagaCodigoDeBarras) {
    for (const char* texto : {"", "   "}) {
        const Resultado r = Busca(texto, true);
        EXPECT_FALSE(r.encontrado);
        EXPECT_EQ(r.codigo, texto);
        EXPECT_EQ(r.udBase, "zz");
        EXPECT_TRUE(r.porBarra);
        EXPECT_FALSE(r.rs) << "no recordset is made for an empty text";
    }
    const Resultado corto = Busca("123", true);
    EXPECT_TRUE(corto.encontrado);
    EXPECT_FALSE(corto.porBarra);
    EXPECT_EQ(corto.descripcion, "Pan");
}

TEST_F(BuscaArticuloTest, ProgramasDeMantenimientoNoLeenPrefijos) {
    // Lots are switched on so that 557A1234 would be split in another program; only the program
    // name keeps it whole here.
    ModGlobal::gAsignacionAutomaticaDeLoteING = true;
    // The search takes the running program from the application name. This test writes it in lower
    // case and the business-unit test in capitals, and both are recognised.
    QCoreApplication::setApplicationName("v_ma_articulos");
    for (const char* texto : {"3*1234", "557A1234"}) {
        const Resultado r = Busca(texto);
        EXPECT_FALSE(r.encontrado) << texto;
        EXPECT_EQ(r.codigo, texto);
        EXPECT_EQ(r.cantidad, kCantidadInicial);
        EXPECT_EQ(r.lote, "x");
    }
}

TEST_F(BuscaArticuloTest, ControlDeUnidadDeNegocio) {
    // Turns the business-unit check on; the outcome then depends on the control argument, the
    // document type and the program.
    ModGlobal::gRazonSocialPorUneg = true;
    // Another unit with ControlUNegocio 0: one message and the article refused, though described.
    op.ExpectMsgBox(ui::vbOK, "Este articulo pertenece a una unidad de negocio distinta a la seleccionada");
    Resultado r = Busca("999", false, "", "", "FC", 0);
    EXPECT_FALSE(r.encontrado);
    EXPECT_EQ(r.codigo, P25("999"));
    EXPECT_EQ(r.descripcion, "Vino");
    EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly);

    // With control 1 there is no message and the article is accepted; control comes back as 2 to
    // tell the caller that it belongs to another unit.
    r = Busca("999", false, "", "", "FC", 1);
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.control, 2);
    // These document types are exempt even with control 0, and "fp" shows that case does not
    // matter.
    for (const char* tc : {"NP", "fp", "NCFP"}) EXPECT_TRUE(Busca("999", false, "", "", tc, 0).encontrado) << tc;
    // Article 1234 passes under the same settings, so the refusal above comes from the unit of 999
    // and not from the switch alone.
    EXPECT_TRUE(Busca("1234", false, "", "", "FC", 0).encontrado);

    // Only the sales programs check it.
    QCoreApplication::setApplicationName("V_MA_ARTICULOS");
    r = Busca("999", false, "", "", "FC", 1);
    EXPECT_TRUE(r.encontrado);
    // Control stays 1 instead of turning 2, which shows that the check was skipped and not merely
    // passed.
    EXPECT_EQ(r.control, 1);
}

TEST_F(BuscaArticuloTest, DecimalesSinDivisorPasanPorLaRutinaDeErrores) {
    ModGlobal::gTipoEAN = "2CCCCCTTTTTT0";
    // No divisor exists for 7 decimals, so dividing the label's 001234 raises error 11, division
    // by zero, the number expected in the message.
    ModGlobal::gDecimalesEAN = "7";
    // Ignore goes on without the amount; abort ends the search with false.
    op.ExpectMsgBox(ui::vbIgnore, "(11)");
    Resultado r = Busca("2123450012340");
    EXPECT_TRUE(r.encontrado);
    // After Ignore the article is still found and the quantity is the label's 1, but the amount
    // keeps its starting value because the division never gave a result.
    EXPECT_EQ(r.importe, kImporteInicial);
    EXPECT_EQ(r.cantidad, 1);

    op.ExpectMsgBox(ui::vbAbort, "(11)");
    r = Busca("2123450012340");
    EXPECT_FALSE(r.encontrado);
    // The code had already been cut from the label when the error came, so Abort leaves the bare
    // 12345 and not the full label.
    EXPECT_EQ(r.codigo, "12345");
}

// Calls the search directly because Busca always asks for a read-only article. The change is made
// through the recordset that the search hands back.
TEST_F(BuscaArticuloTest, ParaEscrituraAbreElArticuloActualizable) {
    QString codigo = "1234", descripcion, udBase, lote;
    ado::RecordsetPtr rs;
    bool porBarra = false;
    double cantidad = 0;
    vb::Currency importe;
    int control = 0;
    ASSERT_TRUE(ModGlobal::BuscaArticulo(codigo, rs, false, porBarra, descripcion, "", udBase, "", cantidad, importe,
                                         lote, "FC", control));
    rs->SetValue("DESCRIPCION", "Tornillo largo");
    rs->Update();
    rs->Close();
    // The first search replaced the variable with the stored form of the code, so the typed text
    // is put back before searching again.
    codigo = "1234";
    // Reading through a second search shows that the update reached the database and not just the
    // open recordset.
    ASSERT_TRUE(ModGlobal::BuscaArticulo(codigo, rs, true, porBarra, descripcion, "", udBase, "", cantidad, importe,
                                         lote, "FC", control));
    EXPECT_EQ(descripcion, "Tornillo largo");
}

}  // namespace
