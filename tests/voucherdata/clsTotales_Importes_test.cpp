// The totals object's construction (settings, VAT rates by company condition, the executable
// rule for final prices), its reset, and the amount rules by VAT rate and letter.
#include "voucherdata/TotalesFixture.h"
#include "support/VbHelpers.h"

// The tests read mClasePrecioOferta and mPreciosFinales only through this type. It sits in the
// global namespace, outside totalestest, and should keep its name and place if clsTotales refers
// to it.
struct clsTotalesPrueba {
    static int16_t ClasePrecioOferta(const clsTotales& t) { return t.mClasePrecioOferta; }
    static bool PreciosFinales(const clsTotales& t) { return t.mPreciosFinales; }
};

using namespace totalestest;

TEST_F(TotalesTest, ConstruccionLeeLosAjustes) {
    struct Caso {
        const char* nombre;
        const char* condicion;
        const char* preciosFinales;   // nullptr: no row
        const char* ejecutable;
        const char* clase;            // nullptr: no row
        bool proveedores;             // set before inicializa
        // The first two are checked just after construction, when mEsProveedores has not been set
        // yet; the third after inicializa has read the settings again. For condition 5 with
        // suppliers the rate goes from 0 to 21.
        double alicuota, recargo, alicuotaTrasReinicio;
        // The executable outranks the setting: z_ud_idozirove gives final prices with no row at
        // all, and V_MV_CPRA gives none even with "SI".
        bool finales;
        // A fractional setting is rounded, not cut: "2.7" gives 3. A missing row gives 0.
        int16_t claseEsperada;
    } casos[] = {
        {"ventas, condición 5: sin IVA", "5", nullptr, "KR_V_MV_VENTAS", nullptr, false, 0, 0, 0, false, 0},
        {"condición 5 y proveedores", "5", nullptr, "KR_V_MV_VENTAS", nullptr, true, 0, 0, 21, false, 0},
        {"condición 7 en compras", "7", nullptr, "V_MV_CPRA", nullptr, false, 21, 10.5, 21, false, 0},
        {"PreciosFinales si", "1", "si", "KR_V_MV_VENTAS", "3", false, 21, 10.5, 21, true, 3},
        {"punto de venta sin ajuste", "1", nullptr, "z_ud_idozirove", nullptr, false, 21, 10.5, 21, true, 0},
        {"compras con SI", "1", "SI", "V_MV_CPRA", "2.7", false, 21, 10.5, 21, false, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("CONDIVAEMPRESA", c.condicion);
        // The database is not rebuilt between rows, so the keys are deleted to make "no row" true
        // again after a case that wrote them.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('PRECIOSFINALES', 'CLASEPRECIOOFERTA')");
        if (c.preciosFinales) Config("PreciosFinales", c.preciosFinales);
        if (c.clase) Config("ClasePrecioOferta", c.clase);
        // Has to precede the construction, which is when the name is looked at. The fixture
        // restores it.
        QCoreApplication::setApplicationName(c.ejecutable);
        clsTotales t;
        EXPECT_EQ(t.gAlicIVA, c.alicuota);
        EXPECT_EQ(t.gAlicIvaRec, c.recargo);
        EXPECT_EQ(clsTotalesPrueba::PreciosFinales(t), c.finales);
        EXPECT_EQ(clsTotalesPrueba::ClasePrecioOferta(t), c.claseEsperada);
        EXPECT_TRUE(t.MpNombreEfectivo.isEmpty());
        t.mEsProveedores = c.proveedores;
        t.inicializa();
        EXPECT_EQ(t.gAlicIVA, c.alicuotaTrasReinicio);
    }
}

// A rate that cannot be read becomes 0 without an error, and does not affect the surcharge rate,
// which has its own setting.
TEST_F(TotalesTest, PIVAQueNoEsNumeroDaCero) {
    Config("PIVA", "veintiuno");
    clsTotales t;
    EXPECT_EQ(t.gAlicIVA, 0);
    EXPECT_EQ(t.gAlicIvaRec, 10.5);
}

// The reset is partial by design of the expectations: amounts, simple discounts and perception
// accounts go, while payments, the cascading discount and the displayed rate survive.
TEST_F(TotalesTest, InicializaBorraLosImportesYDejaPagosYDescuentosEnCascada) {
    clsTotales t;
    t.mTotal = M("10");
    t.mPercepcionIVA = M("3");
    t.mImporteNetoDelIVA2 = M("4");
    t.mTotalKG = M("5");
    t.mDescuento2 = 7;
    t.mCtaPercepcionesOTRAS = "2.1.5";
    t.mTotalCobrado = M("100");
    t.mTienePagos = true;
    t.MPorcMDescuento1 = 5;
    t.mAlicIVA = "21,00";
    // Changed after construction, so the 27 expected below shows that inicializa reads the setting
    // again and does not reuse the first value.
    Config("PIVA", "27");
    t.inicializa();
    EXPECT_EQ(t.mTotal, Currency());
    EXPECT_EQ(t.mPercepcionIVA, Currency());
    EXPECT_EQ(t.mImporteNetoDelIVA2, Currency());
    EXPECT_EQ(t.mTotalKG, Currency());
    EXPECT_EQ(t.mDescuento2, 0);
    EXPECT_TRUE(t.mCtaPercepcionesOTRAS.isEmpty());
    EXPECT_EQ(t.gAlicIVA, 27);
    EXPECT_EQ(t.mTotalCobrado, M("100"));
    EXPECT_TRUE(t.mTienePagos);
    EXPECT_EQ(t.MPorcMDescuento1, 5);
    EXPECT_EQ(t.mAlicIVA, "21,00");
}

TEST_F(TotalesTest, ReglasDeImportes) {
    clsTotales t;
    EXPECT_EQ(t.ImporteConIva(M("100"), 21), M("121"));
    // The exact product is 1493.827038; the amount keeps four decimals.
    EXPECT_EQ(t.ImporteConIva(M("1234.5678"), 21), M("1493.827"));
    EXPECT_EQ(t.ImporteConIva(M("100"), 0), M("100"));
    EXPECT_EQ(t.ImporteSinAlicIva(M("121"), 21), M("100"));
    EXPECT_EQ(t.ImporteSinAlicIva(M("100"), 21), M("82.6446"));
    // The VAT comes back as a double with its full value, 1.05105. Rounding it to four decimals
    // here would change sums made over several lines, which is why 1.0511 is ruled out next.
    EXPECT_DOUBLE_EQ(t.ImporteIVA(M("10.01"), 10.5), 10.01 * 10.5 / 100);
    EXPECT_NE(t.ImporteIVA(M("10.01"), 10.5), 1.0511);
    // A rate of 0 means the company's general rate here, 21, whereas ImporteConIva above takes 0
    // literally and adds nothing.
    EXPECT_EQ(t.ImporteIVA(M("100"), 0), 21);
    EXPECT_EQ(t.ImportePorcentajeDto(M("250"), 10), M("25"));
    EXPECT_EQ(t.ImportePorcentajeDto(M("250"), 0), Currency());
    EXPECT_EQ(t.ImportePorcentajeDto(Currency(), 10), Currency());
    EXPECT_EQ(t.ImportePorcentajeDto(M("-250"), 10), M("-25"));
    EXPECT_EQ(t.ImporteMenosPorcDto(M("250"), 10), M("225"));
    EXPECT_EQ(t.ImporteMenosPorcDto(M("250"), 0), M("250"));
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), "C", false, false, 21), M("100"));
    // Letter B adds VAT, and the rate of 0 again falls back to 21. Letter C and the true flag in
    // the next line leave the amount as it was.
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), "B", false, false, 0), M("121"));
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), "b", false, true, 21), M("100"));
    // A rate of -100 makes the divisor 1 + rate / 100 zero, and 11 is the Visual Basic number for
    // division by zero. The 6 in the next two lines is its overflow.
    EXPECT_EQ(testenv::ErrorOf([&] { t.ImporteSinAlicIva(M("100"), -100); }), 11);
    EXPECT_EQ(testenv::ErrorOf([&] { t.ImporteConIva(Currency::Max(), 21); }), 6);
    // Taking off -10 percent of the lowest amount pushes it further below the range.
    EXPECT_EQ(testenv::ErrorOf([&] { t.ImporteMenosPorcDto(Currency::Min(), -10); }), 6);
}

