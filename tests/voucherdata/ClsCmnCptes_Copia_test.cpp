// The copy of a stored voucher into the three grids, on the demo shop on each engine: the quantity
// each article line still carries, its prices and the article's marks, its lots, timber measures
// and unit quantities, the merge of repeated timber lines, the task and other-concept lines, the
// sheet limit of an order invoiced over several invoices, the correction of a 9999 order's rows,
// and the error trap of the copy.
#include "common/ModGlobal_Objetos.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <map>

namespace A = ColArticulos;

namespace {

// Codes are stored right-aligned in 25 places: "C1" becomes 23 blanks and the code. One of 25 or
// more characters comes back unpadded, since QString makes an empty string of a count that is not
// positive.
QString Codigo25(const QString& c) { return QString(25 - c.size(), ' ') + c; }

// The columns a stored line gets unless a case names them.
const std::map<QString, QString>& LineaBase() {
    // Each value is SQL text ready to paste, quotes included, so a case can write NULL as easily
    // as a number. The amounts agree with one another: 10 units at a net 100 make Total 1000, and
    // with 21 % VAT the price is 121 and TotalFinal 1210.
    static const std::map<QString, QString> base = {
        {"IdUnidad", "'UN  '"},   {"IdUnidadBase", "'UN  '"}, {"Cantidad", "10"},     {"CantidadUD", "1"},
        {"EQUIV_UDBASE", "1"},    {"Costo", "50"},            {"Importe", "121"},     {"Importe_S_IVA", "100"},
        {"Impuestos", "5"},       {"ITC", "0"},               {"Total", "1000"},      {"TotalFinal", "1210"},
        {"Exento", "0"},          {"IdLista", "NULL"},        {"AlicIVA", "21"},      {"IdDeposito", "'   1'"},
        {"CANTIDADPREPARADA", "NULL"}, {"CANTIDADAFACTURAR", "0"}, {"CANT_KG", "0"}, {"PorcDto", "0"},
        {"RECEPCION", "0"},
    };
    return base;
}

// A case stores a voucher with the static helpers, runs Copiar, and then reads the grids,
// `reparto` and `letra` that the call leaves in the fixture. Stored rows, settings, the program
// name and the ModGlobal values outlast a single case, which is why the loops clear and set them
// again on each turn.
class CopiaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or a fatal failure in the base ends the base's own SetUp and not this one;
        // without the check, the lines below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The program's connection keeps its cursors on the client: record counts are exact.
        ModGlobal::gDB->gCnn.CursorLocation = ado::adUseClient;
        cmn = std::make_unique<ClsCmnCptes>();
        ModGlobal::gUnidadKG = "KG  ";
        ModGlobal::gAsignacionAutomaticaDeLoteING = false;
        ModGlobal::gAsignacionAutomaticaDeLoteINGOP = false;
        // The copy behaves differently by program name and the cases change that name, so the real
        // one is kept here for TearDown to put back.
        nombre = QCoreApplication::applicationName();
        // Known starting values: the expected quantities and prices depend on these settings, and
        // a case that needs SI sets it itself.
        for (const char* clave : {"PreciosFinales", "FacturaNPPreparadas", "DescargaStockRemitos", "OrdenaPorCodigo"})
            Config(clave, "NO");
        // Articles of the cases: one plain, one without VAT rate, one kept in kilograms.
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, TASAIVA, EXENTO, USASERIE, "
            "USALOTE, PESABLE, PRESENTACION, CODIGOBARRA, CUENTACONTABLE, IMPUESTOS) VALUES ('" + Codigo25("C1") +
            "', 'Copiado', 'UN  ', '   1', 77, 10.5, 0, 1, NULL, 1, 'Caja x 6', '   779', '4.1.01', 5)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" +
            Codigo25("C2") + "', 'Sin tasa', 'UN  ', 10, 0, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" +
            Codigo25("C3") + "', 'Tasa nula', 'UN  ', 10, NULL, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" +
            Codigo25("K1") + "', 'Por kilo', 'KG  ', 10, 21, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES (" +
            ModGlobal::LiteralSQL(Codigo25("O'1")) + ", 'Apóstrofo', 'UN  ', 10, 21, 0)\n"
            "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('FCC ', 0, 'Factura de compra', "
            "'COMPRAS')");
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(nombre);
        ModGlobal::gDB->gCnn.CursorLocation = ado::adUseServer;
        // The copy object was built on top of the base's set-up, so it is released before the base
        // takes its own part down.
        cmn.reset();
        DemoEngineTest::TearDown();
    }

    // Finds what the cases stored by the prefixes 0077 and 9999 of their ids; a new case with
    // another prefix would leave rows behind that count in the next one. Stock, tasks and
    // observations are cleared for 0077 alone, as no 9999 order here has such rows.
    static void Limpia() {
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante LIKE '0077%' OR IdComprobante LIKE '9999%'\n"
            "DELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%' OR IdComprobante LIKE '9999%'\n"
            "DELETE FROM V_MV_STOCK WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM C_MV_CPTE WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM C_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM V_MV_CPTETAREAS WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM C_MV_CPTETAREAS WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM V_MV_CPTE_OBSERV WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM C_MV_CPTE_OBSERV WHERE IdComprobante LIKE '0077%'");
    }
    // A stored header; `mas` adds columns ("Cotizacion" → "2").
    static void Cabecera(const QString& tc, const QString& id, int reparto, const std::map<QString, QString>& mas = {},
                         const QString& tabla = "V_MV_CPTE") {
        // Defaults: account 21, VAT condition 1, exchange rate 1. An entry of `mas` for the same
        // column replaces the default, so the INSERT does not list a column twice.
        std::map<QString, QString> c = {{"Cuenta", "'21'"},   {"CondicionIva", "'   1'"}, {"IdReparto", QString::number(reparto)},
                                        {"Cotizacion", "1"},  {"ANULADA", "0"},         {"EnComodato", "0"}};
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c, "IdComplemento");
    }
    static void Linea(const QString& tc, const QString& id, int secuencia, const QString& articulo,
                      const std::map<QString, QString>& mas = {}, const QString& tabla = "V_MV_CPTEINSUMOS") {
        // Three layers, the later winning: the base line, then code, sequence and description,
        // then the case's own columns. The text "Línea n" shows in the grid that a description
        // came from the stored line and not from the master.
        std::map<QString, QString> c = LineaBase();
        c["IdArticulo"] = ModGlobal::LiteralSQL(Codigo25(articulo));
        c["Secuencia"] = QString::number(secuencia);
        c["Descripcion"] = "'Línea " + QString::number(secuencia) + "'";
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c, "IdComplemento");
    }
    static void Inserta(const QString& tabla, const QString& tc, const QString& id, const std::map<QString, QString>& c,
                        const QString& complemento) {
        // Column names and values of the map are pasted as they are, so the caller quotes its own
        // text. The complement is fixed at 0, the value that Copiar asks for.
        QString cols = "TC, IdComprobante, " + complemento, vals = ModGlobal::LiteralSQL(tc) + ", '" + id + "', 0";
        for (const auto& [k, v] : c) {
            cols += ", " + k;
            vals += ", " + v;
        }
        Sql("INSERT INTO " + tabla + " (" + cols + ") VALUES (" + vals + ")");
    }
    // A delivery of `cantidad` of the article on the stored voucher.
    static void Entrega(const QString& tc, const QString& id, const QString& articulo, double cantidad, int secuencia = 1) {
        // A delivery takes goods out of stock, so the quantity is stored negative: 4 delivered is
        // written as -4. The marker %5 appears twice and fills both Cantidad and CantidadUD.
        Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                    "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('%1', '%2', 1, %3, '   1', %4, 'UN  ', %5, %5, "
                    "'UN  ', 0)")
                .arg(tc, id)
                .arg(secuencia)
                .arg(ModGlobal::LiteralSQL(Codigo25(articulo)))
                .arg(-cantidad));
    }
    // Another voucher that took `cantidad` of the article from the stored one.
    static void Aplicacion(const QString& tcOrigen, const QString& idOrigen, const QString& articulo, double cantidad,
                           const QString& id = "007700000099A") {
        // The link is in the header: TCOrigen and ComprobanteOrigen name the voucher the goods
        // were taken from, and the line says how many. The callers give the origin's type without
        // its padding.
        Cabecera("FC  ", id, 0, {{"TCOrigen", ModGlobal::LiteralSQL(tcOrigen)}, {"ComprobanteOrigen", "'" + idOrigen + "'"}});
        Linea("FC  ", id, 1, articulo, {{"Cantidad", QString::number(cantidad)}});
    }

    // The arguments of one copy, filled by designated initializers. C++ wants these in the order
    // of declaration, so moving a member breaks the calls that name it. `cabecera` is not owned
    // and has to outlive the call.
    struct Copia {
        QString tc{}, id{}, destino{};
        int16_t reparto = 0;
        bool esModificacion = false;
        bool compras = false;
        QString proveedor{};
        bool convertir = false;
        QString whrInsumos{};
        ado::Recordset* cabecera = nullptr;
        QString whrTareas{};
    };
    // Row 0 is the header and row 1 the empty row that the first copied line takes. A copy of one
    // line then ends with 3 rows, as an empty one is added below it.
    static std::unique_ptr<ui::GridModel> Grilla(int columnas) {
        auto g = std::make_unique<ui::GridModel>();
        g->SetCols(columnas);
        g->SetRows(2);
        g->SetFixedRows(1);
        return g;
    }
    // Copies into a fresh article grid unless one is given, and into fresh task and
    // other-concept grids; answers the route and letter back.
    ui::GridModel& Copiar(const Copia& c, ui::GridModel* en = nullptr) {
        // A grid passed in is filled further and `grilla` is left alone, so a reference from an
        // earlier call stays valid. Without one, the old grid is destroyed and references to it
        // dangle. The task and other-concept grids are replaced in either case.
        if (!en) {
            grilla = Grilla(A::Columnas);
            en = grilla.get();
        }
        tareas = Grilla(ColTareas::Columnas);
        otros = Grilla(ColOtrosConceptos::Columnas);
        // Both go in by reference and may come back changed. They are members so that a test can
        // read them after the call.
        reparto = c.reparto;
        letra.clear();
        cmn->AsignarDatosComprobante(c.tc, c.id, "0", tareas.get(), en, otros.get(), false, c.cabecera, c.compras,
                                    c.proveedor, reparto, c.convertir, c.whrTareas, c.destino, letra, c.esModificacion,
                                    c.whrInsumos);
        return *en;
    }
    // The lines copied: rows whose code cell is filled.
    static int Lineas(const ui::GridModel& g) {
        int n = 0;
        // The bool adds 0 or 1. Counting from 1 leaves out the header row, and the empty row at
        // the bottom has no code to count.
        for (int f = 1; f < g.Rows(); ++f) n += !g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty();
        return n;
    }

    QString nombre;
    std::unique_ptr<ClsCmnCptes> cmn;
    std::unique_ptr<ui::GridModel> grilla, tareas, otros;
    int16_t reparto = 0;
    QString letra;
};

