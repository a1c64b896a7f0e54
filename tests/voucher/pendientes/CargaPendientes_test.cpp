// A new voucher loaded from the customer's pending documents of the demo shop, on each engine: the
// cashier presses the load key, picks the document in the real query window, and the window shows
// its lines, header and locks; refused documents leave the window as it was, and the save button
// is offered again however the load ends. Also the query window's lists and the order filter.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "common/Dll_Display.h"
#include "../VentanaFixture.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include "documents/FrmConsComprobantes.h"
#include "documents/FrmFiltroOCPend.h"
#include "documents/FrmTareasOT.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QAction>
#include <QTreeWidget>

#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/QtPrint.h"

namespace {

namespace A = ColArticulos;

// The window with the customer's box taken as typed (its validation reads the customer's record
// and is recorded instead).
class VentanaCarga : public FrmMvVentas {
public:
    // Accounts in the order in which the load asked to validate them. An empty list means the
    // customer box was never validated, which the foreign-currency test relies on, and a single
    // entry means it was validated exactly once.
    QStringList cuentasValidadas;
    // Only the box bound to CUENTA is intercepted, whatever the case of its data field. The other
    // boxes, and a null pointer, still go through the real validation, so a test on this class
    // sees the true behaviour of the rest of the window.
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto && Texto->DataField().compare("CUENTA", Qt::CaseInsensitive) == 0) {
            cuentasValidadas << Texto->Text().trimmed();
            return;
        }
        FrmMvVentas::CampoValida(Texto);
    }
};

// Stands in for opening the window: options first, then the voucher type, the grids and finally
// the header boxes the load starts from. Tests that set mode flags on the window do so after this
// call, so nothing here can overwrite them.
void PreparaCarga(FrmMvVentas& w, const QString& tipo, const QString& cuenta) {
    voucher::LeeOpcionesVentana(w);
    w.CmbTC->Clear();
    // The type ends the item's text padded to four characters: "FC" becomes "FC  ", while "RM-O"
    // already fills the width.
    w.CmbTC->AddItem("Comprobante de prueba " + tipo.leftJustified(4));
    w.CmbTC->SetListIndex(0, false);
    w.mCmnCptes->InicializaGrids(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, w.txtEdit, w.txtEdit2, w.txtEdit3, &w,
                                 tipo, nullptr);
    w.Campo("CUENTA")->SetText(cuenta);
    // Invoices and credit notes get letter A and every other type, such as "RM", "NP" or "RM-O",
    // gets X.
    w.Campo("LETRA")->SetText(tipo == "NC" || tipo == "FC" ? "A" : "X");
}

// Code and quantity of each article line on screen.
QStringList LineasCarga(const ui::GridModel& g) {
    // Row 0 is the heading, so reading starts at row 1. Rows with a blank article code are
    // skipped, so the empty rows of the grid don't count and an untouched grid gives an empty
    // list. Two yerba of article 1001 read "1001 2".
    QStringList l;
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty())
            l << g.TextMatrix(f, A::IdArticulo).trimmed() + " " + g.TextMatrix(f, A::Cantidad);
    return l;
}

// Knows only buttons 1 and 3; whatever else is given comes back as "NP". That suits the first
// table, whose loaded rows use just those two; the work order and pro-forma rows of the next test
// spell their expected type out instead.
QString TipoDe(int boton) { return boton == 1 ? "PR" : boton == 3 ? "RM" : "NP"; }

// The three boxes are joined with single spaces, so a voucher applied to nothing reads as two
// spaces, not as an empty string. The expected values "  " in the tables depend on this.
QString Aplicado(FrmMvVentas& w) {
    return w.Campo("AP_SUCURSAL")->Text() + " " + w.Campo("AP_NUMERO")->Text() + " " + w.Campo("AP_LETRA")->Text();
}

// The query window as the cashier sees it: shown, it lists; the row of `clave` is chosen and
// accepted (nothing chosen for an empty key: cancelled). The listed keys and the window's type
// and condition come back.
struct Consulta {
    // Keys in the order shown on screen, taken from the second column of the list.
    QStringList listados;
    QString tc, filtro;
};
// Only queues the answer: the body runs later, when the load opens the query window. The key is
// copied, but `visto` is kept as a pointer, so the caller's Consulta must still be alive when the
// button is pressed.
void EligePendiente(testenv::GtestOperator& op, const QString& clave, Consulta* visto = nullptr) {
    op.ExpectShowModalWith("FrmConsComprobantes", [clave, visto](QWidget* f) {
        auto& d = *qobject_cast<FrmConsComprobantes*>(f);
        // Taken before the window is shown, so it is the condition exactly as the load handed it
        // over.
        if (visto) visto->filtro = d.filtro;
        d.show();
        QStringList listados;
        // Rows count from 1, so 0 can stand for "not found". If a key were listed twice, the last
        // of its rows would be the one chosen.
        int elegido = 0;
        for (int i = 1; i <= d.ListView1().Count(); ++i) {
            listados << d.ListView1().Cell(i, 2);
            if (d.ListView1().Cell(i, 2) == clave) elegido = i;
        }
        if (visto) {
            visto->listados = listados;
            visto->tc = d.TC;
        }
        d.hide();
        // The cancel comes after the listing has been copied, so a test can look at what was
        // offered and still load nothing.
        if (clave.isEmpty()) return 0;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // must return the dialog's result. The next line then cancels by hand, so that row 0 is
        // never selected.
        EXPECT_NE(elegido, 0) << clave.toStdString() << " not in " << listados.join(',').toStdString();
        if (!elegido) return 0;
        d.ListView1().SetSelected(elegido);
        // The window's own accept handler runs, so the number and complement the load reads are
        // the ones a real pick would leave.
        d.CmdAceptar_Click();
        return 1;
    });
}

class CargaPendientesTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function; without this
        // check the rest would run on a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // A global outlives the test that changed it, so it is emptied before each test body.
        ModGlobal::gTituloClientes.clear();
    }
};

TEST_P(CargaPendientesTest, CadaCargaDejaLaVentanaComoElDocumentoPide) {
    struct Caso {
        const char* nombre;
        const char* tipo;       // the voucher on screen
        const char* cuenta;
        int boton;
        const char* elegido;    // the key picked in the query window ("" none shown)
        const char* config;     // a setting "clave=valor" ("" none)
        // Text expected in the message box. When it is empty no box is queued, so the row also
        // states that the load goes through without asking anything.
        const char* rechazo;    // the refusal told ("" none)
        QStringList lineas;     // article lines after the load
        QString aplicado;       // the applied-voucher boxes
        bool bloqueado;         // lines and header locked
        // Zero is expected in every row, the credit note included: the -99 handed to the copy must
        // not stay behind in the window's field.
        int idRepartoRM;
        // True only when the return note becomes a credit note; an ordinary delivery note turned
        // into an invoice leaves it false even when its lines are locked.
        bool fijas;
    } casos[] = {
        {"remito a factura, sin modificar", "FC", "1", 3, "009900000001R", "ModificaFaturaDeRemito=NO", "",
         {"1001 2", "1002 3"}, "0099 00000001 R", true, 0, false},
        {"remito a factura, modificable", "FC", "1", 3, "009900000001R", "ModificaFaturaDeRemito=SI", "",
         {"1001 2", "1002 3"}, "0099 00000001 R", false, 0, false},
        // Handed to the copy as -99, which gives back the note's stored route.
        {"devolucion a nota de credito", "NC", "21", 3, "009900000002R", "", "", {"1001 2"}, "0099 00000002 R", true,
         0, true},
        {"devolucion a factura", "FC", "21", 3, "009900000002R", "", "Para procesar un Remito con total en negativo", {},
         "  ", false, 0, false},
        {"remito positivo a nota de credito", "NC", "1", 3, "009900000001R", "",
         "Solamente puede hacer Nota de Credito por Remitos", {}, "  ", false, 0, false},
        {"remito a pedido", "NP", "1", 3, "", "", "NO PUEDE GENERAR UN PEDIDO BASADO EN UN REMITO!!!", {}, "  ", false, 0,
         false},
        {"presupuesto", "FC", "21", 1, "009900000002X", "", "", {"1001 2", "1007 4"}, "0099 00000002 X", false, 0, false},
        {"presupuesto sin aprobar", "FC", "21", 1, "009900000002X", "NPSinAprobar=NO",
         "El Comprobante seleccionado no fue aprobado!!!!", {}, "  ", false, 0, false},
        {"pedido sin preparar", "FC", "21", 4, "000100000900X", "FacturaNPPreparadas=SI", "Debe ser preparada previamente",
         {}, "  ", false, 0, false},
    };
    // The rows share one database and nothing is put back between them, so a setting written by
    // one row still holds for those below. The order matters: "presupuesto" must load its
    // quotation before the next row marks the same one as not approved.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (*c.config) {
            // The setting is cut at each equals sign and only the first two pieces are used:
            // "NPSinAprobar=NO" gives the key "NPSinAprobar" and the value "NO". A value that
            // itself held an equals sign would be cut short.
            const QStringList kv = QString(c.config).split('=');
            Config(kv[0], kv[1]);
        }
        if (QString(c.nombre) == "presupuesto sin aprobar")
            Sql("UPDATE V_MV_CPTE SET APROBADO = 0 WHERE TC = 'PR' AND IdComprobante = '009900000002X'");
        // Declared before the window and therefore destroyed after it, so the operator is still
        // there while the window is torn down.
        testenv::GtestOperator op;
        VentanaCarga w;
        PreparaCarga(w, c.tipo, c.cuenta);
        // The rows are recognised by their name, so renaming one in the table also needs a change
        // here and, for the quotation, in the update above.
        if (QString(c.nombre) == "pedido sin preparar" || QString(c.nombre) == "presupuesto sin aprobar") {
            // Picked without the list, which leaves out such documents.
            op.ExpectShowModalWith("FrmConsComprobantes", [&c](QWidget* f) {
                auto* d = qobject_cast<FrmConsComprobantes*>(f);
                // These are the two fields an accepted pick fills in. Writing them and returning 1
                // makes the load go on as if the cashier had chosen this document, so its own
                // check is what refuses it. Capturing the row by reference works because the
                // dialog opens within the same turn of the loop.
                d->NroComprobante = c.elegido;
                d->IdComplemento = "0";
                return 1;
            });
        } else if (*c.elegido) {
            // With an empty key no query window is queued: the order built on a delivery note is
            // refused before there is anything to pick.
            EligePendiente(op, c.elegido);
        }
        if (*c.rechazo) op.ExpectMsgBox(ui::vbOK, c.rechazo);
        w.TbrCargaCpte_ButtonClick(c.boton);
        // These checks run for refused rows too, where empty lines, blank applied boxes and false
        // flags show that the window was left as it was.
        EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), c.lineas);
        EXPECT_EQ(Aplicado(w), c.aplicado);
        EXPECT_EQ(w.mDetalleBloqueado, c.bloqueado);
        EXPECT_EQ(w.mIdRepartoRM, c.idRepartoRM);
        EXPECT_EQ(w.mLineasDeOrigenFijas, c.fijas);
        EXPECT_TRUE(w.UtilVq1->Libre()) << "the save button is offered again";
        // The remaining checks describe a loaded voucher and have no meaning after a refusal.
        if (c.lineas.isEmpty()) continue;
        EXPECT_EQ(w.lblTC->Caption(), QString(c.elegido).isEmpty() ? QString() : TipoDe(c.boton));
        // The concept must name the source by type and key, followed by an opening bracket: for
        // the first row, "RM 009900000001R (".
        EXPECT_TRUE(w.Campo("CONCEPTO")->Text().contains(TipoDe(c.boton) + " " + c.elegido + " ("))
            << w.Campo("CONCEPTO")->Text().toStdString();
        EXPECT_TRUE(w.mCargadoDesdePendientes);
        // This flag belongs to the load while it runs and must be down afterwards, whereas the one
        // checked above stays up as a mark of where the lines came from.
        EXPECT_FALSE(w.mCargaAutomatica);
        EXPECT_NE(w.LblTotal->Caption(), "0,00") << "the loaded voucher's total is shown";
    }
}

