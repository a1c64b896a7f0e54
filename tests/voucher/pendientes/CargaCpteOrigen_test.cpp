// The origin-voucher loader on each engine, over stored vouchers made in the demo shop: what each
// article, task and other-concept row of the grids holds afterwards, the merge of equal rows, the
// order and the accumulation of several origins, and the load's error trap.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/VentanaCpte.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "voucher/pendientes/CargaCpteOrigen.h"
#include "voucherdata/ClsCmnCptes.h"
#include "platform/vb/QtPrint.h"
#include <map>

namespace {

namespace A = ColArticulos;
namespace T = ColTareas;
namespace O = ColOtrosConceptos;

// Article codes are stored right-aligned in 25 characters, so "C1" becomes 23 spaces and "C1".
// Master rows, voucher lines and stock movements all pass through here; a code stored without the
// padding would not match its master row. The grids show the code trimmed.
QString A25(const QString& c) { return QString(25 - c.size(), ' ') + c; }

// The voucher window as the loader sees it: only its voucher type.
class VentanaDePrueba : public VentanaCpte {
public:
    // The type of the voucher being filled, not of the one read. Tests change it before the load
    // because it decides the sign of a return: a stored -3 stays -3 for "FC" and becomes 3 for
    // "NC".
    QString tipo = "FC";
    QString FNTC() override { return tipo; }
    // The loader gets its grids as arguments, so this window hands out no boxes and no grids. If
    // the loader starts to read a field through the window, these stubs must return something real
    // first.
    ui::TextBox* Campo(const QString&) const override { return nullptr; }
    ui::GridModel* Grilla(GrillaCpte) const override { return nullptr; }
    ClaveCpteEnPantalla ClaveEnPantalla() override { return {}; }
    void CampoValida(ui::TextBox*) override {}
    bool CampoConError() const override { return false; }
    void AgregoRegargo(vb::Currency&) override {}
};

// Each test stores its vouchers with the static helpers, runs Carga_ and reads the cells back with
// Art. The grids outlive a load, so consecutive loads accumulate in them until Grillas replaces
// them. The bool parameter of the suite picks the database engine.
class CargaOrigenTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or a fatal failure in the base's SetUp ends that function alone and control comes
        // back here. Without this return the inserts below would run with no database ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gUnidadKG = "KG";
        ModGlobal::gMadTiras = "TIR";
        // Starting values that some tests change: with "SI" the quantities already applied are
        // taken off the line, and a blank hour separator shows 90 minutes as "01:30".
        Config("EntregaParcialRemito", "SI");
        Config("SeparadorHora", "");
        // An article asking for a lot that keeps no stock, and one kept in kilograms.
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, TASAIVA, EXENTO, USASERIE, "
            "USALOTE, PESABLE, PRESENTACION, CODIGOBARRA, CUENTACONTABLE, NO_CONTROLA_STOCK, PERECEDERO) VALUES ('" +
            A25("C1") + "', 'Cargado', 'UN  ', '   1', 77, 21, 0, 1, 0, 1, 'Caja x 6', '779', '4.1.01', 1, 1)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" + A25("K1") +
            "', 'Por kilo', 'KG  ', 10, 21, 0)");
        Grillas();
    }

    // Puts three empty grids in place of the current ones and frees those. Call it before a load
    // that must start from nothing; otherwise the new rows go below the earlier ones, or merge
    // into them, and row 1 still shows the previous load.
    void Grillas() {
        tareas = Grilla(T::Columnas);
        articulos = Grilla(A::Columnas);
        otros = Grilla(O::Columnas);
    }
    // Two rows, one of them fixed: the header and an empty row. A load leaves an empty row at the
    // end too, so n loaded lines give n + 2 rows; the row counts expected in the tests follow from
    // this.
    static std::unique_ptr<ui::GridModel> Grilla(int columnas) {
        auto g = std::make_unique<ui::GridModel>();
        g->SetCols(columnas);
        g->SetRows(2);
        g->SetFixedRows(1);
        return g;
    }

    // A stored header and line of the test (point of sale 0077); `mas` adds or replaces columns.
    static void Cabecera(const QString& tc, const QString& id, const std::map<QString, QString>& mas = {},
                         const QString& tabla = "V_MV_CPTE") {
        // The values are SQL text and go into the statement as they are: a string carries its own
        // quotes and its padding, while a number or NULL is written bare.
        std::map<QString, QString> c = {{"Cuenta", "'21'"},  {"CondicionIva", "'   1'"}, {"IdReparto", "0"},
                                        {"Cotizacion", "1"}, {"ANULADA", "0"},         {"EnComodato", "0"}};
        // The map's keys are case-sensitive though the column names they stand for need not be.
        // Override "Cuenta" with that same spelling: "CUENTA" would be a second key, and the
        // INSERT would name the column twice.
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c);
    }
    // The default line is consistent in itself: 10 units at 100 without VAT make Total 1000, and
    // at 121 with VAT TotalFinal 1210. Overriding the quantity or a price does not recalculate the
    // totals, so a test that depends on them must give them as well.
    static void Linea(const QString& tc, const QString& id, int secuencia, const QString& articulo,
                      const std::map<QString, QString>& mas = {}, const QString& tabla = "V_MV_CPTEINSUMOS") {
        std::map<QString, QString> c = {
            {"IdUnidad", "'UN  '"}, {"IdUnidadBase", "'UN  '"}, {"Cantidad", "10"},      {"CantidadUD", "1"},
            {"EQUIV_UDBASE", "1"},  {"Costo", "50"},            {"Importe", "121"},      {"Importe_S_IVA", "100"},
            {"Impuestos", "0"},     {"ITC", "0"},               {"Total", "1000"},       {"TotalFinal", "1210"},
            {"Exento", "0"},        {"IdLista", "NULL"},        {"AlicIVA", "21"},       {"IdDeposito", "'   1'"},
            {"PorcDto", "5"}};
        // The code is padded here, so callers pass it short; this holds also for "*" and for codes
        // that are not in the master.
        c["IdArticulo"] = ModGlobal::LiteralSQL(A25(articulo));
        c["Secuencia"] = QString::number(secuencia);
        c["Descripcion"] = "'Línea " + QString::number(secuencia) + "'";
        // Applied last, so that a caller can replace any column, including those set from the
        // arguments just above.
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c);
    }
    // Horas holds minutes: 90 is an hour and a half, shown as "01:30" or "1.50" depending on the
    // separator. Total 150 is 1.5 hours at the 100 without VAT.
    static void Tarea(const QString& tc, const QString& id, int secuencia, const std::map<QString, QString>& mas = {},
                      const QString& tabla = "V_MV_CPTETAREAS") {
        std::map<QString, QString> c = {{"IdTarea", "'   2'"}, {"Descripcion", "'Instalación'"},
                                        {"DescripcionAdicional", "'Con prueba'"}, {"Horas", "90"},
                                        {"ValorHora", "121"}, {"ValorHora_S_IVA", "100"}, {"Total", "150"},
                                        {"IdTecnico", "'   3'"}, {"Prioridad", "3"}, {"Usuario", "'admin'"},
                                        {"FechaEstInicio", "'20250110'"}};
        c["Secuencia"] = QString::number(secuencia);
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c);
    }
    // The type decides whether the load takes the row: "OC" goes to the other-concepts grid, while
    // "OB" is stored to prove that it stays out.
    static void Observacion(const QString& tc, const QString& id, const QString& texto, const QString& importe,
                            const QString& sinIva, const QString& tipo = "OC") {
        Inserta("V_MV_CPTE_OBSERV", tc, id,
                {{"Tipo_Obs", ModGlobal::LiteralSQL(tipo)}, {"Observacion", ModGlobal::LiteralSQL(texto)},
                 {"Importe", importe}, {"Importe_S_IVA", sinIva}});
    }
    // Each pass of the loop adds a column and its value together, which keeps both lists in step.
    // The complement is fixed at 0, the one Carga_ asks for, so a row stored here can be found by
    // the load.
    static void Inserta(const QString& tabla, const QString& tc, const QString& id, const std::map<QString, QString>& c) {
        QString cols = "TC, IdComprobante, IdComplemento", vals = ModGlobal::LiteralSQL(tc) + ", " + ModGlobal::LiteralSQL(id) + ", 0";
        for (const auto& [k, v] : c) {
            cols += ", " + k;
            vals += ", " + v;
        }
        Sql("INSERT INTO " + tabla + " (" + cols + ") VALUES (" + vals + ")");
    }
    // Another voucher that took `cantidad` of the article from the stored one.
    static void Aplicacion(const QString& tcOrigen, const QString& idOrigen, const QString& articulo, double cantidad) {
        // The link is in the header, which names the origin's type and number, and the quantity is
        // in the line. The invoice's number is fixed, so a second call without deleting the first
        // would repeat the same voucher. Its 0077 prefix lets the clean-up between cases remove it
        // too.
        Cabecera("FC  ", "007700000099A", {{"TCOrigen", ModGlobal::LiteralSQL(tcOrigen)}, {"ComprobanteOrigen", ModGlobal::LiteralSQL(idOrigen)}});
        Linea("FC  ", "007700000099A", 1, articulo, {{"Cantidad", QString::number(cantidad)}});
    }
    // A delivery of `cantidad` of the article on the stored voucher.
    static void Entrega(const QString& tc, const QString& id, const QString& articulo, double cantidad) {
        // Stock that goes out is negative, so a delivery of 3 is stored as -3 and a `cantidad` of
        // -5 as an entry of 5. The first arg() fills the three texts in one step; the second then
        // fills both places of %4 with the quantity.
        Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                    "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('%1', '%2', 1, 1, '   1', %3, 'UN  ', %4, %4, "
                    "'UN  ', 0)")
                .arg(tc, id, ModGlobal::LiteralSQL(A25(articulo)))
                .arg(-cantidad));
    }

    // The arguments of one load, with defaults that read the delivery note 007700000001R from the
    // sales tables. Tests name just the members they change, and these must follow the order of
    // declaration.
    struct Carga {
        QString tc = "RM", id = "007700000001R";
        bool medidas = true, compras = false, convertir = false;
        QString proveedor{};
        int16_t reparto = 0;
        ado::Recordset* cabecera = nullptr;
    };
    void Carga_(const Carga& c) {
        // The loader takes the route by reference, as input and as result. The member is set from
        // the case first and holds the voucher's route after the call, where the test can read it.
        reparto = c.reparto;
        // A new loader for each call: what one load passes to the next is in the grids and in the
        // shared `cmn` and `datos`, not in the loader itself.
        voucher::CargaCpteOrigen(ventana, cmn, datos)
            .AsignarDatosPresupuesto(c.tc, c.id, "0", tareas.get(), articulos.get(), otros.get(), c.medidas, c.cabecera,
                                     c.compras, c.proveedor, reparto, c.convertir);
    }
    QString Art(int fila, int col) const { return articulos->TextMatrix(fila, col); }

    VentanaDePrueba ventana;
    ClsCmnCptes cmn;
    voucher::CargaCpteOrigen::DatosVentana datos{false, false, "1"};
    std::unique_ptr<ui::GridModel> tareas, articulos, otros;
    int16_t reparto = 0;
};

