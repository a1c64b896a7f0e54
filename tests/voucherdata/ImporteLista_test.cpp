// The unit price of an article from the price lists and the master: offers by date and quantity,
// currencies, the fallback to the master price, surcharges and pack prices; the supplier side's
// discounts and surcharges; and the currency conversion of an amount.
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "voucher/VoucherFixture.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <functional>

namespace {

namespace A = ColArticulos;
using vb::Currency;

// Article codes are stored right-aligned in 25 characters, so "9201" gets 21 blanks in front. The
// rows must be written in this form, while the calls pass the short code.
QString A25(const QString& c) { return QString(25 - c.size(), ' ') + c; }
// Amounts are written as text so that expected values such as 0.0101 don't pass through a binary
// double.
Currency Cur(const char* texto) { return Currency::Parse(texto); }

// Articles 92xx: the master (its PRECIO1, PRECIO2, MONEDA) and a row of list "   1" ("V" unless
// said) with the columns given.
class PreciosTest : public vouchertest::VoucherDbTest {
public:
    // One call with the usual arguments of a sale; a case adjusts them first.
    struct Llamada {
        QString lista = "1";
        int32_t clase = 1;
        QString codigo;
        bool tieneIva = false;
        // An output: the price with VAT. For a list price of 121 that includes 21% it comes back
        // as 121 while the call returns 100.
        Currency conIva;
        QString tipo = "V";
        double tasa = 21;
        QString fecha = "15/06/2025";
        // A percentage added to the price, such as 10 to turn 81 into 89.1.
        double recargo = 0;
        QString moneda = "1";
        // Starts as "x" so that a test can tell an output that was written from one left alone.
        QString codArtPro = "x";
        Currency precioLista;
        bool proveedores = false;
        // When false the call gets a null grid and has no line to read discounts from or write to.
        bool conGrilla = true;
        bool sinMensaje = false;
        // At 0 no quantity offer applies, so cases that don't set it get the plain price.
        double cantidad = 0;
    };

protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // Set for each test because these are globals: the first test turns several currencies on,
        // and the later ones must not inherit that.
        ModGlobal::gUsaMultiplesMonedas = false;
        ModGlobal::gCantidadDecimales = "2";
        QString sql;
        // Adds one master row to the batch, with PRECIO2 fixed at 80. MONEDA is named only when a
        // currency is given, so otherwise the column keeps its default.
        const auto art = [&](const QString& c, const QString& p1, const QString& extra = QString()) {
            sql += "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, PRECIO2" +
                   QString(extra.isEmpty() ? "" : ", MONEDA") + ") VALUES ('" + A25(c) + "', 'Articulo " + c +
                   "', 'UN  ', " + p1 + ", 80" + (extra.isEmpty() ? "" : ", '" + extra + "'") + ")\n";
        };
        // The extra columns and values are joined straight onto the fixed ones, so both texts must
        // start with a comma and list the same number of items.
        const auto lista = [&](const QString& c, const QString& columnas, const QString& valores,
                               const QString& idLista = "   1", const QString& tipo = "V") {
            sql += "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO" + columnas + ") VALUES ('" + idLista +
                   "', '" + tipo + "', '" + A25(c) + "'" + valores + ")\n";
        };
        for (const char* c : {"9201", "9202", "9203", "9204", "9205", "9206", "9207", "9208"}) art(c, "100");
        // 9209 and 9210 get no list row, which makes them the articles for the fallback to the
        // master: one for rounding 10.125 to 10.12, the other for a master price in currency 2.
        art("9209", "10.125");
        art("9210", "10", "   2");
        lista("9201", ", PRECIO1, PRECIO7, FHOFERTADESDE, IDARTICULOPROVEEDOR", ", 100, 70, '2020-01-01', 'PROV-1'");
        // PRECIO7 is the offer price once class 7 is configured. 9201 has no end date, so its
        // offer still runs; that of 9202 ended in 2020.
        lista("9202", ", PRECIO1, PRECIO7, FHOFERTADESDE, FHOFERTAHASTA", ", 100, 70, '2020-01-01', '2020-12-31'");
        lista("9203", ", PRECIO1, PRECIO9, PRECIO10, CANTIDADOF2, CANTIDADOF3", ", 100, 90, 70, 10, 50");
        lista("9204", ", PRECIO1, PRECIO9, CANTIDADOF2", ", 100, 540, 6");
        // A price for the pack, not the unit: 540 for 6 makes 90 each.
        lista("9205", ", PRECIO1, PRECIO9, PRECIO10, CANTIDADOF2, CANTIDADOF3", ", 100, 540, 960, 6, 12");
        lista("9206", ", PRECIO1, CONIVA", ", 121, 1");
        // The same row again under the blank list. There its CONIVA mark doesn't count and the
        // master's VAT setting decides, so the price stays 121 where list 1 gives 100.
        lista("9206", ", PRECIO1, CONIVA", ", 121, 1", "    ");
        // In discount mode 5 and 8 are percentages, from 10 and from 50 units, and not prices.
        lista("9207", ", PRECIO1, PRECIO9, PRECIO10, CANTIDADOF2, CANTIDADOF3", ", 100, 5, 8, 10, 50");
        lista("9208", ", PRECIO1, IDMONEDA", ", 10, '   2'");
        // Supplier lists.
        lista("9301", ", PRECIO1, DTO4, DTO5", ", 100, 10, 10", "   1", "C");
        // The window runs from yesterday's midnight to today's, so it is already over at any later
        // time today. The dates are computed by the server to keep that true whatever day the test
        // runs.
        lista("9302", ", PRECIO1, DTO4, DTO7, FHDTODESDE, FHDTOHASTA",
              ", 100, 10, 10, DATEADD(dd, DATEDIFF(dd, '1900-01-01', GETDATE()) - 1, '1900-01-01'), "
              "DATEADD(dd, DATEDIFF(dd, '1900-01-01', GETDATE()), '1900-01-01')", "   1", "C");
        lista("9303", ", PRECIO1, DTO4, FHDTODESDE", ", 100, 10, '2020-01-01'", "   1", "C");
        lista("9304", ", PRECIO1, DTO4, DTO5, REC1", ", 100, 10, 10, 5", "   1", "C");
        lista("9305", ", PRECIO1, DTO4, DTO7, REC2", ", 100, 10, 10, 10", "   1", "C");
        for (const char* c : {"9301", "9302", "9303", "9304", "9305"}) art(c, "100");
        // One rate row, for 1 June 2025. Price calls dated the 15th still use it, while those
        // dated 2023 find no rate and leave the price unconverted.
        sql += "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) VALUES "
               "('2025-06-01 00:00:00', 1, 1000, 0, 0, 0)\n";
        Sql(sql);
        grilla.SetCols(A::Columnas);
        grilla.SetRows(2);
        // The call works on the grid's current row, so the voucher line must be selected before
        // any price is asked for.
        grilla.SetRow(1);
    }

