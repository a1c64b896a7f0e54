// The consolidated load of the customer's pending documents in the voucher window, on each engine:
// the cashier ticks rows in the real lookup list and the grids, reference rows, header and locks
// follow; and the choice of a work order's tasks not yet invoiced in the task dialog.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "../GrabacionFixture.h"
#include "../VentanaFixture.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmTareasOT.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QTreeWidget>
#include "platform/vb/Conversions.h"
#include "voucherdata/clsTotales.h"
#include "platform/vb/QtPrint.h"

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

// The window with the customer's box taken as typed (its validation reads the customer's record).
class VentanaSeleccion : public FrmMvVentas {
public:
    // The account box returns before the base validation, whatever the case of its DataField;
    // every other box, and a null pointer, goes on to the real method. So typing customer 21 here
    // raises no "Credito Excedido" message, which the real validation does in the last test of
    // these cases.
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto && Texto->DataField().compare("CUENTA", Qt::CaseInsensitive) == 0) return;
        FrmMvVentas::CampoValida(Texto);
    }
};

// An invoice of the customer on screen, its grids laid out.
void PreparaSeleccion(FrmMvVentas& w, const QString& cuenta, const QString& tipo = "FC") {
    // The options are read from the configuration here, so a test stores its settings with Config
    // before this call and changes the window's own flags after it.
    voucher::LeeOpcionesVentana(w);
    w.CmbTC->Clear();
    // The type closes the combo's text padded to four characters, the width the TC column is
    // stored with: "FC" becomes "FC  ".
    w.CmbTC->AddItem("Comprobante de prueba " + tipo.leftJustified(4));
    w.CmbTC->SetListIndex(0, false);
    w.mCmnCptes->InicializaGrids(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, w.txtEdit, w.txtEdit2, w.txtEdit3, &w,
                                 tipo, nullptr);
    w.Campo("CUENTA")->SetText(cuenta);
}

// The lookup list as the cashier uses it: the rows of these numbers ticked and accepted (none:
// accepted with nothing ticked). The numbers the list showed come back.
void Tilda(testenv::GtestOperator& op, const QStringList& numeros, QStringList* listados = nullptr) {
    // This only queues what the cashier will do; the list opens later, inside the load. Call it
    // before the step that opens the list. The numbers are captured by copy because the lambda
    // outlives this call, while listados is a bare pointer that must still be alive when the list
    // is shown.
    op.ExpectShowModalWith("Lib_FrmCons3", [numeros, listados](QWidget* f) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        if (listados)
            for (int i = 1; i <= d.ListView1().Count(); ++i) *listados << d.ListView1().Cell(i, 2).trimmed();
        for (const QString& n : numeros) {
            // A number missing from the list fails the test but is not ticked, so the dialog is
            // still accepted and the load runs to its end instead of using a row that does not
            // exist.
            const int i = vouchertest::FilaCon(d, n);
            EXPECT_GT(i, 0) << n.toStdString() << " not listed";
            if (i > 0) d.ListView1().SetChecked(i, true);
        }
        d.CmdAceptar_Click();
        return d.result();
    });
}

// Gives each filled row as "article quantity origin", for example "1005 1 009900000021R". Row 0 is
// the heading and rows without an article are passed over. The cells are joined untrimmed, so
// padding in a cell would break an exact comparison.
QStringList LineasSeleccion(const ui::GridModel& g) {
    QStringList l;
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty())
            l << g.TextMatrix(f, A::IdArticulo) + " " + g.TextMatrix(f, A::Cantidad) + " " +
                     g.TextMatrix(f, A::IdComprobanteOrigen);
    return l;
}

QStringList Referencias(const ui::GridModel& g) {
    QStringList l;
    // A row counts by its bonus type and not by its detail, so a reference row with an empty
    // detail still appears, as "|0|0|RMS".
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, O::TipoBono).isEmpty())
            l << g.TextMatrix(f, O::Detalle) + "|" + g.TextMatrix(f, O::ImporteSinIva) + "|" +
                     g.TextMatrix(f, O::Importe) + "|" + g.TextMatrix(f, O::TipoBono);
    return l;
}

class SeleccionPendientesTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that method; without this check
        // the inserts below would run with no database prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        // This is a global and can keep what an earlier test left in it.
        ModGlobal::gTituloClientes.clear();
        Config("EntregaParcialRemito", "SI");
        // A third pending delivery note of customer 21: one more sugar.
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, ANULADA, FINALIZADA, "
            "CondicionIva, Moneda, Cotizacion) VALUES ('RM  ', '007700000001R', 0, '20250125', '21', 'Kiosco El Puente', "
            "1150, 0, 0, '   1', '   1', 1)\n"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdUnidadBase, "
            "Cantidad, CantidadUD, EQUIV_UDBASE, Importe, Importe_S_IVA, Total, TotalFinal, IdLista, AlicIVA, Secuencia, "
            "IdDeposito, Exento) VALUES ('RM  ', '007700000001R', 0, '                     1002', 'Azúcar 1 kg', 'UN  ', "
            "'UN  ', 1, 1, 1, 1150, 950.41, 950.41, 1150, '   1', 21, 1, '   1', 0)");
    }
};

TEST_P(SeleccionPendientesTest, TresRemitosEnUnaFactura) {
    testenv::GtestOperator op;
    VentanaSeleccion w;
    PreparaSeleccion(w, "21");
    w.mFacRMConsOpcional = true;   // the setting "FacRMConsOpcional", read when the window loads
    // The answers are queued in the order the load asks: first the question about the consolidated
    // query, then the list itself. Both must be in place before the button is pressed.
    op.ExpectMsgBox(ui::vbYes, "¿Desea realizar una consulta de remitos consolidados?");
    QStringList listados;
    Tilda(op, {"009900000022R", "007700000001R", "009900000021R"}, &listados);
    w.TbrCargaCpte_ButtonClick(3);
    // A fourth note of the customer is listed but not ticked. The exact line count and reference
    // row below show that it is not loaded.
    EXPECT_TRUE(listados.contains("009900000002R")) << listados.join(',').toStdString();
    // The chosen numbers in the order the list hands them back.
    const vb::CollectionPtr valores = gConsulta().Valores;
    // The choice stays in the global query object after the list has closed. Its collection counts
    // from 1.
    ASSERT_TRUE(valores);
    QStringList orden;
    for (int i = 1; i <= valores->Count(); ++i) orden << valores->Item(i).toString().trimmed();
    ASSERT_EQ(orden.size(), 3);
    // The sugar of every note on one line; each other line as its note brings it.
    QStringList esperadas;
    QString otros;
    // The expected lines follow the order of the list, not the order of ticking. Note
    // 007700000001R adds nothing here because its only line is sugar, which goes into the merged
    // line.
    for (const QString& n : orden) {
        if (n == "009900000021R") esperadas << "1005 1 " + n;
        if (n == "009900000022R") esperadas << "1001 1 " + n;
    }
    const QStringList lineas = LineasSeleccion(*w.MSFlexGrid2);
    ASSERT_EQ(lineas.size(), 3) << lineas.join('\n').toStdString();
    // The sugar adds up to 6: two from 009900000021R, three from 009900000022R and one from
    // 007700000001R. The merged line can name only one origin and keeps the first chosen number.
    EXPECT_TRUE(lineas[0].contains("1002 6 " + orden[0])) << lineas[0].toStdString();
    EXPECT_EQ(lineas.mid(1), esperadas);
    EXPECT_EQ(Referencias(*w.MSFlexGrid3), QStringList{orden.join(',') + "|0|0|RMS"});
    EXPECT_EQ(w.lblTC->Caption(), "RMS");
    // The header has room for one applied document, so it takes the first number, split into four,
    // eight and one characters; the full set is only in the reference row.
    EXPECT_EQ(w.Campo("AP_SUCURSAL")->Text() + w.Campo("AP_NUMERO")->Text() + w.Campo("AP_LETRA")->Text(), orden[0]);
    // The account's validation is bypassed in this window, so the name can only have come from the
    // load.
    EXPECT_EQ(w.Campo("NOMBRE")->Text().trimmed(), "Kiosco El Puente");
    EXPECT_TRUE(w.mCargadoDesdePendientes);
    EXPECT_TRUE(w.mDetalleBloqueado);
    // The load must leave the save toolbar free again, even though the detail is locked.
    EXPECT_TRUE(w.UtilVq1->Libre());
    // The voucher's total is on screen at once, and the lines keep it when they are totalled
    // again as the save's re-validation does (the demo sells at final prices from a list with VAT).
    EXPECT_EQ(w.LblTotal->Caption(), "11.890,00");
    // Each row is totalled again from what the grid holds. A load that left a price or quantity
    // inconsistent with its total would show the right figure at first and a different one after
    // this loop. For the sugar, 6 x 1150 = 6900.
    for (int f = 1; f < w.MSFlexGrid2->Rows(); ++f) {
        QString letra = "A";
        w.mTotales->TotalizaLineaArticulos(*w.MSFlexGrid2, f, letra, w.MSFlexGrid2->TextMatrix(f, A::IdArticulo), false,
                                           false, false, true);
    }
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Total), "6900");
    w.MuestraTotalCpte();
    // The three notes add up to it: 3790 + 6950 + 1150 = 11890.
    EXPECT_EQ(w.LblTotal->Caption(), "11.890,00");
}

