// The balance detail window on the demo shop of each engine: fixture vouchers of account 6901 (one
// in three rows of the unpaid view, one in two rows of the credits, two in other currencies) and
// what the lists, totals and labels show; the reprint from the popup of the demo's receipt and
// invoice of customer 21, through the recording report engine.
#include "documents/FrmDetalleSaldoAnterior.h"
#include "common/FrmMenus.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Errores.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <optional>

namespace {

class DetalleSaldoTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gPcUsuario = "PC1|CAJERO";
        registro_.emplace("saldos");
    }
    void TearDown() override {
        registro_.reset();
        DemoEngineTest::TearDown();
    }
    // A voucher of account 6901: its id may differ from point of sale + number + letter, so that
    // the views give one voucher in several rows.
    static QString Cpte(const char* tc, const char* id, const char* suc, const char* nro, const char* fecha,
                        const char* importe, const char* moneda = "   1") {
        return QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, Moneda, "
                       "SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('%1', '%2', 0, '%3', '6901', %4, '%5', '%6', '%7', "
                       "'A', 0)")
            .arg(tc, id, fecha, importe, moneda, suc, nro);
    }
    static void Conecta(FrmDetalleSaldoAnterior& f) {
        f.GeneraAuxiliarComprobantes = ModGlobal::GeneraAuxiliarComprobantes;
        f.ImprimirComprobante = ModGlobal::ImprimirComprobante;
    }
    std::optional<testenv::CarpetaTemporalPropia> registro_;
};

QStringList FilasSaldo(LookupList& l) {
    QStringList r;
    for (int i = 1; i <= l.Count(); ++i) {
        QStringList c;
        for (int k = 1; k <= l.ColumnCount(); ++k) c << l.Cell(i, k);
        r << c.join('|');
    }
    return r;
}

}  // namespace

TEST_P(DetalleSaldoTest, ListasTotalesYEtiquetas) {
    // The 0001-00000601 voucher in three rows: the first row's balance counts as shown (100,01),
    // the others as read.
    Sql(Cpte("FC  ", "000100000601A", "0001", "00000601", "20250301", "100.006"));
    Sql(Cpte("FC  ", "000100000601Z", "0001", "00000601", "20250302", "0.004"));
    Sql(Cpte("FC  ", "000100000601Y", "0001", "00000601", "20250303", "0.004"));
    Sql(Cpte("FC  ", "000200000600A", "0002", "00000600", "20250305", "500", "   2"));
    Sql(Cpte("FC  ", "000300000599A", "0003", "00000599", "20250306", "200", "   9"));
    Sql(Cpte("NC  ", "000100000700A", "0001", "00000700", "20250307", "50"));
    Sql(Cpte("NC  ", "000100000700Z", "0001", "00000700", "20250308", "25"));
    Sql(Cpte("CBCT", "000300000650A", "0003", "00000650", "20250309", "10"));
    testenv::GtestOperator op;
    FrmDetalleSaldoAnterior f;
    EXPECT_EQ(f.LblSaldo->Caption(), "Saldo Actual: 0.00     ");
    f.pCuenta = "6901";
    f.Form_Load();
    EXPECT_EQ(f.windowTitle(), "Detalle de Saldos");
    LookupList& p = f.LvwPendientes();
    EXPECT_EQ(FilasSaldo(p).join('\n').toStdString(),
              "FC  |0003|00000599|A|    200,00|06/03/2025|06/03/2025\n"
              "FC  |0002|00000600|A|    500,00|05/03/2025|05/03/2025\n"
              "FC  |0001|00000601|A|    100,01|01/03/2025|01/03/2025");
    EXPECT_EQ(p.At(3).Key, "FC  000100000601A");
    EXPECT_EQ(p.Header(5), "Saldo");
    EXPECT_EQ(p.Grid()->ColAlignment(5), ui::flexAlignRightCenter);
    // Other currencies in red with the currency named (none when it has no row).
    EXPECT_EQ(p.At(1).ForeColor, ui::vbRed);
    EXPECT_EQ(p.At(1).ToolTip, "Comprobante expresado en la siguiente moneda: ");
    EXPECT_EQ(p.At(2).ForeColor, ui::vbRed);
    EXPECT_EQ(p.At(2).ToolTip, QString::fromUtf8("Comprobante expresado en la siguiente moneda: Dólares"));
    EXPECT_EQ(p.Grid()->CellToolTipAt(2, 3), p.At(2).ToolTip);
    EXPECT_EQ(p.At(3).ForeColor, -1);
    EXPECT_EQ(p.At(3).ToolTip, "");
    LookupList& c = f.LvwCreditos();
    EXPECT_EQ(FilasSaldo(c).join('\n').toStdString(),
              "CBCT|0003|00000650|A|     10,00|09/03/2025\n"
              "NC  |0001|00000700|A|     50,00|07/03/2025\n"
              "NC  |0001|00000700|A|     25,00|08/03/2025");
    EXPECT_EQ(c.At(2).Key, "NC  000100000700A    1");
    EXPECT_EQ(c.At(3).Key, "NC  000100000700A    2");
    EXPECT_EQ(f.LblPendientes->Caption(), "Total Comprobantes Pendientes: 800,02");
    EXPECT_EQ(f.lblCreditosPendientes->Caption(), QString::fromUtf8("Total Anticipos/Créditos Pendientes: 85,00"));
    EXPECT_EQ(f.LblSaldo->Caption(), "SaldoActual: 715,02");

    // An account without vouchers: empty lists, zero totals.
    FrmDetalleSaldoAnterior vacia;
    vacia.pCuenta = "6999";
    vacia.Form_Load();
    EXPECT_EQ(vacia.LvwPendientes().Count() + vacia.LvwCreditos().Count(), 0);
    EXPECT_EQ(vacia.LblSaldo->Caption(), "SaldoActual: 0,00");
    EXPECT_EQ(vacia.LblPendientes->Caption(), "Total Comprobantes Pendientes: 0,00");
    // A right click there does nothing: no row is selected.
    ScopedPopupChooser nunca([](QMenu*) -> QAction* {
        ADD_FAILURE() << "popup";
        return nullptr;
    });
    vacia.LvwPendientes_MouseDown(2);
}

