// The pass over the article lines (repricing from the demo shop's list, currency, voucher type,
// letter and exemption, the walk stopped by a refused line) and the item-count summary of the
// control tab, on the demo shop.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Grillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "support/CpteDePrueba.h"
#include "cpte/ColumnasGrillas.h"
#include <QTabWidget>
#include <functional>
#include <tuple>

using testenv::CpteDePrueba;
using vouchertest::ValidadorTest;

namespace {

namespace A = ColArticulos;

// The validator watched: each validated code recorded, the code of `rechazado` refused; the
// grid's flag seen from inside the pass.
class VentanaTotales : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        // Recorded before the decision below, so a refused code is in the list too: refusing 1002
        // leaves {1001, 1002}.
        codigos.push_back(Texto->Text());
        // Accumulates with AND: one call made while the grid's flag is down leaves this false for
        // the rest of the test. It starts true and stays so if no line is validated, so it only
        // means something together with `codigos`.
        actualizandoAlValidar = actualizandoAlValidar && mActualizandoGrilla;
        // Assigned on every call, so an accepted line also clears the error of an earlier one.
        // With no `rechazado` set nothing is refused, not even a blank text.
        mCampoConError = !rechazado.isEmpty() && Texto->Text() == rechazado;
    }
    std::vector<QString> codigos;
    QString rechazado;
    bool actualizandoAlValidar = true;
};

// The tests build a window, fill it with Lineas, run TotalizarDetalleArticulos and read the cells
// back. Since VentanaTotales replaces the field validator, the prices found in the grid come from
// the pass itself and not from the validation of the article code.
class TotalesArticulosTest : public ValidadorTest {
protected:
    // Three lines of list 1 (1001 and 1002 with VAT 21, 4001 with the rate cell empty), letter A.
    static void Lineas(VentanaTotales& w) {
        Prepara(w);
        OtrasGrillasSinLineas(w);
        // The builder gathers the header and the lines, and Aplica puts them in the window; the
        // lines land in rows 1 to 3 in this order, which the tests count on. Their price cells are
        // left out on purpose: a blank one afterwards means the line was not repriced.
        CpteDePrueba()
            .Encabezado("IDLISTA", "1")
            .Encabezado("CLASEPR", "1")
            .Encabezado("CONDICIONIVA", "1")
            .Encabezado("Fecha", "17/12/2026")
            .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1001"}, {A::AlicIva, "21"}, {A::IdUnidadBase, "UN"}})
            .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1002"}, {A::AlicIva, "21"}})
            .Linea(GrillaCpte::Articulos, {{A::IdArticulo, "4001"}})
            .Aplica(w);
        // Comes after Aplica, so the column count the pass and the checks work with is this one,
        // whatever the builder left.
        w.MSFlexGrid2->SetCols(vouchertest::kColumnasArticulos);
        w.mCondIvaEmpresa = "1";
    }
    static QString Celda(FrmMvVentas& w, int fila, int col) { return w.MSFlexGrid2->TextMatrix(fila, col); }
    // The cells hold a decimal comma: "2892,56" is read as 2892.56. A text that is not a number, a
    // blank cell included, gives 0, so an expected 0 does not tell a written zero from an empty
    // cell.
    static double Numero(FrmMvVentas& w, int fila, int col) { return Celda(w, fila, col).replace(',', '.').toDouble(); }
};

}  // namespace

TEST_F(TotalesArticulosTest, SinCalcularSoloValidaYTotaliza) {
    testenv::GtestOperator op;
    VentanaTotales w;
    Lineas(w);
    // A text no total can produce: if it is still there after the pass, the total was not shown.
    w.LblTotal->SetCaption("sin total");
    // Differs from the header's class, 1, so that a write by the pass would be noticed.
    int32_t clase = 5;
    w.TotalizarDetalleArticulos(false, clase, QString());
    EXPECT_EQ(w.codigos, (std::vector<QString>{"1001", "1002", "4001"}));
    EXPECT_EQ(Celda(w, 1, A::ImporteSinIva), "");
    EXPECT_EQ(clase, 5);   // kept when no line is repriced
    EXPECT_NE(w.LblTotal->Caption(), "sin total");
    EXPECT_TRUE(w.actualizandoAlValidar);
    EXPECT_FALSE(w.mActualizandoGrilla);
    EXPECT_FALSE(w.mRevalidando);
    EXPECT_FALSE(w.txtEdit2->isVisible());
    EXPECT_EQ(w.txtEdit2->Text(), "");
}