// Three ways the choice ends without loading: no customer, nothing ticked and a type it does not
// serve. The window has to stay as it was and, in the first two, be ready to save.
TEST_P(SeleccionPendientesTest, SinClienteONadaTildado) {
    {
        testenv::GtestOperator op;
        VentanaSeleccion w;
        PreparaSeleccion(w, "");
        // The buttons are switched off first; otherwise the check for a free toolbar would pass
        // even if the call never released it.
        voucher::BotonesGrabacion(*w.UtilVq1, false);
        op.ExpectMsgBox(ui::vbOK, "Debe informar un Cliente para la consulta de RM Selectiva!!!");
        w.SeleccionaPendientesCliente("", "RM");
        EXPECT_TRUE(w.UtilVq1->Libre()) << "the save button is offered again";
    }
    {
        testenv::GtestOperator op;
        VentanaSeleccion w;
        PreparaSeleccion(w, "21");
        // This line and the FC caption are markers: a load that cleared the grid or set the type
        // before looking at the choice would wipe them.
        w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "1001");
        w.lblTC->SetCaption("FC");
        voucher::BotonesGrabacion(*w.UtilVq1, false);
        Tilda(op, {});
        w.SeleccionaPendientesCliente(" CUENTA = '21'", "RM");
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo), "1001");
        EXPECT_EQ(w.lblTC->Caption(), "FC");
        EXPECT_FALSE(w.mCargadoDesdePendientes);
        EXPECT_TRUE(w.UtilVq1->Libre());
    }
    {
        // A type the choice does not serve does nothing.
        testenv::GtestOperator op;
        VentanaSeleccion w;
        PreparaSeleccion(w, "21");
        w.SeleccionaPendientesCliente(" CUENTA = '21'", "NP");
        EXPECT_FALSE(w.mCargadoDesdePendientes);
    }
}

