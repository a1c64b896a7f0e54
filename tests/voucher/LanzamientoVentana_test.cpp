// Whole start-ups of the voucher window on the demo shop with a launch: a voucher named on the
// command line, a single voucher type, the electronic-voucher mode, an account's schedule, the
// supplier-debit run, and the exit codes of a window that serves one job.
#include "VoucherFixture.h"
#include "common/UtilSistema.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Inicio.h"
#include "documents/FrmCpteXLote.h"
#include "payment/FrmMvVentasTotales.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

namespace {

// The codes come back in the order of the combo box, so a comparison with a list checks the
// offered voucher types and their order together. CodigoEntrada takes the code off an entry that
// also holds the description, as in "Nota de Credito", thirty spaces, "NC".
QStringList CodigosLanzamiento(const FrmMvVentas& w) {
    QStringList codigos;
    for (int i = 0; i < w.CmbTC->ListCount(); ++i) codigos << voucher::CodigoEntrada(w.CmbTC->List(i));
    return codigos;
}

// Row 0 holds the headings and is left out, as are rows with a blank article. The codes are
// trimmed because the database stores them padded on the left. A position in the result equals the
// grid row less one as long as no blank row lies in between.
QStringList Articulos(const FrmMvVentas& w) {
    QStringList codigos;
    for (int r = 1; r < w.MSFlexGrid2->Rows(); ++r)
        if (!w.MSFlexGrid2->TextMatrix(r, A::IdArticulo).trimmed().isEmpty())
            codigos << w.MSFlexGrid2->TextMatrix(r, A::IdArticulo).trimmed();
    return codigos;
}

// The totals window of a save, activated: with the supplier-debit run under way it accepts itself.
void TotalesActivados(testenv::GtestOperator& op) {
    // Each call queues the answer to one totals window, so a test calls it once for every save it
    // expects to be accepted, and before Form_Load, where those saves happen. The handler passes
    // pAcepto back as the modal result, 1 for accepted and 0 otherwise.
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        t.Form_Activate();
        return t.pAcepto ? 1 : 0;
    });
}

// Each test prepares the database, queues the expected dialogs, sets the command line and then
// runs Form_Load, which does the whole start-up. The launch flags, the business unit and KR_HOME
// belong to the process and not to the window, so the fixture puts them back after each test.
class LanzamientoTest : public vouchertest::InicioVentanaTest {
protected:
    // Two tests also call TearDown and SetUp in their own body to begin a second start-up, so the
    // pair must stay repeatable. The temporary folder is a member of the fixture and stays the
    // same through such a restart.
    void SetUp() override {
        InicioVentanaTest::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        home = qgetenv("KR_HOME");
        qputenv("KR_HOME", carpeta.path().toUtf8());
        unidad = ModGlobal::gUNegocio;
    }
    void TearDown() override {
        ModGlobal::gAutoCptes = false;
        ModGlobal::gNDAuto = false;
        // The next test gets the test run's private data folder back, never the user's own.
        qputenv("KR_HOME", home);
        // The start-ups these tests run set the station's business unit; the next test gets it back.
        ModGlobal::gUNegocio = unidad;
        InicioVentanaTest::TearDown();
    }
    QString unidad;
    QByteArray home;
    // Reads a single value over a connection of its own, which it closes again, so the checks look
    // at what the database holds and not at what the window shows.
    QVariant Valor(const QString& sql) const {
        ado::Connection c;
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + base + ";User ID=cajero;Password=" +
               vouchertest::kClave + ";");
        const QVariant v = testdb::Valor(c, sql);
        c.Close();
        return v;
    }
    // A second pending supplier-difference entry of supplier 5, 0099-00000012-A.
    void SegundaDiferencia() const {
        // One entry of three rows that balances: 605 debited to account 5 against credits of 500
        // and 105. The tests tell this entry from the first one, of 1210, by its amount, so a
        // change here must keep it well below 1000.
        SqlDirecto(
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, CONCILIADO) VALUES ('20250120', 1, 5702, '5', 1, 'D', 605, 2025, 'NCPE', '0099', '00000012', 'A', 'Diferencia de precio en la factura 0001-00004533: azúcar facturada a 750 contra 700 pactados', '', '', '0')\n"
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, CONCILIADO) VALUES ('20250120', 1, 5702, '5.1.07', 2, 'H', 500, 2025, 'NCPE', '0099', '00000012', 'A', '', '', '', '0')\n"
            "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Detalle, Tc_Origen, CPTE_ORIGEN, CONCILIADO) VALUES ('20250120', 1, 5702, '1.1.12', 3, 'H', 105, 2025, 'NCPE', '0099', '00000012', 'A', '', '', '', '0')\n");
    }
    QTemporaryDir carpeta;
};

}  // namespace

