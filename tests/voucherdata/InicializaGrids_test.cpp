// The grid layout per voucher type on the test database: columns, rows, captions and widths of
// the four grids under the settings, systems and modes that change them. Expected widths are
// measured with the same X texts in the same widget, so the cases hold with any font.
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Twips.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

// The four grids as the window builds them, and what the layout is measured with.
struct Grillas {
    // The one widget that measures texts, both for the layout (it is passed to InicializaGrids)
    // and for the expected widths, so the two sides agree in any font.
    QWidget obj;
    ui::GridModel tareas, articulos, otros, totalizador;
    Grillas() {
        for (ui::GridModel* g : {&tareas, &articulos, &otros, &totalizador}) {
            // 200000 twips is far more than the layout needs, so the cap on column widths plays no
            // part unless a case narrows the article grid.
            g->SetFixedCols(0);
            g->SetWidth(200000);
        }
    }
    // Expected widths are written as sums of separate calls, such as X(4) + X(4), because the
    // layout adds widths already measured; one text of eight letters may measure differently after
    // rounding.
    int X(int n) const { return ui::TextWidth(&obj, QString(n, 'X')); }
};

// One row of the table test: the inputs of a single InicializaGrids call and the check on its
// result. The rows are filled by position, so a field inserted in the middle shifts the values of
// the existing rows.
struct CasoGrilla {
    const char* nombre;
    const char* TC;
    std::map<QString, QString> config;
    // Run after the settings are written. The loop looks at the first character to see if there is
    // anything to run, so no statement is an empty text and not a null pointer.
    const char* sql = "";
    // Application name in force during the call. It decides between the stock and sales layouts
    // when the voucher type has no row of its own, as the two "ZZ" cases show.
    const char* programa = "KR_V_MV_VENTAS";
    bool maderera = false;
    // A negative value is only a mark: the loop replaces it with a width computed from X(10),
    // which cannot be known before the widget exists. Zero is passed on as it is.
    int ancho = 200000;   // width of the article grid, twips
    // Called last, after the checks common to the whole table. A row has to supply it, since
    // calling an empty std::function throws.
    std::function<void(const Grillas&)> verifica;
};

// The article widths of the plain sales layout, in X; every other column is hidden.
const std::map<int, int> kAnchosVentas = {
    {A::IdArticulo, 15}, {A::Descripcion, 29}, {A::IdUnidad, 4}, {A::Cantidad, 6},  {A::Importe, 11},
    {A::TotalMostrado, 10}, {A::AlicIva, 10}, {A::Impuestos, 10}, {A::CantBL, 5}, {A::CodArtProveedor, 11},
};

// The headers the operator sees on the article grid of the plain sales layout, left to right.
const QStringList kEncabezadosVentas = {"Código", "Descripción", "UD",        "Cant.", "Importe",
                                        "TOTAL",  "IVA",         "Impuestos", "Bl/Pq", "Cod.Proveedor"};

// The captions of the columns a grid shows (those with a width), left to right.
QStringList Encabezados(const ui::GridModel& g) {
    QStringList encabezados;
    // A hidden column still exists with width 0, and may keep its caption, so the width decides
    // what counts as shown.
    for (int col = 0; col < g.Cols(); ++col)
        if (g.ColWidth(col) > 0) encabezados << g.TextMatrix(0, col);
    return encabezados;
}