TEST_P(SeleccionPendientesTest, CuarentaNumerosDanDosFilasDeReferencia) {
    // A customer whose account holds an apostrophe, with forty notes without lines.
    QString lote;
    QStringList numeros;
    for (int i = 1; i <= 40; ++i) {
        // Four fixed digits, the counter padded to eight and the letter make 13 characters, as in
        // 007800000001R.
        const QString n = QString("0078%1R").arg(i, 8, 10, QChar('0'));
        numeros << n;
        lote += "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, ANULADA, "
                "FINALIZADA) VALUES ('RM  ', '" + n + "', 0, '20250201', 'D''Amico', 'D''Amico', 10, 0, 0)\n";
    }
    Sql(lote);
    testenv::GtestOperator op;
    VentanaSeleccion w;
    PreparaSeleccion(w, "D'Amico");
    Tilda(op, numeros);
    // The apostrophe has to be doubled inside the SQL text, as in the inserts above; LiteralSQL
    // does it for the condition, while the window's box holds the account as typed.
    w.SeleccionaPendientesCliente(" CUENTA = " + ModGlobal::LiteralSQL("D'Amico"), "RM");
    const QStringList refs = Referencias(*w.MSFlexGrid3);
    ASSERT_EQ(refs.size(), 2);
    // All forty numbers are in the first row: 40 x 13 characters plus 39 commas = 559. The second
    // row has no detail left but still carries the RMS type.
    EXPECT_EQ(refs[0].section('|', 0, 0).size(), 559);
    EXPECT_EQ(refs[1], "|0|0|RMS");
}

TEST_P(SeleccionPendientesTest, ModosYAjustesDeLaCarga) {
    Config("ModificaFaturaDeOT", "SI");
    struct Caso {
        const char* tc;
        const char* numero;
        bool devolucion;
        bool bloqueado;
        QString linea;
    } casos[] = {
        // Work orders and delivery notes stay editable; quotations do not.
        {"OT", "009900000023X", false, false, "1005 1 009900000023X"},
        {"PR", "009900000002X", false, true, "1001 2 009900000002X"},
        // The loan-return mode loads every note in return mode.
        {"RM", "009900000021R", true, false, "1002 -2 009900000021R"},
    };
    // Each case gets its own window and operator, so the locks and type left by one load cannot
    // pass for the result of the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        testenv::GtestOperator op;
        VentanaSeleccion w;
        PreparaSeleccion(w, "21");
        // Set after the window is prepared and before the load, which turns the note's two sugars
        // into -2.
        w.mDevolucionComodato = c.devolucion;
        Tilda(op, {c.numero});
        w.SeleccionaPendientesCliente(" CUENTA = '21'", c.tc);
        ASSERT_FALSE(LineasSeleccion(*w.MSFlexGrid2).isEmpty());
        EXPECT_EQ(LineasSeleccion(*w.MSFlexGrid2).first(), c.linea);
        // The lock depends on how the load is made and not only on the type: this delivery note in
        // return mode stays editable, while the three notes loaded from the toolbar above end with
        // both flags set.
        EXPECT_EQ(w.mCargadoDesdePendientes, c.bloqueado);
        EXPECT_EQ(w.mDetalleBloqueado, c.bloqueado);
        EXPECT_EQ(w.lblTC->Caption(), QString(c.tc) + "S");
    }
}