TEST_F(TotalesTest, ImporteSinIvaSegunLetra) {
    struct Caso {
        const char* letra;
        // finales and finalesNeto become settings, while the two exemption flags are passed as
        // arguments. With both settings on, the VAT stays in but the letter still changes from A
        // to B.
        bool finales, finalesNeto, exento, clienteExento;
        // 121 means the amount came back untouched, 100 that the VAT was taken out: 121 / 1.21.
        const char* esperado;
        // The letter is passed by reference and may be rewritten: final prices turn A into B but
        // leave C alone. Case is ignored when it is compared, blanks are not, so " B" is not
        // treated as B.
        const char* letraDespues;
    } casos[] = {
        {"A", false, false, false, false, "121", "A"},
        {"A", true, false, false, false, "100", "B"},
        {"C", false, false, false, true, "121", "C"},
        {"C", true, false, false, true, "100", "C"},
        {"A", true, true, false, false, "121", "B"},
        {"B", false, true, false, false, "121", "B"},
        {"b", false, false, false, false, "100", "b"},
        {" B", false, false, false, false, "121", " B"},
        {"B", false, false, true, false, "121", "B"},
        {"E", false, false, false, false, "121", "E"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.letra) + (c.finales ? " finales" : "") + (c.finalesNeto ? " neto" : ""));
        // Both keys are written in each row, "NO" included, so that no value is inherited from the
        // row before; the object is built only afterwards.
        Config("PreciosFinales", c.finales ? "SI" : "NO");
        Config("PreciosFinalesNeto", c.finalesNeto ? "SI" : "NO");
        clsTotales t;
        QString letra = c.letra;
        EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("121"), letra, c.exento, c.clienteExento, 21), M(c.esperado));
        EXPECT_EQ(letra, c.letraDespues);
    }
}

