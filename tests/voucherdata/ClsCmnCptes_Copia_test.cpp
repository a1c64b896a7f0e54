// The copy of a stored voucher's article lines into the article grid, on the demo shop on each
// engine: the quantity each line still carries, its prices and the article's marks, the sheet
// limit of an order invoiced over several invoices, the correction of a 9999 order's rows, and
// the error trap of the copy.
#include "common/ModGlobal_Objetos.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/GridModel.h"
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

QString A25(const QString& c) { return QString(25 - c.size(), ' ') + c; }

// The columns a stored line gets unless a case names them.
const std::map<QString, QString>& LineaBase() {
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

class CopiaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The program's connection keeps its cursors on the client: record counts are exact.
        ModGlobal::gDB->gCnn.CursorLocation = ado::adUseClient;
        cmn = std::make_unique<ClsCmnCptes>();
        ModGlobal::gUnidadKG = "KG  ";
        ModGlobal::gAsignacionAutomaticaDeLoteING = false;
        ModGlobal::gAsignacionAutomaticaDeLoteINGOP = false;
        nombre = QCoreApplication::applicationName();
        for (const char* clave : {"PreciosFinales", "FacturaNPPreparadas", "DescargaStockRemitos", "OrdenaPorCodigo"})
            Config(clave, "NO");
        // Articles of the cases: one plain, one without VAT rate, one kept in kilograms.
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, TASAIVA, EXENTO, USASERIE, "
            "USALOTE, PESABLE, PRESENTACION, CODIGOBARRA, CUENTACONTABLE, IMPUESTOS) VALUES ('" + A25("C1") +
            "', 'Copiado', 'UN  ', '   1', 77, 10.5, 0, 1, NULL, 1, 'Caja x 6', '   779', '4.1.01', 5)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" +
            A25("C2") + "', 'Sin tasa', 'UN  ', 10, 0, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" +
            A25("C3") + "', 'Tasa nula', 'UN  ', 10, NULL, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES ('" +
            A25("K1") + "', 'Por kilo', 'KG  ', 10, 21, 0)\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, TASAIVA, EXENTO) VALUES (" +
            ModGlobal::LiteralSQL(A25("O'1")) + ", 'Apóstrofo', 'UN  ', 10, 21, 0)\n"
            "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('FCC ', 0, 'Factura de compra', "
            "'COMPRAS')");
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(nombre);
        ModGlobal::gDB->gCnn.CursorLocation = ado::adUseServer;
        cmn.reset();
        DemoEngineTest::TearDown();
    }

    static void Limpia() {
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante LIKE '0077%' OR IdComprobante LIKE '9999%'\n"
            "DELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%' OR IdComprobante LIKE '9999%'\n"
            "DELETE FROM V_MV_STOCK WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM C_MV_CPTE WHERE IdComprobante LIKE '0077%'\n"
            "DELETE FROM C_MV_CPTEINSUMOS WHERE IdComprobante LIKE '0077%'");
    }
    // A stored header; `mas` adds columns ("Cotizacion" → "2").
    static void Cabecera(const QString& tc, const QString& id, int reparto, const std::map<QString, QString>& mas = {},
                         const QString& tabla = "V_MV_CPTE") {
        std::map<QString, QString> c = {{"Cuenta", "'21'"},   {"CondicionIva", "'   1'"}, {"IdReparto", QString::number(reparto)},
                                        {"Cotizacion", "1"},  {"ANULADA", "0"},         {"EnComodato", "0"}};
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c, "IdComplemento");
    }
    static void Linea(const QString& tc, const QString& id, int secuencia, const QString& articulo,
                      const std::map<QString, QString>& mas = {}, const QString& tabla = "V_MV_CPTEINSUMOS") {
        std::map<QString, QString> c = LineaBase();
        c["IdArticulo"] = ModGlobal::LiteralSQL(A25(articulo));
        c["Secuencia"] = QString::number(secuencia);
        c["Descripcion"] = "'Línea " + QString::number(secuencia) + "'";
        for (const auto& [k, v] : mas) c[k] = v;
        Inserta(tabla, tc, id, c, "IdComplemento");
    }
    static void Inserta(const QString& tabla, const QString& tc, const QString& id, const std::map<QString, QString>& c,
                        const QString& complemento) {
        QString cols = "TC, IdComprobante, " + complemento, vals = ModGlobal::LiteralSQL(tc) + ", '" + id + "', 0";
        for (const auto& [k, v] : c) {
            cols += ", " + k;
            vals += ", " + v;
        }
        Sql("INSERT INTO " + tabla + " (" + cols + ") VALUES (" + vals + ")");
    }
    // A delivery of `cantidad` of the article on the stored voucher.
    static void Entrega(const QString& tc, const QString& id, const QString& articulo, double cantidad, int secuencia = 1) {
        Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                    "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('%1', '%2', 1, %3, '   1', %4, 'UN  ', %5, %5, "
                    "'UN  ', 0)")
                .arg(tc, id)
                .arg(secuencia)
                .arg(ModGlobal::LiteralSQL(A25(articulo)))
                .arg(-cantidad));
    }
    // Another voucher that took `cantidad` of the article from the stored one.
    static void Aplicacion(const QString& tcOrigen, const QString& idOrigen, const QString& articulo, double cantidad,
                           const QString& id = "007700000099A") {
        Cabecera("FC  ", id, 0, {{"TCOrigen", ModGlobal::LiteralSQL(tcOrigen)}, {"ComprobanteOrigen", "'" + idOrigen + "'"}});
        Linea("FC  ", id, 1, articulo, {{"Cantidad", QString::number(cantidad)}});
    }

    struct Copia {
        QString tc{}, id{}, destino{};
        int16_t reparto = 0;
        bool esModificacion = false;
        bool compras = false;
        QString proveedor{};
        bool convertir = false;
        QString whrInsumos{};
        ado::Recordset* cabecera = nullptr;
    };
    // Copies into a fresh article grid unless one is given; answers the route and letter back.
    ui::GridModel& Copiar(const Copia& c, ui::GridModel* en = nullptr) {
        if (!en) {
            grilla = std::make_unique<ui::GridModel>();
            grilla->SetCols(A::Columnas);
            grilla->SetRows(2);
            grilla->SetFixedRows(1);
            en = grilla.get();
        }
        reparto = c.reparto;
        letra.clear();
        cmn->AsignarDatosComprobante(c.tc, c.id, "0", nullptr, en, nullptr, false, c.cabecera, c.compras, c.proveedor,
                                    reparto, c.convertir, QString(), c.destino, letra, c.esModificacion, c.whrInsumos);
        return *en;
    }
    // The lines copied: rows whose code cell is filled.
    static int Lineas(const ui::GridModel& g) {
        int n = 0;
        for (int f = 1; f < g.Rows(); ++f) n += !g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty();
        return n;
    }

    QString nombre;
    std::unique_ptr<ClsCmnCptes> cmn;
    std::unique_ptr<ui::GridModel> grilla;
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
        int16_t repartoPasado;
        bool esModificacion;
        const char* c7;
        const char* c10;
        const char* c23;
        const char* c5 = "UN";
    };
    const auto una = [&](const char* tc, std::map<QString, QString> mas = {}) {
        return [=] { Linea(tc, id, 1, "1001", mas); };
    };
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
        Limpia();
        for (const char* clave : {"FacturaNPPreparadas", "DescargaStockRemitos"}) Config(clave, "NO");
        for (const auto& [clave, valor] : c.config) Config(clave, valor);
        QCoreApplication::setApplicationName(c.ejecutable);
        Cabecera(c.tc, id, c.reparto);
        c.arma();
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = QString(c.tc).trimmed(), .id = id, .destino = c.destino,
                                         .reparto = c.repartoPasado, .esModificacion = c.esModificacion});
        ASSERT_EQ(Lineas(g), 1);
        EXPECT_EQ(g.TextMatrix(1, A::Cantidad), c.c7);
        EXPECT_EQ(g.TextMatrix(1, A::CantidadEquiv), c.c10);
        EXPECT_EQ(g.TextMatrix(1, A::RestoPorAplicar), c.c23);
        EXPECT_EQ(g.TextMatrix(1, A::IdComprobanteOrigen), id);
        EXPECT_EQ(g.TextMatrix(1, A::IdUnidad), c.c5);
        EXPECT_EQ(g.Rows(), 3) << "one empty row after the line";
        EXPECT_EQ(reparto, c.reparto) << "the stored route comes back";
    }
    // A purchase voucher: nothing applied, the whole line.
    Limpia();
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    Cabecera("RM  ", id, -1, {{"Cuenta", "'5'"}}, "C_MV_CPTE");
    Linea("RM  ", id, 1, "1001", {{"CUENTA", "'5'"}}, "C_MV_CPTEINSUMOS");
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
        Celdas esperadas;
    };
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
        {"precio final sin lista", "FC  ", "C1", {{"Cantidad", "4"}}, {}, "FC", true, false, "KR_V_MV_VENTAS",
         {{A::Total, "1210"}, {A::Importe, "250,00"}}},
        {"precio final sin lista, total 0 y cantidad 0", "FC  ", "C1", {{"Cantidad", "0"}, {"Total", "0"}}, {}, "FC", true,
         false, "KR_V_MV_VENTAS", {{A::Total, "1210"}, {A::Importe, "121"}}},
        {"factura a nota de crédito: sin precio final", "FC  ", "C1", {{"IdLista", "'   1'"}, {"Importe", "100"}}, {}, "NC",
         true, false, "KR_V_MV_VENTAS", {{A::Total, "1000"}, {A::Importe, "100"}}},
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
        Sql("UPDATE V_MA_PRECIOS SET CONIVA = 1 WHERE IDARTICULO = '" + A25("1001") + "' AND IDLISTA = '   1'");
        Cabecera(c.tc, id, 0, c.cabecera);
        Linea(c.tc, id, 1, c.articulo, c.linea);
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = QString(c.tc).trimmed(), .id = id, .destino = c.destino, .convertir = c.convertir});
        ASSERT_EQ(g.Rows(), 3);
        for (const auto& [col, texto] : c.esperadas) EXPECT_EQ(g.TextMatrix(1, col), texto) << "column " << col;
    }
    // Lots assigned automatically: every article found asks for its lot.
    Limpia();
    Config("PreciosFinales", "NO");
    ModGlobal::gAsignacionAutomaticaDeLoteING = true;
    Cabecera("FC  ", id, 0);
    Linea("FC  ", id, 1, "C1");
    testenv::GtestOperator op;
    EXPECT_EQ(Copiar({.tc = "FC", .id = id, .destino = "FC"}).TextMatrix(1, A::PideLote), "-1");
}