TEST_P(CopiaTest, CadaLineaLlevaLoQueTodaviaQuedaDelComprobanteGuardado) {
    const QString id = "007700000001X";
    struct Caso {
        const char* nombre;
        const char* tc;
        int reparto;
        std::function<void()> arma;       // rows besides the header
        const char* destino;
        std::vector<std::pair<const char*, const char*>> config;
        const char* ejecutable;
        // The route handed to the copy, as opposed to `reparto`, which is stored in the header and
        // expected back.
        int16_t repartoPasado;
        bool esModificacion;
        // c7, c10, c23 and c5 are the texts expected in Cantidad, CantidadEquiv, RestoPorAplicar
        // and IdUnidad.
        const char* c7;
        const char* c10;
        const char* c23;
        const char* c5 = "UN";
    };
    // Returns a function that stores the line later, once the loop has cleared the last case. It
    // captures by value because `mas` is a parameter and is gone when una returns. Inside a longer
    // case, una("RM  ")() makes the function and runs it at once.
    const auto una = [&](const char* tc, std::map<QString, QString> mas = {}) {
        return [=] { Linea(tc, id, 1, "1001", mas); };
    };
    // The base line holds 10. With 4 delivered, 10 - 4 = 6 is left, and a credit note turns it
    // into -6. With 6 prepared, 5 to invoice gives 5, and 0 to invoice gives 10 - 6 = 4. An order
    // of 2 pieces with CANT_KG 1.5 is copied as 1,5 in KG; when it is being modified the 2 pieces
    // and their unit stay. The SOLOREPARTO program subtracts the 3 applied and not the 4
    // delivered, which leaves 7.
    const Caso casos[] = {
        {"remito de 10 con 4 entregados, a factura", "RM  ", -1, [&] { una("RM  ")(); Entrega("RM  ", id, "1001", 4); },
         "FC", {}, "KR_V_MV_VENTAS", 0, false, "6", "10", "6"},
        {"el mismo a nota de crédito", "RM  ", -1, [&] { una("RM  ")(); Entrega("RM  ", id, "1001", 4); },
         "NC", {}, "KR_V_MV_VENTAS", 0, false, "-6", "10", "14"},
        {"12 pendientes en una línea de 10", "RM  ", -1,
         [&] { una("RM  ")(); Linea("RM  ", id, 2, "1001", {{"Cantidad", "2"}}); }, "FC", {}, "KR_V_MV_VENTAS", 0, false,
         "10", "10", "10"},
        {"línea de devolución de -3", "RM  ", -1, una("RM  ", {{"Cantidad", "-3"}}), "FC", {}, "KR_V_MV_VENTAS", 0,
         false, "-3", "-3", "-3"},
        {"pedido con 4 aplicados", "NP  ", 5, [&] { una("NP  ")(); Aplicacion("NP", id, "1001", 4); }, "FC", {},
         "KR_V_MV_VENTAS", 0, false, "6", "10", "6"},
        {"pedido sin aplicación", "NP  ", 5, una("NP  "), "FC", {}, "KR_V_MV_VENTAS", 0, false, "10", "10", "10"},
        {"reparto 0, 6 preparados y 5 a facturar", "PR  ", 0,
         una("PR  ", {{"CANTIDADPREPARADA", "6"}, {"CANTIDADAFACTURAR", "5"}}), "FC", {}, "KR_V_MV_VENTAS", 0, false,
         "5", "10", "5"},
        {"reparto 0, 6 preparados y nada a facturar", "PR  ", 0,
         una("PR  ", {{"CANTIDADPREPARADA", "6"}, {"CANTIDADAFACTURAR", "0"}}), "FC", {}, "KR_V_MV_VENTAS", 0, false,
         "4", "10", "4"},
        {"presupuesto con descarga por remitos, 7 preparados", "PR  ", -1, una("PR  ", {{"CANTIDADPREPARADA", "7"}}), "FC",
         {{"DescargaStockRemitos", "SI"}}, "KR_V_MV_VENTAS", 0, false, "3", "10", "3"},
        {"pedidos preparados: sólo lo que queda por facturar", "NP  ", 0,
         [&] {
             Linea("NP  ", id, 1, "1001", {{"CANTIDADAFACTURAR", "4"}});
             // Nothing is left to invoice on this line, so with FacturaNPPreparadas on it has to
             // stay out of the grid; the shared check for one copied line depends on that.
             Linea("NP  ", id, 2, "1002", {{"CANTIDADAFACTURAR", "0"}});
         },
         "FC", {{"FacturaNPPreparadas", "SI"}}, "KR_V_MV_VENTAS", 0, false, "4", "10", "10"},
        {"factura a nota de crédito: la cantidad entera", "FC  ", 0,
         [&] { una("FC  ")(); Aplicacion("FC", id, "1001", 4); }, "NC", {}, "KR_V_MV_VENTAS", 0, false, "10", "10", "10"},
        {"pedido en piezas de un artículo por kilo", "NP  ", 0,
         [&] { Linea("NP  ", id, 1, "K1", {{"Cantidad", "2"}, {"CANT_KG", "1.5"}, {"CantidadUD", "1.5"}, {"IdUnidadBase", "'KG  '"}}); },
         "", {}, "KR_V_MV_VENTAS", 0, false, "1,5", "1,5", "2", "KG"},
        {"el mismo pedido modificado", "NP  ", 0,
         [&] { Linea("NP  ", id, 1, "K1", {{"Cantidad", "2"}, {"CANT_KG", "1.5"}, {"CantidadUD", "1.5"}, {"IdUnidadBase", "'KG  '"}}); },
         "", {}, "KR_V_MV_VENTAS", 0, true, "2", "1,5", "2"},
        {"-98: el pendiente con el signo cambiado", "PR  ", 0, una("PR  "), "FC", {}, "KR_V_MV_VENTAS", -98, false, "-10",
         "10", "10"},
        {"programa de cada comprobante: el pendiente", "RM  ", -1, [&] { una("RM  ")(); Entrega("RM  ", id, "1001", 4); },
         "FC", {}, "V_MV_EnCpte", 0, false, "6", "6", "6"},
        {"programa de reparto: lo aplicado por la vista", "RM  ", -1,
         [&] { una("RM  ")(); Entrega("RM  ", id, "1001", 4); Aplicacion("RM", id, "1001", 3); }, "FC", {},
         "V_MV_VENTAS_SOLOREPARTO", 0, false, "7", "7", "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one id, so the rows of the last one have to go before the next header is
        // stored.
        Limpia();
        // Settings stay from case to case, so both return to NO before the case's own values are
        // applied.
        for (const char* clave : {"FacturaNPPreparadas", "DescargaStockRemitos"}) Config(clave, "NO");
        for (const auto& [clave, valor] : c.config) Config(clave, valor);
        QCoreApplication::setApplicationName(c.ejecutable);
        Cabecera(c.tc, id, c.reparto);
        c.arma();
        // The operator is not passed to the copy, yet it answers the dialogs opened while it
        // exists; it has to be declared before Copiar and live past it.
        testenv::GtestOperator op;
        // The type is stored padded to four places and asked for without the padding, so the copy
        // has to match the two forms.
        const ui::GridModel& g = Copiar({.tc = QString(c.tc).trimmed(), .id = id, .destino = c.destino,
                                         .reparto = c.repartoPasado, .esModificacion = c.esModificacion});
        // An ASSERT because the next checks read row 1; with no line there they would only add
        // noise to the report.
        ASSERT_EQ(Lineas(g), 1);
        EXPECT_EQ(g.TextMatrix(1, A::Cantidad), c.c7);
        EXPECT_EQ(g.TextMatrix(1, A::CantidadEquiv), c.c10);
        EXPECT_EQ(g.TextMatrix(1, A::RestoPorAplicar), c.c23);
        EXPECT_EQ(g.TextMatrix(1, A::IdComprobanteOrigen), id);
        EXPECT_EQ(g.TextMatrix(1, A::IdUnidad), c.c5);
        EXPECT_EQ(g.Rows(), 3) << "one empty row after the line";
        // What comes back is not what was passed in: the case that gives -98 expects the stored 0.
        EXPECT_EQ(reparto, c.reparto) << "the stored route comes back";
    }
    // A purchase voucher: nothing applied, the whole line.
    Limpia();
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // Purchases have tables of their own, where header and line both carry the supplier's account;
    // the call below names the same account in `proveedor`.
    Cabecera("RM  ", id, -1, {{"Cuenta", "'5'"}}, "C_MV_CPTE");
    Linea("RM  ", id, 1, "1001", {{"CUENTA", "'5'"}}, "C_MV_CPTEINSUMOS");
    // The same delivery that left 6 on the sales note. For a purchase it is not subtracted, so the
    // line keeps its 10.
    Entrega("RM  ", id, "1001", 4);
    testenv::GtestOperator op;
    const ui::GridModel& g = Copiar({.tc = "RM", .id = id, .destino = "FC", .compras = true, .proveedor = "5"});
    ASSERT_EQ(Lineas(g), 1);
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), "10");
    EXPECT_EQ(g.TextMatrix(1, A::RestoPorAplicar), "10");
}