TEST_F(TotalesTest, LetrasRecarganLasAlicuotasEnCadaLlamada) {
    clsTotales t;
    Config("PIVA", "10,5");
    QString letra = "B";
    // The setting changed after construction and the rate passed is 0, so the new general rate
    // applies: 110.5 / 1.105 = 100.
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("110.5"), letra, false, false, 0), M("100"));
    EXPECT_EQ(t.gAlicIVA, 10.5);
}

// Under condition 5 the general rate is 0, so a call that falls back to it changes nothing, even
// for letter B.
TEST_F(TotalesTest, EmpresaEnCondicion5NoSacaNiAgregaIva) {
    Config("CONDIVAEMPRESA", "5");
    clsTotales t;
    QString letra = "B";
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("121"), letra, false, false, 0), M("121"));
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), "B", false, false, 0), M("100"));
}

// Conditions 2 and 6 carry the surcharge, with or without the padding of the code; condition 1
// does not. A rate of 0 falls back to PIVARec, 10.5, while a given 5 is used as it is.
TEST_F(TotalesTest, RecargoDeIvaSegunCondicionDelCliente) {
    struct Caso {
        const char* condicion;
        const char* alicuota;
        const char* esperado;
    } casos[] = {
        {"2", "10.5", "10.5"}, {"1", "10.5", "0"}, {"   2", "10.5", "10.5"}, {"6", "0", "10.5"}, {"   6", "5", "5"},
    };
    clsTotales t;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicion);
        // Destroys the previous window before the new one is built; assigning directly would have
        // both alive for a moment.
        t.FrmMvVTotales.reset();
        t.FrmMvVTotales = std::make_unique<FrmMvVentasTotales>();
        t.FrmMvVTotales->pCondicionIVA = c.condicion;
        EXPECT_EQ(t.ImporteIVAREC(M("100"), M(c.alicuota)), M(c.esperado));
    }
    // Without a window object the surcharge creates one (its condition empty: no surcharge).
    t.FrmMvVTotales.reset();
    EXPECT_EQ(t.ImporteIVAREC(M("100"), M("10.5")), Currency());
    EXPECT_TRUE(t.FrmMvVTotales != nullptr);
}