TEST_F(LanzamientoTest, CargaCpteLineaComandoTomaElPedidoNombrado) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
    // The command line is global and is read during Form_Load, so it must be set before that call.
    // The credit notice is queued earlier still, because it comes up inside the same call.
    ModGlobal::SetLineaDeComandos(
        Comando("@TC=NP|@Sucursal=0001|@Numero=00000900|@Letra=X|@Cliente=21|"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    EXPECT_TRUE(w.mCpteLineaComando);
    EXPECT_EQ(Articulos(w), QStringList({"1002", "1004", "2001", "3001"}));
    // The label and the AP_ fields name the order the lines were taken from. They are not the
    // number of the voucher being entered, which has fields of its own such as NUMERO.
    EXPECT_EQ(w.lblTC->Caption(), "NP");
    EXPECT_EQ(w.TextoEncabezado("AP_SUCURSAL"), "0001");
    EXPECT_EQ(w.TextoEncabezado("AP_NUMERO"), "00000900");
    EXPECT_EQ(w.TextoEncabezado("AP_LETRA"), "X");
    EXPECT_EQ(w.TextoEncabezado("CUENTA").trimmed(), "21");
    // No exit code yet: the load leaves the window open for the user, and the code is set by the
    // close below.
    EXPECT_FALSE(w.mCodigoSalida.has_value());

    // A close of the window serving that voucher ends the process with 2.
    w.CierraVentana();
    EXPECT_TRUE(w.pCancelar);
    ASSERT_TRUE(w.mCodigoSalida.has_value());
    EXPECT_EQ(*w.mCodigoSalida, 2);
}

TEST_F(LanzamientoTest, CargaPedidoPreparadoCantidadesYLotes) {
    // The order of the updates matters. The second gives 6 to every article but 1002, the pasta
    // 1004 included, and the third then takes 1004 down to 0. With those two swapped, 1004 would
    // end at 6 and keep its line. Preparation 1 has a finishing date and lots L1 and L2;
    // preparation 2 has none and holds L3.
    SqlDirecto(testdb::Configuracion("FacturaNPPreparadas", "SI") +
               "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 2 WHERE TC = 'NP' AND IdComprobante = "
               "'000100000900X' AND IdArticulo = '                     1002'\n"
               "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 6 WHERE TC = 'NP' AND IdComprobante = "
               "'000100000900X' AND IdArticulo <> '                     1002'\n"
               "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = 0 WHERE TC = 'NP' AND IdComprobante = "
               "'000100000900X' AND IdArticulo = '                     1004'\n"
               "INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (1, '20261201')\n"
               "INSERT INTO MV_PREPARACION (IDPREPARACION, FECHA_FINALIZACION) VALUES (2, NULL)\n"
               "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) "
               "VALUES (1, 'NP', '000100000900X', '                     2001', '|L1|', '')\n"
               "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) "
               "VALUES (1, 'NP', '000100000900X', '                     2001', '|L2|', '')\n"
               "INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, NROLOTE, NROSERIE) "
               "VALUES (2, 'NP', '000100000900X', '                     2001', '|L3|', '')");
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
    ModGlobal::SetLineaDeComandos(Comando("@TC=NP|@Sucursal=0001|@Numero=00000900|@Letra=X|@Cliente=21|"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    EXPECT_TRUE(w.mCargadoDesdePedido);
    ASSERT_EQ(Articulos(w), QStringList({"1002", "2001", "3001"}));   // nothing left of the pasta
    // The 2 is the CANTIDADAFACTURAR set above for article 1002, which shows that the line takes
    // the quantity to invoice.
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "2");
    // The lots of the two detail rows are joined with one bar between them: "|L1|" and "|L2|" give
    // "|L1|L2|".
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, A::NroLote), "|L1|L2|");  // the unfinished preparation not taken
}