TEST_P(CopiaTest, PreciosYMarcasDelArticulo) {
    const QString id = "007700000002A";
    using Celdas = std::map<int, QString>;
    struct Caso {
        const char* nombre;
        const char* tc;
        const char* articulo;
        std::map<QString, QString> linea;
        std::map<QString, QString> cabecera;
        const char* destino;
        bool preciosFinales;
        bool convertir;
        const char* ejecutable;
        // The columns named here are the ones compared, so a case states what it is about and
        // leaves the rest of the row open.
        Celdas esperadas;
    };
    // With condition 1 the price is the net 100, and the shown total is 10 x (100 + 5 of internal
    // taxes) = 1050. With final prices the unit price comes from a division: 1210 / 4 = 302,50
    // with a list, 1000 / 4 = 250,00 without one. A quantity of 0 cannot divide, so the stored
    // price stays. At exchange rate 2 the amounts double: cost 50 to 100, ITC 1.5 to 3, price 121
    // to 242.
    const Caso casos[] = {
        {"condición 1 con el precio con IVA: el neto", "FC  ", "C1", {}, {}, "FC", false, false, "KR_V_MV_VENTAS",
         {{A::Importe, "100"}, {A::Total, "1000"}, {A::ImporteSinIva, "100"}, {A::TotalMostrado, "1050"},
          {A::Costo, "50"}, {A::Impuestos, "5"}, {A::PrecioOld, "100"}, {A::PrecioConIva, ""}}},
        {"letra B", "FC  ", "C1", {}, {{"CondicionIva", "'   3'"}}, "FC", false, false, "KR_V_MV_VENTAS",
         {{A::Importe, "121"}, {A::PrecioConIva, "121"}}},
        {"letra B con precios finales", "FC  ", "C1", {}, {{"CondicionIva", "'   3'"}}, "FC", true, false, "KR_V_MV_VENTAS",
         {{A::Importe, "100,00"}, {A::PrecioConIva, "116"}, {A::Total, "1210"}, {A::TotalMostrado, "1210"}}},
        {"en moneda extranjera, cotización 2", "FC  ", "C1", {{"ITC", "1.5"}}, {{"Cotizacion", "2"}}, "FC", false, true,
         "KR_V_MV_VENTAS",
         {{A::Costo, "100"}, {A::ImporteSinIva, "200"}, {A::Impuestos, "10"}, {A::ITC, "3"}, {A::Total, "2000"},
          {A::Importe, "242"}}},
        {"lista con IVA", "FC  ", "1001", {{"IdLista", "'   1'"}}, {}, "FC", false, false, "KR_V_MV_VENTAS",
         {{A::ListaConIva, "-1"}, {A::IdLista, "1"}}},
        {"precio final con lista", "FC  ", "C1", {{"IdLista", "'   1'"}, {"Importe", "100"}, {"Cantidad", "4"}}, {}, "FC",
         true, false, "KR_V_MV_VENTAS", {{A::Total, "1210"}, {A::Importe, "302,50"}, {A::ListaConIva, "0"}}},
        {"precio final con lista, cantidad 0: el precio queda", "FC  ", "C1",
         {{"IdLista", "'   1'"}, {"Importe", "100"}, {"Cantidad", "0"}}, {}, "FC", true, false, "KR_V_MV_VENTAS",
         {{A::Total, "1210"}, {A::Importe, "100"}}},
        // A letter-B line stores its price with VAT (121, its net 100) and its total without the
        // perception (1000, 1210 with it): given back 1210 / 10 = 121 a unit; with a discount of
        // its own the price stays, not to take the discount twice.
        {"precio final con lista, letra B", "FC  ", "C1", {{"IdLista", "'   1'"}}, {}, "NC", true, false, "KR_V_MV_VENTAS",
         {{A::Total, "1210"}, {A::Importe, "121,00"}}},
        {"precio final con lista, letra B con descuento: el precio queda", "FC  ", "C1",
         {{"IdLista", "'   1'"}, {"PorcDto", "10"}}, {}, "NC", true, false, "KR_V_MV_VENTAS",
         {{A::Total, "1000"}, {A::Importe, "121"}}},
        {"precio final sin lista", "FC  ", "C1", {{"Cantidad", "4"}}, {}, "FC", true, false, "KR_V_MV_VENTAS",
         {{A::Total, "1210"}, {A::Importe, "250,00"}}},
        {"precio final sin lista, total 0 y cantidad 0", "FC  ", "C1", {{"Cantidad", "0"}, {"Total", "0"}}, {}, "FC", true,
         false, "KR_V_MV_VENTAS", {{A::Total, "1210"}, {A::Importe, "121"}}},
        // A credit note on an invoice takes the final price as well: the invoice's line stores its
        // net, and the note refunds what the customer paid, 1210 / 10 = 121 a unit.
        {"factura a nota de crédito: el precio final también", "FC  ", "C1", {{"IdLista", "'   1'"}, {"Importe", "100"}}, {},
         "NC", true, false, "KR_V_MV_VENTAS", {{A::Total, "1210"}, {A::Importe, "121,00"}}},
        {"marcas del artículo", "FC  ", "C1", {{"Exento", "1"}}, {}, "FC", false, false, "KR_V_MV_VENTAS",
         {{A::Exento, "-1"}, {A::PideSerie, "-1"}, {A::PideLote, "0"}, {A::Pesable, "-1"}, {A::Coeficiente, "1"},
          {A::TipoCoeficiente, "*"}, {A::Presentacion, "Caja x 6"}, {A::CodigoBarra, "779"},
          {A::CuentaContable, "4.1.01"}, {A::AlicIva, "21"}}},
        {"tasa 0 del artículo y de la línea: la general", "FC  ", "C2", {{"AlicIVA", "0"}}, {}, "FC", false, false,
         "KR_V_MV_VENTAS", {{A::AlicIva, "21"}}},
        {"tasa nula: la general", "FC  ", "C3", {{"AlicIVA", "0"}}, {}, "FC", false, false, "KR_V_MV_VENTAS",
         {{A::AlicIva, "21"}}},
        {"pedido a proforma: la tasa 0 queda", "NP  ", "C3", {{"AlicIVA", "0"}}, {}, "", false, false,
         "EM_V_MV_VENTAS_NPFP", {{A::AlicIva, "0"}}},
        {"artículo borrado del maestro", "FC  ", "NOEXISTE", {{"AlicIVA", "0"}}, {}, "FC", false, false, "KR_V_MV_VENTAS",
         {{A::Descripcion, "Línea 1"}, {A::Exento, "0"}, {A::PideSerie, ""}, {A::Coeficiente, ""}, {A::AlicIva, ""},
          {A::PrecioOld, ""}, {A::Cantidad, "10"}}},
        {"compras: el costo de hoy y el precio de lista", "FCC ", "C1", {{"Precio_Lista", "88"}}, {}, "FC", false, false,
         "KR_V_MV_VENTAS",
         {{A::Costo, "77"}, {A::PrecioLista, "88"}, {A::TotalMostrado, "1050"}, {A::PorcDto, ""}, {A::AlicIva, "10,5"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpia();
        Config("PreciosFinales", c.preciosFinales ? "SI" : "NO");
        QCoreApplication::setApplicationName(c.ejecutable);
        // Marks article 1001 as priced with VAT on list 1, which the "lista con IVA" case expects
        // to see in its row. Running it on each turn does no harm, as it sets the same value
        // again.
        Sql("UPDATE V_MA_PRECIOS SET CONIVA = 1 WHERE IDARTICULO = '" + Codigo25("1001") + "' AND IDLISTA = '   1'");
        Cabecera(c.tc, id, 0, c.cabecera);
        Linea(c.tc, id, 1, c.articulo, c.linea);
        testenv::GtestOperator op;
        // `compras` stays false for this whole table. The FCC case is told apart by its type,
        // which SetUp registers under SISTEMA 'COMPRAS': its row takes the master's cost 77 and
        // rate 10,5 instead of the line's 50 and 21.
        const ui::GridModel& g = Copiar({.tc = QString(c.tc).trimmed(), .id = id, .destino = c.destino, .convertir = c.convertir});
        ASSERT_EQ(g.Rows(), 3);
        // Marks that are either on or off are expected as -1 and 0, the way Visual Basic turns a
        // Boolean into a number.
        for (const auto& [col, texto] : c.esperadas) EXPECT_EQ(g.TextMatrix(1, col), texto) << "column " << col;
    }
    // Lots assigned automatically: every article found asks for its lot.
    Limpia();
    Config("PreciosFinales", "NO");
    // C1 has a Null USALOTE and shows 0 in the case of the article's marks; with this switch on,
    // the same article shows -1. SetUp turns it off again for the next test.
    ModGlobal::gAsignacionAutomaticaDeLoteING = true;
    Cabecera("FC  ", id, 0);
    Linea("FC  ", id, 1, "C1");
    testenv::GtestOperator op;
    EXPECT_EQ(Copiar({.tc = "FC", .id = id, .destino = "FC"}).TextMatrix(1, A::PideLote), "-1");
}

TEST_P(CopiaTest, UnPedidoDeMasLineasQueUnaHojaSeFacturaEnVarias) {
    const QString id = "007700000003X";
    // Sets the invoice's limit to 8 lines a sheet, whatever the demo data held for FC.
    Sql("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC  '\n"
        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CANTLINEAS) VALUES ('FC  ', '', NULL, 8)");
    const auto arma = [&](int lineas) {
        Limpia();
        Cabecera("NP  ", id, 0);
        // The lines all hold the same article, so the descriptions L1, L2 and so on are what shows
        // which part of the order a copy brought.
        for (int i = 1; i <= lineas; ++i) Linea("NP  ", id, i, "1001", {{"Descripcion", QString("'L%1'").arg(i)}});
    };
    // 20 lines at 8 a sheet need 3 sheets, rounding up. The same text is expected on all three
    // copies: the count is of the whole order and not of what is left once a sheet has been
    // consumed.
    const QString aviso =
        "Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema tiene configurado 8 por hoja)";
    arma(20);
    // The save marks what each invoice took; the copies that follow skip it.
    const auto consume = [&](const ui::GridModel& g) {
        // SecuenciaOrigen leads from a grid row back to its stored line. The empty rows at the
        // bottom have no code and are passed over.
        for (int f = 1; f < g.Rows(); ++f)
            if (!g.TextMatrix(f, A::IdArticulo).isEmpty())
                Sql("UPDATE V_MV_CPTEINSUMOS SET RECEPCION = -999 WHERE IdComprobante = '" + id +
                    "' AND Secuencia = " + g.TextMatrix(f, A::SecuenciaOrigen));
    };
    const struct {
        int desde, hasta;
        // True while lines remain after this sheet; the 20 lines split into 8, 8 and 4.
        bool partes;
    } hojas[] = {{1, 8, true}, {9, 16, true}, {17, 20, false}};
    for (const auto& h : hojas) {
        SCOPED_TRACE(h.desde);
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, aviso);
        const ui::GridModel& g = Copiar({.tc = "NP", .id = id, .destino = "FC"});
        EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
        EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
        const int n = h.hasta - h.desde + 1;
        ASSERT_EQ(Lineas(g), n);
        // The sheets have to follow on from one another with no gap and no repeat: the second one
        // starts with L9 in row 1.
        for (int i = 0; i < n; ++i) EXPECT_EQ(g.TextMatrix(1 + i, A::Descripcion), QString("L%1").arg(h.desde + i));
        // The limit leaves the row of the ninth line empty, and one more.
        EXPECT_EQ(g.Rows(), 1 + n + (h.partes ? 2 : 1));
        // The header has VAT condition 1, which gives letter A.
        EXPECT_EQ(letra, "A");
        // The object remembers the order's customer and id while part of the order is still
        // waiting, and both are empty again after the last sheet.
        EXPECT_EQ(cmn->NPP_Cliente, h.partes ? "21" : "");
        EXPECT_EQ(cmn->NPP_IDCpte, h.partes ? id : "");
        consume(g);
    }
    // No warning and no split: exactly one sheet, a quotation, no limit configured or a limit of 0.
    const struct {
        const char* nombre;
        int lineas;
        const char* destino;
        const char* limite;   // nullptr: no row
    } sinAviso[] = {{"8 líneas", 8, "FC", "8"}, {"a presupuesto", 20, "PR", "8"}, {"sin límite", 20, "FC", nullptr},
                    {"límite 0", 20, "FC", "0"}};
    for (const auto& c : sinAviso) {
        SCOPED_TRACE(c.nombre);
        // Stores the order afresh, so the lines marked -999 by the sheets above are gone and the
        // full number can be copied.
        arma(c.lineas);
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC  '");
        if (c.limite)
            Sql(QString("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CANTLINEAS) VALUES ('FC  ', '', NULL, %1)")
                    .arg(c.limite));
        // Stands for a value left by an earlier copy: a copy that splits nothing has to clear it
        // itself.
        cmn->NPP_Cliente = "x";
        testenv::GtestOperator op;
        EXPECT_EQ(Lineas(Copiar({.tc = "NP", .id = id, .destino = c.destino})), c.lineas);
        EXPECT_EQ(cmn->NPP_Cliente, "");
        EXPECT_EQ(cmn->NPP_IDCpte, "");
    }
}

TEST_P(CopiaTest, ElMarcoDeLaCopia) {
    Config("PreciosFinales", "SI");
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // An order of point of sale 9999: its rows get the article's internal taxes where they hold
    // 0, and the price with VAT for letter A.
    const QString np = "999900000001X";
    Limpia();
    Cabecera("NP  ", np, 0);
    // Expected in the table afterwards: the taxes go from 0 to the article's 5, the price becomes
    // 100 x 1.21 = 121 at the line's own rate of 21 rather than the article's 10.5, and the total
    // 2 x 121 = 242.
    Linea("NP  ", np, 1, "C1", {{"Impuestos", "0"}, {"Importe", "100"}, {"Cantidad", "2"}});
    // Two exceptions in one line: a Null tax is not a 0 and stays Null, and an exempt line gets no
    // VAT, so the price 100 and the total 1000 remain.
    Linea("NP  ", np, 2, "C1", {{"Impuestos", "NULL"}, {"Importe", "100"}, {"Exento", "1"}});
    {
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = "NP", .id = np, .destino = ""});
        ASSERT_EQ(Lineas(g), 2);
    }
    // The correction is written to the stored rows and not just to the grid, so they are read back
    // from the table. A Null comes out as empty text, which is why the second row begins with a
    // tab.
    const auto filas = testdb::Filas(ModGlobal::gDB.Get(),
                                     "SELECT Impuestos, Importe, Total FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '" + np +
                                         "' ORDER BY Secuencia");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], "5\t121\t242");
    EXPECT_EQ(filas[1], "\t100\t1000");
    // Letter B: no amount is rewritten.
    Limpia();
    // Condition 3 gives letter B, under which the stored 100 has to survive instead of becoming
    // 121.
    Cabecera("NP  ", np, 0, {{"CondicionIva", "'   3'"}});
    Linea("NP  ", np, 1, "C1", {{"Importe", "100"}});
    {
        testenv::GtestOperator op;
        Copiar({.tc = "NP", .id = np, .destino = ""});
    }
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT Importe FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '" + np + "'")
                  .toDouble(),
              100);

    // Two copies in a row append; the second reuses the empty row the first left.
    Config("PreciosFinales", "NO");
    const QString a = "007700000004A", b = "007700000005A";
    Limpia();
    // Both invoices hold the same two articles, so the origin id in row 3 is what tells the rows
    // of the second copy from those of the first.
    for (const QString& id : {a, b}) {
        Cabecera("FC  ", id, 0);
        Linea("FC  ", id, 1, "1001");
        Linea("FC  ", id, 2, "1002");
    }
    {
        testenv::GtestOperator op;
        ui::GridModel& g = Copiar({.tc = "FC", .id = a, .destino = "FC"});
        // `g` is the fixture's own grid; handing it back keeps Copiar from replacing it, so the
        // reference stays valid. The rows are then 1 header, 2 + 2 lines and 1 empty, 6 in all.
        Copiar({.tc = "FC", .id = b, .destino = "FC"}, &g);
        ASSERT_EQ(g.Rows(), 6);
        EXPECT_EQ(g.TextMatrix(3, A::IdComprobanteOrigen), b);
        EXPECT_EQ(g.TextMatrix(4, A::IdArticulo), "1002");
        EXPECT_EQ(g.TextMatrix(5, A::IdArticulo), "");
    }
    // A voucher that does not exist: nothing, no message, the header handed in at its end.
    {
        testenv::GtestOperator op;
        ado::Recordset cabecera;
        reparto = 7;
        const ui::GridModel& g = Copiar({.tc = "FC", .id = "007700000404A", .destino = "FC", .reparto = 7, .cabecera = &cabecera});
        EXPECT_EQ(g.Rows(), 2);
        // No stored header supplied a route, so the 7 passed in comes back as 0.
        EXPECT_EQ(reparto, 0);
        EXPECT_EQ(cabecera.State(), ado::adStateOpen);
        EXPECT_TRUE(cabecera.EOF_());
    }
    // A code holding an apostrophe is found in its stored form, its applied quantity too.
    Limpia();
    Cabecera("NP  ", a, 5);
    Linea("NP  ", a, 1, "O'1");
    // The stored 10 less these 4 gives the 6 expected below.
    Aplicacion("NP", a, "O'1", 4);
    {
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = "NP", .id = a, .destino = "PR"});
        ASSERT_EQ(Lineas(g), 1);
        EXPECT_EQ(g.TextMatrix(1, A::IdArticulo), "O'1");
        EXPECT_EQ(g.TextMatrix(1, A::Cantidad), "6");
        EXPECT_EQ(g.TextMatrix(1, A::Descripcion), "Línea 1");
    }
    // An article of another business unit is dropped and the next line takes its row.
    ModGlobal::gRazonSocialPorUneg = true;
    // IDTIPO is what places an article in a business unit. C2 was stored without one and now
    // belongs to unit 2.
    Sql("UPDATE V_MA_ARTICULOS SET IDTIPO = '   2' WHERE IDARTICULO = '" + Codigo25("C2") + "'");
    Limpia();
    Cabecera("FC  ", a, 0);
    Linea("FC  ", a, 1, "C2");
    Linea("FC  ", a, 2, "1001");
    {
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = "FC", .id = a, .destino = "FC"});
        EXPECT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, A::IdArticulo), "1001");
    }
    // The global outlives the test. The block above uses EXPECT and no ASSERT, so no early return
    // can skip this line.
    ModGlobal::gRazonSocialPorUneg = false;
}

