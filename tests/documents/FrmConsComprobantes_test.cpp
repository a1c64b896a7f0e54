// The voucher query's statements and rows on both engines: which vouchers each key, type,
// condition, search box and setting lists, in order; that "Buscar" keeps the key's list; and the
// cells and image of a row of each group.
#include "documents/ConsultaFixture.h"
#include "support/GtestOperator.h"

namespace {

class ConsultaSentenciasTest : public ConsultaTest {
protected:
    void SetUp() override {
        ConsultaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Invoices: a name with a quote, another point of sale, an annulled one.
        Vale("FC", "000100000001A", "6801", "Kiosco O'Brien");
        Vale("FC", "000100000002A", "6802", "Almacen Norte", {{"COMENTARIOS", "'somewhere'"}});
        Vale("FC", "000100000003A", "6801", "Almacen Sur", {{"ANULADA", "1"}});
        Vale("FC", "000200000001A", "6802", "Almacen Norte");
        // Delivery notes: pending, finished, blocked (pending by the view alone), without lines.
        Vale("RM", "000100000010R", "6801", "Kiosco O'Brien");
        Vale("RM", "000100000011R", "6801", "Kiosco O'Brien", {{"FINALIZADA", "1"}});
        Vale("RM", "000100000012R", "6801", "Kiosco O'Brien", {{"BLOQUEADA", "1"}});
        Vale("RM", "000100000013R", "6801", "Kiosco O'Brien");
        for (const char* id : {"000100000010R", "000100000011R", "000100000012R"}) Linea("RM", id, "2");
        // Orders: prepared, not prepared, finished; and one prepared whose line is all invoiced.
        Vale("NP", "000100000020P", "6801", "Kiosco O'Brien", {{"FECHAPREPARACION", "'20250116'"}});
        Vale("NP", "000100000021P", "6801", "Kiosco O'Brien");
        Vale("NP", "000100000022P", "6801", "Kiosco O'Brien", {{"FINALIZADA", "1"}, {"FECHAPREPARACION", "'20250116'"}});
        Vale("NP", "000100000023P", "6801", "Kiosco O'Brien", {{"FECHAPREPARACION", "'20250116'"}});
        for (const char* id : {"000100000020P", "000100000023P"}) {
            Linea("NP", id, "2");
            Sql(QString("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO) VALUES (6801, 'NP', "
                        "'%1', '                     1001')").arg(id));
        }
        Sql("INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (6801, '20250117')");
        Vale("FC", "000100000024A", "6801", "Kiosco O'Brien", {{"TCOrigen", "'NP'"}, {"ComprobanteOrigen", "'000100000023P'"}});
        Linea("FC", "000100000024A", "2");
        // Quotations 29, 30 and 31 days old by the server's clock; the 30 days' one not approved.
        Vale("PR", "000100000030X", "6801", "Kiosco O'Brien", {{"Fecha", DiasAtras(29)}, {"APROBADO", "1"}});
        Vale("PR", "000100000031X", "6801", "Kiosco O'Brien", {{"Fecha", DiasAtras(30)}});
        Vale("PR", "000100000032X", "6801", "Kiosco O'Brien", {{"Fecha", DiasAtras(31)}, {"APROBADO", "1"}});
        // Purchase orders: two approved, one not; pro-formas, one finished.
        Vale("OC", "000100000040X", "6801", "Proveedor Uno", {{"APROBADO", "1"}, {"COMENTARIOS", "'somewhere'"}}, "C_MV_CPTE");
        Vale("OC", "000100000041X", "6802", "Proveedor Dos", {{"APROBADO", "1"}}, "C_MV_CPTE");
        Vale("OC", "000100000042X", "6801", "Proveedor Uno", {}, "C_MV_CPTE");
        Vale("FP", "000100000050X", "6801", "Kiosco O'Brien");
        Vale("FP", "000100000051X", "6802", "Almacen Norte");
        Vale("FP", "000100000052X", "6801", "Kiosco O'Brien", {{"FINALIZADA", "1"}});
        // A purchase delivery note, a work order, two third-party vouchers.
        Vale("RMC", "000100000060R", "5", "Mayorista Norte S.R.L.", {}, "C_MV_CPTE");
        Vale("OT", "000100000070X", "6801", "Kiosco O'Brien");
        Sql("INSERT INTO V_MV_CPTETERCEROS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA) VALUES ('FC', '000900000001A', 0, '20250110')\n"
            "INSERT INTO V_MV_CPTETERCEROS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA) VALUES ('FC', '000900000002A', 0, '20250111')");
        // The trip's delivery note 0001-00000080-R, invoiced, its movement of customer 6801.
        Vale("RM", "000100000080R", "6801", "Kiosco O'Brien", {{"COMPLEMENTARIO", "1"}});
        Sql("INSERT INTO MV_APLICACION (CUENTA, TC, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES "
            "('6801', 'FC  ', 'RM  ', '000100000001A', '000100000080R')\n"
            "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdArticulo, Cantidad, CUENTAPROVEEDOR, "
            "IDVIAJE, REVISADO) VALUES ('RM  ', '000100000080R', 2, 1, '20250120', '                     1001', -1, '6801', 'TTE', 0)");
    }
};

struct CasoSentencia {
    const char* nombre;
    const char* tc;
    const char* filtro;
    const char* porNombre;   // nullptr: the box keeps its placeholder
    const char* porNumero;
    std::vector<std::pair<const char*, const char*>> ajustes;
    const char* listados;    // column 1 of the list (the voucher number), in order
};

}  // namespace

