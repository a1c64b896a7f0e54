// Line totals of one article, task or other-concept line, written back into its cells.
#include "voucherdata/TotalesFixture.h"
#include <map>

using namespace totalestest;

// Runs the three line routines of clsTotales on one grid row at a time and reads back the cells
// they write. Each case puts a row in the fixture's grid, overrides a few cells, calls the routine
// for articles, tasks or other concepts and compares cell texts, so the decimal comma and trailing
// zeros count as much as the value. What varies is whether VAT goes into the unit price: the
// exemption marks keep it out of every kind of line, while the voucher letter matters for articles
// and tasks but not for other concepts.
TEST_F(TotalesTest, LineaDeArticulos) {
    using namespace ColArticulos;
    struct Caso {
        const char* nombre;
        const char* letra;
        bool finales;
        bool exentos;                          // the voucher's articles are exempt
        std::map<int, const char*> celdas;     // on top of: qty 2, price 100, discount 10, rate 21
        std::map<int, const char*> esperado;
        // The routine changes the letter it is given: A with final prices and C both come back as
        // B.
        const char* letraDespues;
    };
    // Letter B: 100 plus 21 % is 121 a unit, two units make 242, the 10 % discount is 24,2 and the
    // total 217,8. Letter A keeps 100, so 200 less 20 is 180, and PrecioConIva gets the discounted
    // unit price with VAT, 90 x 1,21 = 108,9. With taxes of 5 and 2 the unit is 128, but the
    // discount is still taken on 121, so 256 - 24,2 = 231,8.
    const Caso casos[] = {
        {"letra B", "B", false, false, {},
         {{ImporteDto, "24,2"}, {Importe, "121,00"}, {Total, "217,8"}, {TotalMostrado, "217,8"}, {PrecioConIva, "x"}}, "B"},
        {"letra A", "A", false, false, {},
         {{Importe, "100,00"}, {ImporteSinIva, "100,00"}, {ImporteDto, "20"}, {Total, "180"}, {PrecioConIva, "108,9"},
          {TotalMostrado, "180"}},
         "A"},
        {"letra A con precios finales", "A", true, false, {}, {{Importe, "121,00"}, {Total, "217,8"}}, "B"},
        {"letra C", "C", false, false, {}, {{Importe, "121,00"}, {Total, "217,8"}}, "B"},
        {"línea exenta", "B", false, false, {{Exento, "-1"}},
         {{Importe, "100,00"}, {ImporteDto, "20"}, {Total, "180"}}, "B"},
        {"artículos del comprobante exentos", "B", false, true, {},
         {{Importe, "100,00"}, {ImporteDto, "20"}, {Total, "180"}, {PrecioConIva, "108,9"}}, "B"},
        {"precio de lista con IVA", "B", false, false, {{ListaConIva, "-1"}, {PrecioConIva, "120,99"}},
         {{Importe, "120,99"}}, "B"},
        {"sin descuento", "B", false, false, {{PorcDto, ""}, {ImporteSinIva, "100,01"}, {Cantidad, "0,333"}},
         {{Importe, "121,01"}, {Total, "40,29633"}, {TotalMostrado, "40,3"}}, "B"},
        {"cantidad 0", "B", false, false, {{Cantidad, "0"}},
         {{Importe, "121,00"}, {ImporteDto, "0"}, {Total, "0"}, {TotalMostrado, "0"}}, "B"},
        {"ajuste de redondeo", "B", false, false, {{RedondeoLinea, "0,01"}}, {{TotalMostrado, "217,81"}}, "B"},
        {"precios finales con impuestos", "A", true, false, {{Impuestos, "5"}, {ITC, "2"}},
         {{Importe, "128,00"}, {TotalMostrado, "231,8"}}, "B"},
        {"equivalencia mayor que 1 con redondeo: los decimales configurados", "A", false, false,
         {{CantidadEquiv, "2"}, {ImporteSinIva, "100,12345"}}, {{Importe, "100,12"}}, "A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("PreciosFinales", c.finales ? "SI" : "NO");
        clsTotales t;
        Grillas();
        const int f = Agrega(Articulo{"2", "", "100", "10", "21"});
        for (int col : {CantidadEquiv, Impuestos, ITC, RedondeoLinea}) articulos.SetTextMatrix(f, col, "0");
        articulos.SetTextMatrix(f, CantidadEquiv, "1");
        // A marker no calculation could produce: letter B has to leave it in place and letter A
        // has to overwrite it.
        articulos.SetTextMatrix(f, PrecioConIva, "x");
        // The case's own cells go in last so that they win over the defaults above.
        for (const auto& [col, texto] : c.celdas) articulos.SetTextMatrix(f, col, texto);
        QString letra = c.letra;
        t.TotalizaLineaArticulos(articulos, f, letra, "A1", false, false, c.exentos, true);
        for (const auto& [col, texto] : c.esperado) EXPECT_EQ(articulos.TextMatrix(f, col), texto) << "columna " << col;
        EXPECT_EQ(letra, c.letraDespues);
    }
}

// With the last argument false and an equivalence of 2, 100,12345 comes out with three decimals,
// and ImporteSinIva is rewritten as well. With that argument true the same price becomes 100,12.
TEST_F(TotalesTest, LineaDeArticulosSinRedondearDejaLosPreciosComoSalen) {
    using namespace ColArticulos;
    clsTotales t;
    const int f = Agrega(Articulo{"2", "", "100,12345", "", "21"});
    articulos.SetTextMatrix(f, CantidadEquiv, "2");
    QString letra = "A";
    t.TotalizaLineaArticulos(articulos, f, letra, "A1", false, false, false, false);
    EXPECT_EQ(articulos.TextMatrix(f, Importe), "100,123");
    EXPECT_EQ(articulos.TextMatrix(f, ImporteSinIva), "100,123");
}

TEST_F(TotalesTest, LineaDeTareas) {
    using namespace ColTareas;
    // The id is stored padded to four characters while the call passes a bare 9, so the exempt
    // case also covers the padding.
    Sql("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO, VALORHORA, ALICIVA) VALUES ('   9', 'Exenta', 1, 0, 0)");
    struct Caso {
        const char* nombre;
        const char* letra;
        const char* tarea;
        const char* horas;
        const char* precio;
        const char* exento;
        const char* total;
    } casos[] = {
        {"letra B, 1:30", "B", "1", "1:30", "1210,00", "0", "1815,00"},
        {"letra B, 1.5", " B ", "1", "1.5", "1210,00", "0", "1815,00"},
        {"letra C", "C", "1", "1:30", "1000,00", "0", "1500,00"},
        {"tarea exenta", "B", "9", "1:30", "1000,00", "1", "1500,00"},
        {"tarea sin fila: no exenta, sin aviso", "B", "77", "1:30", "1210,00", "0", "1815,00"},
        {"minutos a entero par", "A", "1", "0:0.5", "1000,00", "0", "0,00"},
    };
    // Both 1:30 and 1.5 mean an hour and a half, 1,5 x 1210 = 1815. Letter C keeps the price at
    // 1000 here, although an article line treats it like B. Half a minute rounds to the even 0,
    // which makes that total zero.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        clsTotales t;
        Grillas();
        const int f = Tarea(c.horas, "1000", "21");
        t.TotalizaLineaTareas(tareas, f, c.letra, c.tarea, false, false);
        EXPECT_EQ(tareas.TextMatrix(f, Importe), c.precio);
        EXPECT_EQ(tareas.TextMatrix(f, Exento), c.exento);
        EXPECT_EQ(tareas.TextMatrix(f, Total), c.total);
        EXPECT_EQ(tareas.TextMatrix(f, ImporteSinIva), "1000");
    }
}

TEST_F(TotalesTest, LineaDeOtrosConceptos) {
    using namespace ColOtrosConceptos;
    struct Caso {
        const char* iva;
        bool exentos;
        const char* importe;
    } casos[] = {{"", false, "121,00"}, {"-1", false, "100,00"}, {"", true, "100,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.iva) + (c.exentos ? " exentos" : ""));
        clsTotales t;
        Grillas();
        const int f = Otro("Flete", "100", "4.1.01", "", c.iva);
        // The letter makes no difference here: 100 plus 21 % is 121 under both, unless the line's
        // mark or the voucher's exemption leaves VAT out.
        for (const char* letra : {"A", "C"}) {
            t.TotalizaLineaOtrosConceptos(otros, f, letra, false, false, c.exentos);
            EXPECT_EQ(otros.TextMatrix(f, ImporteSinIva), "100,00");
            EXPECT_EQ(otros.TextMatrix(f, Importe), c.importe);
        }
        // Emptied first so that a write would show: with the fourth argument true the price cell
        // is left alone.
        otros.SetTextMatrix(f, Importe, "");
        t.TotalizaLineaOtrosConceptos(otros, f, "A", true, false, c.exentos);
        EXPECT_EQ(otros.TextMatrix(f, Importe), "");
    }
}