    // The call data comes by reference so that a test can check the outputs afterwards. It also
    // means a Llamada used twice starts its second call with what the first one left.
    Currency Precio(clsTotales& t, Llamada& c) {
        return t.ImporteLista(c.lista, c.clase, c.codigo, c.tieneIva, c.conIva, c.tipo, c.tasa, c.fecha, c.recargo,
                              c.moneda, c.codArtPro, c.precioLista, c.proveedores, c.conGrilla ? &grilla : nullptr,
                              c.sinMensaje, c.cantidad);
    }

    ui::GridModel grilla;
};

struct Caso {
    const char* nombre;
    std::function<void(PreciosTest::Llamada&)> prepara;
    const char* precio;
    const char* mensaje = nullptr;   // the message the operator sees, when one
};

}  // namespace

TEST_F(PreciosTest, PrecioDeListaYMaestro) {
    // Makes PRECIO7 the offer class: 9201 then gives 70 although class 1 is requested.
    Config("ClasePrecioOferta", "7");
    // The master's prices without VAT, as these cases were written for.
    Config("MaestroArticuloConIva", "NO");
    // Needed by the currency cases, since SetUp turns it off; with it 9208's 10 in currency 2
    // becomes 10 * 1000 = 10000.
    ModGlobal::gUsaMultiplesMonedas = true;
    clsTotales t;
    // A pack price applies only to a whole number of packs. 12 units of 9204 cost 540 / 6 = 90
    // each, but 13 fall back to 100. For 9205, 12 units fit both packs and the larger one wins:
    // 960 / 12 = 80. A surcharge of 10% goes on before dividing, 594 / 6 = 99. For a list price
    // with VAT the net is 121 / 1.21 = 100.
    const std::vector<Caso> casos = {
        {"clase pedida", [](auto& c) { c.codigo = "9203"; }, "100"},
        {"codigo en blanco", [](auto& c) { c.codigo = "   "; }, "0"},
        {"clase 9", [](auto& c) { c.codigo = "9203"; c.clase = 9; }, "0", "La Clase de Precio informada no es válida"},
        {"oferta sin fin", [](auto& c) { c.codigo = "9201"; }, "70"},
        {"oferta vencida", [](auto& c) { c.codigo = "9202"; }, "100"},
        {"unidad: cantidad bajo el tramo", [](auto& c) { c.codigo = "9203"; c.cantidad = 9; }, "100"},
        {"paquete de 6 con 12", [](auto& c) { c.codigo = "9204"; c.cantidad = 12; }, "90"},
        {"paquete de 6 con 13", [](auto& c) { c.codigo = "9204"; c.cantidad = 13; }, "100"},
        {"paquete de 12 con 12", [](auto& c) { c.codigo = "9205"; c.cantidad = 12; }, "80"},
        // A fraction of a unit is no pack: 0,35 and 0,5 round to 0, which is no pack of 6 or 12.
        {"paquete de 6 con 0,35", [](auto& c) { c.codigo = "9205"; c.cantidad = 0.35; }, "100"},
        {"paquete de 6 con 0,5", [](auto& c) { c.codigo = "9205"; c.cantidad = 0.5; }, "100"},
        // 12,4 rounds to 12 but is no whole number of packs.
        {"paquete de 6 con 12,4", [](auto& c) { c.codigo = "9205"; c.cantidad = 12.4; }, "100"},
        {"recargo antes de dividir", [](auto& c) { c.codigo = "9204"; c.cantidad = 12; c.recargo = 10; }, "99"},
        {"lista con iva", [](auto& c) { c.codigo = "9206"; }, "100"},
        {"lista de blancos: reglas del maestro", [](auto& c) { c.codigo = "9206"; c.lista = "    "; }, "121"},
        {"lista de blancos sin fila", [](auto& c) { c.codigo = "9201"; c.lista = "    "; }, "0", "El Artículo informado no existe!!!"},
        {"falta en la lista", [](auto& c) { c.codigo = "9209"; }, "10.12", "se tomaran los precios de la lista base"},
        {"falta en la lista, sin aviso", [](auto& c) { c.codigo = "9209"; c.sinMensaje = true; }, "0"},
        {"falta en todo", [](auto& c) { c.codigo = "9999"; }, "0", "El Artículo informado no existe!!!"},
        {"maestro", [](auto& c) { c.codigo = "9209"; c.lista = ""; c.clase = 2; }, "80"},
        {"moneda 2 en comprobante 2", [](auto& c) { c.codigo = "9208"; c.moneda = "2"; }, "10"},
        {"moneda 2 a 1000", [](auto& c) { c.codigo = "9208"; }, "10000"},
        {"sin cotizacion", [](auto& c) { c.codigo = "9208"; c.fecha = "01/06/2023"; }, "10"},
        // A price in pesos on a voucher in dollars is divided by the dollar's rate: 100 / 1000.
        {"pesos en comprobante en dolares", [](auto& c) { c.codigo = "9203"; c.moneda = "2"; }, "0.1"},
        {"pesos en comprobante en dolares sin cotizacion",
         [](auto& c) { c.codigo = "9203"; c.moneda = "2"; c.fecha = "01/06/2023"; }, "100"},
        // The master's 10,125 rounded to 10,12, then 10,12 / 1000 = 0,0101.
        {"respaldo en pesos en comprobante en dolares", [](auto& c) { c.codigo = "9209"; c.moneda = "2"; }, "0.0101",
         "se tomaran los precios de la lista base"},
        {"respaldo en moneda 2", [](auto& c) { c.codigo = "9210"; }, "10000", "se tomaran los precios de la lista base"},
    };
    for (const auto& caso : casos) {
        // Made anew for each case, so that an expected message belongs to that one call.
        testenv::GtestOperator op;
        if (caso.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(caso.mensaje));
        // A fresh set of arguments: the outputs of one case must not become the inputs of the
        // next.
        Llamada c;
        caso.prepara(c);
        EXPECT_EQ(Precio(t, c), Cur(caso.precio)) << caso.nombre;
    }
}