TEST_P(CopiaTest, TareasYOtrosConceptos) {
    const QString id = "007700000007A";
    using Celdas = std::map<int, QString>;
    namespace T = ColTareas;
    namespace O = ColOtrosConceptos;
    // A posting account with an optional code, a heading account and one whose mark is Null.
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO, CODIGOOPCIONAL) "
        "VALUES ('T.9.01', 0, 'Fletes de prueba', 0, 0, 'CO', 0, 'FL  ')\n"
        "INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) "
        "VALUES ('T.9', 0, 'Título de prueba', 1, 0, 'CO', 0)\n"
        "INSERT INTO MA_CUENTAS (CODIGO, DV, DESCRIPCION, TITULO, DADA_DE_BAJA, TIPOVISTA, CAJAYBANCO) "
        "VALUES ('T.9.02', 0, 'Sin marca', NULL, 0, 'CO', 0)");
    const auto tarea = [&](const QString& tabla, std::map<QString, QString> mas = {}) {
        // Some texts carry blanks at both ends to show the trimming, and from "3 alta" the user 3
        // alone is expected. The amounts fit 90 minutes: 8000 an hour x 1.5 = 12000.
        std::map<QString, QString> c = {
            {"IdTarea", "'   1'"},           {"Secuencia", "1"},         {"Descripcion", "' Mano de obra '"},
            {"DescripcionAdicional", "' Armado '"}, {"Horas", "90"},      {"ValorHora", "9680"},
            {"ValorHora_S_IVA", "8000"},      {"Total", "12000"},         {"FechaEstInicio", "'20250110'"},
            {"IdTecnico", "'   2'"},          {"Prioridad", "7"},         {"Usuario", "'3 alta'"}};
        // The helper serves the sales and the purchase table; these two columns go into the INSERT
        // for sales only.
        if (tabla == "V_MV_CPTETAREAS") {
            c["FHPRESENTACION"] = "'20250111'";
            c["NroExp"] = "' EX-12 '";
        }
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, "FC  ", id, c, "IdComplemento");
    };
    const auto observacion = [&](const QString& texto, const QString& viaje = "NULL", const QString& tc = "FC  ") {
        // Every row is stored with type OC and the same amounts. `texto` is quoted here, while
        // `viaje` is pasted as SQL text so that NULL can be its default.
        Inserta("V_MV_CPTE_OBSERV", tc, id,
                {{"Tipo_Obs", "'OC'"}, {"Observacion", ModGlobal::LiteralSQL(texto)}, {"Importe", "121"},
                 {"Importe_S_IVA", "100"}, {"NroViaje", viaje}},
                "IdComplemento");
    };
    // Minutes appear as hours and minutes, 90 as 01:30, and a stored 20250110 as 10/01/2025; a
    // date that was not stored leaves its cell empty. NroExp keeps its outer blanks while the
    // description loses them.
    const Celdas tareaEntera = {{T::IdTarea, "1"},           {T::CodigoOriginal, "1"},     {T::Descripcion, "Mano de obra"},
                                {T::Cantidad, "01:30"},      {T::Importe, "9680,00"},      {T::ImporteSinIva, "8000,00"},
                                {T::Total, "12000,00"},      {T::ObservAdic, "Armado"},    {T::FechaInicio, "10/01/2025"},
                                {T::FechaFin, ""},           {T::IdTecnico, "2"},          {T::Prioridad, "7"},
                                {T::Usuario, "3"},           {T::FhPresentacion, "11/01/2025"}, {T::NroExp, " EX-12 "},
                                {T::FhEntrega, ""}};
    struct Caso {
        const char* nombre;
        std::function<void()> arma;
        Copia copia;
        const char* ejecutable;
        std::vector<Celdas> tareas;   // rows 1.. of the task grid
        std::vector<Celdas> otros;    // rows 1.. of the other-concept grid
    };
    const Caso casos[] = {
        {"la tarea de 90 minutos y las cuentas de los conceptos",
         [&] {
             Cabecera("FC  ", id, 0);
             tarea("V_MV_CPTETAREAS");
             // The first word of the text is tried as an account: 4.1.01 by its code, FL by the
             // optional code of T.9.01. T.9 is a heading and T.9.02 has a Null mark, so neither is
             // taken. "Flete" alone and "Nada aquí" name no account and leave the cell empty too.
             observacion("4.1.01 Ventas de mostrador");
             observacion(" FL Flete ");
             observacion("T.9 Un título");
             observacion("T.9.02 Sin marca");
             observacion("Flete");
             observacion("Nada aquí");
         },
         {.tc = "FC", .id = id, .destino = "FC"}, "KR_V_MV_VENTAS", {tareaEntera},
         {{{O::Detalle, "4.1.01 Ventas de mostrador"}, {O::Importe, "121,00"}, {O::ImporteSinIva, "100,00"},
           {O::Cuenta, "4.1.01"}},
          {{O::Detalle, "FL Flete"}, {O::Cuenta, "T.9.01"}},
          {{O::Cuenta, ""}},
          {{O::Cuenta, ""}},
          {{O::Detalle, "Flete"}, {O::Cuenta, ""}},
          {{O::Cuenta, ""}}}},
        {"cotización 2",
         [&] {
             // The exchange rate multiplies the hourly values and the total, 10 to 20, 8 to 16 and
             // 15 to 30, and the concept's 121 to 242. The time is no amount and stays 01:30.
             Cabecera("FC  ", id, 0, {{"Cotizacion", "2"}});
             tarea("V_MV_CPTETAREAS", {{"ValorHora", "10"}, {"ValorHora_S_IVA", "8"}, {"Total", "15"}});
             observacion("4.1.01 Ventas de mostrador");
         },
         {.tc = "FC", .id = id, .destino = "FC", .convertir = true}, "KR_V_MV_VENTAS",
         {{{T::Importe, "20,00"}, {T::ImporteSinIva, "16,00"}, {T::Total, "30,00"}, {T::Cantidad, "01:30"}}},
         {{{O::Importe, "242,00"}, {O::ImporteSinIva, "200,00"}, {O::Cuenta, "4.1.01"}}}},
        {"de compras: sin los datos del servicio",
         [&] {
             Cabecera("FC  ", id, 0, {{"Cuenta", "'5'"}}, "C_MV_CPTE");
             // The purchase task needs the supplier's account as well. Its additional text, start
             // date, technician, priority and user are expected empty although this row stores
             // them.
             tarea("C_MV_CPTETAREAS", {{"CUENTA", "'5'"}});
         },
         {.tc = "FC", .id = id, .destino = "FC", .compras = true, .proveedor = "5"}, "KR_V_MV_VENTAS",
         {{{T::Cantidad, "01:30"}, {T::Total, "12000,00"}, {T::ObservAdic, ""}, {T::FechaInicio, ""}, {T::IdTecnico, ""},
           {T::Prioridad, ""}, {T::Usuario, ""}}},
         {}},
        {"ninguna tarea que facturar",
         [&] {
             Cabecera("FC  ", id, 0);
             // The task is stored, yet the condition in whrTareas filters it out. That text opens
             // with "and" because it is added to a condition already begun.
             tarea("V_MV_CPTETAREAS");
         },
         {.tc = "FC", .id = id, .destino = "FC", .whrTareas = " and ID = 0 "}, "KR_V_MV_VENTAS", {}, {}},
        {"tropa de un remito en el reparto",
         [&] {
             Cabecera("RM  ", id, 0);
             // A concept whose trip is TROPA, blanks aside, keeps its row but with empty cells, so
             // the next concept lands in row 2 and not in row 1.
             observacion("4.1.01 Hacienda", "' TROPA '", "RM  ");
             observacion("4.1.01 Flete", "NULL", "RM  ");
         },
         {.tc = "RM", .id = id, .destino = "FC"}, "V_MV_VENTAS_SOLOREPARTO", {},
         {{{O::Detalle, ""}, {O::Importe, ""}, {O::Cuenta, ""}}, {{O::Detalle, "4.1.01 Flete"}, {O::Cuenta, "4.1.01"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpia();
        QCoreApplication::setApplicationName(c.ejecutable);
        c.arma();
        testenv::GtestOperator op;
        Copiar(c.copia);
        // ASSERT_EQ returns from this lambda alone, which therefore has to return void. The second
        // grid is still compared when the first has the wrong size.
        const auto compara = [](const ui::GridModel& g, const std::vector<Celdas>& filas) {
            // Each copied row, then one empty row; nothing copied leaves the grid as it was.
            ASSERT_EQ(g.Rows(), filas.empty() ? 2 : static_cast<int>(filas.size()) + 2);
            for (size_t f = 0; f < filas.size(); ++f)
                for (const auto& [col, texto] : filas[f])
                    EXPECT_EQ(g.TextMatrix(static_cast<int>(f) + 1, col), texto) << "row " << f + 1 << " column " << col;
            // The next copy into the same grid would start on this row, so nothing may be left in
            // any of its columns.
            for (int col = 0; col < g.Cols(); ++col) EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col), "");
        };
        compara(*tareas, c.tareas);
        compara(*otros, c.otros);
    }
}

TEST_P(CopiaTest, LotesYSeriesDeLaLineaCopiada) {
    const QString id = "007700000008A";
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO, PERECEDERO) VALUES ('" +
        Codigo25("P1") + "', 'Perecedero', 'UN  ', 10, 21, 0, 1)");
    const auto movimiento = [&](const QString& tc, const QString& articulo, const QString& lote) {
        // Unlike Entrega, this writes complement 0, a positive quantity and a lot number. Its
        // voucher is the copied one, which is how the lot can be found from the line.
        Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                    "Cantidad, CantidadUD, IdUnidadBase, ANULADO, NroLote) VALUES ('%1', '%2', 0, 1, '   1', '%3', 'UN  ', "
                    "10, 10, 'UN  ', 0, '%4')")
                .arg(tc, id, Codigo25(articulo), lote));
    };
    // The blanks outside the bars are to be trimmed and the bars themselves kept: ' |L-1|L-2| ' is
    // expected as |L-1|L-2|.
    const std::map<QString, QString> listas = {{"Nro_Lote", "' |L-1|L-2| '"}, {"Nro_Serie", "'|S-1|S-2|'"},
                                               {"ControladoPor", "' AD-9 '"}, {"IdOrigen", "' 12 '"}};
    struct Caso {
        const char* nombre;
        const char* tc;
        bool compras;
        const char* articulo;
        std::map<QString, QString> linea;
        const char* loteMovido;   // the lot of the voucher's stock movement, nullptr for none
        // The texts expected in NroLote, NroSerie, LoteOrigen and LoteAduana, in that order.
        const char *c21, *c22, *c36, *c37;
    };
    // The lot of the stock movement is a fallback with three conditions: a purchase, a perishable
    // article, and no lot on the line. L-5 on the line wins over the moved L-9, and a sale or the
    // article C1 stays empty even with L-9 there. The stored lists come along from an invoice but
    // not from an order.
    const Caso casos[] = {
        {"una factura trae sus listas", "FC  ", false, "C1", listas, nullptr, "|L-1|L-2|", "|S-1|S-2|", "12", "AD-9"},
        {"un pedido no trae ninguna", "NP  ", false, "C1", listas, nullptr, "", "", "", ""},
        {"venta perecedera sin lote: no se busca", "FC  ", false, "P1", {}, "L-9", "", "", "", ""},
        {"compra perecedera sin lote: la del movimiento", "FCC ", true, "P1", {}, "L-9", "L-9", "", "", ""},
        {"compra perecedera con lote: el suyo", "FCC ", true, "P1", {{"Nro_Lote", "'L-5'"}}, "L-9", "L-5", "", "", ""},
        {"compra que no es perecedera", "FCC ", true, "C1", {}, "L-9", "", "", "", ""},
        {"compra perecedera sin movimiento", "FCC ", true, "P1", {}, nullptr, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpia();
        QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
        // A copy of the case's columns, because a purchase line needs the supplier's account
        // added.
        std::map<QString, QString> linea = c.linea;
        if (c.compras) linea["CUENTA"] = "'5'";
        Cabecera(c.tc, id, 0, c.compras ? std::map<QString, QString>{{"Cuenta", "'5'"}} : std::map<QString, QString>{},
                 c.compras ? "C_MV_CPTE" : "V_MV_CPTE");
        Linea(c.tc, id, 1, c.articulo, linea, c.compras ? "C_MV_CPTEINSUMOS" : "V_MV_CPTEINSUMOS");
        if (c.loteMovido) movimiento(c.tc, c.articulo, c.loteMovido);
        testenv::GtestOperator op;
        // `proveedor` is 5 for the sales cases too, although their header belongs to account 21;
        // their line is still expected, so the supplier plays no part when `compras` is false.
        const ui::GridModel& g =
            Copiar({.tc = QString(c.tc).trimmed(), .id = id, .destino = "FC", .compras = c.compras, .proveedor = "5"});
        ASSERT_EQ(Lineas(g), 1);
        EXPECT_EQ(g.TextMatrix(1, A::NroLote), c.c21);
        EXPECT_EQ(g.TextMatrix(1, A::NroSerie), c.c22);
        EXPECT_EQ(g.TextMatrix(1, A::LoteOrigen), c.c36);
        EXPECT_EQ(g.TextMatrix(1, A::LoteAduana), c.c37);
    }
}