// The work modes and settings that change what a load does with the window.
TEST_P(CargaPendientesTest, LosModosDeTrabajoCambianLaCarga) {
    // A work order made from the demo quotation (one line of rice, a task invoiced and one not),
    // and a pro-forma of customer 21 exempt from VAT on articles.
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, ANULADA, FINALIZADA, "
        "TCOrigen, ComprobanteOrigen, Moneda) VALUES ('OT  ', '009900000007X', 0, '20250115', '21', 'Kiosco El Puente', "
        "1000, 0, 1, 'PR  ', '009900000002X', '   1')\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdUnidadBase, "
        "Cantidad, CantidadUD, EQUIV_UDBASE, Importe, Importe_S_IVA, Total, TotalFinal, IdLista, AlicIVA, Secuencia, "
        "IdDeposito) VALUES ('OT  ', '009900000007X', 0, '                     1005', 'Arroz largo fino 1 kg', 'UN  ', "
        "'UN  ', 1, 1, 1, 1000, 826.45, 826.45, 1000, '   1', 21, 1, '   1')\n"
        "INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia, Descripcion, Horas, "
        "ValorHora, Total, NROFACTURA) VALUES ('OT  ', '009900000007X', 0, '   9', 1, 'Instalación', 60, 100, 100, "
        "'000100000001A')\n"
        "INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia, Descripcion, Horas, "
        "ValorHora, Total) VALUES ('OT  ', '009900000007X', 0, '   9', 2, 'Instalación', 60, 100, 100)\n"
        "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, ANULADA, "
        "ExentoIvaArticulos, Moneda) VALUES ('FP  ', '009900000006X', 0, '20250106', '21', 'Kiosco El Puente', 1000, 0, 1, "
        "'   1')\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdUnidadBase, "
        "Cantidad, CantidadUD, EQUIV_UDBASE, Importe, Importe_S_IVA, Total, TotalFinal, IdLista, AlicIVA, Secuencia, "
        "IdDeposito) VALUES ('FP  ', '009900000006X', 0, '                     1005', 'Arroz largo fino 1 kg', 'UN  ', "
        "'UN  ', 1, 1, 1, 1000, 826.45, 826.45, 1000, '   1', 21, 1, '   1')");
    // The mark stays in the database once set. The last row of the table depends on it: it returns
    // the same lent note without marking it again, so it must come after the row that calls this.
    const auto prestado = [] {
        DemoEngineTest::Sql("UPDATE V_MV_CPTE SET EnComodato = 1 WHERE TC = 'RM' AND IdComprobante = '009900000001R'");
    };
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* cuenta;
        int boton;
        const char* elegido;
        // Runs once the window is prepared and the pick queued, just before the button is pressed,
        // to set modes or queue further dialogs. It may be null, as in the pro-forma row.
        std::function<void(VentanaCarga&, testenv::GtestOperator&)> antes;
        // Must be given in every row: it is called without a check, and an empty std::function
        // throws.
        std::function<void(VentanaCarga&)> despues;
    } casos[] = {
        {"presupuesto de una orden de trabajo", "FC", "21", 1, "009900000002X",
         [](VentanaCarga&, testenv::GtestOperator& op) {
             // The inserted work order names this quotation as its origin, which is what raises
             // the question. Answering yes swaps the source: the order's single line of article
             // 1005 is loaded instead of the quotation's 1001 and 1007, and the applied boxes show
             // the order's number.
             op.ExpectMsgBox(ui::vbYes, "El Presupuesto Seleccionado ( 009900000002X ) está incluido en la Orden de "
                                        "Trabajo ( 009900000007X) ¿Desea Realizar la Factura en base a la Orden de Trabajo ?");
         },
         [](VentanaCarga& w) {
             EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), QStringList{"1005 1"});
             EXPECT_EQ(w.lblTC->Caption(), "OT");
             EXPECT_EQ(Aplicado(w), "0099 00000007 X");
         }},
        {"tareas sin facturar de la orden", "FC", "21", 2, "009900000007X",
         [](VentanaCarga&, testenv::GtestOperator& op) {
             // Needed for the task window to open at all in this row; the setting stays on for the
             // rows that follow.
             DemoEngineTest::Config("OTFacturaTareasParciales", "SI");
             op.ExpectShowModalWith("FrmTareasOT", [](QWidget* f) {
                 auto* d = qobject_cast<FrmTareasOT*>(f);
                 // Two tasks were inserted for the order, and the first already carries an invoice
                 // number, so only the second may be offered.
                 EXPECT_EQ(d->Lvw->topLevelItemCount(), 1);
                 d->cmdOK_Click();
                 return 1;
             });
         },
         [](VentanaCarga& w) {
             // The task chosen shows its tab (the task lines are the copy's).
             EXPECT_EQ(w.SSTab1->currentIndex(), 0);
             EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), QStringList{"1005 1"});
         }},
        {"proforma a factura", "FC", "21", 7, "009900000006X", nullptr,
         [](VentanaCarga& w) {
             EXPECT_EQ(w.ChkInsumosExentos->Value(), ui::vbUnchecked);
             EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), QStringList{"1005 1"});
             EXPECT_EQ(w.lblTC->Caption(), "FP");
         }},
        {"modificacion de remitos", "RM", "1", 3, "009900000001R", [](VentanaCarga& w, testenv::GtestOperator&) {
             w.mModificacionRemitos = true;
         },
         [](VentanaCarga& w) {
             // When notes are being modified, the chosen note becomes the voucher on screen: its
             // own number goes into the number boxes, 0099, 00000001 and R, and nothing is written
             // to the applied-voucher boxes.
             EXPECT_EQ(w.Campo("SUCURSAL")->Text() + w.Campo("NUMERO")->Text() + w.Campo("LETRA")->Text(), "009900000001R");
             EXPECT_EQ(Aplicado(w), "  ");
         }},
        {"remitos de reparto", "FC", "1", 3, "009900000001R", [](VentanaCarga& w, testenv::GtestOperator&) {
             w.mRemitosReparto = true;
             w.mDevolucionComodato = false;
         },
         [](VentanaCarga& w) {
             EXPECT_TRUE(w.mEnReparto);
             EXPECT_TRUE(w.mRemitoDeReparto);
             // The box ends up checked and disabled, so the cashier can't take the voucher out of
             // the delivery run.
             EXPECT_FALSE(w.ChkReparto->Enabled());
             EXPECT_EQ(w.ChkReparto->Value(), ui::vbChecked);
         }},
        {"devolucion en comodato", "NC", "1", 3, "009900000001R",
         [prestado](VentanaCarga& w, testenv::GtestOperator& op) {
             // The note has to be marked as lent before the button is pressed, because the
             // ordinary delivery note list asks for ENCOMODATO zero or null and would leave it
             // out. The return mode set next is what lets the pick find it.
             prestado();
             w.mDevolucionComodato = true;
             // The note lent out has a positive total: a credit note is refused for it.
             op.ExpectMsgBox(ui::vbOK, "Solamente puede hacer Nota de Credito");
         },
         [](VentanaCarga& w) { EXPECT_TRUE(LineasCarga(*w.MSFlexGrid2).isEmpty()); }},
        {"devolucion en comodato a remito", "RM", "1", 3, "009900000001R",
         [](VentanaCarga& w, testenv::GtestOperator&) { w.mDevolucionComodato = true; },
         [](VentanaCarga& w) {
             // The copy takes -98 as the mark of a return: every quantity negated.
             EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), (QStringList{"1001 -2", "1002 -3"}));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaCarga w;
        PreparaCarga(w, c.tipo, c.cuenta);
        EligePendiente(op, c.elegido);
        // The mode flags are set here, after the preparation, and reach the load untouched.
        if (c.antes) c.antes(w, op);
        w.TbrCargaCpte_ButtonClick(c.boton);
        c.despues(w);
        EXPECT_TRUE(w.UtilVq1->Libre());
    }
}