TEST_P(ConsultaSentenciasTest, CadaClaveListaSusComprobantes) {
    const CasoSentencia casos[] = {
        {"FC todas", "FC", "", nullptr, nullptr, {}, "000200000001A,000100000024A,000100000003A,000100000002A,000100000001A"},
        {"FC del cliente", "fc", "CUENTA = '6802'", nullptr, nullptr, {}, "000200000001A,000100000002A"},
        {"anticipos", "FC/ANTICIPOS", "CUENTA = '6802'", nullptr, nullptr, {}, "000200000001A,000100000002A"},
        {"por nombre", "FC", "", "Norte", nullptr, {}, "000200000001A,000100000002A"},
        {"con apostrofo", "FC", "", "O'Brien", nullptr, {}, "000100000024A,000100000001A"},
        {"solo el numero", "FC", "", "Sur", "0200", {}, "000200000001A"},
        {"cartel en mayusculas", "FC", "CUENTA = '6802'", "BUSCAR POR NOMBRE...", "buscar por numero...", {}, "000200000001A,000100000002A"},
        {"remitos pendientes", "RM/PENDIENTES", "", nullptr, nullptr, {}, "000100000010R"},
        {"en minusculas", "rm/pendientes", "CUENTA = '6801'", nullptr, nullptr, {}, "000100000010R"},
        {"remitos de contado", "RM/PENDIENTES", "", nullptr, nullptr, {{"UsaRemitoContado", "SI"}}, "000100000012R,000100000010R"},
        {"contado con entrega parcial", "RM/PENDIENTES", "", nullptr, nullptr, {{"UsaRemitoContado", "SI"}, {"EntregaParcialRemito", "SI"}},
         "000100000010R"},
        {"contado del cliente", "RM/PENDIENTES", "CUENTA = '6801'", nullptr, nullptr, {{"UsaRemitoContado", "SI"}},
         "000100000012R,000100000010R"},
        {"remitos sin clave", "RM", "", nullptr, nullptr, {}, "000100000013R,000100000011R,000100000010R"},
        {"pedidos preparados", "NP/PENDIENTES", "", nullptr, nullptr, {}, "000100000023P,000100000020P"},
        {"pedidos del cliente", "NP/PENDIENTES", "CUENTA = '6801'", nullptr, nullptr, {}, "000100000023P,000100000020P"},
        {"con preparacion por facturar", "NP/PENDIENTES", "", nullptr, nullptr, {{"FacturaNPPreparadas", "SI"}}, "000100000020P"},
        {"pedidos sin clave preparados", "NP", "CUENTA = '6801'", nullptr, nullptr, {{"FacturaNPPreparadas", " si "}}, "000100000020P"},
        {"presupuestos de 30 dias", "PR/PENDIENTES", "", nullptr, nullptr, {{"VigenciaPresupuestos", "30"}}, "000100000031X,000100000030X"},
        {"sin vigencia", "PR/PENDIENTES", "", nullptr, nullptr, {{"VigenciaPresupuestos", "0"}}, "000100000032X,000100000031X,000100000030X"},
        {"vigencia no numerica", "PR/PENDIENTES", "", nullptr, nullptr, {{"VigenciaPresupuestos", "un mes"}},
         "000100000032X,000100000031X,000100000030X"},
        {"solo aprobados", "PR/PENDIENTES", "CUENTA = '6801'", nullptr, nullptr, {{"VigenciaPresupuestos", "30"}, {"NPSinAprobar", "no"}},
         "000100000030X"},
        {"ordenes de compra", "OC", "WHERE CUENTA = '6801'", nullptr, nullptr, {}, "000100000040X"},
        {"literal con where", "OC", "COMENTARIOS = 'somewhere'", nullptr, nullptr, {}, "000100000040X"},
        {"proformas", "FP/PENDIENTES", "where CUENTA = '6801'", nullptr, nullptr, {}, "000100000050X"},
        {"referencia con where", "FC", "COMENTARIOS = 'somewhere'", nullptr, nullptr, {}, "000100000002A"},
        {"remitos de compra sin condicion", "RM/PENDIENTES_COMPRAS", "", nullptr, nullptr, {}, "000100000060R"},
        {"ordenes de trabajo sin condicion", "OT/PENDIENTES", "", nullptr, nullptr, {}, "000100000070X"},
        {"terceros sin condicion ni busqueda", "T3", "CUENTA = 'nadie'", "Norte", nullptr, {}, "000900000001A,000900000002A"},
        {"transporte", "RM/TRANSPORTE", "WHERE V_MV_Stock.CUENTAPROVEEDOR = '6801'", "Norte", nullptr, {}, "000100000080R"},
    };
    for (const CasoSentencia& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* clave : {"UsaRemitoContado", "EntregaParcialRemito", "FacturaNPPreparadas", "VigenciaPresupuestos", "NPSinAprobar"})
            Config(clave, "");
        for (const auto& [clave, valor] : c.ajustes) Config(clave, valor);
        testenv::GtestOperator op;
        FrmConsComprobantes d;
        d.TC = c.tc;
        d.filtro = c.filtro;
        if (c.porNombre) d.TxtNombre->setText(c.porNombre);
        if (c.porNumero) d.TxtNumero->setText(c.porNumero);
        d.ConsultaCptes();
        // The third-party and purchase-order lists show the voucher's number in their third column.
        EXPECT_EQ(Columna(d, QString(c.tc) == "T3" || QString(c.tc) == "OC" ? 3 : 2).toStdString(), c.listados);
    }
}