// Timber articles: one asking for measures, one that does not; articles whose short description
// or origin marks them, and one counted by its equivalence.
class CopiaMaderaTest : public CopiaTest {
protected:
    void SetUp() override {
        CopiaTest::SetUp();
        // The early return inside CopiaTest::SetUp does not stop this method, so the state has to
        // be asked for again.
        if (IsSkipped() || HasFatalFailure()) return;
        // The unit names the timber rules compare with: a line in TI takes its length from
        // EQUIV_UDBASE, and one with base unit M gets its CantBL from the base quantity.
        ModGlobal::gMadTiras = "TI";
        ModGlobal::gUnidadBL = "M";
        ModGlobal::gUnidadM3 = "M3";
        // `columnas` and `valores` extend lists already begun, so each starts with a comma, and
        // the two have to name the same number of entries in the same order.
        const auto articulo = [](const char* codigo, const QString& columnas, const QString& valores) {
            Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO" + columnas +
                ") VALUES ('" + Codigo25(codigo) + "', 'Madera " + codigo + "', 'TI  ', 10, 21, 0" + valores + ")");
        };
        articulo("MT", ", PIDEMEDIDAS", ", 1");
        articulo("M0", ", PIDEMEDIDAS", ", NULL");
        // Written in lower case with outer blanks, and still to be recognised as PROFORMA. In the
        // next article the digits after the word are the VAT rate, 10.5.
        articulo("PF", ", DESCRIPABREV", ", ' proforma '");
        articulo("PF2", ", DESCRIPABREV", ", 'PROFORMA10.5'");
        articulo("EL", ", PROCEDENCIA", ", 'exento ley'");
        articulo("KE", ", PIDEEQUIVALENCIA", ", 1");
    }
    void TearDown() override {
        // These are globals: a timber switch left on would change what the copies in later tests
        // of the same process give.
        ModGlobal::gMaderera = false;
        ModGlobal::gMadTiras.clear();
        ModGlobal::gUnidadBL.clear();
        ModGlobal::gUnidadM3.clear();
        CopiaTest::TearDown();
    }
    // A timber line: unit strips of base unit M, thickness 2, width 4, price unit M2 at 5.
    static std::map<QString, QString> Pieza(std::map<QString, QString> mas) {
        // The result goes to Linea as the case's own columns, so it lies over the base line, and
        // the entries of `mas` lie over both.
        std::map<QString, QString> c = {{"IdUnidad", "'TI  '"}, {"IdUnidadBase", "'M   '"}, {"Espesor", "2"},
                                        {"Ancho", "4"},         {"UD_PR", "'M2  '"},        {"IMPORTE_UD", "5"},
                                        {"Importe", "10"},      {"Importe_S_IVA", "10"},    {"Impuestos", "0"}};
        for (const auto& [k, v] : mas) c[k] = v;
        return c;
    }
};