// With progress certificates the delivery note's quantities are those of the chosen certificate;
// without any the whole note is loaded after the notice. In the transport mode F8 is refused.
TEST_P(CargaPendientesTest, CertificadosDeAvanceYRemitosDeTransporte) {
    // The certificate is a stock movement of the note under complement 1, taking out one unit of
    // article 1001 only. The load turns that -1 into a quantity of 1, and article 1002, which the
    // certificate doesn't mention, stays on screen with 0.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdArticulo, Cantidad, "
        "CUENTAPROVEEDOR) VALUES ('RM  ', '009900000001R', 1, 1, '20250103', '                     1001', -1, '1')");
    for (bool hay : {true, false}) {
        SCOPED_TRACE(hay ? "certificado" : "sin certificados");
        // The certificate is removed for good, so the pass without one has to be the second.
        if (!hay) Sql("DELETE FROM V_MV_STOCK WHERE TC = 'RM' AND IdComprobante = '009900000001R'");
        testenv::GtestOperator op;
        VentanaCarga w;
        PreparaCarga(w, "FC", "1");
        w.mUsaCertificadoAvance = true;
        EligePendiente(op, "009900000001R");
        // The key "1" is the complement of the movement inserted above; the empty key of the other
        // branch chooses nothing.
        if (hay)
            vouchertest::EligeEnLista(op, {"V_MV_STOCK", "CUENTAPROVEEDOR = '1'"}, "1");
        else {
            vouchertest::EligeEnLista(op, {"V_MV_STOCK"}, "");
            op.ExpectMsgBox(ui::vbOK, "NO HAY CERTIFICADOS DE AVANCE REGISTRADOS, SE EMITE EL COMPROBANTE POR EL TOTAL");
        }
        w.TbrCargaCpte_ButtonClick(3);
        // The certificate is remembered as type, document key and complement right-aligned to four
        // places: "RM", "009900000001R" and "   1". Without one it stays empty.
        EXPECT_EQ(w.mCertificadoAvance, hay ? "RM009900000001R   1" : "");
        EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), hay ? (QStringList{"1001 1", "1002 0"}) : (QStringList{"1001 2", "1002 3"}));
    }
    testenv::GtestOperator op;
    VentanaCarga w;
    PreparaCarga(w, "RM-O", "1");   // the transport delivery notes' type
    // No query window is queued, so the refusal has to come before the list is opened.
    op.ExpectMsgBox(ui::vbOK, "No puede seleccionar este comprobante para los remitos de transporte");
    w.TbrCargaCpte_ButtonClick(3);
    EXPECT_TRUE(w.UtilVq1->Libre());
}