// The command line names no source voucher here, just a type, a customer and an amount. The window
// must offer the credit note alone and build a single line with article "*" for the 150.
TEST_F(LanzamientoTest, CargaLineaDescuentoFinancieroUnaLineaDelImporte) {
    testenv::GtestOperator op;
    ModGlobal::SetLineaDeComandos(
        Comando("@TC=NC|@Cliente=21|@EsDescuentoFinanciero=1|@ImporteAplicarNCDF=150|"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    EXPECT_EQ(CodigosLanzamiento(w), QStringList({"NC"}));
    ASSERT_EQ(Articulos(w), QStringList({"*"}));
    // Both sides are turned into currency, so the test does not depend on how the grid writes the
    // decimals.
    EXPECT_EQ(vb::CCur(vb::Variant(w.MSFlexGrid2->TextMatrix(1, A::Importe))), vb::CCur(vb::Variant(150)));
}

TEST_F(LanzamientoTest, TiposCpteLineaComandoSoloLaNotaDeCredito) {
    testenv::GtestOperator op;
    // The type is given in lower case on purpose, while the entry in the list carries "NC": the
    // match must not depend on case.
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=nc;"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    ASSERT_EQ(w.CmbTC->ListCount(), 1);
    EXPECT_EQ(w.CmbTC->Text(), "Nota de Credito" + QString(30, ' ') + "NC");
    EXPECT_FALSE(w.CmbTC->isEnabled());
    EXPECT_FALSE(ModGlobal::gAutoCptes);
    EXPECT_FALSE(w.mFacturaElectronica);
}

TEST_F(LanzamientoTest, ModoFacturaElectronicaPuntoDeVentaYFaltas) {
    // This setting carries the name of the computer, so the key has to be worked out on the
    // machine that runs the test.
    const QString estacion = "PV_eFactura_" + UtilSistema().NombreEquipo();
    const QString avisoSistema = "no está correctamente configurado para trabajar con facturación electrónica";
    const QString avisoPuntoVenta = "Falta configurar el punto de venta para la pc actual";
    // Each case is a set of settings with its expected outcome. A point of sale comes out padded
    // to four digits, so "3" is expected as "0003". With PV_eFactura empty the business unit's PDV
    // is used, provided its USAEFC is SI; an empty PDV or a NO ends in the notice. Setting
    // PV_eFacturaCredito as well adds the three types ending in E.
    struct Caso {
        const char* nombre;
        QString sql;
        QString aviso;      // the message that ends the program; empty when it goes on
        QString sucursal;
        QStringList tipos;
    } casos[] = {
        {"la estación, sí en minúsculas", testdb::Configuracion("USAFCELECTRONICA", "si") + testdb::Configuracion(estacion, "3"),
         "", "0003", {"EFC", "END", "ENC"}},
        {"la unidad de negocio",
         testdb::Configuracion("USAFCELECTRONICA", "SI") + testdb::Configuracion("PV_eFactura", "") +
             "UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'SI', PDV = '5'",
         "", "0005", {"EFC", "END", "ENC"}},
        {"con MiPyMEs",
         testdb::Configuracion("USAFCELECTRONICA", "SI") + testdb::Configuracion("PV_eFactura", "7") +
             testdb::Configuracion("PV_eFacturaCredito", "7"),
         "", "0007", {"EFC", "END", "ENC", "EFCE", "ENDE", "ENCE"}},
        {"sin facturación electrónica", testdb::Configuracion("USAFCELECTRONICA", "NO"), avisoSistema, "", {}},
        {"unidad sin electrónicos",
         testdb::Configuracion("USAFCELECTRONICA", "SI") + testdb::Configuracion("PV_eFactura", "") +
             "UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'NO', PDV = '5'",
         avisoPuntoVenta, "", {}},
        {"unidad sin punto de venta",
         testdb::Configuracion("USAFCELECTRONICA", "SI") + testdb::Configuracion("PV_eFactura", "") +
             "UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'SI', PDV = ''",
         avisoPuntoVenta, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The framework has already run SetUp once and will run TearDown once at the end, so this
        // pair in the loop keeps the calls balanced and starts each case afresh before its own
        // SQL.
        TearDown();
        SetUp();
        // Cleared by hand so that a case that ended the program cannot make the next one look
        // ended too.
        terminado = false;
        SqlDirecto(c.sql);
        testenv::GtestOperator op;
        if (!c.aviso.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.aviso);
        ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=FacturaElectronica;"));
        FrmMvVentas w;
        w.Form_Load();
        // Form_Load returns to the test even when the program would end; the flag records it. It
        // must agree with the case both ways: set when a notice is expected, clear when none is.
        EXPECT_EQ(terminado, !c.aviso.isEmpty());
        if (terminado) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al Usuario");
            EXPECT_FALSE(w.mFacturaElectronica);
            // The remaining checks are about a window that went on loading, so they do not apply
            // to a case that ended.
            continue;
        }
        EXPECT_TRUE(w.mFacturaElectronica);
        EXPECT_EQ(CodigosLanzamiento(w), c.tipos);
        // The type choice may work the point of sale out again (the business unit's as stored).
        EXPECT_EQ(w.TextoEncabezado("SUCURSAL"), c.sucursal);
    }
}

TEST_F(LanzamientoTest, ModoComprobanteAutomaticoLineasDeLaAgenda) {
    testenv::GtestOperator op;
    // The pieces between bars are the type, the account, the date, the concept and a last one that
    // decides what follows. With 1 the window stays open with the lines loaded; with False, as in
    // a later test, the voucher is saved at once.
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=AUTOCptes|FC|3|05/03/2026|Abono de marzo|1;"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    EXPECT_TRUE(ModGlobal::gAutoCptes);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "FC");
    EXPECT_EQ(w.TextoEncabezado("CUENTA").trimmed(), "3");
    EXPECT_EQ(w.TextoEncabezado("CONCEPTO"), "Abono de marzo");
    ui::GridModel& g = *w.MSFlexGrid3;
    // Four rows are the headings and three concepts: the plan's instalment, the monthly fee and
    // the stamp duty.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, O::Detalle), "Plan heladera exhibidora Cuota 3 de 12");
    // The month and year come from the date on the command line: 05/03/2026 is 5 March, hence
    // 3/2026.
    EXPECT_EQ(g.TextMatrix(2, O::Detalle), "Abono 3/2026");
    EXPECT_EQ(g.TextMatrix(3, O::Detalle), "ESTAMPCABA");
    EXPECT_EQ(g.TextMatrix(3, O::Importe), "150");
    EXPECT_EQ(g.TextMatrix(3, O::Iva), "-1");
    // Tab indexes start at 0, so this is the third tab.
    EXPECT_EQ(w.SSTab1->currentIndex(), 2);
    EXPECT_FALSE(w.mCodigoSalida.has_value());
}

TEST_F(LanzamientoTest, ModoComprobanteAutomaticoSinPiezasVaAlErrorDelInicio) {
    testenv::GtestOperator op;
    op.ExpectErrorDialog(ui::vbIgnore);
    // The date, the concept and the last piece are missing. The start-up must fail into its error
    // dialog, answered here with Ignore, and the program must not end.
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=AUTOCptes|FC|3;"));
    FrmMvVentas w;
    w.Form_Load();
    EXPECT_FALSE(terminado);
    // The flag is still set after the failure, so TearDown has to clear it for the next test.
    EXPECT_TRUE(ModGlobal::gAutoCptes);
}

TEST_F(LanzamientoTest, DebitosAutomaticosCuentaRechazadaYSiguiente) {
    SqlDirecto("UPDATE MA_CUENTAS SET BLOQUEO = 1 WHERE CODIGO = '6501'");
    SegundaDiferencia();
    testenv::GtestOperator op;
    // The blocked account is turned down with this message before any totals window, so just one
    // accepted window is queued, for the second record.
    op.ExpectMsgBox(ui::vbOK, "La cuenta 6501 se encuentra BLOQUEADA.");
    TotalesActivados(op);
    // Records follow each other in fixed widths: type 4, branch 4, number 8, letter 1, then the
    // account filled with blanks to 15, making 32 characters. The last record may stop right after
    // its account. Changing the number of blanks would shift the start of the next record.
    const QString lista = "NCPE009900000011A6501           NCPE009900000012A5";
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=DebitosProveedores" + lista + ";"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    ASSERT_NE(w.mProgresoND, nullptr);
    // Each record has its row in the progress grid, in the order of the list, and column 1 holds
    // its outcome. A failed record must not stop the ones after it.
    EXPECT_EQ(w.mProgresoND->MSFlexGrid2->TextMatrix(1, 1), "ERROR");
    EXPECT_NE(w.mProgresoND->MSFlexGrid2->TextMatrix(2, 1), "ERROR");
    EXPECT_FALSE(w.mCodigoSalida.has_value());   // the window is shown with the failed row
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'ND' AND Cuenta = '5'").toInt(), 1);
    // The log is written under KR_HOME, which SetUp has pointed at the temporary folder.
    QFile log(carpeta.filePath("VQERR.LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(texto.contains("NCPE 009900000011A cuenta 6501")) << texto.toStdString();
}

TEST_F(LanzamientoTest, DebitosAutomaticosTodosGrabadosTerminaConCero) {
    // The second record of the list needs this entry to exist; the first one, number 00000011, is
    // already in the demo data.
    SegundaDiferencia();
    testenv::GtestOperator op;
    TotalesActivados(op);
    TotalesActivados(op);
    const QString lista = "NCPE009900000011A5              NCPE009900000012A5";
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=DebitosProveedores" + lista + ";"));
    FrmMvVentas w;
    w.Form_Load();
    // With no failed row there is nothing to show the user, so the run ends by itself inside
    // Form_Load with code 0.
    ASSERT_TRUE(w.mCodigoSalida.has_value());
    EXPECT_EQ(*w.mCodigoSalida, 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'ND' AND Cuenta = '5'").toInt(), 2);
}

// A save refused in its totals window stores nothing: the save's outcome says so (the refusal
// flag set), so the record is marked and the next note does not carry its lines.
TEST_F(LanzamientoTest, DebitosAutomaticosTotalesRechazadosNoSeGraban) {
    SegundaDiferencia();
    testenv::GtestOperator op;
    // The answer 0 stands for a refused window. It is queued first so that it meets the first
    // record, and the accepted one meets the second.
    op.ExpectShowModal(0, "FrmMvVentasTotales");
    TotalesActivados(op);
    const QString lista = "NCPE009900000011A5              NCPE009900000012A5";
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=DebitosProveedores" + lista + ";"));
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(w.mFinPrograma);
    EXPECT_FALSE(w.mCodigoSalida.has_value());
    EXPECT_EQ(w.mProgresoND->MSFlexGrid2->TextMatrix(1, 1), "ERROR");
    EXPECT_NE(w.mProgresoND->MSFlexGrid2->TextMatrix(2, 1), "ERROR");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'ND' AND Cuenta = '5'").toInt(), 1);
    // The stored note is the second entry's alone (the first one's 1210 left behind with it).
    EXPECT_LT(Valor("SELECT Importe FROM V_MV_CPTE WHERE TC = 'ND' AND Cuenta = '5'").toDouble(), 1000);
}

// The demo's schedule of customer 3, its stamp duty included, is saved at once: the stamp duty's
// 150 without VAT stays outside the net taken out of the final prices, and the entry balances.
TEST_F(LanzamientoTest, ModoComprobanteAutomaticoGrabaYTerminaConCero) {
    testenv::GtestOperator op;
    // Accepted with F2, as the window does by itself once shown.
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        int f2 = 113;
        t.Form_KeyDown(f2, 0);
        return t.pAcepto ? 1 : 0;
    });
    ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=AUTOCptes|FC|3|05/03/2026|Abono de marzo|False;"));
    FrmMvVentas w;
    w.Form_Load();
    // The exit code is already there when Form_Load returns: the schedule was loaded, saved and
    // finished without the window waiting for the user.
    ASSERT_TRUE(w.mCodigoSalida.has_value());
    EXPECT_EQ(*w.mCodigoSalida, 0);
    EXPECT_TRUE(w.pAceptar);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '3'").toInt(), 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV WHERE TC = 'FC' AND Observacion LIKE '%Abono 3/2026%'").toInt(), 1);
    // (12 500 + 8000) x 1,21 = 24 805 with VAT, and the 150 of stamp duty: 24 955.
    EXPECT_EQ(Valor("SELECT Importe FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '3'").toDouble(), 24955);
}

// The two halves use the same order in different ways. Changing it puts its number in the
// voucher's own NUMERO, while a delivery note made from it keeps a new voucher and names the order
// in AP_NUMERO. The inner braces destroy the first window before TearDown runs.
TEST_F(LanzamientoTest, ProcesaModoInvocacionPedidoYRemitoDePedido) {
    {
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
        ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=modificacionpedidos|000100000900X;"));
        FrmMvVentas w;
        w.Form_Load();
        ASSERT_FALSE(w.mFinPrograma);
        EXPECT_TRUE(w.mModificacionPedidos);
        EXPECT_TRUE(w.mSoloNotasPedido);
        EXPECT_EQ(CodigosLanzamiento(w), QStringList({"NP"}));
        EXPECT_EQ(w.TextoEncabezado("NUMERO"), "00000900");
        EXPECT_EQ(Articulos(w), QStringList({"1002", "1004", "2001", "3001"}));
    }
    TearDown();
    SetUp();
    {
        testenv::GtestOperator op;
        // The piece after the bar is read by position: type NP, branch 0001, number 00000900,
        // letter X, then four characters of delivery round. The blanks in "  12" belong to the
        // value and are expected in the text box too.
        ModGlobal::SetLineaDeComandos(Comando("@ParametroAdicional=RM|NP000100000900X  12;"));
        FrmMvVentas w;
        w.Form_Load();
        ASSERT_FALSE(w.mFinPrograma);
        EXPECT_EQ(CodigosLanzamiento(w), QStringList({"RM"}));
        EXPECT_EQ(w.lblTC->Caption(), "NP");
        EXPECT_EQ(w.TextoEncabezado("AP_NUMERO"), "00000900");
        EXPECT_EQ(w.txtReparto->Text(), "  12");
        EXPECT_FALSE(w.txtReparto->isEnabled());
        EXPECT_TRUE(w.mDetalleCargado);
        EXPECT_EQ(w.TextoEncabezado("CUENTA").trimmed(), "21");
        EXPECT_EQ(Articulos(w), QStringList({"1002", "1004", "2001", "3001"}));
    }
}