// The popup on customer 21's lists: "Reimpresion" on the demo receipt prints its own print data on
// screen, on an invoice the voucher's print data; a dismissed popup after it, "Cancelar" and a
// left click print nothing; a row typed in lower case goes the receipt way.
TEST_P(DetalleSaldoTest, ReimpresionDesdeElMenu) {
    testenv::MotorGrabador motor;
    SetMotorReportes(&motor);
    const QString carpeta = errorlog::CarpetaPrograma();
    QStringList archivos;
    for (const char* n : {"CBCT-X.rpt", "CB-X.rpt", "FC-A.rpt"}) {
        archivos << carpeta + n;
        QFile(archivos.back()).open(QIODevice::WriteOnly);
    }
    testenv::GtestOperator op;
    FrmDetalleSaldoAnterior f;
    Conecta(f);
    f.pCuenta = "21";
    f.Form_Load();
    FrmMenus& menus = FrmMenus::Instancia();
    QAction* eleccion = nullptr;
    ScopedPopupChooser chooser([&eleccion](QMenu*) { return eleccion; });
    const auto fila = [](LookupList& l, const QString& clave) {
        for (int i = 1; i <= l.Count(); ++i)
            if (l.At(i).Key.startsWith(clave)) return i;
        return 0;
    };
    const auto recibidas = [&motor] {
        QStringList r;
        for (const auto& i : motor.impresiones)
            r << QFileInfo(i.reporte).fileName() + "|" + QString::number(i.destino) + "|" +
                     QString::number((i.formulas + i.listaFormulas).filter("Prm_").size());
        return r;
    };

    LookupList& creditos = f.LvwCreditos();
    const int recibo = fila(creditos, "CBCT0099000001");
    ASSERT_GT(recibo, 0);
    creditos.SetSelected(recibo);
    eleccion = menus.MNU_CRM_Reimpresion;
    f.LvwCreditos_MouseDown(2);
    EXPECT_EQ(recibidas(), QStringList{"CBCT-X.rpt|0|11"});
    const QStringList filas = testdb::Filas(ModGlobal::gDB.Get(), "SELECT TC, IDCOMPROBANTE, COLUMNA4, COLUMNA5 FROM "
                                                                  "AUX_MV_CPTE WHERE USUARIO = 'PC1|CAJERO' ORDER BY ID");
    EXPECT_EQ(filas.join('\n').toStdString(), "CBCT\t009900000131X\tCaja\t\n"
                                              "CBCT\t009900000131X\tCheques de terceros en cartera\tCH-00012345 "
                                              "(30711122237)\n"
                                              "CBCT\t009900000131X\t\t");

    // Dismissed after it, "Cancelar", a left click: nothing more is printed.
    eleccion = nullptr;
    f.LvwCreditos_MouseDown(2);
    eleccion = menus.MNU_CRM_Cancelar_Click;
    f.LvwCreditos_MouseDown(2);
    eleccion = menus.MNU_CRM_Reimpresion;
    f.LvwCreditos_MouseDown(1);
    EXPECT_EQ(recibidas().size(), 1);

    // An invoice: the voucher's own print data.
    LookupList& pendientes = f.LvwPendientes();
    pendientes.SetSelected(fila(pendientes, "FC  0099000001"));
    f.LvwPendientes_MouseDown(2);
    EXPECT_EQ(recibidas().value(1), "FC-A.rpt|0|0");
    EXPECT_GT(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'FC' AND "
                                                   "IDCOMPROBANTE = '" + pendientes.At(pendientes.Selected()).Key.mid(4, 13) + "'"),
              0);

    // A receipt typed "cb" goes the receipt way: its applications printed with it.
    Sql("INSERT INTO MV_APLICACION (CUENTA, TC, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, "
        "TC_PRINT, IDCOMPROBANTE_PRINT) VALUES ('21', 'CB  ', 'FC  ', '0099', '00000131', 'A', 1, 'CB  ', "
        "'009900000131X')");
    LookupList::Item item = creditos.At(recibo);
    item.Text = "cb  ";
    item.Key = "cb  " + item.Key.mid(4);
    creditos.Clear();
    creditos.Add(item);
    creditos.SetSelected(1);
    f.LvwCreditos_MouseDown(2);
    EXPECT_EQ(recibidas().value(2), "cb-X.rpt|0|11");
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'PC1|CAJERO'"), 1);

    SetMotorReportes(nullptr);
    for (const QString& a : archivos) QFile::remove(a);
}

INSTANTIATE_TEST_SUITE_P(Engines, DetalleSaldoTest, ::testing::Bool(), testdb::NombreMotor);