// A read of the load that fails gives its error dialog; abort leaves what was loaded so far, the
// save button offered and the progress window closed.
TEST_P(CargaPendientesTest, UnErrorDeLaCargaVaASuDialogo) {
    // With this setting on, loading an order consults its preparation, which is the table dropped
    // on the next line. That places the failure inside the load itself.
    Config("FacturaNPPreparadas", "SI");
    Sql("DROP TABLE MV_PREPARACION_DETALLES");
    testenv::GtestOperator op;
    VentanaCarga w;
    PreparaCarga(w, "FC", "21");
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
        // The number is written without showing the list, so no listing runs and the read that
        // fails is the load's own.
        qobject_cast<FrmConsComprobantes*>(f)->NroComprobante = "000100000900X";
        return 1;
    });
    op.ExpectErrorDialog(ui::vbAbort);   // the statement refused by the database
    // The load meets a second error after the refused statement, and abort is the answer to both.
    op.ExpectMsgBox(ui::vbAbort, "(3704)");
    w.TbrCargaCpte_ButtonClick(4);
    EXPECT_TRUE(op.LastSeen().title.contains("TbarCargaCpte")) << op.LastSeen().title.toStdString();
    EXPECT_TRUE(w.UtilVq1->Libre());
    EXPECT_TRUE(LineasCarga(*w.MSFlexGrid2).isEmpty());
    // A null pointer here is how the closed progress window is recognised.
    EXPECT_EQ(ModGlobal::gCartel().VentanaCargada(), nullptr);
}

TEST_P(CargaPendientesTest, ElPedidoEnDolaresSeConvierteSoloSiElCajeroQuiere) {
    for (bool convierte : {true, false}) {
        SCOPED_TRACE(convierte ? "Si" : "No");
        testenv::GtestOperator op;
        VentanaCarga w;
        PreparaCarga(w, "FC", "22");
        // Raised only while the currency box is filled, then lowered again, so the load itself
        // runs with the multiple-currency setting off. Being a global, it would otherwise stay on
        // for later tests.
        ModGlobal::gUsaMultiplesMonedas = true;
        ModGlobal::CargaComboMonedas(*w.CmbMoneda);
        ModGlobal::gUsaMultiplesMonedas = false;
        // 7 is neither the 1 of legal tender nor the order's rate of 1000, so the check after the
        // load can tell a kept rate from a replaced one.
        w.mCotizacionCpte = vb::Currency::FromInt(7);
        EligePendiente(op, "009900000002X");
        // The currency code is stored right-aligned to four places, hence the run of blanks before
        // the 2.
        op.ExpectMsgBox(convierte ? ui::vbYes : ui::vbNo,
                        "El comprobante seleccionado fue cargado en la moneda    2 Cotizacion: 1000\r\n"
                        "¿Desea realizar la conversión a la moneda de curso legal ?");
        w.TbrCargaCpte_ButtonClick(4);
        // The answer decides the currency, not the quantities: the line is the same in both
        // passes.
        EXPECT_EQ(LineasCarga(*w.MSFlexGrid2), QStringList{"1002 3"});
        EXPECT_TRUE(w.cuentasValidadas.isEmpty()) << "the customer is not taken from a foreign-currency order";
        // Once converted, the voucher is fixed in legal tender with rate 1 and the currency box is
        // locked. If the cashier declines, the box stays open and the rate of 7 is untouched.
        EXPECT_EQ(w.CmbMoneda->Enabled(), !convierte);
        EXPECT_EQ(w.mCotizacionCpte, vb::Currency::FromInt(convierte ? 1 : 7));
        EXPECT_EQ(w.lblTC->Caption(), "NP");
    }
}