TEST_P(SeleccionPendientesTest, TareasDeLaOrdenAFacturar) {
    // The dialog itself over tasks of ids 7, 8 and 9: the condition names the ticked ones.
    {
        testenv::GtestOperator op;
        ado::Recordset rs;
        // The rows are made up inside the query, so the ids are known and no table has to hold
        // them.
        QString sql = "SELECT '009900000023X' AS IdComprobante, 7 AS id, '   2' AS IDTAREA, 'A' AS Descripcion, 60 AS Horas, "
                      "10 AS Total UNION ALL SELECT '009900000023X', 8, '   2', 'B', 30, 5 UNION ALL "
                      "SELECT '009900000023X', 9, '   2', 'C', 90, 15";
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        FrmTareasOT d;
        // The dialog only points to the recordset, which is declared first so that it outlives the
        // dialog.
        d.rs = &rs;
        d.Form_Load();
        EXPECT_EQ(d.lblTitulo->text(), "OT Nro: 009900000023X");
        ASSERT_EQ(d.Lvw->topLevelItemCount(), 3);
        EXPECT_TRUE(d.Lvw->isColumnHidden(1));
        // The tasks come in ticked, so clearing the second one leaves ids 7 and 9.
        d.Lvw->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        d.cmdOK_Click();
        EXPECT_EQ(d.Whr, " and ( id = 7 or  id = 9) ");
        d.cmdNada_Click();
        d.cmdOK_Click();
        // With nothing ticked the condition is empty, not an empty pair of brackets. Each OK
        // builds it afresh: nothing of the earlier 7 and 9 remains.
        EXPECT_EQ(d.Whr, "");
        d.cmdTodo_Click();
        d.cmdOK_Click();
        EXPECT_EQ(d.Whr, " and ( id = 7 or  id = 8 or  id = 9) ");
    }
    // The window's choice on the demo work order: only the task not yet invoiced is offered.
    ado::Recordset rs;
    QString sql = "SELECT Id FROM V_MV_CPTETAREAS WHERE TC = 'OT' AND IdComprobante = '009900000023X' AND NROFACTURA IS NULL";
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    // Without a task still to invoice there would be no id to read for the expected condition.
    ASSERT_FALSE(rs.EOF_());
    const QString id = rs.Fields("Id").Value.toString();
    rs.Close();
    struct Caso {
        const char* nombre;
        std::function<int(FrmTareasOT&)> opera;   // nullptr: no dialog
        QString whr;
    } casos[] = {
        {"OK at once", [](FrmTareasOT& d) {
             EXPECT_EQ(d.Lvw->topLevelItemCount(), 1);
             EXPECT_EQ(d.Lvw->topLevelItem(0)->checkState(0), Qt::Checked);
             d.cmdOK_Click();
             // The returned value is what the window gets from the modal dialog: 1 after OK, 0 for
             // the close box, which must yield an empty condition.
             return 1;
         }, " and ( id = " + id + ") "},
        {"close box", [](FrmTareasOT&) { return 0; }, ""},
        {"all invoiced", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // This marks every task of the order as invoiced, and the change stays in the database, so
        // the case has to be the last one.
        if (!c.opera) Sql("UPDATE V_MV_CPTETAREAS SET NROFACTURA = '009900000025A' WHERE IdComprobante = '009900000023X'");
        testenv::GtestOperator op;
        VentanaSeleccion w;
        PreparaSeleccion(w, "21");
        // The window starts on tab 1 so that a change of tab can be seen: offering the dialog
        // brings tab 0 forward, even if it is then closed, while with nothing to offer the tab
        // stays put.
        w.SSTab1->setCurrentIndex(1);
        if (c.opera)
            op.ExpectShowModalWith("FrmTareasOT", [&c](QWidget* f) { return c.opera(*qobject_cast<FrmTareasOT*>(f)); });
        EXPECT_EQ(w.TareasPendientesDeFacturar("OT", "009900000023X"), c.whr);
        EXPECT_EQ(w.SSTab1->currentIndex(), c.opera ? 0 : 1);
    }
}

// The consolidated load in the real window, and the save that follows it.
class ConsolidadoGrabadoTest : public vouchertest::VentanaAbiertaTest {
protected:
    // This window is opened for real, so the question about consolidated notes is turned on
    // through its setting and not by writing the window's flag as the tests above do.
    void DatosDePrueba() override {
        Sql(testdb::Configuracion("FacRMConsOpcional", "SI") + testdb::Configuracion("UsaFacturaYRemito", "NO"));
    }
};

TEST_F(ConsolidadoGrabadoTest, LaFacturaDeDosRemitosSeGraba) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    // Takes a window up to the point of saving and queues the answers the save will need: the
    // totals, the second credit warning and the wish to continue. The caller presses GRABAR, so
    // the failed and the good save start from the same steps.
    const auto carga = [&](FrmMvVentas& w) {
        w.FijaServicios(servicios);
        AbreFactura(w);
        ui::TextBox* cuenta = w.Campo(QStringLiteral("CUENTA"));
        cuenta->SetText("21");
        op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
        w.CampoValida(cuenta);
        op.ExpectMsgBox(ui::vbYes, "¿Desea realizar una consulta de remitos consolidados?");
        Tilda(op, {"009900000021R", "009900000022R"});
        w.TbrCargaCpte_ButtonClick(3);
        // Both notes in full: 3790 + 6950 = 10740.
        EXPECT_EQ(w.LblTotal->Caption(), "10.740,00");
        vouchertest::AceptaTotales(op, true);
        op.ExpectMsgBox(ui::vbOK, "Credito Excedido");
        op.ExpectMsgBox(ui::vbYes, "-Desdea continuar...?");
    };
#ifdef KR_FAULT_INJECTION
    const auto finalizados = [] {
        return testdb::Cuenta(ModGlobal::gDB->gCnn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 1 AND "
                                                    "IdComprobante IN ('009900000021R', '009900000022R')");
    };
    const auto aplicaciones = [] {
        return testdb::Cuenta(ModGlobal::gDB->gCnn, "SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'FC' AND TCO_ORIGEN = 'RM'");
    };
    {
        // The commit fails: neither the applications nor the finishing marks stay.
        FrmMvVentas w;
        carga(w);
        servicios.fallaEnLote = ado::testing::FaultPlan{0, 208L};
        op.ExpectMsgBox(ui::vbOK, "");
        op.ExpectMsgBox(ui::vbOK, "Transaccion Abortada");
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        // The good save below ticks the same two notes again, so they must also still be pending
        // after this failure.
        EXPECT_EQ(aplicaciones(), 0);
        EXPECT_EQ(finalizados(), 0);
    }
#endif
    FrmMvVentas w;
    carga(w);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    // The newest invoice comes first and is the one taken, since the customer may have others.
    // This Filas separates columns with tabs, hence the sections below.
    const QString factura = testdb::Filas(ModGlobal::gDB.Get(), "SELECT IdComprobante, Importe FROM V_MV_CPTE WHERE "
                                                                "TC = 'FC' AND Cuenta = '21' ORDER BY ID DESC")
                                .value(0);
    EXPECT_EQ(factura.section('\t', 1).toDouble(), 10740) << factura.toStdString();
    // The invoice applies both notes for their amounts and finishes them.
    const QString id = factura.section('\t', 0, 0);
    // One row per note, sorted by its number, each with its own amount and not the invoice's
    // total. The ".0" is removed so that 3790.0 and 3790 compare equal.
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(),
                            "SELECT RTRIM(TC), IDCOMPROBANTE, RTRIM(TCO_ORIGEN), IDCOMPROBANTE_ORIGEN, IMPORTE FROM "
                            "MV_APLICACION WHERE TC = 'FC' AND IDCOMPROBANTE = '" + id + "' ORDER BY IDCOMPROBANTE_ORIGEN")
                  .join(" / ")
                  .replace(".0", "")
                  .toStdString(),
              QString("FC\t%1\tRM\t009900000021R\t3790 / FC\t%1\tRM\t009900000022R\t6950").arg(id).toStdString());
    // The finishing date is required along with the mark; a note with only one of them would not
    // be counted.
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB->gCnn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND FINALIZADA = 1 AND "
                                                   "FechaFinalizacion IS NOT NULL AND IdComprobante IN "
                                                   "('009900000021R', '009900000022R')"),
              2);
}

// Runs each of the parameterised tests twice, once per engine. The consolidated save above is a
// plain fixture test and is not multiplied by this.
INSTANTIATE_TEST_SUITE_P(Engines, SeleccionPendientesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