// Serves both as the baseline and as the expected result of inputs that must change nothing: an
// empty code, a code with an apostrophe, a discount setting with a trailing blank, a grid of zero
// width.
void EsLaDisposicionDeVentas(const Grillas& g) {
    // Goes over the whole grid and not just the ten columns of the map, so a column that appears
    // by mistake fails as well.
    for (int col = 0; col < A::Columnas; ++col) {
        SCOPED_TRACE(col);
        const auto ancho = kAnchosVentas.find(col);
        EXPECT_EQ(g.articulos.ColWidth(col), ancho == kAnchosVentas.end() ? 0 : g.X(ancho->second));
    }
    EXPECT_EQ(Encabezados(g.articulos), kEncabezadosVentas);
    EXPECT_EQ(g.articulos.ColAlignment(A::IdArticulo), ui::flexAlignLeftCenter);
    EXPECT_EQ(g.articulos.ColAlignment(A::Descripcion), ui::flexAlignLeftCenter);
    // Task and other-concept grids with their amounts.
    const int tareas[] = {7, 37, 7, 11, 11};
    // The column constant is also the index into the array, so the five widths fit only while
    // these columns run from 0 to 4.
    for (int col = T::IdTarea; col <= T::Total; ++col) EXPECT_EQ(g.tareas.ColWidth(col), g.X(tareas[col]));
    EXPECT_EQ(g.tareas.TextMatrix(0, T::IdTarea), "Código");
    EXPECT_EQ(g.tareas.ColWidth(T::TasaIva), 0);
    EXPECT_EQ(g.tareas.ColWidth(T::FhEntrega), 0);
    EXPECT_EQ(g.otros.ColWidth(O::Detalle), g.X(20));
    EXPECT_EQ(g.otros.ColWidth(O::ImporteSinIva), g.X(8));
    EXPECT_EQ(g.otros.TextMatrix(0, O::ImporteSinIva), "Importe S/Iva");
    EXPECT_EQ(g.otros.ColWidth(O::TipoBono), 0);
}

// Article columns 14, 15 and 18 hidden and their widths given to the description.
void ImportesOcultos(const Grillas& g, int descripcion) {
    // The caller works out the description's width because it depends on the other settings:
    // hidden columns hand over the width they had at that moment, not their plain one.
    EXPECT_EQ(g.articulos.ColWidth(A::Importe), 0);
    EXPECT_EQ(g.articulos.ColWidth(A::Total), 0);
    EXPECT_EQ(g.articulos.ColWidth(A::TotalMostrado), 0);
    EXPECT_EQ(g.articulos.ColWidth(A::Descripcion), descripcion);
}

// The stock layout is reached in two ways, by the SISTEMA of the voucher type or, for a type
// without a row, by the program name; both must end in these same widths.
void EsLaDisposicionDeStock(const Grillas& g) {
    // ITC is in the list because the "AJ" case turns TransporteCombustibles on, which shows that
    // column for an invoice; a stock type has to hide it all the same.
    for (int col : {A::Importe, A::Total, A::TotalMostrado, A::AlicIva, A::Impuestos, A::ITC})
        EXPECT_EQ(g.articulos.ColWidth(col), 0) << col;
    // Captions are blanked along with the widths, so a column made visible later would have no
    // header until one is written.
    EXPECT_EQ(g.articulos.TextMatrix(0, A::PorcDto), "");
    EXPECT_EQ(g.articulos.TextMatrix(0, A::AlicIva), "");
    EXPECT_EQ(g.articulos.TextMatrix(0, A::TotalMostrado), "");
    // The 480 is a fixed amount in twips while the rest is measured text, so it must not be folded
    // into a count of X.
    EXPECT_EQ(g.articulos.ColWidth(A::Descripcion), g.X(39) + g.X(11) - 480);
    EXPECT_EQ(g.articulos.ColWidth(A::IdUnidad), g.X(4) + g.X(4));
    EXPECT_EQ(g.articulos.ColWidth(A::Cantidad), g.X(6) + g.X(7));
}

class InicializaGridsTest : public vouchertest::VoucherDbTest {
protected:
    // The plain layout: the demo shop shows line discounts, these cases start without them.
    void SetUp() override {
        // The base class goes first, since the setting is written to the database it prepares.
        VoucherDbTest::SetUp();
        // With discounts on, the discount column would take X(1) from the code, X(3) from the
        // description and X(1) from the amount, and the plain widths would not hold.
        Config("V_DescuentoPorArticulos", "NO");
    }
    // Gives each row of a table a clean database inside one test, where GoogleTest itself calls
    // SetUp only once. TearDown goes first because a SetUp has already run; the SetUp called is
    // the override above, so discounts are off again.
    void NuevaBase() {
        TearDown();
        SetUp();
    }
};

}  // namespace