TEST_P(CargaPendientesTest, ElPedidoEnPesosValidaSuCliente) {
    testenv::GtestOperator op;
    VentanaCarga w;
    PreparaCarga(w, "FC", "21");
    EligePendiente(op, "000100000900X");
    // Goes in through the menu item and not the button, so the button number checked below shows
    // which load the item pressed.
    w.MnuNotasdePedido_Click();
    // The whole list is compared, so the customer must be validated once and only once.
    EXPECT_EQ(w.cuentasValidadas, QStringList{"21"});
    EXPECT_EQ(w.mUltimoBotonCarga, 4);
    EXPECT_EQ(LineasCarga(*w.MSFlexGrid2).size(), 4);
    EXPECT_EQ(Aplicado(w), "0001 00000900 X");
}

// A customer account holding an apostrophe is listed, never a broken statement; the pick
// cancelled gives the save button back; each item presses its button.
TEST_P(CargaPendientesTest, LosItemsDelMenuCarganConSuBoton) {
    // Only this note is moved to the account O'B; the doubled apostrophe is SQL's way to write
    // one. Making FECHAESTFIN equal to Fecha lets the same note also pass the extra condition of
    // the cash item, fecha=fechaestfin.
    Sql("UPDATE V_MV_CPTE SET Cuenta = 'O''B', FECHAESTFIN = Fecha WHERE TC = 'RM' AND IdComprobante = '009900000002R'");
    struct Caso {
        void (FrmMvVentas::*item)();
        int boton;
        const char* tc;
        // Compared character by character, leading and doubled blanks included, so any change in
        // how the load joins its conditions shows up here. The account must appear with its
        // apostrophe doubled.
        const char* filtro;
    } casos[] = {
        {&FrmMvVentas::MnuPresupuestos_Click, 1, "PR", " CUENTA = 'O''B'"},
        {&FrmMvVentas::MnuOperRemitosPendientesContado_Click, 3, "RM",
         " CUENTA = 'O''B' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL) and   (fecha=fechaestfin)"},
        {&FrmMvVentas::MnuOperRemitosPendientes_Click, 3, "RM", " CUENTA = 'O''B' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"},
        {&FrmMvVentas::MnuNotasdePedido_Click, 4, "NP",
         " CUENTA = 'O''B' AND  CUENTA <> '' AND (FINALIZADA = 0 AND ANULADA = 0 AND BLOQUEADA = 0) "},
        {&FrmMvVentas::MnuProforma_Click, 7, "FP", " CUENTA = 'O''B'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        testenv::GtestOperator op;
        VentanaCarga w;
        PreparaCarga(w, "FC", "O'B");
        // A continuation pending: the orders item offers the list all the same.
        w.mCmnCptes->NPP_Cliente = "22";
        w.mCmnCptes->NPP_IDCpte = "009900000002X";
        Consulta visto;
        // The empty key cancels after listing, and `visto` is filled while the item below is
        // running.
        EligePendiente(op, QString(), &visto);
        (w.*c.item)();
        EXPECT_EQ(w.mUltimoBotonCarga, c.boton);
        EXPECT_EQ(visto.tc, c.tc);
        EXPECT_EQ(visto.filtro.toStdString(), c.filtro);
        // The renamed account owns one document, the delivery note, so only the two items of
        // button 3 list something; the other kinds must come back empty and without a database
        // error.
        EXPECT_EQ(visto.listados, c.boton == 3 ? QStringList{"009900000002R"} : QStringList{});
        EXPECT_TRUE(w.UtilVq1->Libre());
        // The cash item turns this mode on for its own load only; it has to be off again even when
        // the pick was cancelled.
        EXPECT_FALSE(w.mRemitosContado);
    }
}

// Each key of the load lists the demo's pending documents of its kind.
TEST_P(CargaPendientesTest, LaVentanaDeConsultaListaCadaClave) {
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, ANULADA, FINALIZADA) VALUES "
        "('OT  ', '009900000005X', 0, '20250105', '21', 'Kiosco El Puente', 100, 0, 1)\n"
        "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, ANULADA) VALUES "
        "('FP  ', '009900000006X', 0, '20250106', '21', 'Kiosco El Puente', 100, 0)\n"
        "UPDATE V_MV_CPTE SET FECHAPREPARACION = '20250104' WHERE TC = 'NP' AND IdComprobante = '000100000900X'");
    struct Caso {
        // Placed in the window's TC to choose the list. "NP" and "NP/PENDIENTES" differ: the
        // second shows only orders with a preparation date, which is why the setup above gives one
        // to 000100000900X.
        const char* clave;
        const char* filtro;
        // The order is part of the check, and the first entry is also the document that accepting
        // is expected to return.
        QStringList listados;
    } casos[] = {
        {"RM/PENDIENTES", " CUENTA = '21'", {"009900000022R", "009900000021R", "009900000002R"}},
        {"RM/PENDIENTES", "", {"009900000022R", "009900000021R", "009900000002R", "009900000001R"}},
        {"PR/PENDIENTES", "", {"009900000002X", "009900000001X"}},
        {"PR/PENDIENTES", " CUENTA = '21'", {"009900000002X"}},
        {"OT/PENDIENTES", " (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0)", {"009900000023X", "009900000005X"}},
        {"NP", " CUENTA = '22'", {"009900000002X"}},
        {"NP/PENDIENTES", "", {"000100000900X"}},   // the dollar order has no preparation date
        {"FP/PENDIENTES", " CUENTA = '21'", {"009900000006X"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + c.filtro);
        testenv::GtestOperator op;
        FrmConsComprobantes d;
        d.TC = c.clave;
        d.filtro = c.filtro;
        d.show();
        QStringList listados;
        for (int i = 1; i <= d.ListView1().Count(); ++i) listados << d.ListView1().Cell(i, 2);
        EXPECT_EQ(listados, c.listados) << listados.join(QLatin1Char(',')).toStdString();
        if (listados.isEmpty()) continue;
        // Accepted without choosing a row, so the first one listed must be taken.
        d.CmdAceptar_Click();
        EXPECT_EQ(d.NroComprobante, c.listados.first());
                // The complement comes from its column for work orders and orders, "0" for quotations.
        const QString clave = c.clave;
        EXPECT_EQ(d.IdComplemento, clave.startsWith("PR") || clave.startsWith("NP") || clave.startsWith("OT") ? "0" : "");
    }
}