TEST_P(CopiaTest, UnPedidoDeMasLineasQueUnaHojaSeFacturaEnVarias) {
    const QString id = "007700000003X";
    Sql("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC  '\n"
        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CANTLINEAS) VALUES ('FC  ', '', NULL, 8)");
    const auto arma = [&](int lineas) {
        Limpia();
        Cabecera("NP  ", id, 0);
        for (int i = 1; i <= lineas; ++i) Linea("NP  ", id, i, "1001", {{"Descripcion", QString("'L%1'").arg(i)}});
    };
    const QString aviso =
        "Recuerde que para facturar este pedido completo necesita 3 Hojas (El sistema tiene configurado 8 por hoja)";
    arma(20);
    // The save marks what each invoice took; the copies that follow skip it.
    const auto consume = [&](const ui::GridModel& g) {
        for (int f = 1; f < g.Rows(); ++f)
            if (!g.TextMatrix(f, A::IdArticulo).isEmpty())
                Sql("UPDATE V_MV_CPTEINSUMOS SET RECEPCION = -999 WHERE IdComprobante = '" + id +
                    "' AND Secuencia = " + g.TextMatrix(f, A::SecuenciaOrigen));
    };
    const struct {
        int desde, hasta;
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
        for (int i = 0; i < n; ++i) EXPECT_EQ(g.TextMatrix(1 + i, A::Descripcion), QString("L%1").arg(h.desde + i));
        // The limit leaves the row of the ninth line empty, and one more.
        EXPECT_EQ(g.Rows(), 1 + n + (h.partes ? 2 : 1));
        EXPECT_EQ(letra, "A");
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
        arma(c.lineas);
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = 'FC  '");
        if (c.limite)
            Sql(QString("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CANTLINEAS) VALUES ('FC  ', '', NULL, %1)")
                    .arg(c.limite));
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
    Linea("NP  ", np, 1, "C1", {{"Impuestos", "0"}, {"Importe", "100"}, {"Cantidad", "2"}});
    Linea("NP  ", np, 2, "C1", {{"Impuestos", "NULL"}, {"Importe", "100"}, {"Exento", "1"}});
    {
        testenv::GtestOperator op;
        const ui::GridModel& g = Copiar({.tc = "NP", .id = np, .destino = ""});
        ASSERT_EQ(Lineas(g), 2);
    }
    const auto filas = testdb::Filas(ModGlobal::gDB.Get(),
                                     "SELECT Impuestos, Importe, Total FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '" + np +
                                         "' ORDER BY Secuencia");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], "5\t121\t242");
    EXPECT_EQ(filas[1], "\t100\t1000");
    // Letter B: no amount is rewritten.
    Limpia();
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
    for (const QString& id : {a, b}) {
        Cabecera("FC  ", id, 0);
        Linea("FC  ", id, 1, "1001");
        Linea("FC  ", id, 2, "1002");
    }
    {
        testenv::GtestOperator op;
        ui::GridModel& g = Copiar({.tc = "FC", .id = a, .destino = "FC"});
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
        EXPECT_EQ(reparto, 0);
        EXPECT_EQ(cabecera.State(), ado::adStateOpen);
        EXPECT_TRUE(cabecera.EOF_());
    }
    // A code holding an apostrophe is found in its stored form, its applied quantity too.
    Limpia();
    Cabecera("NP  ", a, 5);
    Linea("NP  ", a, 1, "O'1");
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
    Sql("UPDATE V_MA_ARTICULOS SET IDTIPO = '   2' WHERE IDARTICULO = '" + A25("C2") + "'");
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
    ModGlobal::gRazonSocialPorUneg = false;
}