TEST_F(PreciosTest, SalidasDeLaLlamada) {
    testenv::GtestOperator op;
    // With no offer class 9201 gives its requested class, 100, although its offer of 70 is still
    // running.
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'CLASEPRECIOOFERTA'");
    clsTotales t;
    Llamada c;
    c.codigo = "9201";
    // An empty date is accepted and comes back filled with a valid one.
    c.fecha = "";
    EXPECT_EQ(Precio(t, c), Cur("100"));   // no offer class configured: the requested class
    EXPECT_TRUE(vb::IsDate(vb::Variant(c.fecha))) << c.fecha.toStdString();
    EXPECT_EQ(c.codArtPro.trimmed(), "PROV-1");

    Llamada d;
    // The price itself doesn't matter here. The call also copies the row's two offer quantities, 6
    // and 12, to the current grid line.
    d.codigo = "9205";
    d.cantidad = 1;
    Precio(t, d);
    EXPECT_EQ(grilla.TextMatrix(1, A::CantidadOf2), "6");
    EXPECT_EQ(grilla.TextMatrix(1, A::CantidadOf3), "12");

    Llamada e;
    e.codigo = "9206";
    EXPECT_EQ(Precio(t, e), Cur("100"));
    // The argument went in as false; the list row's CONIVA mark turns it on, and conIva then holds
    // the price as listed.
    EXPECT_TRUE(e.tieneIva);
    EXPECT_EQ(e.conIva, Cur("121"));

    // An empty grid takes no cells and raises nothing.
    ui::GridModel vacia;
    int32_t clase = 1;
    QString codigo = "9205", fecha = "15/06/2025", codArtPro;
    bool tieneIva = false;
    Currency conIva, precioLista;
    // The price must come out as with a full grid, 960 / 12 = 80, though there is no line to write
    // the offer quantities to.
    EXPECT_EQ(t.ImporteLista("1", clase, codigo, tieneIva, conIva, "V", 21, fecha, 0, "1", codArtPro, precioLista, true,
                             &vacia, false, 12),
              Cur("80"));

    Llamada blanco;
    blanco.codigo = "  ";
    EXPECT_EQ(Precio(t, blanco), Currency());
    EXPECT_EQ(blanco.codArtPro, "x");   // nothing read: the output stays
}