// A delivery note leaves the pending lists once the vouchers made from it (not annulled) took every
// line whole; the invoice does not finish the note, its quantities do.
TEST_P(CargaPendientesTest, ElRemitoFacturadoEnteroDejaDeEstarPendiente) {
    struct Caso {
        const char* nombre;
        QStringList lineas;  // article|quantity of the invoice made from the demo's note (2 yerba, 3 sugar)
        int anulada;
        bool listado;
    };
    // The note holds 2 of article 1001 and 3 of article 1002. Invoicing 2 and 2 leaves one sugar
    // open, so the note stays listed; 2 and 3 closes it; 5 and 3 closes it as well, since an
    // excess doesn't keep a line open. Annulling the invoice brings the note back.
    const std::vector<Caso> casos = {
        {"nothing invoiced", {}, 0, true},
        {"only the yerba", {"1001|2"}, 0, true},
        {"one sugar short", {"1001|2", "1002|2"}, 0, true},
        {"every line", {"1001|2", "1002|3"}, 0, false},
        {"every line, the invoice annulled", {"1001|2", "1002|3"}, 1, true},
        {"more than delivered", {"1001|5", "1002|3"}, 0, false},
    };
    for (const Caso& c : casos) {
        // The invoice of the previous row is removed first, so each row starts from a note with
        // nothing invoiced.
        Sql("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IdComprobante = '000199999999B'");
        Sql("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000199999999B'");
        if (!c.lineas.isEmpty()) {
            // The origin type and number tie this invoice to the note, and the quantities are
            // counted through that link.
            Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, TCOrigen, ComprobanteOrigen, ANULADA) "
                        "VALUES ('FC', '000199999999B', 0, 'RM', '009900000001R', %1)")
                    .arg(c.anulada));
            int secuencia = 0;
            for (const QString& l : c.lineas) {
                const QStringList p = l.split('|');
                // The article is padded on the left to 25 characters to match the stored codes; an
                // unpadded "1001" would not equal the code on the note's line.
                Sql(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                            "Cantidad) VALUES ('FC', '000199999999B', 0, '%1', %2, %3)")
                        .arg(p[0].rightJustified(25), QString::number(++secuencia), p[1]));
            }
        }
        // The view is checked on its own, and then the query window, so both must agree on whether
        // the note is still pending.
        EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB->gCnn,
                                 "SELECT COUNT(*) FROM V_RemitosPendientes WHERE IDCOMPROBANTE = '009900000001R'"),
                  c.listado ? 1 : 0)
            << c.nombre;
        // F8 of the customer's invoice and of a voucher without customer read the vouchers' table.
        for (const char* filtro : {" CUENTA = '1'", ""}) {
            testenv::GtestOperator op;
            FrmConsComprobantes d;
            d.TC = "RM/PENDIENTES";
            d.filtro = filtro;
            d.show();
            bool visto = false;
            for (int i = 1; i <= d.ListView1().Count(); ++i)
                visto = visto || d.ListView1().Cell(i, 2) == "009900000001R";
            EXPECT_EQ(visto, c.listado) << c.nombre << " /" << filtro;
        }
    }
}