// The scripted operator that puts the renamed view back when it answers the copy's dialog.
class OperadorQueRepara : public testenv::GtestOperator {
public:
    std::function<void()> repara;
    int ErrorDialog(const vb::VbError& error, int buttons, const QString& routine, const QString& title) override {
        const int respuesta = GtestOperator::ErrorDialog(error, buttons, routine, title);
        if (routine == "AsignarDatosComprobante" && respuesta == ui::vbRetry && repara) repara();
        return respuesta;
    }
};

TEST_P(CopiaTest, LaTrampaDeLaCopia) {
    const QString id = "007700000006X";
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    // The view as the schema step makes it.
    const QString vista = [] {
        QFile f(testenv::SourceDir() + "/db/schema/" +
                QDir(testenv::SourceDir() + "/db/schema").entryList({"v*_cantidades_aplicadas.sql"}).value(0));
        f.open(QIODevice::ReadOnly);
        const QString texto = QString::fromUtf8(f.readAll());
        const int desde = texto.indexOf("CREATE VIEW VT_V_MV_INSUMOS_APLICACION");
        return texto.mid(desde, texto.indexOf("\n\n", desde) - desde);
    }();
    const auto quita = [&] { Sql("DROP VIEW VT_V_MV_INSUMOS_APLICACION"); };
    const auto repone = [&] { Sql(vista); };
    Limpia();
    Cabecera("NP  ", id, 5);
    Linea("NP  ", id, 1, "1001");
    Linea("NP  ", id, 2, "1002");
    Aplicacion("NP", id, "1002", 4);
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
        op.repara = repone;
        for (int r : c.respuestas) op.ExpectErrorDialog(r);
        ado::Recordset cabecera;
        const ui::GridModel& g = Copiar({.tc = "NP", .id = id, .destino = "PR", .cabecera = &cabecera});
        // The read of the missing view is told by the data object first, then by the copy's trap.
        EXPECT_EQ(op.Seen().at(0).routine, "AbrirRecordset");
        EXPECT_EQ(op.Seen().at(1).routine, "AsignarDatosComprobante");
        EXPECT_EQ(Lineas(g), c.lineas);
        if (c.c7) {
            EXPECT_EQ(g.TextMatrix(2, A::Cantidad), c.c7);
        }
        // The header handed in stays open for the caller.
        EXPECT_EQ(cabecera.State(), ado::adStateOpen);
        if (c.respuestas[1] != ui::vbRetry) repone();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CopiaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