TEST_P(CopiaMaderaTest, FinDeLineaYMedidas) {
    const QString id = "007700000009A";
    using Celdas = std::map<int, QString>;
    struct Caso {
        const char* nombre;
        bool maderera;
        const char* tc;
        const char* articulo;
        std::map<QString, QString> linea;
        std::map<QString, QString> cabecera;
        const char* destino;
        bool convertir;
        Celdas esperadas;
        std::vector<int> blancas;   // cells painted white
        int colActual = -1;         // the grid's current column at the end, -1: not looked at
        bool dialogo = false;       // the copy's error dialog is offered (and ignored)
    };
    const auto pieza = [](std::map<QString, QString> mas) { return Pieza(std::move(mas)); };
    // Strips take their length from EQUIV_UDBASE: 2.5 shows as 2,5. In another unit the length
    // stays 1 and is painted white. The unit price follows the exchange rate when converting, 3 x
    // 4 = 12, and stays 3 otherwise. For KE an order shows the equivalence 0,75 and a delivery
    // note its stored 9. Base unit M puts the 6 of CantidadUD in CantBL instead of the stored 99.
    // The rate from PROFORMA10.5 keeps its point, as it is text taken from the description.
    const Caso casos[] = {
        {"fuera de la maderera", false, "FC  ", "MT", pieza({}), {}, "FC", false,
         {{A::Espesor, ""}, {A::Ancho, ""}, {A::UdPr, ""}, {A::ImporteUd, ""}, {A::PideMedidas, ""}, {A::IdUnidadAnt, "TI"}},
         {}},
        {"medidas en tiras", true, "FC  ", "MT", pieza({{"EQUIV_UDBASE", "2.5"}}), {}, "FC", false,
         {{A::PideMedidas, "1"}, {A::Espesor, "2"}, {A::Ancho, "4"}, {A::IdUnidadAnt, "TI"}, {A::Largo, "2,5"},
          {A::UdPr, "M2"}, {A::ImporteUd, "5"}},
         {}},
        {"medidas en otra unidad: el largo queda y se oculta", true, "FC  ", "MT",
         pieza({{"IdUnidad", "'UN  '"}, {"IdUnidadBase", "'UN  '"}, {"EQUIV_UDBASE", "2.5"}}), {}, "FC", false,
         {{A::PideMedidas, "1"}, {A::Largo, "1"}, {A::IdUnidadAnt, "UN"}}, {A::Largo}, A::Largo},
        {"sin medidas", true, "FC  ", "M0", pieza({}), {}, "FC", false,
         {{A::PideMedidas, "0"}, {A::Espesor, ""}, {A::Ancho, ""}, {A::UdPr, "M2"}, {A::ImporteUd, "5"}},
         {A::Espesor, A::Ancho, A::Largo}, A::Largo},
        {"en moneda extranjera: 3 por 4", true, "FC  ", "MT", pieza({{"IMPORTE_UD", "3"}}), {{"Cotizacion", "4"}}, "FC",
         true, {{A::ImporteUd, "12"}}, {}},
        {"sin moneda extranjera: 3", true, "FC  ", "MT", pieza({{"IMPORTE_UD", "3"}}), {{"Cotizacion", "4"}}, "FC", false,
         {{A::ImporteUd, "3"}}, {}},
        {"precio por unidad que no es número", true, "FC  ", "MT", pieza({{"IMPORTE_UD", "NULL"}}), {{"Cotizacion", "4"}},
         "FC", true, {{A::ImporteUd, ""}, {A::UdPr, "M2"}}, {}, -1, true},
        {"pedido de un artículo en kilos: los bultos de su equivalencia", false, "NP  ", "KE",
         {{"IdUnidadBase", "'KG  '"}, {"EQUIV_UDBASE", "0.75"}, {"CANT_BL", "9"}}, {}, "PR", false,
         {{A::CantBL, "0,75"}, {A::PideEquivalencia, "-1"}}, {}},
        {"remito del mismo artículo: sus bultos", false, "RM  ", "KE",
         {{"IdUnidadBase", "'KG  '"}, {"EQUIV_UDBASE", "0.75"}, {"CANT_BL", "9"}}, {}, "FC", false, {{A::CantBL, "9"}}, {}},
        {"bultos, kilos y metros cúbicos recalculados", false, "FC  ", "C1",
         {{"IdUnidadBase", "'M   '"}, {"CantidadUD", "6"}, {"CANT_BL", "99"}, {"CANT_KG", "7"}, {"CANT_M3", "8"}}, {}, "FC",
         false, {{A::CantidadEquiv, "6"}, {A::CantBL, "6"}, {A::CantKG, "0"}, {A::CantM3, "0"}}, {}},
        {"PROFORMA a proforma: exento", false, "FC  ", "PF", {}, {}, "FP", false, {{A::Exento, "1"}, {A::AlicIva, "21"}}, {}},
        {"PROFORMA10.5 a proforma: la tasa", false, "FC  ", "PF2", {}, {}, "FP", false,
         {{A::Exento, "0"}, {A::AlicIva, "10.5"}}, {}},
        {"PROFORMA a factura: nada", false, "FC  ", "PF", {}, {}, "FC", false, {{A::Exento, "0"}, {A::AlicIva, "21"}}, {}},
        {"EXENTO LEY con condición 3", false, "FC  ", "EL", {}, {{"CondicionIva", "'   3'"}}, "FC", false,
         {{A::Exento, "1"}}, {}},
        {"EXENTO LEY con condición 5", false, "FC  ", "EL", {}, {{"CondicionIva", "'   5'"}}, "FC", false,
         {{A::Exento, "0"}}, {}},
        {"artículo que no está en el maestro", true, "FC  ", "NOEXISTE", pieza({}), {{"CondicionIva", "'   3'"}}, "FP",
         false, {{A::Exento, "0"}, {A::AlicIva, "21"}, {A::PideMedidas, "0"}}, {A::Espesor, A::Ancho, A::Largo}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpia();
        QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
        // The table mixes timber and ordinary shops, so the switch is set for each case; TearDown
        // turns it off.
        ModGlobal::gMaderera = c.maderera;
        Cabecera(c.tc, id, 0, c.cabecera);
        Linea(c.tc, id, 1, c.articulo, c.linea);
        testenv::GtestOperator op;
        // A Null unit price that has to be converted raises the error. After Ignore the copy goes
        // on, so UdPr is still filled and ImporteUd stays empty.
        if (c.dialogo) op.ExpectErrorDialog(ui::vbIgnore);
        const ui::GridModel& g = Copiar({.tc = QString(c.tc).trimmed(), .id = id, .destino = c.destino, .convertir = c.convertir});
        ASSERT_EQ(g.Rows(), 3);
        for (const auto& [col, texto] : c.esperadas) EXPECT_EQ(g.TextMatrix(1, col), texto) << "column " << col;
        // Works both ways: a listed cell has to be white, and an unlisted one must not be.
        for (int col : {A::Espesor, A::Ancho, A::Largo}) {
            const bool blanca = std::find(c.blancas.begin(), c.blancas.end(), col) != c.blancas.end();
            EXPECT_EQ(g.CellForeColorAt(1, col) == ui::vbWhite, blanca) << "column " << col;
        }
        EXPECT_EQ(g.Row(), 1) << "the line's row is the current one";
        if (c.colActual >= 0) {
            EXPECT_EQ(g.Col(), c.colActual);
        }
    }
}

TEST_P(CopiaMaderaTest, LineasRepetidasSeAgrupan) {
    const QString id = "007700000010A";
    ModGlobal::gMaderera = true;
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // Delivery-note lines: 2 pieces of 4 at 10 and 3 pieces of 6 at 20 unless a case says otherwise.
    const auto piezas = [&](std::map<QString, QString> primera, std::map<QString, QString> segunda,
                            const char* articulo = "MT", const char* otro = nullptr) {
        // The lambda runs once per case under the same id, so it clears the last pair of lines
        // first.
        Limpia();
        Cabecera("RM  ", id, 0);
        std::map<QString, QString> a = {{"Cantidad", "2"}, {"EQUIV_UDBASE", "4"}, {"CantidadUD", "8"}, {"Importe", "10"},
                                        {"Importe_S_IVA", "10"}, {"Total", "20"}, {"Costo", "5"}, {"Impuestos", "1"},
                                        {"ITC", "0.5"}, {"CANT_BL", "99"}};
        std::map<QString, QString> b = {{"Cantidad", "3"}, {"EQUIV_UDBASE", "6"}, {"CantidadUD", "18"}, {"Importe", "20"},
                                        {"Importe_S_IVA", "20"}, {"Total", "60"}, {"Costo", "10"}, {"Impuestos", "2"},
                                        {"ITC", "1"}, {"CANT_BL", "99"}};
        for (const auto& [k, v] : primera) a[k] = v;
        for (const auto& [k, v] : segunda) b[k] = v;
        // Pieza puts the same thickness, width, unit and unit price under both maps, so the two
        // lines agree in what decides the merge unless a case changes it.
        Linea("RM  ", id, 1, articulo, Pieza(a));
        Linea("RM  ", id, 2, otro ? otro : articulo, Pieza(b));
    };
    {
        SCOPED_TRACE("2 y 3 piezas de 4 y 6");
        piezas({}, {});
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = "RM", .id = id, .destino = "FC"});
        ASSERT_EQ(g.Rows(), 3);
        // Quantities and totals add up; unit values are averaged over the pieces. Pieces 2 + 3 =
        // 5; length (2 x 4 + 3 x 6) / 5 = 5,2; price (2 x 10 + 3 x 20) / 5 = 16; cost (10 + 30) /
        // 5 = 8; taxes (2 + 6) / 5 = 1,6; ITC (1 + 3) / 5 = 0,8. The shown total is 80 + 5 x (1,6
        // + 0,8) = 92. CantBL is worked out again as 8 + 18 = 26, so the stored 99 does not
        // appear.
        const std::map<int, QString> fila = {
            {A::Cantidad, "5"}, {A::Largo, "5,2"},       {A::LargoAnt, "5,2"},        {A::CantidadEquiv, "26"},
            {A::Importe, "16"}, {A::ImporteSinIva, "16"}, {A::Total, "80"},           {A::TotalMostrado, "92"},
            {A::Costo, "8"},    {A::Impuestos, "1,6"},    {A::ITC, "0,8"},            {A::CantBL, "26"}};
        for (const auto& [col, texto] : fila) EXPECT_EQ(g.TextMatrix(1, col), texto) << "column " << col;
        EXPECT_EQ(g.Row(), 1) << "the row that took the line";
        // Row 2 is where a further line would go, so nothing of the merged line may remain in it.
        for (int col = 0; col < g.Cols(); ++col) EXPECT_EQ(g.TextMatrix(2, col), "") << "column " << col;
    }
    // Each of the middle cases changes one thing that has to match: thickness, width, unit, unit
    // price or article. The code * is not merged even with itself. Pieces of 2 and -2 would add up
    // to 0 and leave nothing to divide the averages by.
    const struct {
        const char* nombre;
        std::map<QString, QString> primera, segunda;
        const char* articulo;
        const char* otro;
        const char* largo;   // column 8 of the second line: its length, or its coefficient outside strips
    } separadas[] = {
        {"código *", {}, {}, "*", nullptr, "18"},
        {"otro espesor", {}, {{"Espesor", "3"}}, "MT", nullptr, "6"},
        {"otro ancho", {}, {{"Ancho", "5"}}, "MT", nullptr, "6"},
        {"otra unidad", {}, {{"IdUnidad", "'UN  '"}}, "MT", nullptr, "18"},
        {"otro precio por unidad", {}, {{"IMPORTE_UD", "6"}}, "MT", nullptr, "6"},
        {"otro artículo", {}, {}, "MT", "M0", "18"},
        {"2 y -2 piezas: la devuelta y la vendida quedan", {}, {{"Cantidad", "-2"}}, "MT", nullptr, "6"},
    };
    for (const auto& c : separadas) {
        SCOPED_TRACE(c.nombre);
        piezas(c.primera, c.segunda, c.articulo, c.otro);
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = "RM", .id = id, .destino = "FC"});
        // The header, the two lines kept apart and the empty row.
        ASSERT_EQ(g.Rows(), 4);
        EXPECT_EQ(g.TextMatrix(1, A::Cantidad), "2");
        EXPECT_EQ(g.TextMatrix(2, A::Largo), c.largo);
        EXPECT_EQ(g.Row(), 2);
    }
    {
        // Two earlier rows match (the first written in capitals with a trailing blank): the upper
        // one takes the line; the other, now the row before the last, keeps every cell.
        SCOPED_TRACE("dos filas iguales");
        Limpia();
        Cabecera("RM  ", id, 0);
        Linea("RM  ", id, 1, "mt", Pieza({{"Cantidad", "3"}, {"EQUIV_UDBASE", "6"}, {"CantidadUD", "18"}, {"Total", "30"}}));
        // Built by hand instead of by a first copy: rows 1 and 2 stand for lines already there and
        // row 3 is the empty one. Passing it to Copiar makes the copy continue in it.
        auto g = Grilla(A::Columnas);
        g->SetRows(4);
        for (int f : {1, 2}) {
            const std::map<int, QString> previa = {
                {A::IdArticulo, f == 1 ? "MT " : "mt"}, {A::IdUnidad, "TI"}, {A::Espesor, "2"}, {A::Ancho, "4"},
                {A::ImporteUd, "5"}, {A::Cantidad, "1"}, {A::Largo, "4"},    {A::Importe, "10"}, {A::Total, "10"},
                {A::CantBL, "7"}, {A::CantKG, "7"},  {A::CantM3, "7"}};
            for (const auto& [col, texto] : previa) g->SetTextMatrix(f, col, texto);
        }
        testenv::GtestOperator op;
        Copiar({.tc = "RM", .id = id, .destino = "FC"}, g.get());
        ASSERT_EQ(g->Rows(), 4);
        // Row 1 held 1 piece of length 4 and total 10. With the stored 3 pieces of 6 and total 30
        // it has 4 pieces, a length of (4 + 18) / 4 = 5,5 and a total of 40.
        EXPECT_EQ(g->TextMatrix(1, A::Cantidad), "4");
        EXPECT_EQ(g->TextMatrix(1, A::Largo), "5,5");
        EXPECT_EQ(g->TextMatrix(1, A::Total), "40");
        EXPECT_EQ(g->TextMatrix(2, A::Cantidad), "1");
        for (int col : {A::CantBL, A::CantKG, A::CantM3}) EXPECT_EQ(g->TextMatrix(2, col), "7") << "column " << col;
        EXPECT_EQ(g->Row(), 1);
    }
}