// Needs no database, so it is a plain test that runs once and not per engine.
TEST(FiltroPedidos, SoloNumerosYUnaLetraEntranAlFiltro) {
    struct Caso {
        const char* suc;
        const char* nro;
        const char* letra;
        const char* mensaje;
        // The key has 13 characters: point of sale in 1 to 4, number in 5 to 12, letter in 13. "1"
        // and "25" are therefore padded to '0001' and '00000025'. A box left empty adds no
        // condition, so "7" alone gives just the number's part; a point of sale alone is refused
        // for lack of a letter.
        const char* whr;
    } casos[] = {
        {"1", "25", "x", "", " and SUBSTRING(IDCOMPROBANTE,1,4)='0001'  and SUBSTRING(IDCOMPROBANTE,5,8)='00000025'  and "
                            "SUBSTRING(IDCOMPROBANTE,13,1)='x' "},
        {"", "7", "", "", " and SUBSTRING(IDCOMPROBANTE,5,8)='00000007' "},
        {"1", "", "", "Debe informar la letra", ""},
        {"1'", "2", "X", "El punto de venta y el número deben ser numéricos", ""},
        {"1", "2", "XY", "El punto de venta y el número deben ser numéricos", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.whr);
        testenv::GtestOperator op;
        FrmFiltroOCPend d;
        d.DesdeVentas = true;
        d.Form_Load();
        d.TxtFields[0]->SetText(c.suc);
        d.TxtFields[1]->SetText(c.nro);
        // Zero lifts the box's length limit, so that "XY" arrives whole and the check made on
        // accepting is the one that refuses it.
        d.TxtFields[2]->SetMaxLength(0);
        d.TxtFields[2]->SetText(c.letra);
        if (*c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        d.cmdOK_Click();
        // After a refusal the condition must stay empty, so no half-built filter can be used.
        EXPECT_EQ(d.Whr, c.whr);
        EXPECT_EQ(d.windowTitle(), "Ingrese el pedido buscado");
    }
}

// An order of 20 lines invoiced at 8 lines per sheet, with the real window and save: F9 loads the
// first 8; each save loads the next sheet by itself; the third save ends the order.
class PedidoPorHojasTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        // The order's prices are not compared with today's here.
        Config("RevalorizaRemitos", "NO");
        const char* codigos[] = {"1001", "1002", "1003", "1004", "1005", "1006", "1008", "1009", "1010", "2001",
                                 "2002", "2003", "2004", "4001", "4002", "4003", "1004", "1001", "1002", "1003"};
        // Eight lines per invoice makes 20 lines take three sheets, of 8, 8 and 4.
        QString sql = "UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 8 WHERE TC = 'FC'\n" +
                      testdb::Configuracion("UsaFacturaYRemito", "NO") + "\n" +
                      "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, DOMICILIO, "
                      "Localidad, DOCUMENTOTIPO, DOCUMENTONUMERO, CondicionIva, IDCOND_CPRA_VTA, idmotivocpravta, "
                      "ClasePrecio, IdLista, IdDeposito, Importe, Moneda, ANULADA) VALUES ('NP  ', '009900000020X', 0, "
                      "'20250120', '1', 'CONSUMIDOR FINAL', 'Mostrador', 'Córdoba', '  99', '0', '   3', '   1', "
                      "'   1', 1, '   1', '   1', 2000, '   1', 0)\n";
        // The line number serves twice, as the description "Linea n" and as the sequence, so what
        // is read on screen shows which line of the order was loaded.
        for (int i = 0; i < 20; ++i)
            sql += QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, "
                           "IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Importe, Importe_S_IVA, Total, "
                           "TotalFinal, IdLista, AlicIVA, Secuencia, IdDeposito, CANTIDADAFACTURAR) VALUES ('NP  ', "
                           "'009900000020X', 0, '%1', 'Linea %2', 'UN  ', 'UN  ', 1, 1, 1, 100, 82.64, 82.64, 100, "
                           "'   1', 21, %2, '   1', 1)\n")
                       .arg(QString(codigos[i]).rightJustified(25), QString::number(i + 1));
        Sql(sql);
    }
};

TEST_F(PedidoPorHojasTest, ElPedidoSeFacturaHojaTrasHoja) {
    testenv::GtestOperator op;
    // The real window and not VentanaCarga, because saving needs the customer's data that the true
    // validation of the account brings.
    FrmMvVentas w;
    AbreFactura(w);
    ui::TextBox* cuenta = w.Campo(QStringLiteral("CUENTA"));
    cuenta->SetText("1");
    w.CampoValida(cuenta);
    ASSERT_FALSE(w.mCampoConError);
    // Reads column 1 of the rows that have an article, which holds the description: the result is
    // "Linea 1", "Linea 2" and so on, not sequence numbers.
    const auto secuencias = [&w] {
        QStringList l;
        for (int f = 1; f < w.MSFlexGrid2->Rows(); ++f)
            if (!w.MSFlexGrid2->TextMatrix(f, A::IdArticulo).trimmed().isEmpty()) l << w.MSFlexGrid2->TextMatrix(f, 1);
        return l;
    };
    // Both ends are included, so hoja(17, 20) gives the four lines of the last sheet.
    const auto hoja = [](int desde, int hasta) {
        QStringList l;
        for (int i = desde; i <= hasta; ++i) l << QString("Linea %1").arg(i);
        return l;
    };
    EligePendiente(op, "009900000020X");
    op.ExpectMsgBox(ui::vbOK, "necesita 3 Hojas (El sistema tiene configurado 8 por hoja)");
    w.MnuNotasdePedido_Click();
    EXPECT_EQ(secuencias(), hoja(1, 8));
    // Each save loads the next sheet of the order into the new voucher.
    vouchertest::AceptaTotales(op, true);
    // Queued before the save, because the notice comes from the load of the next sheet that the
    // save starts by itself.
    op.ExpectMsgBox(ui::vbOK, "Hojas");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(secuencias(), hoja(9, 16));
    vouchertest::AceptaTotales(op, true);
    op.ExpectMsgBox(ui::vbOK, "Hojas");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(secuencias(), hoja(17, 20));
    vouchertest::AceptaTotales(op, true);
    // No notice is queued this time: with all 20 lines invoiced, the save has no further sheet to
    // load.
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(secuencias().isEmpty()) << "the order is not loaded again";
    // One invoice for each sheet, all three naming the order as their origin.
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB->gCnn, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND "
                                                   "ComprobanteOrigen = '009900000020X'"),
              3);
}

// The Boolean parameter runs each test of this suite once per engine, and NombreMotor gives each
// run its name. The filter test and the one by sheets are outside this suite, so they are not
// repeated here.
INSTANTIATE_TEST_SUITE_P(Engines, CargaPendientesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