// Each row gets a new base, its settings and types, and new grids; then come the checks that hold
// for any voucher type, and last the row's own.
TEST_F(InicializaGridsTest, DisposicionPorTipoYConfiguracion) {
    // The code is stored padded to four characters while the cases ask for "AJ", so the row must
    // be found without the blanks. They run under the sales program, so only SISTEMA can lead to
    // the stock layout.
    const char* tipoStock = "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
                            "VALUES ('AJ  ', 1, 'Ajuste de stock', 'X', 'stock', 'N')";
    // SISTEMA 'Compras' makes the type follow ComprasDescuentoPorArticulo; V_DescuentoPorArticulos
    // stays at "NO" from SetUp and must not matter here.
    const char* tipoCompras = "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, DEBEHABER) "
                              "VALUES ('FCP ', 1, 'Factura de compra', 'A', 'Compras', 'H')";
    const CasoGrilla casos[] = {
        {"factura", "FC", {}, "", "KR_V_MV_VENTAS", false, 200000, EsLaDisposicionDeVentas},
        {"OP oculta importes", "OP", {}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             // The description gains 11 from Importe, 0 from Total, which the sales layout already
             // hides, and 10 from TotalMostrado.
             ImportesOcultos(g, g.X(29) + g.X(11) + 0 + g.X(10));
             EXPECT_EQ(g.tareas.ColWidth(T::Importe), 0);
             EXPECT_EQ(g.tareas.ColWidth(T::Total), 0);
             // An "OP" keeps the task quantity and gives away only the two amounts, 11 + 11. The
             // "OT" case below hides the quantity too, so its description gains another X(7).
             EXPECT_EQ(g.tareas.ColWidth(T::Cantidad), g.X(7));
             EXPECT_EQ(g.tareas.ColWidth(T::Descripcion), g.X(37) + g.X(11) + g.X(11));
             EXPECT_EQ(g.otros.ColWidth(O::ImporteSinIva), 0);
             EXPECT_EQ(g.otros.ColWidth(O::Importe), 0);
             EXPECT_EQ(g.otros.ColWidth(O::Detalle), g.X(20) + g.X(8) + g.X(8));
         }},
        {"OT con importes ocultos y depósito", "OT", {{"NoMostrarImportesEnOT", "SI"}, {"PideDepositoEnCptes", "SI"}}, "",
         "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             ImportesOcultos(g, g.X(29) + g.X(11) + g.X(10));
             // The deposit setting is on, yet this type does not show the column; "FC" with the
             // same setting does.
             EXPECT_EQ(g.articulos.ColWidth(A::IdDeposito), 0);
             for (int col : {T::Cantidad, T::Importe, T::Total}) EXPECT_EQ(g.tareas.ColWidth(col), 0);
             EXPECT_EQ(g.tareas.ColWidth(T::Descripcion), g.X(37) + g.X(7) + g.X(11) + g.X(11));
         }},
        {"OT sin el valor exacto muestra importes", "OT", {{"NoMostrarImportesEnOT", "SI "}}, "", "KR_V_MV_VENTAS",
         false, 200000, [](const Grillas& g) { EXPECT_EQ(g.articulos.ColWidth(A::Importe), g.X(11)); }},
        {"PR no pide depósito", "PR", {{"PideDepositoEnCptes", "SI"}}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) { EXPECT_EQ(g.articulos.ColWidth(A::IdDeposito), 0); }},
        {"FC pide depósito (en minúsculas)", "FC", {{"PideDepositoEnCptes", "si"}}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             // The lower-case "si" is enough for this setting, whereas NoMostrarImportesEnOT with
             // a trailing blank counts as off.
             EXPECT_EQ(g.articulos.ColWidth(A::IdDeposito), g.X(4));
             EXPECT_EQ(g.articulos.TextMatrix(0, A::IdDeposito), "Dep.");
         }},
        {"tipo del sistema de stock", "AJ", {{"TransporteCombustibles", "SI"}}, tipoStock, "KR_V_MV_VENTAS", false,
         200000, EsLaDisposicionDeStock},
        {"tipo sin fila en el programa de stock", "ZZ", {}, "", "v_mv_stock", false, 200000, EsLaDisposicionDeStock},
        {"tipo sin fila en el programa de ventas", "ZZ", {}, "", "KR_V_MV_VENTAS", false, 200000,
         EsLaDisposicionDeVentas},
        {"código vacío", "", {}, "", "KR_V_MV_VENTAS", false, 200000, EsLaDisposicionDeVentas},
        {"código con apóstrofo", "O'P", {}, "", "KR_V_MV_VENTAS", false, 200000, EsLaDisposicionDeVentas},
        {"maderera", "FC", {}, "", "KR_V_MV_VENTAS", true, 200000,
         [](const Grillas& g) {
             const std::pair<int, int> anchos[] = {{A::Espesor, 7}, {A::Ancho, 7},    {A::Largo, 7},
                                                   {A::UdPr, 4},    {A::ImporteUd, 9}, {A::MetrosMlM2, 10}};
             for (auto [col, x] : anchos) EXPECT_EQ(g.articulos.ColWidth(col), g.X(x)) << col;
             // ImporteUd takes the place of the usual amount column, caption included, so showing
             // both would give two columns headed "Importe".
             EXPECT_EQ(g.articulos.ColWidth(A::Importe), 0);
             EXPECT_EQ(g.articulos.TextMatrix(0, A::Largo), "Largo");
             EXPECT_EQ(g.articulos.TextMatrix(0, A::UdPr), "UD");
             EXPECT_EQ(g.articulos.TextMatrix(0, A::ImporteUd), "Importe");
             EXPECT_EQ(g.articulos.TextMatrix(0, A::MetrosMlM2), "ML/M2");
         }},
        {"maderera en un tipo de stock", "AJ", {}, tipoStock, "KR_V_MV_VENTAS", true, 200000,
         [](const Grillas& g) { EXPECT_EQ(g.articulos.ColWidth(A::Espesor), 0); }},
        {"descuento por artículo con importes ocultos", "OP", {{"V_DescuentoPorArticulos", "SI"}}, "",
         "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             // The discount column is fitted in before the amounts are hidden, so the description
             // first loses X(3) and then receives the amount already narrowed to X(11) - X(1).
             // With the steps reversed it would gain the full X(11).
             ImportesOcultos(g, g.X(29) - g.X(3) + (g.X(11) - g.X(1)) + 0 + g.X(10));
             EXPECT_EQ(g.articulos.ColWidth(A::IdArticulo), g.X(15) - g.X(1));
             // The five come from the neighbours: 1 from the code, 3 from the description and 1
             // from the amount.
             EXPECT_EQ(g.articulos.ColWidth(A::PorcDto), g.X(5));
         }},
        {"descuento por artículo con un blanco de más", "FC", {{"V_DescuentoPorArticulos", "SI "}}, "",
         "KR_V_MV_VENTAS", false, 200000, EsLaDisposicionDeVentas},
        {"descuento de compras, recortado", "FCP", {{"ComprasDescuentoPorArticulo", " si "}}, tipoCompras,
         "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             // " si " turns this setting on in spite of the blanks and the lower case; the sales
             // setting in the row above is not trimmed, and "SI " leaves it off.
             EXPECT_EQ(g.articulos.ColWidth(A::PorcDto), g.X(5));
             EXPECT_EQ(g.articulos.ColWidth(A::Importe), g.X(11) - g.X(1));
         }},
        {"lista por artículo", "FC", {{"V_ListaPreciosPorItemArticulos", "SI"}}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             // The four come from the code, which gives 1, and the description, which gives 3; the
             // amount keeps its width.
             EXPECT_EQ(g.articulos.ColWidth(A::IdLista), g.X(4));
             EXPECT_EQ(g.articulos.ColWidth(A::IdArticulo), g.X(15) - g.X(1));
             EXPECT_EQ(g.articulos.ColWidth(A::Descripcion), g.X(29) - g.X(3));
         }},
        {"confirma unidad equivalente", "FC", {{"ConfirmaUDEquiv", "SI"}}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             EXPECT_EQ(g.articulos.ColWidth(A::IdUnidadEquiv), g.X(7));
             EXPECT_EQ(g.articulos.ColWidth(A::CantidadEquiv), g.X(9));
             EXPECT_EQ(g.articulos.TextMatrix(0, A::IdUnidadEquiv), "UDEquiv");
             EXPECT_EQ(g.articulos.TextMatrix(0, A::CantidadEquiv), "Cant. Equiv");
         }},
        {"devolución con lotes y series", "DVPE", {}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) {
             // The width is measured with a longer text than the caption shown, "Nro. de Serie"
             // against "Nro. Serie", so measuring the caption would give a wrong expectation.
             EXPECT_EQ(g.articulos.ColWidth(A::NroSerie), ui::TextWidth(&g.obj, "Nro. de Serie"));
             EXPECT_EQ(g.articulos.ColWidth(A::NroLote), ui::TextWidth(&g.obj, "Nro. de Lote"));
             EXPECT_EQ(g.articulos.TextMatrix(0, A::NroSerie), "Nro. Serie");
             EXPECT_EQ(g.articulos.TextMatrix(0, A::NroLote), "Nro. Lote");
         }},
        {"combustibles", "FC", {{"TransporteCombustibles", "SI"}}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) { EXPECT_EQ(g.articulos.ColWidth(A::ITC), g.X(10)); }},
        {"nombre de los artículos en mayúsculas", "FC", {{"NombreArticulos", "PRODUCTOS DE ALMACÉN"}}, "",
         "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) { EXPECT_EQ(g.articulos.TextMatrix(0, A::IdArticulo), "Productos De Almacén"); }},
        {"nombre de los artículos en blanco", "FC", {{"NombreArticulos", "   "}}, "", "KR_V_MV_VENTAS", false, 200000,
         [](const Grillas& g) { EXPECT_EQ(g.articulos.TextMatrix(0, A::IdArticulo), "Código"); }},
        {"grilla angosta", "FC", {}, "", "KR_V_MV_VENTAS", false, -1,
         [](const Grillas& g) {
             // The loop set the grid to X(10) + 400; the margin of 400 comes off again and X(10)
             // is left as the most a column may take.
             const int limite = g.X(10);
             EXPECT_EQ(g.articulos.ColWidth(A::IdArticulo), g.X(15));   // the code column is never capped
             EXPECT_EQ(g.articulos.ColWidth(A::Descripcion), limite);
             // Importe and CodArtProveedor ask for X(11) and are cut to X(10). Cantidad, at X(6),
             // is below the cap and stays as it was.
             EXPECT_EQ(g.articulos.ColWidth(A::Importe), limite);
             EXPECT_EQ(g.articulos.ColWidth(A::CodArtProveedor), limite);
             EXPECT_EQ(g.articulos.ColWidth(A::TotalMostrado), std::min(g.X(10), limite));
             EXPECT_EQ(g.articulos.ColWidth(A::Cantidad), g.X(6));
         }},
        {"grilla sin ancho", "FC", {}, "", "KR_V_MV_VENTAS", false, 0, EsLaDisposicionDeVentas},
    };
    for (const CasoGrilla& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevaBase();
        // Comes after the new base, which would otherwise wipe these settings.
        for (const auto& [clave, valor] : c.config) Config(clave, valor);
        if (*c.sql) Sql(QString::fromUtf8(c.sql));
        // The application name belongs to the whole process, so it is kept here and put back right
        // after the call; other tests depend on it too.
        const QString anterior = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QLatin1String(c.programa));
        // A global as well: assigning it in each row, false included, keeps one row's value from
        // reaching the next.
        ModGlobal::gMaderera = c.maderera;

        // New grids for each row, so that widths or captions set by an earlier voucher type cannot
        // satisfy a check.
        auto g = std::make_unique<Grillas>();
        // A narrow grid: 10 X wide once its margin is taken off.
        g->articulos.SetWidth(c.ancho < 0 ? g->X(10) + 400 : c.ancho);
        ClsCmnCptes cmn;
        // The three null pointers stand where the editors go; the layout has to work without them.
        cmn.InicializaGrids(&g->tareas, &g->articulos, &g->otros, nullptr, nullptr, nullptr, &g->obj,
                            QString::fromUtf8(c.TC), &g->totalizador);
        QCoreApplication::setApplicationName(anterior);

        // The sizes are the same in all the cases because hiding sets a width to 0 and removes no
        // column, so the column constants stay valid. The two rows are the header and one line.
        EXPECT_EQ(g->tareas.Cols(), 24);
        EXPECT_EQ(g->tareas.Rows(), 2);
        EXPECT_EQ(g->articulos.Cols(), 105);
        EXPECT_EQ(g->articulos.Rows(), 2);
        EXPECT_EQ(g->otros.Cols(), 7);
        EXPECT_EQ(g->otros.Rows(), 2);
        EXPECT_EQ(g->totalizador.Cols(), 3);
        EXPECT_EQ(g->totalizador.Rows(), 5);
        EXPECT_EQ(g->totalizador.TextMatrix(0, ColTotalizador::CantidadItems), "Cantidad ITEM'S");
        EXPECT_EQ(g->totalizador.ColWidth(ColTotalizador::Descripcion), g->X(50));
        // Columns the layout leaves alone keep the grid's default width.
        EXPECT_EQ(g->tareas.ColWidth(T::FhEntrega + 1), ui::GridModel::kDefaultColWidth);
        EXPECT_EQ(g->otros.ColWidth(O::Iva), ui::GridModel::kDefaultColWidth);
        // Drawing must be on when the call returns, or later changes to the grid would not be
        // painted.
        EXPECT_TRUE(g->articulos.Redraw());
        c.verifica(*g);
    }
}