// The two columns differ once more has been applied than the line holds: 10 less 12 leaves -2 in
// RestoPorAplicar, while Cantidad stops at 0. In the other direction, 5 units that came back make
// 15 pending, but the row does not go above the line's own 10.
TEST_P(CargaOrigenTest, CantidadDeCadaLineaLoQueQuedaPendiente) {
    // The purchase case needs a voucher type that belongs to the purchases system, so it is
    // registered before the cases run.
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('RMC ', 0, 'Remito de compra', 'COMPRAS')");
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        Carga carga;
        const char* destino;
        QString cantidad;      // column 7
        QString resto;         // column 23
    } casos[] = {
        {"aplicado 4", [] { Aplicacion("RM", "007700000001R", "C1", 4); }, {}, "FC", "6", "6"},
        {"aplicado 12", [] { Aplicacion("RM", "007700000001R", "C1", 12); }, {}, "FC", "0", "-2"},
        {"sin entrega parcial", [] {
             Aplicacion("RM", "007700000001R", "C1", 4);
             Config("EntregaParcialRemito", "NO");
         }, {}, "FC", "10", "10"},
        // Nothing applied has no row in the view: no error dialog.
        {"nada aplicado", [] {}, {}, "FC", "10", "10"},
        {"reparto, pendiente 7", [] { Entrega("RM  ", "007700000001R", "C1", 3); }, {.reparto = 0}, "FC", "7", "7"},
        {"reparto, pendiente 15", [] { Entrega("RM  ", "007700000001R", "C1", -5); }, {}, "FC", "10", "10"},
        {"devolucion a factura", [] {}, {}, "FC", "-3", "-3"},
        {"devolucion a nota de credito", [] {}, {}, "NC", "3", "-3"},
        {"presupuesto", [] { Aplicacion("PR", "007700000001X", "C1", 4); }, {.tc = "PR", .id = "007700000001X"}, "FC",
         "10", "10"},
        {"tablas de compras", [] { Aplicacion("RM", "007700000001R", "C1", 4); },
         {.tc = "RMC", .compras = true, .proveedor = "5"}, "FC", "10", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share voucher numbers, so the rows of the one before must go, its application
        // and its delivery included. The purchase tables are not cleared because a single case
        // writes to them.
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante LIKE '0077%'\nDELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM V_MV_STOCK WHERE IdComprobante LIKE '0077%'");
        // Set again for each case because "sin entrega parcial" turns it off; this must stay ahead
        // of prepara(), which does that.
        Config("EntregaParcialRemito", "SI");
        const QString nombre = c.nombre;
        const bool devolucion = nombre.startsWith("devolucion");
        // The case's name selects its data: "reparto" and "devolucion" at its start give the
        // header route -1, and "devolucion" also stores -3 instead of 10. Renaming a case can
        // therefore change what it tests.
        const int idReparto = nombre.startsWith("reparto") || devolucion ? -1 : 0;
        if (c.carga.compras) {
            // Header and line carry account 5, the supplier the case asks for. The case also
            // stores an application of 4 in the sales tables, and the expected 10 shows that it
            // does not reduce a purchase line.
            Cabecera("RMC ", "007700000001R", {{"Cuenta", "'5'"}}, "C_MV_CPTE");
            Linea("RMC ", "007700000001R", 1, "C1", {{"Cantidad", "10"}, {"CUENTA", "'5'"}}, "C_MV_CPTEINSUMOS");
        } else {
            Cabecera(c.carga.tc, c.carga.id, {{"IdReparto", QString::number(idReparto)}});
            Linea(c.carga.tc, c.carga.id, 1, "C1", {{"Cantidad", devolucion ? "-3" : "10"}});
        }
        // Runs once the voucher is stored and before the grids are filled, so that the
        // application, the delivery or the setting is in place when the load reads.
        c.prepara();
        testenv::GtestOperator op;
        Grillas();
        ventana.tipo = c.destino;
        Carga_(c.carga);
        EXPECT_EQ(Art(1, A::IdArticulo), "C1");
        EXPECT_EQ(Art(1, A::Cantidad), c.cantidad);
        EXPECT_EQ(Art(1, A::RestoPorAplicar), c.resto);
        EXPECT_EQ(Art(1, A::IdComprobanteOrigen), "007700000001R" == c.carga.id ? "007700000001R" : c.carga.id);
        EXPECT_EQ(articulos->Rows(), 3);
    }
}