// "Buscar" lists what the first run of the window's key listed, not the bare type's vouchers.
TEST_P(ConsultaSentenciasTest, BuscarConservaLaClave) {
    Config("VigenciaPresupuestos", "30");
    const std::pair<const char*, const char*> casos[] = {{"RM/PENDIENTES", "000100000010R"},
                                                          {"PR/PENDIENTES", "000100000031X,000100000030X"},
                                                          {"NP/PENDIENTES", "000100000023P,000100000020P"},
                                                          {"RM/TRANSPORTE", "000100000080R"}};
    for (const auto& [clave, listados] : casos) {
        SCOPED_TRACE(clave);
        testenv::GtestOperator op;
        FrmConsComprobantes d;
        d.TC = clave;
        d.ConsultaCptes();
        EXPECT_EQ(Columna(d).toStdString(), listados);
        const QString encabezado = d.ListView1().Header(3);
        d.CmdBuscar_Click();
        EXPECT_EQ(Columna(d).toStdString(), listados);
        EXPECT_EQ(d.ListView1().Header(3), encabezado);
        EXPECT_EQ(d.TC, QString(clave).left(2));
    }
}

// A condition the database refuses: the layer's dialog, then the read's; an empty list; and the
// next "Buscar" runs it again.
TEST_P(ConsultaSentenciasTest, UnaCondicionRechazadaDejaLaListaVacia) {
    testenv::GtestOperator op;
    FrmConsComprobantes d;
    d.TC = "FC";
    d.filtro = "NOEXISTE = 1";
    op.ExpectErrorDialog(ui::vbIgnore, "NOEXISTE");
    op.ExpectMsgBox(ui::vbIgnore, "(3704)");
    d.ConsultaCptes();
    EXPECT_EQ(d.ListView1().Count(), 0);
    d.filtro = "CUENTA = '6802'";
    d.CmdBuscar_Click();
    EXPECT_EQ(Columna(d).toStdString(), "000200000001A,000100000002A");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConsultaSentenciasTest, ::testing::Bool(), testdb::NombreMotor);