TEST_F(PreciosTest, ModosDeOfertaPorCantidad) {
    testenv::GtestOperator op;
    // In this mode PRECIO9 and PRECIO10 are unit prices by tier. For 9203 they apply from 10 and
    // from 50 units, so 60 units give 70. The setting is stored before the object is built.
    Config("OfertaCantidadPrecioUnitario", "SI");
    {
        clsTotales t;
        Llamada c;
        c.codigo = "9203";
        c.cantidad = 60;
        EXPECT_EQ(Precio(t, c), Cur("70"));
        // Exactly 10 units already reach the first tier.
        c.cantidad = 10;
        // Set again because the earlier call received c by reference and may have changed the
        // class.
        c.clase = 1;
        EXPECT_EQ(Precio(t, c), Cur("90"));
    }
    // The unit price mode is turned off so that only the discount mode decides what follows.
    Config("OfertaCantidadPrecioUnitario", "NO");
    Config("OfertaPorDescuento", "SI");
    clsTotales t;
    Llamada c;
    c.codigo = "9207";
    c.cantidad = 10;
    EXPECT_EQ(Precio(t, c), Cur("100"));
    // The offer shows up as a percentage on the line, 5 from 10 units and 8 from 50, while the
    // returned price stays at 100.
    EXPECT_EQ(grilla.TextMatrix(1, A::PorcDto), "5");
    c.cantidad = 50;
    EXPECT_EQ(Precio(t, c), Cur("100"));
    EXPECT_EQ(grilla.TextMatrix(1, A::PorcDto), "8");
}