// One voucher with three kinds of line: a taxed article, an exempt one and a code missing from the
// master. It is loaded three times, changing the header's VAT condition, the automatic lot
// assignment and the article's stock control in between.
TEST_P(CargaOrigenTest, MarcasDelMaestroLetraYPrecios) {
    // Customer condition 4 gives letter B: the VAT-inclusive price is written, not on an exempt line.
    Cabecera("RM  ", "007700000001R", {{"CondicionIva", "'   4'"}, {"EnComodato", "1"}});
    Linea("RM  ", "007700000001R", 1, "C1", {{"Importe", "121"}});
    Linea("RM  ", "007700000001R", 2, "C1", {{"Exento", "1"}, {"IdUnidad", "'CAJ '"}});
    Linea("RM  ", "007700000001R", 3, "NO EXISTE", {{"IdUnidad", "'KG  '"}});
    datos.AsignacionAutomaticaDeLoteING = true;
    testenv::GtestOperator op;
    Carga_({});
    ASSERT_EQ(articulos->Rows(), 5);
    EXPECT_EQ(Art(1, A::PrecioConIva), "121");
    EXPECT_EQ(Art(2, A::PrecioConIva), "");
    EXPECT_EQ(Art(1, A::EnComodato), "1");
    EXPECT_EQ(Art(1, A::PorcDto), "5");
    // The master's flags: series, lot "-0" (assigned, but no stock kept), perishable, weighable.
    EXPECT_EQ(Art(1, A::PideSerie), "-1");
    // Compared as text, since "-0" and "0" are the same number. The master's USALOTE is 0 here:
    // with assignment on, the cell is "-0" for an article that keeps no stock and "-1" for one
    // that does; with it off, it is the plain "0".
    EXPECT_EQ(Art(1, A::PideLote), "-0");
    EXPECT_EQ(Art(1, A::Perecedero), "-1");
    EXPECT_EQ(Art(1, A::Pesable), "-1");
    EXPECT_EQ(Art(1, A::PideTalle), "0");
    EXPECT_EQ(Art(1, A::TipoCoeficiente), "*");
    EXPECT_EQ(Art(1, A::CodigoBarra), "779");
    EXPECT_EQ(Art(1, A::CuentaContable), "4.1.01");
    EXPECT_EQ(Art(1, A::Presentacion), "Caja x 6");
    // Not in the master: identity and quantities, none of the master's flags.
    EXPECT_EQ(Art(3, A::IdArticulo), "NO EXISTE");
    EXPECT_EQ(Art(3, A::Cantidad), "10");
    EXPECT_EQ(Art(3, A::IdUnidad), "KG");
    EXPECT_EQ(Art(3, A::TipoCoeficiente), "");
    EXPECT_EQ(Art(3, A::PideLote), "");
    EXPECT_EQ(Art(3, A::Coeficiente), "1");

    // Lot assignment off, letter A: the lot flag is the master's and no VAT-inclusive price.
    Sql("UPDATE V_MV_CPTE SET CondicionIva = '   1' WHERE IdComprobante = '007700000001R'");
    datos.AsignacionAutomaticaDeLoteING = false;
    Grillas();
    Carga_({});
    EXPECT_EQ(Art(1, A::PideLote), "0");
    EXPECT_EQ(Art(1, A::PrecioConIva), "");
    // Third load: assignment is on again and the article now controls stock, which turns "-0" into
    // "-1".
    datos.AsignacionAutomaticaDeLoteING = true;
    Sql("UPDATE V_MA_ARTICULOS SET NO_CONTROLA_STOCK = 0 WHERE IDARTICULO = '" + A25("C1") + "'");
    Grillas();
    Carga_({});
    EXPECT_EQ(Art(1, A::PideLote), "-1");
}

