// Pricing rules of an article line on a constructed window: the offer tiers of the article's
// fields, the amount of a scanned code turned into quantity and price, the customer's earlier
// discount and the hour value of a task by price class.
#include "VoucherFixture.h"
#include "support/VbHelpers.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <functional>

namespace {

namespace A = ColArticulos;
using vb::Currency;

Currency Cur(const char* t) { return Currency::Parse(t); }

// Article 9501: master classes 1 = 100 and 2 = 80 (no VAT in the master); list 1 prices it at 100
// with a six-pack at 540; 9502 is in list 1 at 0; 9503 has no price anywhere.
class ReglasPrecioTest : public vouchertest::VoucherDbTest {
protected:
    // The base set-up runs first because the statements after it need the test database. Article
    // and list codes are stored right-aligned with leading blanks, while the cases pass a bare
    // "9501" or "1". CLASEPRECIOOFERTA is deleted so that no stored setting decides a price.
    void SetUp() override {
        VoucherDbTest::SetUp();
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, PRECIO2) VALUES ('                     9501', 'Oferta', 'UN  ', 100, 80)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1) VALUES ('                     9502', 'Cero', 'UN  ', 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     9503', 'Sin precio', 'UN  ')\n"
            "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1, PRECIO2, PRECIO9, CANTIDADOF2) VALUES ('   1', 'V', '                     9501', 100, 80, 540, 6)\n"
            "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, PRECIO1) VALUES ('   1', 'V', '                     9502', 0)\n"
            "DELETE FROM TA_CONFIGURACION WHERE Clave = 'CLASEPRECIOOFERTA'");
        ModGlobal::gCantidadDecimales = "2";
    }
    // Leaves the window with one article line, row 1, as the current row. The size is set before
    // the row is selected. The list type "V" has to match the TIPOLISTA of the inserted prices, or
    // list 1 would not be found.
    static void Prepara(FrmMvVentas& w, const QString& cantidad) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        g.SetRow(1);
        g.SetTextMatrix(1, A::Cantidad, cantidad);
        g.SetTextMatrix(1, A::AlicIva, "21");
        g.SetTextMatrix(1, A::Exento, "0");
        w.Campo("Fecha")->SetText("15/06/2025");
        w.mCondIvaEmpresa = "1";
        w.mMonedaCpte = "1";
        w.mTipoLista = "V";
    }
    // The combo is emptied first so that the added text is item 0, the one selected.
    static void PoneTipo(FrmMvVentas& w, const QString& texto) {
        w.CmbTC->Clear();
        w.CmbTC->AddItem(texto);
        w.CmbTC->SetListIndex(0, false);
    }
};

// One call of VerPrecioEsp and what it left.
struct Resultado {
    // No case has a negative price, so a -9 still here after the call shows that VerPrecioEsp
    // returned without setting one.
    Currency sinIva = Currency::FromInt(-9);
    Currency conIva;
    Currency cal = Currency::FromInt(-9);
    double cantidadEsp = -9;
};

// The two tiers take their fields in opposite order. In the first, espesor is the price class and
// ancho the quantity threshold; in the second, color is the threshold and sexo the class. So "2",
// "10" and "10", "2" both mean class 2 above 10 units.
Resultado Ver(FrmMvVentas& w, const char* codigo, const char* precioEsp, const QString& lista, double cantidadEsp,
              const char* espesor, const char* ancho, const char* color = "", const char* sexo = "") {
    Resultado r;
    // The quantity goes in and comes out through the same field, so the caller's value replaces
    // the -9 before the call.
    r.cantidadEsp = cantidadEsp;
    QString cod = codigo;
    bool listaConIva = false;
    w.VerPrecioEsp(Cur(precioEsp), lista, cod, listaConIva, r.conIva, r.sinIva, r.cal, r.cantidadEsp, 1, espesor, ancho,
                   color, sexo);
    return r;
}

}  // namespace