// Any of the grids and editors may be missing. Between them the two calls leave out each one at
// least once, and what is passed must still be prepared.
TEST_F(InicializaGridsTest, GrillasAusentesYEditores) {
    auto g = std::make_unique<Grillas>();
    QWidget padre;
    // The editors need a parent for the checks below: a child of a window not yet shown does not
    // report itself as hidden until it is hidden explicitly, while a widget without a parent does
    // from the start.
    ui::TextBox txtEdit(&padre), txtEdit2(&padre), txtEdit3(&padre);
    txtEdit3.SetText("texto anterior");
    // Text left in a line, to show that the layout empties the grid and does not just resize it.
    g->otros.SetTextMatrix(1, O::Detalle, "línea anterior");
    ClsCmnCptes cmn;
    // No article grid: the others are laid out all the same; its editor is still hidden.
    cmn.InicializaGrids(&g->tareas, nullptr, &g->otros, &txtEdit, &txtEdit2, &txtEdit3, &g->obj, "FC", nullptr);
    EXPECT_TRUE(txtEdit.isHidden());
    // This editor is hidden only in the second call, where the article grid is present.
    EXPECT_FALSE(txtEdit2.isHidden());
    EXPECT_FALSE(txtEdit3.isHidden());
    EXPECT_EQ(txtEdit3.Text(), "");
    EXPECT_EQ(g->tareas.Cols(), 24);
    EXPECT_EQ(g->otros.Cols(), 7);
    EXPECT_EQ(g->otros.TextMatrix(1, O::Detalle), "");
    // Two is the column count of a newly built GridModel, so these objects, left out of the call,
    // were not reached some other way.
    EXPECT_EQ(g->articulos.Cols(), 2);       // untouched
    EXPECT_EQ(g->totalizador.Cols(), 2);     // untouched

    cmn.InicializaGrids(nullptr, &g->articulos, nullptr, nullptr, &txtEdit2, nullptr, nullptr, "FC", nullptr);
    EXPECT_TRUE(txtEdit2.isHidden());
    // Without a measuring window the application's font measures.
    EXPECT_EQ(g->articulos.ColWidth(A::IdArticulo), ui::TextWidth(nullptr, QString(15, 'X')));
    // The equality above would also hold with both sides at 0, so a real width is required too.
    EXPECT_GT(g->articulos.ColWidth(A::IdArticulo), 0);
}