// With a VAT-inclusive list and both stored prices equal, the load goes by TotalFinal: 242 / 2
// gives "121,00", and 1.5 of taxes on 2 units raises the shown total to 245. When the prices
// differ, as 121 and 100, the stored price and Total 200 stand. A recalculated price has two
// decimals; one copied from the line does not.
TEST_P(CargaOrigenTest, ImportesDeLaLinea) {
    struct Caso {
        const char* nombre;
        std::map<QString, QString> linea;
        bool convertir;
        std::map<int, QString> celdas;
    } casos[] = {
        // Demo article 1001 is on list 1, which includes VAT.
        {"lista con IVA", {{"Importe", "100"}, {"Importe_S_IVA", "100"}, {"Total", "200"}, {"TotalFinal", "242"},
                            {"Cantidad", "2"}, {"IdLista", "'   1'"}, {"Impuestos", "1.5"}},
         false, {{A::ListaConIva, "-1"}, {A::Total, "242"}, {A::Importe, "121,00"}, {A::TotalMostrado, "245"}}},
        // A zero quantity keeps the price written before.
        {"lista con IVA, cantidad 0", {{"Importe", "100"}, {"Importe_S_IVA", "100"}, {"Total", "200"},
                                        {"TotalFinal", "242"}, {"Cantidad", "0"}, {"IdLista", "'   1'"}},
         false, {{A::ListaConIva, "-1"}, {A::Total, "242"}, {A::Importe, "100"}}},
        {"precio sin IVA distinto", {{"Importe", "121"}, {"Importe_S_IVA", "100"}, {"Total", "200"}, {"TotalFinal", "242"},
                                      {"Cantidad", "2"}, {"IdLista", "'   1'"}},
         false, {{A::ListaConIva, "-1"}, {A::Total, "200"}, {A::Importe, "121"}}},
        {"lista sin fila", {{"IdLista", "'  99'"}}, false, {{A::ListaConIva, "0"}, {A::Total, "1000"}}},
        {"cotizacion 2", {{"Costo", "10"}, {"ITC", "3"}, {"Importe", "121"}, {"Total", "1000"}, {"IdLista", "'   1'"}},
         true, {{A::Costo, "20"}, {A::ITC, "6"}, {A::Importe, "242"}, {A::Total, "2000"}, {A::ListaConIva, ""}}},
        {"impuesto a los combustibles", {{"ITC", "3"}}, false, {{A::ITC, "3"}, {A::Coeficiente, "1"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante LIKE '0077%'\nDELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%'");
        // The rate is 2 for all the cases, so those that do not ask for conversion also prove that
        // the rate is then ignored: "lista sin fila" keeps its total of 1000.
        Cabecera("PR  ", "007700000001X", {{"Cotizacion", "2"}});
        Linea("PR  ", "007700000001X", 1, "1001", c.linea);
        testenv::GtestOperator op;
        Grillas();
        Carga_({.tc = "PR", .id = "007700000001X", .convertir = c.convertir});
        for (const auto& [col, valor] : c.celdas) EXPECT_EQ(Art(1, col), valor) << "column " << col;
    }
}

// The measures appear when the master asks for them, and the length also needs the strip unit
// "TIR" set in SetUp. The length comes from EQUIV_UDBASE, so 2.5 is shown as "2,5". An empty
// `largo` means that the length must not be visible.
TEST_P(CargaOrigenTest, MedidasDelArticulo) {
    struct Caso {
        const char* pide;
        const char* unidad;
        QString marca, espesor, largo;
        bool blancas;
    } casos[] = {
        // The master's flag is a bit: its text is the one of a true or false value, Null is empty.
        {"1", "UN  ", "1", "3", "", false}, {"1", "TIR ", "1", "3", "2,5", false},
        {"0", "UN  ", "0", "", "", true},   {"NULL", "UN  ", "0", "", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pide) + " " + c.unidad);
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante LIKE '0077%'\nDELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%'");
        Sql("UPDATE V_MA_ARTICULOS SET PIDEMEDIDAS = " + QString(c.pide) + " WHERE IDARTICULO = '" + A25("C1") + "'");
        Cabecera("PR  ", "007700000001X");
        Linea("PR  ", "007700000001X", 1, "C1",
              {{"IdUnidad", ModGlobal::LiteralSQL(c.unidad)}, {"Espesor", "3"}, {"Ancho", "4"}, {"EQUIV_UDBASE", "2.5"},
               {"Ud_Pr", "'M2'"}, {"Importe_Ud", "7"}});
        testenv::GtestOperator op;
        Grillas();
        Carga_({.tc = "PR", .id = "007700000001X"});
        EXPECT_EQ(Art(1, A::PideMedidas), c.marca);
        EXPECT_EQ(Art(1, A::Espesor), c.espesor);
        EXPECT_EQ(Art(1, A::UdPr), "M2");
        EXPECT_EQ(Art(1, A::ImporteUd), "7");
        // Without a visible length its text is left unchecked; the white colour tested below is
        // what hides the cell.
        if (!c.largo.isEmpty()) {
            EXPECT_EQ(Art(1, A::Largo), c.largo);
        }
        EXPECT_EQ(articulos->CellForeColorAt(1, A::Espesor) == ui::vbWhite, c.blancas);
        EXPECT_EQ(articulos->CellForeColorAt(1, A::Largo) == ui::vbWhite, c.largo.isEmpty());
    }
}

// Rows merge by article and unit, within a voucher and across vouchers, and the price becomes the
// average weighted by quantity: (2 x 10 + 3 x 20) / 5 = 16.
TEST_P(CargaOrigenTest, LineasIgualesSeAgrupan) {
    Cabecera("PR  ", "007700000001X");
    // 2 at 10 and 3 at 20 of one article and unit: one line of 5 at 16 with both totals.
    Linea("PR  ", "007700000001X", 1, "C1", {{"Cantidad", "2"}, {"Importe", "10"}, {"Importe_S_IVA", "10"}, {"Total", "20"}});
    Linea("PR  ", "007700000001X", 2, "C1", {{"Cantidad", "3"}, {"Importe", "20"}, {"Importe_S_IVA", "20"}, {"Total", "60"}});
    // The same article in another unit stays apart; manual lines never merge.
    Linea("PR  ", "007700000001X", 3, "C1", {{"IdUnidad", "'CAJ '"}, {"Cantidad", "2"}});
    Linea("PR  ", "007700000001X", 4, "*", {{"Cantidad", "1"}});
    Linea("PR  ", "007700000001X", 5, "*", {{"Cantidad", "1"}});
    // A delivery of kilograms and their return (kept negative) stay two lines.
    Cabecera("RM  ", "007700000002R");
    Linea("RM  ", "007700000002R", 1, "K1", {{"IdUnidad", "'KG  '"}, {"IdUnidadBase", "'KG  '"}, {"Cantidad", "2"}});
    Linea("RM  ", "007700000002R", 2, "K1", {{"IdUnidad", "'KG  '"}, {"IdUnidadBase", "'KG  '"}, {"Cantidad", "-2"}});
    // A third voucher's kilograms merge into the delivery's row, whose kilograms follow.
    Cabecera("PR  ", "007700000003X");
    Linea("PR  ", "007700000003X", 1, "K1", {{"IdUnidad", "'KG  '"}, {"IdUnidadBase", "'KG  '"}, {"Cantidad", "5"}});
    testenv::GtestOperator op;
    // Three loads with no Grillas in between: the last one has to find the kilograms that the
    // second left in the grid.
    Carga_({.tc = "PR", .id = "007700000001X"});
    Carga_({.tc = "RM", .id = "007700000002R"});
    Carga_({.tc = "PR", .id = "007700000003X"});
    QStringList lineas;
    for (int f = 1; f < articulos->Rows(); ++f)
        lineas << Art(f, A::IdArticulo) + " " + Art(f, A::IdUnidad) + " " + Art(f, A::Cantidad);
    // The 5 kilograms of the third voucher join the 2 delivered, giving 7, and leave the return of
    // -2 alone. The last text is two blanks because it joins three empty cells of the closing row.
    EXPECT_EQ(lineas, QStringList({"C1 UN 5", "C1 CAJ 2", "* UN 1", "* UN 1", "K1 KG 7", "K1 KG -2", "  "}));
    EXPECT_EQ(Art(1, A::Importe), "16,00");
    EXPECT_EQ(Art(1, A::ImporteSinIva), "16,00");
    EXPECT_EQ(Art(1, A::Total), "80");
    EXPECT_EQ(Art(1, A::TotalMostrado), "80");
    EXPECT_EQ(Art(5, A::CantKG), "7");
}

TEST_P(CargaOrigenTest, TareasYOtrosConceptos) {
    Cabecera("OT  ", "007700000001X", {{"Cotizacion", "2"}});
    Tarea("OT  ", "007700000001X", 1);
    Tarea("OT  ", "007700000001X", 2, {{"Prioridad", "NULL"}, {"Usuario", "'7 de turno'"}});
    Observacion("OT  ", "007700000001X", "Viáticos", "10", "8.26");
    Observacion("OT  ", "007700000001X", "Nota interna", "0", "0", "OB");
    testenv::GtestOperator op;
    Carga_({.tc = "OT", .id = "007700000001X", .convertir = true});
    ASSERT_EQ(tareas->Rows(), 4);
    EXPECT_EQ(tareas->TextMatrix(1, T::IdTarea), "2");
    EXPECT_EQ(tareas->TextMatrix(1, T::CodigoOriginal), "2");
    EXPECT_EQ(tareas->TextMatrix(1, T::Cantidad), "01:30");
    EXPECT_EQ(tareas->TextMatrix(1, T::Importe), "242,00");
    EXPECT_EQ(tareas->TextMatrix(1, T::Total), "300,00");
    EXPECT_EQ(tareas->TextMatrix(1, T::ObservAdic), "Con prueba");
    EXPECT_EQ(tareas->TextMatrix(1, T::IdTecnico), "3");
    // Checks that the date arrived, without fixing its format.
    EXPECT_FALSE(tareas->TextMatrix(1, T::FechaInicio).isEmpty());
    EXPECT_EQ(tareas->TextMatrix(1, T::Prioridad), "3");
    EXPECT_EQ(tareas->TextMatrix(1, T::Usuario), "0");
    EXPECT_EQ(tareas->TextMatrix(2, T::Usuario), "7");
    EXPECT_EQ(tareas->TextMatrix(2, T::Prioridad), "0");
    // Only the 'OC' observation, at the voucher's rate; no article lines leave that grid untouched.
    ASSERT_EQ(otros->Rows(), 3);
    EXPECT_EQ(otros->TextMatrix(1, O::Detalle), "Viáticos");
    EXPECT_EQ(otros->TextMatrix(1, O::Importe), "20,00");
    EXPECT_EQ(otros->TextMatrix(1, O::ImporteSinIva), "16,52");
    EXPECT_EQ(articulos->Rows(), 2);

    // Decimal hours; the purchase side leaves the sales columns empty; no observation, no row.
    Config("SeparadorHora", ".");
    Cabecera("OT  ", "007700000001X", {{"Cuenta", "'5'"}}, "C_MV_CPTE");
    Tarea("OT  ", "007700000001X", 1, {{"CUENTA", "'5'"}}, "C_MV_CPTETAREAS");
    Grillas();
    // The sales tables still hold two tasks under this type and number, so the three rows expected
    // next, a single task, show that the purchase tables were read. Conversion is off, and the
    // price stays at 121,00.
    Carga_({.tc = "OT", .id = "007700000001X", .compras = true, .proveedor = "5"});
    ASSERT_EQ(tareas->Rows(), 3);
    EXPECT_EQ(tareas->TextMatrix(1, T::Cantidad), "1.50");
    EXPECT_EQ(tareas->TextMatrix(1, T::Importe), "121,00");
    for (int col : {T::ObservAdic, T::FechaInicio, T::IdTecnico, T::Prioridad, T::Usuario})
        EXPECT_EQ(tareas->TextMatrix(1, col), "") << col;
    EXPECT_EQ(otros->Rows(), 2);
}

// Pallets 2, Null and 1 for C1, K1 and 1001 must load as K1, 1001, C1. The delivery note adds 1002
// below them, and the last origin has no article lines, so it adds to the other two grids alone.
TEST_P(CargaOrigenTest, OrdenDeLasLineasYVariosOrigenes) {
    // An order's lines by pallet (none first), every other type's by ID.
    Cabecera("NP  ", "007700000001X");
    Linea("NP  ", "007700000001X", 1, "C1", {{"PALLETS", "2"}, {"Nro_Lote", "'L1'"}});
    Linea("NP  ", "007700000001X", 2, "K1", {{"PALLETS", "NULL"}, {"IdUnidad", "'KG  '"}});
    Linea("NP  ", "007700000001X", 3, "1001", {{"PALLETS", "1"}});
    Cabecera("RM  ", "007700000001R");
    Linea("RM  ", "007700000001R", 1, "1002", {{"Nro_Lote", "'L2'"}});
    Tarea("RM  ", "007700000001R", 1);
    Observacion("RM  ", "007700000001R", "Flete", "10", "8.26");
    Cabecera("PR  ", "007700000001X");
    Tarea("PR  ", "007700000001X", 1);
    Observacion("PR  ", "007700000001X", "Embalaje", "5", "4.13");
    testenv::GtestOperator op;
    Carga_({.tc = "NP", .id = "007700000001X"});
    Carga_({.tc = "RM", .id = "007700000001R"});
    Carga_({.tc = "PR", .id = "007700000001X"});
    QStringList codigos;
    for (int f = 1; f < articulos->Rows(); ++f) codigos << Art(f, A::IdArticulo);
    EXPECT_EQ(codigos, QStringList({"K1", "1001", "C1", "1002", ""}));
    EXPECT_EQ(Art(3, A::NroLote), "") << "an order's lots are not loaded";
    EXPECT_EQ(Art(4, A::NroLote), "L2");
    // One task from each of two vouchers, plus the header and the closing empty row; the second
    // load took over the empty row of the first and left no gap.
    EXPECT_EQ(tareas->Rows(), 4);
    EXPECT_EQ(tareas->TextMatrix(3, T::IdTarea), "");
    EXPECT_EQ(otros->Rows(), 4);
    EXPECT_EQ(otros->TextMatrix(2, O::Detalle), "Embalaje");
    EXPECT_EQ(otros->TextMatrix(3, O::Detalle), "");
    EXPECT_EQ(Art(1, A::IdComprobanteOrigen), "007700000001X");
    EXPECT_EQ(Art(4, A::IdComprobanteOrigen), "007700000001R");
}

TEST_P(CargaOrigenTest, RutaYCabeceraDevueltas) {
    Cabecera("RM  ", "007700000001R", {{"IdReparto", "7"}});
    Linea("RM  ", "007700000001R", 1, "C1");
    testenv::GtestOperator op;
    // Passed by pointer to receive the voucher's header; it must come back open and on a record.
    ado::Recordset cabecera;
    // -98 puts the load in return mode and comes back as the header's route.
    Carga_({.reparto = -98, .cabecera = &cabecera});
    EXPECT_EQ(reparto, 7);
    // Return mode turns the stored 10 into -10.
    EXPECT_EQ(Art(1, A::Cantidad), "-10");
    ASSERT_EQ(cabecera.State(), ado::adStateOpen);
    EXPECT_FALSE(cabecera.EOF_());
    // A complement that is no whole number loads nothing.
    Grillas();
    reparto = 0;
    // Called directly because Carga_ fixes the complement at "0".
    voucher::CargaCpteOrigen(ventana, cmn, datos)
        .AsignarDatosPresupuesto("RM", "007700000001R", "0 OR 1=1", tareas.get(), articulos.get(), otros.get(), true,
                                 nullptr, false, "", reparto, false);
    EXPECT_EQ(articulos->Rows(), 2);
    // A voucher that does not exist loads nothing and reads no route.
    reparto = 5;
    // The 5 goes in as the route and must come back as 0, so that a caller does not take its own
    // input for the voucher's route.
    Carga_({.id = "007700000009R", .reparto = 5});
    EXPECT_EQ(reparto, 0);
    EXPECT_EQ(articulos->Rows(), 2);
}

// Two errors are provoked: Null hours on the first task, and a price-list query that fails for
// both articles. Tasks load first, then articles, then other concepts, and the dialogs must be
// announced in that order. What each answer leaves in the grids shows where the load went on or
// stopped.
TEST_P(CargaOrigenTest, LaTrampaDeLaCarga) {
    // The price-list view without the column the loader reads: its query fails on every line.
    Sql("DROP VIEW VT_MA_PRECIOS_ARTICULOS");
    Sql("CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS SELECT IDARTICULO, IDLISTA, TIPOLISTA FROM V_MA_PRECIOS");
    Cabecera("OT  ", "007700000001X");
    // Null hours fail when they are turned into a time. The second task has valid hours, to show
    // that the load carries on after Ignore.
    Tarea("OT  ", "007700000001X", 1, {{"Horas", "NULL"}});
    Tarea("OT  ", "007700000001X", 2);
    Linea("OT  ", "007700000001X", 1, "1001", {{"IdLista", "'   1'"}});
    Linea("OT  ", "007700000001X", 2, "1002", {{"IdLista", "'   1'"}});
    Observacion("OT  ", "007700000001X", "Flete", "10", "8.26");
    // The reading's own box comes first (ignored: no recordset), then the load's.
    const auto carga = [](testenv::GtestOperator& op, int respuesta) {
        op.ExpectMsgBox(respuesta, "Ha ocurrido el Siguiente Error");
    };
    // A failing list reading takes two answers: the query's own error box, here ignored, and then
    // the load's box with the answer being tested.
    const auto lista = [&](testenv::GtestOperator& op, int respuesta) {
        op.ExpectErrorDialog(ui::vbIgnore, "CONIVA");
        carga(op, respuesta);
    };
    {
        // Ignore: the time of the first task stays empty, the list marks stay empty, all loads;
        // retry runs the failing reading again.
        testenv::GtestOperator op;
        carga(op, ui::vbIgnore);
        // Retry repeats the reading for the same line, so the first article takes this pair of
        // dialogs and the next one, and the second article takes the third pair.
        lista(op, ui::vbRetry);
        lista(op, ui::vbIgnore);
        lista(op, ui::vbIgnore);
        ado::Recordset cabecera;
        Carga_({.tc = "OT", .id = "007700000001X", .cabecera = &cabecera});
        EXPECT_EQ(tareas->TextMatrix(1, T::Cantidad), "");
        EXPECT_EQ(tareas->TextMatrix(1, T::Descripcion), "Instalación");
        EXPECT_EQ(tareas->TextMatrix(2, T::Cantidad), "01:30");
        EXPECT_EQ(Art(1, A::ListaConIva), "");
        EXPECT_EQ(Art(2, A::IdArticulo), "1002");
        EXPECT_EQ(otros->TextMatrix(1, O::Detalle), "Flete");
        EXPECT_EQ(cabecera.State(), ado::adStateOpen);
    }
    {
        // Abort on the first list: what is written stays, nothing further loads, no header back.
        testenv::GtestOperator op;
        carga(op, ui::vbIgnore);
        // Both tasks are complete by now and the first article's code is already written, so these
        // remain. The article grid still has two rows because the load stops before adding
        // another, and the other concepts are not reached.
        lista(op, ui::vbAbort);
        // The first block filled these grids; with its rows still there, the counts below would
        // say nothing about the abort.
        Grillas();
        ado::Recordset cabecera;
        Carga_({.tc = "OT", .id = "007700000001X", .cabecera = &cabecera});
        EXPECT_EQ(tareas->Rows(), 4);
        EXPECT_EQ(Art(1, A::IdArticulo), "1001");
        EXPECT_EQ(articulos->Rows(), 2);
        EXPECT_EQ(otros->Rows(), 2);
        // The header is handed back when the load finishes, so after an abort the caller's
        // recordset is still closed.
        EXPECT_EQ(cabecera.State(), ado::adStateClosed);
    }
}

// Runs each test of the suite twice, once per engine, with the engine's name as the suffix of the
// test.
INSTANTIATE_TEST_SUITE_P(Engines, CargaOrigenTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