TEST_F(ReglasPrecioTest, OfertasYMontosDeCodigo) {
    // The master's prices without VAT, as these cases were written for.
    Config("MaestroArticuloConIva", "NO");
    struct Caso {
        const char* nombre;
        const char* cantidadLinea;
        std::function<Resultado(FrmMvVentas&)> llama;
        const char* sinIva;
        double cantidadEsp;
        // Runs after Prepara and before the call, for the cases that need another window state;
        // the others leave it null.
        std::function<void(FrmMvVentas&)> prepara = nullptr;
    };
    // A line quantity must exceed the threshold: 10 stays at 100 and 11 gets 80. An amount is
    // first divided by the class 1 price, and there reaching the threshold is enough: 1000 / 100 =
    // 10, so class 2 applies and the quantity becomes 1000 / 80 = 12.5, while 500 / 100 = 5 stays
    // at 100. With list 1 and 12 units the six-pack gives 540 / 6 = 90; the "Cuenta y Orden"
    // voucher type ignores the list and returns to 100.
    const std::vector<Caso> casos = {
        {"revalidando: nada", "20", [](FrmMvVentas& w) { return Ver(w, "9501", "0", "", 0, "2", "10"); }, "-9", 0,
         [](FrmMvVentas& w) { w.mRevalidando = true; }},
        {"cantidad igual al umbral: sin tramo", "10", [](FrmMvVentas& w) { return Ver(w, "9501", "0", "", 5, "2", "10"); },
         "100", 0},
        {"cantidad sobre el umbral: tramo", "11", [](FrmMvVentas& w) { return Ver(w, "9501", "0", "", 0, "2", "10"); },
         "80", 1},
        {"segundo tramo primero", "11", [](FrmMvVentas& w) { return Ver(w, "9501", "0", "1", 0, "", "", "10", "2"); },
         "80", 1},
        {"monto cuya cantidad llega al umbral", "1",
         [](FrmMvVentas& w) { return Ver(w, "9501", "1000", "", 0, "2", "10"); }, "80", 12.5},
        {"monto bajo el umbral", "1", [](FrmMvVentas& w) { return Ver(w, "9501", "500", "", 0, "2", "10"); }, "100", 5},
        {"solo primer tramo con lista: cantidad a la lista", "12",
         [](FrmMvVentas& w) { return Ver(w, "9501", "0", "1", 0, "2", "10"); }, "90", 0},
        {"precio de lista 0: el monto", "1", [](FrmMvVentas& w) { return Ver(w, "9502", "250", "1", 0, "", ""); },
         "250", 0},
        {"por cuenta y orden: sin lista", "12",
         [](FrmMvVentas& w) { return Ver(w, "9501", "0", "1", 0, "", ""); }, "100", 0,
         [](FrmMvVentas& w) { PoneTipo(w, "Factura por Cuenta y Orden FC"); }},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        // A new window for each case, so that mRevalidando or a voucher type set by one does not
        // reach the next.
        FrmMvVentas w;
        Prepara(w, c.cantidadLinea);
        if (c.prepara) c.prepara(w);
        const Resultado r = c.llama(w);
        EXPECT_EQ(r.sinIva, Cur(c.sinIva)) << c.nombre;
        EXPECT_DOUBLE_EQ(r.cantidadEsp, c.cantidadEsp) << c.nombre;
    }
}

TEST_F(ReglasPrecioTest, MontoDelCodigoComoCantidad) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w, "1");
    w.MSFlexGrid2->SetTextMatrix(1, A::Impuestos, "1");
    w.MSFlexGrid2->SetTextMatrix(1, A::ITC, "1");
    Currency esp = Cur("363"), conIva = Cur("121"), sinIva = Cur("100"), cal;
    double cantidad = 0;
    // The amount comes in through esp and leaves as the unit price: 363 / 121 = 3 units at 121.
    // The net is taken after the taxes are removed: 119 / 1.21 = 98.3471, and less 2 again gives
    // 96.3471.
    w.ValidaPrecioEsp(esp, conIva, cantidad, "1", sinIva, cal);
    EXPECT_DOUBLE_EQ(cantidad, 3);
    EXPECT_EQ(esp, Cur("121"));
    EXPECT_EQ(w.TxtAux2->Text(), "3");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "3");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::PrecioConIva), "119");   // 121 less the 2 of taxes
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::ImporteSinIva), "98,3471");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Importe), "96,3471");    // letter A: the net less the taxes

    // No price: quantity 1 and the amount as the price.
    Currency monto = Cur("250"), cero, otro;
    w.ValidaPrecioEsp(monto, cero, cantidad, "1", otro, cal);
    EXPECT_DOUBLE_EQ(cantidad, 1);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Importe), "250");

    // A quantity that rounds to nothing divides by zero.
    Currency poco = Cur("0.001"), precio = Cur("100");
    // Here 0.001 / 100 = 0.00001 of a unit.
    EXPECT_EQ(testenv::ErrorOf([&] { w.ValidaPrecioEsp(poco, precio, cantidad, "1", precio, cal); }), vb::ErrDivisionByZero);

    // Zero leaves the box alone. The "3" dates from the first ValidaPrecioEsp call, since neither
    // of the two later ones changed it.
    w.EspecialPDV(0);
    EXPECT_EQ(w.TxtAux2->Text(), "3");
    w.EspecialPDV(2.5);
    EXPECT_EQ(w.TxtAux2->Text(), "2,5");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "2,5");
}

TEST_F(ReglasPrecioTest, DescuentoDelClienteYValorHora) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w, "1");
    // An apostrophe ends a SQL text literal unless doubled, so this account tests that too. The
    // test stores no earlier discount for it, and the marker in the cell must survive.
    w.Campo("CUENTA")->SetText("O'Brien");
    w.mDescuentoPorArticulos = true;
    w.MSFlexGrid2->SetTextMatrix(1, A::PorcDto, "keep");
    w.establecerDescuento("1001");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::PorcDto), "keep");

    Sql("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, VALORHORA, COSTO, VALORHORA3) VALUES ('  77', 'Prueba', 10, 4, 30)");
    // Class 0 gives COSTO, 1 gives VALORHORA and 3 gives VALORHORA3. A class without a value of
    // its own, a blank one, or " 3" with its leading space falls back to VALORHORA, 10.
    const struct { const char* clase; const char* valor; } casos[] = {
        {"0", "4"}, {"1", "10"}, {"3", "30"}, {"9", "10"}, {"", "10"}, {" 3", "10"},
    };
    for (const auto& c : casos) {
        QString sql = "SELECT * FROM V_TA_TAREAS WHERE IDTAREA = '  77'";
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        // ValorHoraT receives only the record; the price class is read from this window field, so
        // it must be set before the call.
        w.Campo("CLASEPR")->SetText(c.clase);
        EXPECT_EQ(w.ValorHoraT(rs), Cur(c.valor)) << c.clase;
        ModGlobal::gDB->CierraRecordset(rs);
    }
}