// GoogleTest registers parameterised tests by suite name, so the CopiaTest cases are not run again
// under this fixture although it derives from that class.
INSTANTIATE_TEST_SUITE_P(Engines, CopiaMaderaTest, ::testing::Bool(), testdb::NombreMotor);

// The scripted operator that puts the renamed view back when it answers the copy's dialog.
class OperadorQueRepara : public testenv::GtestOperator {
public:
    // Restores what the test took away. It may be left empty, in which case a retry is just
    // answered.
    std::function<void()> repara;
    int ErrorDialog(const vb::VbError& error, int buttons, const QString& routine, const QString& title) override {
        // The base class supplies the scripted answer and records the dialog. The repair runs
        // before that answer is returned, so the copy's retry already finds the view.
        const int respuesta = GtestOperator::ErrorDialog(error, buttons, routine, title);
        // The data object reports the same failure in a dialog of its own beforehand; the routine
        // name keeps that one from triggering the repair.
        if (routine == "AsignarDatosComprobante" && respuesta == ui::vbRetry && repara) repara();
        return respuesta;
    }
};

TEST_P(CopiaTest, LaTrampaDeLaCopia) {
    const QString id = "007700000006X";
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // The view as the schema step makes it.
    const QString vista = [] {
        // The script is found by the end of its name, so the part after the v may change. If
        // several match, the first in the list is used.
        QFile f(testenv::SourceDir() + "/db/schema/" +
                QDir(testenv::SourceDir() + "/db/schema").entryList({"v*_cantidades_aplicadas.sql"}).value(0));
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(f.readAll());
        // The statement runs from its CREATE VIEW to the next blank line, so the script has to
        // keep a blank line after the view and none inside it.
        const int desde = texto.indexOf("CREATE VIEW VT_V_MV_INSUMOS_APLICACION");
        return texto.mid(desde, texto.indexOf("\n\n", desde) - desde);
    }();
    // The pending-orders view reads it; PostgreSQL drops no view another one reads, and this copy
    // does not read that one.
    Sql("DROP VIEW VT_V_MV_Insumos_NPPend_ConDep");
    // Dropping the view gives the copy a genuine read error from the engine, and `repone` creates
    // it again from the text read above.
    const auto quita = [&] { Sql("DROP VIEW VT_V_MV_INSUMOS_APLICACION"); };
    const auto repone = [&] { Sql(vista); };
    Limpia();
    // Route 5 is also the one of the order case whose applied quantity is subtracted. Here 4 are
    // taken from the second line and none from the first.
    Cabecera("NP  ", id, 5);
    Linea("NP  ", id, 1, "1001");
    Linea("NP  ", id, 2, "1002");
    Aplicacion("NP", id, "1002", 4);
    // A failed read takes two answers, the data object's and then the copy's. Ignoring it on both
    // lines takes four and leaves the full 10, as nothing applied is known. A retry on the first
    // line brings the view back, so the second line gives 10 - 4 = 6. An abort on the second line
    // keeps the one already copied.
    const struct {
        const char* nombre;
        std::vector<int> respuestas;   // the data object's and the copy's answer, line by line
        int lineas;                    // lines copied
        const char* c7;                // of the second line
    } casos[] = {{"reintentar con la vista repuesta", {ui::vbIgnore, ui::vbRetry}, 2, "6"},
                 {"ignorar: sigue sin lo aplicado", {ui::vbIgnore, ui::vbIgnore, ui::vbIgnore, ui::vbIgnore}, 2, "10"},
                 {"abandonar: quedan las líneas hasta ahí", {ui::vbIgnore, ui::vbIgnore, ui::vbIgnore, ui::vbAbort}, 1,
                  nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        quita();
        OperadorQueRepara op;
        // Given in all the cases, but it runs only where the copy's dialog is answered with Retry.
        op.repara = repone;
        for (int r : c.respuestas) op.ExpectErrorDialog(r);
        ado::Recordset cabecera;
        const ui::GridModel& g = Copiar({.tc = "NP", .id = id, .destino = "PR", .cabecera = &cabecera});
        // The read of the missing view is told by the data object first, then by the copy's trap.
        EXPECT_EQ(op.Seen().at(0).routine, "AbrirRecordset");
        EXPECT_EQ(op.Seen().at(1).routine, "AsignarDatosComprobante");
        EXPECT_EQ(Lineas(g), c.lineas);
        // Null for the abort case, which has no second line to read.
        if (c.c7) {
            EXPECT_EQ(g.TextMatrix(2, A::Cantidad), c.c7);
        }
        // The header handed in stays open for the caller.
        EXPECT_EQ(cabecera.State(), ado::adStateOpen);
        // respuestas[1] is the copy's first answer. After a retry the view is already back, and
        // creating it again would fail; in the other cases it is restored here, because the next
        // turn begins by dropping it.
        if (c.respuestas[1] != ui::vbRetry) repone();
    }
}

// Runs the CopiaTest cases once for each value of the Bool parameter, that is, once per engine,
// with NombreMotor giving the name shown in the report.
INSTANTIATE_TEST_SUITE_P(Engines, CopiaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
