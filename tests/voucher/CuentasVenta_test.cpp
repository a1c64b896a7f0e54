// The sales accounts of a voucher's entry (article accounts merged, the header's imputation
// account, other concepts, the sales-input configuration, exempt kinds, the advance) and the
// rounding line that balances an entry off by less than the tolerance.
#include "ValidadorFixture.h"
#include "GrabacionFixture.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"

using vouchertest::ValidadorTest;

namespace {

class CuentasVentaTest : public ValidadorTest {};

TEST_F(CuentasVentaTest, SalesAccountsTable) {
    // Each account ends in its VAT condition and its middle digit tells the column, so an expected
    // account shows which row and column was read: 4.1.05 is parts for condition 5, 4.1.54
    // services for condition 4.
    Sql("UPDATE V_TA_INPUT_VENTAS SET REPUESTOS = '4.1.0' + LTRIM(CONDIVA), SERVICIOS = '4.1.5' + LTRIM(CONDIVA), "
        "OTROS = '4.1.9' + LTRIM(CONDIVA)");
    // Grid texts of one article line. Its net is quantity by unit price less the discount
    // percentage: 2 x 50 less 10 % = 90.
    struct Articulo {
        const char* codigo;
        const char* cantidad;
        const char* porcentaje;
        const char* unitario;
        const char* cuenta;
    };
    // A concept with an empty account falls to the header account or, without one, to the
    // configuration.
    struct Otro {
        const char* detalle;
        const char* importe;
        const char* cuenta;
    };
    struct Caso {
        const char* nombre;
        std::vector<Articulo> articulos;
        std::vector<Otro> otros;
        // Net totals of services, parts and other concepts. They are set apart from the grids, and
        // whatever the article accounts do not cover is the rest to be shared out.
        const char *servicios, *repuestos, *otrosNeto;
        QString imputacion;
        QString condicion = "   5";
        bool exentos = false;
        bool anticipo = false;
        bool sinConfiguracion = false;
        // One "account|kind|amount" per line of the entry, in the order in which the lines are
        // written.
        QStringList esperado;
        bool valido = true;
    };
    // In the first case 100 + 90 merge into 190 on 4.1.01 and 1,5 x 10 gives 15; the lines without
    // a code or without an account add nothing. In the second the rest is 20 + 150 + 30 - 100 =
    // 100, all on the header account, even the freight that has its own. In the third the
    // configuration takes 20 + 150 - 100 = 70 and the concepts are written one by one.
    const std::vector<Caso> casos = {
        {"article accounts merged, letter case ignored",
         {{"1001", "1", "0", "100", "4.1.01"}, {"1002", "2", "10", "50", "4.1.01 "}, {"", "1", "0", "7", "4.1.02"},
          {"1003", "1", "0", "9", ""}, {"1004", "1,5", "0", "10", "4.1.03"}},
         {}, "0", "205", "0", "", "   5", false, false, false,
         {"4.1.01|Repuestos|190", "4.1.03|Repuestos|15"}},
        {"article accounts and the header account take the rest",
         {{"1001", "1", "0", "100", "4.1.01"}},
         {{"Flete", "30", "4.4.01"}}, "20", "150", "30", "4.9.99", "   5", false, false, false,
         {"4.1.01|Repuestos|100", "4.9.99|Repuestos|100"}},
        {"article accounts, no header account: configuration and other concepts",
         {{"1001", "1", "0", "100", "4.1.01"}},
         {{"Flete", "30", "4.4.01"}, {"Embalaje", "5", ""}}, "20", "150", "35", "", "   5", false, false, false,
         {"4.1.01|Repuestos|100", "4.1.05|Repuestos|70", "4.4.01|Otros|30", "4.1.95|Otros|5"}},
        {"article accounts without configuration: the rest stays out",
         {{"1001", "1", "0", "100", "4.1.01"}}, {}, "20", "150", "0", "", "   5", false, false, true,
         {"4.1.01|Repuestos|100"}},
        {"no article accounts: the header account takes all but own-account concepts",
         {{"1001", "1", "0", "100", ""}},
         {{"Flete", "30", "4.4.01"}, {"Embalaje", "5", ""}, {"Sin importe", "0", "4.4.02"}, {"", "8", ""}},
         "20", "100", "35", "4.9.99", "   5", false, false, false,
         {"4.9.99|Servicios|20", "4.9.99|Repuestos|100", "4.4.01|Otros|30", "4.9.99|Otros|5"}},
        {"the configuration of the condition, zero remainder written",
         {}, {}, "20", "100", "0", "", "   5", false, false, false,
         {"4.1.55|Servicios|20", "4.1.05|Repuestos|100", "4.1.95|Otros|0"}},
        {"exempt kinds take condition 4's accounts",
         {}, {}, "20", "100", "0", "", "   5", true, false, false,
         {"4.1.54|Servicios|20", "4.1.04|Repuestos|100", "4.1.95|Otros|0"}},
        {"exempt kinds of a condition 7 customer keep its own",
         {}, {}, "20", "100", "0", "", "   7", true, false, false,
         {"4.1.57|Servicios|20", "4.1.07|Repuestos|100", "4.1.97|Otros|0"}},
        {"advance: only the advance on the other-concepts account",
         {}, {{"Flete", "30", "4.4.01"}}, "20", "100", "30", "", "   5", false, true, false,
         {"4.1.95|Otros|500"}},
        {"no accounts anywhere", {}, {}, "20", "100", "0", "", "   5", false, false, true, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Moves the whole configuration to another motive, so that the search for motive 1 finds
        // no row.
        if (c.sinConfiguracion) Sql("UPDATE V_TA_INPUT_VENTAS SET IDMOTIVOVTA = '   8'");
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC");
        ui::GridModel& art = *w.MSFlexGrid2;
        // Row 0 is the heading, so the data starts at row 1 and one row more is needed.
        art.SetRows(static_cast<int>(c.articulos.size()) + 1);
        for (int i = 0; i < static_cast<int>(c.articulos.size()); ++i) {
            const Articulo& a = c.articulos[static_cast<size_t>(i)];
            art.SetTextMatrix(i + 1, ColArticulos::IdArticulo, a.codigo);
            art.SetTextMatrix(i + 1, ColArticulos::Cantidad, a.cantidad);
            art.SetTextMatrix(i + 1, ColArticulos::PorcDto, a.porcentaje);
            art.SetTextMatrix(i + 1, ColArticulos::ImporteSinIva, a.unitario);
            art.SetTextMatrix(i + 1, ColArticulos::CuentaContable, a.cuenta);
        }
        ui::GridModel& otros = *w.MSFlexGrid3;
        otros.SetRows(static_cast<int>(c.otros.size()) + 1);
        for (int i = 0; i < static_cast<int>(c.otros.size()); ++i) {
            const Otro& o = c.otros[static_cast<size_t>(i)];
            otros.SetTextMatrix(i + 1, ColOtrosConceptos::Detalle, o.detalle);
            otros.SetTextMatrix(i + 1, ColOtrosConceptos::ImporteSinIva, o.importe);
            otros.SetTextMatrix(i + 1, ColOtrosConceptos::Cuenta, o.cuenta);
        }
        w.Campo("CodigoImputacion")->SetText(c.imputacion);
        // Both exempt marks move services and parts to condition 4's accounts, while other
        // concepts stay on the customer's own: 4.1.95 for condition 5. A customer of condition 7
        // keeps its own accounts for all three.
        w.ChkInsumosExentos->SetValue(c.exentos ? 1 : 0);
        w.ChkServiciosExentos->SetValue(c.exentos ? 1 : 0);
        clsTotales& t = *w.mTotales;
        t.mServiciosSinIVA = vb::Currency::Parse(c.servicios);
        t.mRepuestosSinIVA = vb::Currency::Parse(c.repuestos);
        t.mOtrosSinIVA = vb::Currency::Parse(c.otrosNeto);
        // Set in every case, but it may show up only in the advance case, where it replaces all
        // the other lines with a single one of 500.
        t.mImporteFCAnticipo = vb::Currency::FromInt(500);
        voucher::GrabacionCpte g(w);
        g.IdMotivoVta = "1";
        g.CondIVA = c.condicion;
        g.ModoAnticipo = c.anticipo;
        // The box belongs only to the case that ends without a single account. With article
        // accounts and no configuration the entry is accepted, though the rest of 70 is not in it.
        if (!c.valido)
            op.ExpectMsgBox(ui::vbOK, "No se han informado cuentas para este Motivo de Venta y/o la condicion de IVA del Cliente");
        EXPECT_EQ(w.ArmaCuentasVenta(grabaciontest::Leido(w), g), c.valido);
        QStringList tabla;
        // The count tells how many entries are filled, so the table is read up to it and not to
        // the size of the container.
        for (int i = 0; i < g.CantidadCuentasVenta; ++i) {
            const voucher::CuentaVenta& e = g.CuentasVenta[static_cast<size_t>(i)];
            tabla << e.Cuenta.trimmed() + "|" + e.Tipo + "|" + e.Importe.ToString();
        }
        EXPECT_EQ(tabla, c.esperado);
        // Puts the rows back on motive 1 for the next case. The checks above are EXPECT and not
        // ASSERT, so this line is reached after a failed one too.
        if (c.sinConfiguracion) Sql("UPDATE V_TA_INPUT_VENTAS SET IDMOTIVOVTA = '   1'");
    }
}

TEST_F(CuentasVentaTest, RoundingTable) {
    // The last three fields hold what the call must return through its parameters; they stay empty
    // where no adjustment is due.
    struct Caso {
        const char* nombre;
        const char *debe, *haber;
        QString tolerancia, cuenta;
        bool ajusta;
        QString cuentaEsperada = {}, lado = {}, importe = {};
    };
    // A difference of 0.01 is below the tolerance of 0,05 and gets a line; one of exactly 0.05
    // does not. The line goes on the side with the smaller total. With a blank account in the
    // settings 4.2.01 is used, and an empty or unreadable tolerance means no adjustment.
    const std::vector<Caso> casos = {
        {"debit larger", "1000", "999.99", "0,05", "4.3.01", true, "4.3.01", "H", "0.01"},
        {"credit larger", "999.99", "1000", "0,05", "4.3.01", true, "4.3.01", "D", "0.01"},
        {"difference equal to the tolerance", "1000", "999.95", "0,05", "4.3.01", false, "", "", ""},
        {"equal totals", "1000", "1000", "0,05", "4.3.01", false, "", "", ""},
        {"blank rounding account", "1000", "999.99", "0,05", "   ", true, "4.2.01", "H", "0.01"},
        {"no tolerance", "1000", "999.99", "", "4.3.01", false, "", "", ""},
        {"a tolerance that is no amount", "1000", "999.99", "cinco", "4.3.01", false, "", "", ""},
    };
    for (const Caso& c : casos) {
        Config("ToleranciaRedondeo", c.tolerancia);
        Config("CompraCuentaRedondeo", c.cuenta);
        FrmMvVentas w;
        // The expected values are the same for both rounds: the side of the line depends on which
        // total is larger, not on this flag.
        for (bool esDebito : {true, false}) {
            SCOPED_TRACE(std::string(c.nombre) + (esDebito ? ", debit" : ", credit"));
            // Marker values: when there is nothing to adjust, the account passed in must come back
            // unchanged.
            QString cuenta = "sin tocar", lado = "sin tocar";
            vb::Currency importe = vb::Currency::FromInt(-1);
            const vb::Currency debe = vb::Currency::Parse(c.debe), haber = vb::Currency::Parse(c.haber);
            EXPECT_EQ(w.CuentaAjusteRedondeo(debe, haber, cuenta, importe, lado, esDebito), c.ajusta);
            if (!c.ajusta) {
                EXPECT_EQ(cuenta, "sin tocar");
                continue;
            }
            EXPECT_EQ(cuenta, c.cuentaEsperada);
            EXPECT_EQ(lado, c.lado);
            EXPECT_EQ(importe.ToString(), c.importe);
            // The line balances the entry, whichever side the customer is on.
            EXPECT_EQ(lado == "D" ? debe + importe : debe, lado == "H" ? haber + importe : haber);
        }
    }
}

}  // namespace