// With the first argument true, each accepted line takes its price from the header's list, and the
// class goes back to the caller through the second argument.
TEST_F(TotalesArticulosTest, RepreciaDesdeLaLista) {
    testenv::GtestOperator op;
    VentanaTotales w;
    Lineas(w);
    int32_t clase = 5;
    w.TotalizarDetalleArticulos(true, clase, QString());
    EXPECT_EQ(clase, 1);   // the header's class
    // Article 1001: 3500 with VAT in list 1 → 2892.56 without it.
    EXPECT_EQ(Celda(w, 1, A::ListaConIva), "-1");
    EXPECT_DOUBLE_EQ(Numero(w, 1, A::ImporteSinIva), 2892.56);
    EXPECT_DOUBLE_EQ(Numero(w, 1, A::PrecioOld), 2892.56);
    // The list's own price, not one rebuilt from the rounded net: 2892.56 x 1.21 is 3499.9976,
    // which this exact comparison would refuse.
    EXPECT_DOUBLE_EQ(Numero(w, 1, A::PrecioConIva), 3500);
    EXPECT_DOUBLE_EQ(Numero(w, 1, A::Importe), 3500);   // shown by the line totals with the list's VAT
    // A factor of 1 applied with "*" leaves the quantity as it is.
    EXPECT_EQ(Celda(w, 1, A::Coeficiente), "1");
    EXPECT_EQ(Celda(w, 1, A::TipoCoeficiente), "*");
    EXPECT_EQ(Celda(w, 1, A::IdUnidadAnt), "UN");
}