TEST_F(PreciosTest, DescuentosDelProveedor) {
    // Discounts are applied one on the other: 100 less 10% is 90, less 10% again is 81. A line
    // discount of 10 then gives 72.9, and the line's surcharge comes last, 81 * 1.10 = 89.1. With
    // the window over, only one of 9302's two discounts is left, giving 90. With
    // NoCalculaDescuentos only one of 9305's counts, and its surcharge gives 90 * 1.10 = 99.
    const struct {
        const char* nombre; const char* codigo; bool conGrilla; const char* dtoLinea; bool sinDescuentos;
        double recargo; const char* precio;
    } casos[] = {
        {"cascada", "9301", true, "", false, 0, "81"},
        {"ventana vencida a medianoche", "9302", true, "", false, 0, "90"},
        {"solo desde", "9303", true, "", false, 0, "100"},
        {"recargo 5 sobre 81", "9304", true, "", false, 0, "85.05"},
        {"NoCalculaDescuentos", "9305", true, "", true, 0, "99"},
        {"descuento de linea", "9301", true, "10", false, 0, "72.9"},
        {"sin grilla", "9301", false, "10", false, 0, "81"},
        {"recargo de la linea al final", "9301", true, "", false, 10, "89.1"},
    };
    for (const auto& caso : casos) {
        testenv::GtestOperator op;
        clsTotales t;
        t.NoCalculaDescuentos = caso.sinDescuentos;
        // Without a grid this line discount can't be read, which is why the same 10 leaves that
        // case at 81.
        grilla.SetTextMatrix(1, A::DtoLinea1, caso.dtoLinea);
        // Fills the discount and surcharge cells with a mark, so that a cell not written can be
        // told from one set to 0. The loop relies on the columns from Dto4 to Rec3 having
        // consecutive numbers.
        for (int col = A::Dto4; col <= A::Rec3; ++col) grilla.SetTextMatrix(1, col, "x");
        Llamada c;
        c.codigo = caso.codigo;
        c.tipo = "C";
        c.proveedores = true;
        c.conGrilla = caso.conGrilla;
        c.recargo = caso.recargo;
        EXPECT_EQ(Precio(t, c), Cur(caso.precio)) << caso.nombre;
        // The list price is reported before discounts, so it stays at 100 in each case.
        EXPECT_EQ(c.precioLista, Cur("100")) << caso.nombre;
        // The list's discount is written to the line even when it doesn't count towards the price,
        // as for 9303, which still costs 100.
        EXPECT_EQ(grilla.TextMatrix(1, A::Dto4), caso.conGrilla ? "10" : "x") << caso.nombre;
        EXPECT_EQ(grilla.TextMatrix(1, A::Rec3), caso.conGrilla ? "0" : "x") << caso.nombre;
        // The VAT-inclusive price follows the discounted net one.
        EXPECT_EQ(c.conIva, t.ImporteConIva(Cur(caso.precio), 21)) << caso.nombre;
    }
    // With this setting the gross list price is returned: neither 9304's own discounts and
    // surcharge nor the 10% asked for in the call change the 100.
    Config("CompraImporteListaBruto", "SI");
    testenv::GtestOperator op;
    clsTotales t;
    Llamada c;
    c.codigo = "9304";
    c.tipo = "C";
    c.proveedores = true;
    c.recargo = 10;
    EXPECT_EQ(Precio(t, c), Cur("100"));
    EXPECT_EQ(c.precioLista, Cur("100"));
}

TEST_F(PreciosTest, ConversionDeMoneda) {
    Sql("UPDATE TA_COTIZACION SET MONEDA3 = 0 WHERE FECHA_HORA = '2025-06-01'");
    // A rate of -1 asks for the day's rate from the table; another value is used as given, 10 *
    // 950 = 9500. The local currency takes rate 1 without reading the table, and a stored rate of
    // 0 also counts as 1. Unlike the price calls, this needs a row for the very day: 2 June finds
    // none, so the amount is 0, the error flag is set and the rate stays at -1.
    const struct {
        const char* nombre; const char* moneda; const char* cotizacion; const char* fecha; const char* resultado;
        const char* cotizacionFinal; bool error; bool leeTabla;
    } casos[] = {
        {"moneda local", "1", "-1", "01/06/2025", "10", "1", false, false},
        {"cotizacion dada", "2", "950", "01/06/2025", "9500", "950", false, false},
        {"cotizacion del dia", "2", "-1", "01/06/2025", "10000", "1000", false, true},
        {"forma guardada", "   2", "-1", "01/06/2025", "10000", "1000", false, true},
        {"cotizacion 0 vale 1", "3", "-1", "01/06/2025", "10", "1", false, true},
        {"sin cotizacion ese dia", "2", "-1", "02/06/2025", "0", "-1", true, false},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        if (c.error) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("No se ha informado la cotización de Dólares, para el dia 02/06/2025"));
        clsTotales t;
        bool hayError = false;
        Currency cotizacion = Cur(c.cotizacion);
        // 77 marks an id that was not touched. It survives when no rate is looked up, is replaced
        // when the table is read, and becomes 0 when the day has no rate.
        int32_t id = 77;
        QString fecha = c.fecha;
        EXPECT_EQ(t.ImporteMoneda(Cur("10"), hayError, c.moneda, cotizacion, id, fecha), Cur(c.resultado)) << c.nombre;
        EXPECT_EQ(cotizacion, Cur(c.cotizacionFinal)) << c.nombre;
        EXPECT_EQ(hayError, c.error) << c.nombre;
        if (c.error) EXPECT_EQ(id, 0);
        else if (c.leeTabla) EXPECT_NE(id, 77) << c.nombre;
        else EXPECT_EQ(id, 77) << c.nombre;
    }
    testenv::GtestOperator op;
    clsTotales t;
    bool hayError = false;
    Currency cotizacion = Currency::FromInt(-1);
    int32_t id = 0;
    // A blank date is filled with a valid one even for the local currency, which needs no rate.
    QString fecha = "   ";
    t.ImporteMoneda(Cur("1"), hayError, "1", cotizacion, id, fecha);
    EXPECT_TRUE(vb::IsDate(vb::Variant(fecha)));
}