// The cases share one database and the loop undoes none of their SQL. Article 1002 therefore costs
// 1000 without VAT in all of them, and a case that needs an exchange rate first deletes the one
// before it.
TEST_F(TotalesArticulosTest, MonedaTipoYLetra) {
    // A list without VAT for the second line: its flag and price with VAT are its own.
    Sql("UPDATE V_MA_PRECIOS SET CONIVA = 0, PRECIO1 = 1000 WHERE IDARTICULO = '                     1002' "
        "AND IDLISTA = '   1'");
    struct Caso {
        const char* nombre;
        // Runs after Lineas and before the pass, so it can change what Lineas wrote; `verifica`
        // runs after the pass.
        std::function<void(VentanaTotales&)> prepara;
        std::function<void(VentanaTotales&)> verifica;
    } casos[] = {
        {"list with VAT then one without", [](VentanaTotales&) {},
         [](VentanaTotales& w) {
             EXPECT_EQ(Celda(w, 2, A::ListaConIva), "0");
             EXPECT_DOUBLE_EQ(Numero(w, 2, A::PrecioConIva), 0);
             EXPECT_DOUBLE_EQ(Numero(w, 2, A::ImporteSinIva), 1000);
         }},
        {"currency 2 at a rate of 2",
         [](VentanaTotales& w) {
             // A voucher in another currency: the installation works with several.
             ModGlobal::gUsaMultiplesMonedas = true;
             w.mMonedaCpte = "2";
             // Leaves the row inserted next as the only rate that can be found.
             Sql("DELETE FROM TA_COTIZACION");
             Sql("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2) VALUES ('2026-01-01 00:00:00', 1, 2)");
         },
         [](VentanaTotales& w) {
             // 3500 / 2 = 1750 with VAT, and 1750 / 1.21 = 1446.28 without it; halving the rounded
             // net, 2892.56, gives the same.
             EXPECT_DOUBLE_EQ(Numero(w, 1, A::ImporteSinIva), 1446.28);
             EXPECT_DOUBLE_EQ(Numero(w, 1, A::PrecioConIva), 1750);
         }},
        {"a rate of 0 counts as 1",
         [](VentanaTotales& w) {
             ModGlobal::gUsaMultiplesMonedas = true;
             w.mMonedaCpte = "2";
             Sql("DELETE FROM TA_COTIZACION");
             // Dividing by this rate is impossible, so the price must come out unconverted:
             // 2892.56, as in the voucher without a second currency.
             Sql("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2) VALUES ('2026-01-01 00:00:00', 1, 0)");
         },
         [](VentanaTotales& w) { EXPECT_DOUBLE_EQ(Numero(w, 1, A::ImporteSinIva), 2892.56); }},
        {"on behalf of a supplier",
         [](VentanaTotales& w) {
             // The item carries its description, then 30 blanks, then the type code FC. The
             // description begins with blanks and is in lower case, and the type still has to be
             // recognised.
             w.CmbTC->AddItem("  factura por cuenta y orden A" + QString(30, ' ') + "FC");
             w.CmbTC->SetListIndex(0, false);
         },
         [](VentanaTotales& w) {
             EXPECT_EQ(Celda(w, 1, A::ListaConIva), "0");
             EXPECT_DOUBLE_EQ(Numero(w, 1, A::ImporteSinIva), 0);
             EXPECT_DOUBLE_EQ(Numero(w, 1, A::Importe), 0);
         }},
        {"letter B: VAT added at the general rate, an exempt line without it",
         [](VentanaTotales& w) {
             w.Campo("CONDICIONIVA")->SetText("3");   // final consumer: letter B
             w.mPIVA = 21;
             // Only row 3 is exempt. At 21 % its price of 100 would show as 121, so the 100
             // expected below proves that the mark was obeyed.
             w.MSFlexGrid2->SetTextMatrix(3, A::Exento, "-1");
             Sql("UPDATE V_MA_PRECIOS SET CONIVA = 0, PRECIO1 = 100 WHERE IDARTICULO = '                     4001' "
                 "AND IDLISTA = '   1'");
         },
         [](VentanaTotales& w) {
             EXPECT_DOUBLE_EQ(Numero(w, 1, A::Importe), 3500);   // the list's price with VAT
             EXPECT_DOUBLE_EQ(Numero(w, 2, A::Importe), 1210);   // no VAT in the list: added at 21
             EXPECT_DOUBLE_EQ(Numero(w, 3, A::Importe), 100);    // exempt: without VAT
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        // This flag is global and outlives the window: without the reset, the cases after the
        // currency ones would run with several currencies on.
        ModGlobal::gUsaMultiplesMonedas = false;
        VentanaTotales w;
        Lineas(w);
        c.prepara(w);
        int32_t clase = 0;
        w.TotalizarDetalleArticulos(true, clase, QString());
        c.verifica(w);
    }
}

// A refusal ends the walk at that line, but the closing steps still run: the total is shown and
// the grid's flag comes down.
TEST_F(TotalesArticulosTest, UnaLineaRechazadaCortaElRecorrido) {
    testenv::GtestOperator op;
    VentanaTotales w;
    Lineas(w);
    w.rechazado = "1002";
    w.LblTotal->SetCaption("sin total");
    int32_t clase = 0;
    w.TotalizarDetalleArticulos(true, clase, QString());
    EXPECT_EQ(w.codigos, (std::vector<QString>{"1001", "1002"}));
    EXPECT_EQ(Celda(w, 3, A::ImporteSinIva), "");   // never repriced
    // Stays up after a refusal, whereas a walk that reaches the last line ends with it down, as
    // SinCalcularSoloValidaYTotaliza checks.
    EXPECT_TRUE(w.mRevalidando);
    EXPECT_FALSE(w.mActualizandoGrilla);
    EXPECT_NE(w.LblTotal->Caption(), "sin total");
}

namespace {

// Colours are written blue, green, red from the high byte down, the Visual Basic order: 0xFF0000
// is blue here, not red.
constexpr long kAmarillo = 0xC0FFFF;
constexpr long kNaranja = 0xC0E0FF;
constexpr long kAzul = 0xFF0000;

// A yellow row heads a block with its line count and quantity, an orange one is a group of article
// lines with its quantity, and the blue one closes the summary. The texts are compared exactly, so
// "2:5" and "2:05" differ.
struct FilaEsperada {
    const char* descripcion;
    const char* items;
    const char* cantidad;
    long color;
};

}  // namespace

// Times add up in hours and minutes: 1:45 + 0:30 = 2:15, while 2 + 0:05 gives "2:5", the minutes
// unpadded. Article groups follow the order in which they first appear: rubros 10, 20, 10 with 1,
// 2 and 3 give 10 with 4, then 20 with 2. Once there are article lines, a "-" row precedes the
// groups and takes the quantity of those without a group code, or stays blank.
TEST_F(ValidadorTest, ResumenDeControl) {
    struct Caso {
        const char* nombre;
        bool solapaTareas;
        // With both on, rubro wins; with porTipo alone, the lines are grouped by article type.
        bool porRubro, porTipo;
        std::vector<std::pair<const char*, const char*>> tareas;                 // code, time
        std::vector<std::tuple<const char*, const char*, const char*>> articulos;   // rubro, type, quantity
        std::vector<FilaEsperada> filas;   // from row 1; the last one is the empty blue row
    } casos[] = {
        {"three tabs, rubros 10 20 10",
         true, true, false,
         {{"1", "1:45"}, {"2", "0:30"}},
         {{"10", "", "1"}, {"20", "", "2"}, {"10", "", "3"}},
         {{"Detalle de Servicios", "2", "2:15", kAmarillo},
          {"Detalle de Artículos", "3", "6", kAmarillo},
          {"-", "", "", kNaranja},
          {"10-", "", "4", kNaranja},
          {"20-", "", "2", kNaranja},
          {"Detalle de Otros Conceptos", "1", "", kAmarillo},
          {"", "", "", kAzul}}},
        {"2 h and 0:05",
         true, true, false,
         {{"1", "2"}, {"2", "0:05"}},
         {},
         {{"Detalle de Servicios", "2", "2:5", kAmarillo},
          {"Detalle de Artículos", "0", "0", kAmarillo},
          {"Detalle de Otros Conceptos", "1", "", kAmarillo},
          {"", "", "", kAzul}}},
        {"tasks tab hidden, a line without rubro",
         false, true, false,
         {{"1", "1:00"}},
         {{"", "", "1,5"}},
         {{"Detalle de Artículos", "1", "1,5", kAmarillo},
          {"-", "", "1,5", kNaranja},
          {"Detalle de Otros Conceptos", "1", "", kAmarillo},
          {"", "", "", kAzul}}},
        {"1A and 1a one group, described by rubro; both flags group by rubro",
         false, true, true,
         {},
         {{"1A", "1", "1"}, {"1a", "1", "1"}, {"1", "1", "2"}},
         {{"Detalle de Artículos", "3", "4", kAmarillo},
          {"-", "", "", kNaranja},
          {"1A-", "", "2", kNaranja},
          {"1-Almacén", "", "2", kNaranja},
          {"Detalle de Otros Conceptos", "1", "", kAmarillo},
          {"", "", "", kAzul}}},
        {"by article type",
         false, false, true,
         {},
         {{"5", "1", "3"}},
         {{"Detalle de Artículos", "1", "3", kAmarillo},
          {"-", "", "", kNaranja},
          {"1-Mercadería de reventa", "", "3", kNaranja},
          {"Detalle de Otros Conceptos", "1", "", kAmarillo},
          {"", "", "", kAzul}}},
        {"no article lines",
         false, true, false,
         {},
         {},
         {{"Detalle de Artículos", "0", "0", kAmarillo},
          {"Detalle de Otros Conceptos", "1", "", kAmarillo},
          {"", "", "", kAzul}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        CpteDePrueba cpte;
        for (auto [codigo, tiempo] : c.tareas)
            cpte.Linea(GrillaCpte::Servicios, {{ColTareas::IdTarea, codigo}, {ColTareas::Cantidad, tiempo}});
        // Gives the lines different codes (1001, 1002, ...), so two lines can only fall into one
        // group through their rubro or type.
        int n = 0;
        for (auto [rubro, tipo, cantidad] : c.articulos)
            cpte.Linea(GrillaCpte::Articulos, {{A::IdArticulo, QString::number(1001 + n++)},
                                               {A::RubroArticulo, rubro},
                                               {A::TipoArticulo, tipo},
                                               {A::Cantidad, cantidad}});
        // The one line behind the count of 1 that "Detalle de Otros Conceptos" shows in all the
        // cases.
        cpte.Linea(GrillaCpte::OtrosConceptos, {{ColOtrosConceptos::Detalle, "Flete"}});
        cpte.Aplica(w);
        ui::GridModel& g4 = *w.MSFlexGrid4;
        g4.SetCols(3);
        // One row more than the longest case needs, plus a leftover text in row 1: the summary has
        // to shrink the grid and overwrite old cells, not just add to them.
        g4.SetRows(9);
        g4.SetTextMatrix(1, 2, "left from before");
        // Hiding a tab keeps the indexes of the others. With it hidden, the services row is left
        // out even though the grid has task lines.
        w.SSTab1->setTabVisible(0, c.solapaTareas);
        w.mCmnCptes->TotalizadorControl(*w.MSFlexGrid1, *w.MSFlexGrid2, *w.MSFlexGrid3, g4, *w.SSTab1, c.porRubro,
                                        c.porTipo);
        // Stops the test on a mismatch, because the loop below reads one grid row per expected
        // row; the 1 added is the heading row.
        ASSERT_EQ(g4.Rows(), static_cast<int>(c.filas.size()) + 1);
        for (size_t i = 0; i < c.filas.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            SCOPED_TRACE(r);
            EXPECT_EQ(g4.TextMatrix(r, 0), QString::fromUtf8(c.filas[i].descripcion));
            EXPECT_EQ(g4.TextMatrix(r, 1), c.filas[i].items);
            EXPECT_EQ(g4.TextMatrix(r, 2), c.filas[i].cantidad);
            EXPECT_EQ(g4.CellBackColorAt(r, 0), c.filas[i].color);
            EXPECT_EQ(g4.CellBackColorAt(r, 2), c.filas[i].color);
        }
    }
    // Choosing the control tab shows the summary.
    FrmMvVentas w;
    Prepara(w);
    CpteDePrueba().Linea(GrillaCpte::Articulos, {{A::IdArticulo, "1001"}, {A::Cantidad, "2"}}).Aplica(w);
    w.MSFlexGrid4->SetCols(3);
    // Qt signals a tab change only when the index really changes, so the summary is filled by
    // choosing the tab, with no direct call to TotalizadorControl.
    w.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(w.SSTab1->tabText(3), "Control de Totales");
    // Row 1 is the services block, whose tab is visible here, so the articles are in row 2: one
    // line, whatever its quantity of 2.
    EXPECT_EQ(w.MSFlexGrid4->TextMatrix(2, 1), "1");
}
