// Billing what other records hold, in the whole voucher window on the demo shop: the credit note
// of received bonus vouchers, the mutual-aid vouchers of a customer and their entry, the
// consignment commission, the invoice on behalf of a supplier loaded from its consumption, and
// work-order billing for an opener that sets its flags; each with the save that marks them.
#include "../VentanaFixture.h"
#include "../GrabacionFixture.h"
#include "support/GtestOperator.h"
#include "common/ModGlobal_Globales.h"
#include "cpte/ColumnasGrillas.h"
#include "documents/FrmCuentayOrden.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/facturacion/CuentaYOrden.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include "common/Dll_Display.h"
#include "common/ModGlobal_Objetos.h"

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;
using grabaciontest::Filas;

// The rows of a grid below its header: the cells asked, "|" between; rows joined by " / ".
QString LineasOtros(const ui::GridModel& g, std::initializer_list<int> columnas) {
    QStringList l;
    for (int f = 1; f < g.Rows(); ++f) {
        QStringList c;
        for (int col : columnas) c << g.TextMatrix(f, col);
        l << c.join('|');
    }
    return l.join(" / ");
}

// The next check-box lookup: its rows' first cells come back in `listados`; the rows holding a
// text of `tildados` are ticked and the list accepted, or it is cancelled when `acepta` is false.
void TildaOtros(testenv::GtestOperator& op, QStringList tildados, QStringList* listados = nullptr, bool acepta = true) {
    op.ExpectShowModalWith("Lib_FrmCons3", [=](QWidget* f) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        if (listados)
            for (int i = 1; i <= d.ListView1().Count(); ++i) *listados << d.ListView1().Cell(i, 1).trimmed();
        for (const QString& t : tildados) {
            const int i = vouchertest::FilaCon(d, t);
            EXPECT_GT(i, 0) << t.toStdString() << " not listed";
            if (i > 0) d.ListView1().SetChecked(i, true);
        }
        if (acepta) d.CmdAceptar_Click();
        else d.CmdCancelar_Click();
        return d.result();
    });
}

// ---- the credit note of received bonus vouchers ----

class BonosNCTest : public vouchertest::VentanaAbiertaTest {
protected:
    void Abre(FrmMvVentas& w) {
        w.Form_Load();
        ASSERT_FALSE(terminado);
    }
};

TEST_F(BonosNCTest, TheModeAndTheLinesOfTheDaysTicked) {
    struct Caso {
        const char* nombre;
        QString datos;        // rows added first
        QStringList dias;     // ticked
        double piva, pivarec; // the window's rates (the company's VAT condition 5 or 7 makes them 0)
        QString esperado;     // account|net|type of each line
    } casos[] = {
        {"dos cuentas el mismo dia", "", {"10/03/2025"}, 21, 10.5, "4.2.03|2479,34|BC   / 4.2.04|1652,89|BC   / ||"},
        {"varios dias en orden", "", {"11/03/2025", "10/03/2025"}, 21, 10.5,
         "4.2.03|2479,34|BC   / 4.2.04|1652,89|BC   / 4.2.03|826,45|BC   / ||"},
        {"nada tildado", "", {}, 21, 10.5, "||"},
        {"empresa monotributo", "", {"11/03/2025"}, 0, 0, "4.2.03|1000,00|BC   / ||"},
        {"recibido otra vez y un IDNC vacio",
         "INSERT INTO V_MV_BONOS_DETALLE (IDBONO, IDTIPOBONO, FECHARECEPCION, IDNC) SELECT IDBONO, IDTIPOBONO, "
         "'20250311', '' FROM V_MV_BONOS WHERE CUENTACREDITO = '4.2.04'",
         {"11/03/2025"}, 21, 10.5, "4.2.03|826,45|BC   / 4.2.04|826,45|BC   / ||"},
        {"condicion 2", "UPDATE MA_CUENTASADIC SET IVA = '   2' WHERE CODIGO = '1'", {"11/03/2025"}, 21, 10.5,
         "4.2.03|760,46|BC   / ||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        if (!c.datos.isEmpty()) Sql(c.datos);
        w.mPIVA = c.piva;
        w.mPIVAREC = c.pivarec;
        QStringList listados;
        TildaOtros(op, c.dias, &listados);
        w.CargaBonosRecepcionados();
        EXPECT_EQ(listados, QStringList({"10/03/2025", "11/03/2025"}));
        ASSERT_EQ(w.CmbTC->ListCount(), 1);
        EXPECT_TRUE(w.CmbTC->Text().endsWith("NC")) << w.CmbTC->Text().toStdString();
        EXPECT_FALSE(w.CmbTC->Enabled());
        EXPECT_EQ(w.Campo("CUENTA")->Text().trimmed(), "1");
        EXPECT_FALSE(w.Campo("CUENTA")->Enabled());
        EXPECT_FALSE(w.SSTab1->isTabVisible(0));
        EXPECT_FALSE(w.SSTab1->isTabVisible(1));
        EXPECT_TRUE(w.SSTab1->isTabVisible(2));
        EXPECT_FALSE(w.UtilVq1->BotonVisible("CANCELAR"));
        EXPECT_TRUE(w.mNCDeBonos);
        const ui::GridModel& g = *w.MSFlexGrid3;
        EXPECT_EQ(LineasOtros(g, {O::Cuenta, O::ImporteSinIva, O::TipoBono}).toStdString(), c.esperado.toStdString());
        for (int f = 1; f + 1 < g.Rows(); ++f) {
            EXPECT_TRUE(g.TextMatrix(f, O::Detalle).startsWith("Bonos Recepcionados para la Cuenta " +
                                                               g.TextMatrix(f, O::Cuenta) + " en la Fecha: "));
            EXPECT_TRUE(g.TextMatrix(f, O::IdBono).endsWith("|" + g.TextMatrix(f, O::Detalle).right(10)));
            EXPECT_FALSE(g.TextMatrix(f, O::Importe).isEmpty()) << "the total with VAT of the validated amount";
        }
        Sql("DELETE FROM V_MV_BONOS_DETALLE WHERE IDNC = ''\nUPDATE MA_CUENTASADIC SET IVA = '   3' WHERE CODIGO = '1'");
    }
}

TEST_F(BonosNCTest, WithoutAConsumerFinalAccountTheProgramEnds) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    Config("CuentaConsunmidorFinal", "999");
    op.ExpectMsgBox(ui::vbOK, "Debe configurar la cuenta a utilizar como Consumidor Final");
    w.CargaBonosRecepcionados();
    EXPECT_TRUE(terminado);
}

TEST_F(BonosNCTest, TheSavedNoteMarksItsDaysAndLeavesTheBooksLinked) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    TildaOtros(op, {"10/03/2025"});
    w.CargaBonosRecepcionados();
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 4);
    vouchertest::AceptaTotales(op, true);
    // After the save the days come back, without the one credited.
    QStringList despues;
    TildaOtros(op, {}, &despues);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(despues, QStringList{"11/03/2025"});
    const QString nc = Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'NC' AND Cuenta = '1' ORDER BY ID DESC").value(0);
    ASSERT_FALSE(nc.isEmpty());
    EXPECT_EQ(Filas("SELECT RTRIM(IdTipoBono), IdBono FROM V_MV_CPTE_OBSERV WHERE TC = 'NC' AND IdComprobante = '" + nc +
                    "' ORDER BY secuencia"),
              Filas("SELECT RTRIM(IDTIPOBONO), IDBONO FROM V_MV_BONOS WHERE IDTIPOBONO = 'BC' ORDER BY IDBONO"));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE IDNC = '" + nc + "'"), QStringList{"5"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_BONOS_DETALLE WHERE FECHARECEPCION = '11/03/2025' AND IDNC IS NULL"),
              QStringList{"1"});
    // The books keep the invoices that sold them.
    EXPECT_EQ(Filas("SELECT TC, IDCOMPROBANTE FROM V_MV_BONOS WHERE IDTIPOBONO = 'BC' ORDER BY IDBONO"),
              QStringList({"FC  |009900000093A", "FC  |009900000094A"}));
}

// The mode's credit note is a plain one: at a station whose point of sale issues electronic
// vouchers it takes the point of sale of its booklet for the letter, where it can be stored.
TEST_F(BonosNCTest, AtAnElectronicPointOfSaleTheNoteTakesItsBookletsOne) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    Config("PV_eFactura", "0005");
    w.Campo("SUCURSAL")->SetText("0005");
    TildaOtros(op, {"10/03/2025"});
    w.CargaBonosRecepcionados();
    EXPECT_EQ(w.Campo("LETRA")->Text().trimmed(), "B");
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0001");
    vouchertest::AceptaTotales(op, true);
    TildaOtros(op, {});
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(Filas("SELECT SUCURSAL FROM V_MV_CPTE WHERE TC = 'NC' AND Cuenta = '1' ORDER BY ID DESC").value(0), "0001");
}

// A save left in the totals window keeps the note on screen: the days are not loaded onto it
// again (its lines would be credited twice).
TEST_F(BonosNCTest, ASaveNotDoneKeepsTheNoteAsItIs) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    TildaOtros(op, {"10/03/2025"});
    w.CargaBonosRecepcionados();
    ASSERT_EQ(w.MSFlexGrid3->Rows(), 4);
    op.ExpectShowModal(0, "FrmMvVentasTotales");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 4);
    EXPECT_TRUE(Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'NC' AND Cuenta = '1' AND Fecha > '20251201'").isEmpty());
}

// ---- mutual-aid vouchers ----

class MutualesTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        Sql(testdb::Configuracion("UsaFacturaYRemito", "NO") +
            "\nUPDATE MA_CUENTASADIC SET RETIBR_IDRETENCION = NULL, RETIVA_IDRETENCION = NULL WHERE CODIGO = '2'");
    }
    // The ids of customer 2's pending vouchers, in order, and the remark that lists each.
    static QStringList Pendientes() {
        return Filas("SELECT ID FROM V_MV_MUTUALES WHERE CUENTA = '2' AND FACTURA IS NULL ORDER BY ID");
    }
    static QStringList Listados(std::initializer_list<int> cuales) {
        const QStringList obs =
            Filas("SELECT Observaciones FROM V_MV_MUTUALES WHERE CUENTA = '2' AND FACTURA IS NULL ORDER BY ID");
        QStringList l;
        for (int i : cuales) l << obs.value(i);
        return l;
    }
};

TEST_F(MutualesTest, TheLoaderOfTheTickedVouchers) {
    struct Caso {
        const char* nombre;
        QString cuenta;      // the setting
        QString opcional;    // the optional code of 4.1.04
        QString mensaje;     // the message shown instead of the list
    } casos[] = {
        {"por codigo", "4.1.04", "", ""},
        {"vacia", "", "", "Debe configurar la cuenta para Mutuales a Facturar"},
        {"inexistente", "9.9.99", "", "La cuenta configurada 9.9.99 no existe"},
        {"codigo opcional", "77", "77", ""},
        {"codigo opcional alineado", "77", "  77", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFacturaDe(w, "2");
        const QStringList ids = Pendientes();
        ASSERT_EQ(ids.size(), 3);
        Config("CuentaMutuales", c.cuenta);
        Sql("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '" + c.opcional + "' WHERE CODIGO = '4.1.04'");
        if (!c.mensaje.isEmpty()) {
            op.ExpectMsgBox(ui::vbOK, c.mensaje);
            w.TbrCargaCpte_ButtonClick(6);
            EXPECT_EQ(w.MSFlexGrid3->Rows(), 2);
            continue;
        }
        QStringList listados;
        TildaOtros(op, Listados({0, 2}), &listados);
        w.TbrCargaCpte_ButtonClick(6);
        EXPECT_EQ(listados.size(), 3) << "the customer's pending vouchers";
        const ui::GridModel& g = *w.MSFlexGrid3;
        EXPECT_EQ(LineasOtros(g, {O::Detalle, O::ImporteSinIva, O::Importe, O::Cuenta, O::TipoBono, O::IdBono}).toStdString(),
                  ("(4.1.04) OS01 Orden 1501 Obra Social Docente|10000|12100,00|4.1.04|Mutual|" + ids[0] +
                   " / (4.1.04) OS02 Orden 88 Mutual Sportivo|3000|3630,00|4.1.04|Mutual|" + ids[2])
                      .toStdString());
        // Ticked again, a voucher already on the grid is not loaded twice.
        TildaOtros(op, Listados({2}));
        w.TbrCargaCpte_ButtonClick(6);
        EXPECT_EQ(g.Rows(), 3);
    }
}

TEST_F(MutualesTest, TheSavedInvoiceStampsTheVouchersAndBooksTheirEntry) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFacturaDe(w, "2");
    const QStringList ids = Pendientes();
    TildaOtros(op, Listados({0, 1}));
    w.TbrCargaCpte_ButtonClick(6);
    const QString antes = Filas("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MUT'").value(0);
    vouchertest::AceptaTotales(op, false);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    const QString fc = Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '2' ORDER BY ID DESC").value(0);
    ASSERT_FALSE(fc.isEmpty());
    EXPECT_EQ(Filas("SELECT ID FROM V_MV_MUTUALES WHERE FACTURA = '" + fc + "' ORDER BY ID"), ids.mid(0, 2));
    const QStringList mutual = Filas("SELECT Sucursal + Numero + Letra, [Debe-Haber], Cuenta, Importe FROM MV_ASIENTOS "
                                     "WHERE TC = 'MUT' AND Tc_Origen = 'MUTL' ORDER BY Secuencia");
    ASSERT_EQ(mutual.size(), 2);
    const QString clave = mutual[0].section('|', 0, 0);
    EXPECT_EQ(mutual[0].section('|', 1, 2), "D|1.1.30");
    EXPECT_EQ(mutual[1].section('|', 1, 2), "H|2.1.30");
    EXPECT_EQ(Filas("SELECT DISTINCT RTRIM(Tc_Origen), CPTE_ORIGEN FROM MV_ASIENTOS WHERE TC = 'FC' AND Numero = '" +
                    fc.mid(4, 8) + "' AND Sucursal <> '0099'"),
              QStringList{"MUT|" + clave});
    EXPECT_GT(Filas("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MUT'").value(0).toInt(), antes.toInt());
}

// With the customer's gross-income perception on top of the vouchers' net, the entry books each
// mutual-aid line on its own account and nothing besides, so it balances.
class MutualesConPercepcionTest : public MutualesTest {
protected:
    void DatosDePrueba() override { Sql(testdb::Configuracion("UsaFacturaYRemito", "NO")); }
};

TEST_F(MutualesConPercepcionTest, TheEntryBalances) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFacturaDe(w, "2");
    TildaOtros(op, Listados({0, 1}));
    w.TbrCargaCpte_ButtonClick(6);
    vouchertest::AceptaTotales(op, false);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    const QString fc = Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '2' ORDER BY ID DESC").value(0);
    ASSERT_FALSE(fc.isEmpty());
    const QString donde = " FROM MV_ASIENTOS WHERE TC = 'FC' AND Numero = '" + fc.mid(4, 8) + "' AND Sucursal <> '0099'";
    EXPECT_EQ(Filas("SELECT SUM(CASE WHEN [Debe-Haber] = 'D' THEN Importe ELSE 0 END) - "
                    "SUM(CASE WHEN [Debe-Haber] = 'H' THEN Importe ELSE 0 END)" + donde).value(0).toDouble(), 0.0);
    EXPECT_EQ(Filas("SELECT COUNT(*)" + donde + " AND RTRIM(Cuenta) = '4.1.01'"), QStringList{"0"})
        << "no sales net besides the mutual-aid lines";
}

TEST_F(MutualesTest, AVoucherAnotherStationInvoicedStopsTheSave) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFacturaDe(w, "2");
    const QStringList ids = Pendientes();
    TildaOtros(op, Listados({0, 1}));
    w.TbrCargaCpte_ButtonClick(6);
    // Another station's invoice stamps the second one meanwhile.
    Sql("UPDATE V_MV_MUTUALES SET FACTURA = '000200000001A' WHERE ID = " + ids[1]);
    const QString antes = Filas("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MUT'").value(0);
    vouchertest::AceptaTotales(op, false);
    op.ExpectMsgBox(ui::vbOK, "Las órdenes de mutual " + ids[1] + " ya fueron facturadas por otro comprobante.");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '2' AND Fecha > '20251201'").isEmpty());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_MUTUALES WHERE ID = " + ids[0] + " AND FACTURA IS NULL"), QStringList{"1"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'MUT'"), QStringList{"0"});
    EXPECT_EQ(Filas("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'MUT'").value(0), antes);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 3) << "the voucher stays on screen";
}

// ---- the consignment commission and the invoice on behalf of a supplier ----

class CuentaYOrdenTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        Sql(testdb::Configuracion("UsaFacturaYRemito", "NO") +
            "\nUPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0 WHERE CODIGO = '21'");
    }
    // The invoice on behalf of a supplier, its customer not yet entered.
    void Abre(FrmMvVentas& w) {
        AbreFactura(w);
        int i = 0;
        while (i < w.CmbTC->ListCount() && !w.CmbTC->List(i).startsWith("Factura por Cuenta y Orden")) ++i;
        ASSERT_LT(i, w.CmbTC->ListCount());
        w.SeleccionaTC(i);
        ASSERT_TRUE(w.EsPorCuentaYOrden());
    }
    // The filter dialog answered with the days, the supplier and the unit.
    static void Filtros(testenv::GtestOperator& op, const QString& desde, const QString& hasta) {
        op.ExpectShowModalWith("FrmCuentayOrden", [=](QWidget* f) {
            auto& d = *qobject_cast<FrmCuentayOrden*>(f);
            d.Caja("FDESDE")->SetText(desde);
            d.Caja("FHASTA")->SetText(hasta);
            d.Caja("PROVEEDOR")->SetText("5");
            d.Caja("UNEGOCIO")->SetText("1");
            d.cmdAceptar_Click();
            return d.result();
        });
    }
    // The week of March loaded for the consignor 6501 (rate 10,5 %, an account of the supplier
    // view). The line entry of the demo's articles asks as it asks for typed lines: the box of
    // twelve, the milk's lots, the purchase list without the article.
    static void CargaSemana(testenv::GtestOperator& op, FrmMvVentas& w) {
        Filtros(op, "03/03/2025", "09/03/2025");
        op.ExpectShowModal(0, "FrmPideEquivalencia");
        op.ExpectShowModal(0, "FrmCargaLotesySeries");
        op.ExpectMsgBox(ui::vbOK, "no existe en la lista de precios");
        ui::TextBox* cuenta = w.Campo("CUENTA");
        cuenta->SetText("6501");
        w.CampoValida(cuenta);
    }
};

TEST_F(CuentaYOrdenTest, TheConsumptionInCodeOrderThenTheCommission) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    CargaSemana(op, w);
    const ui::GridModel& g = *w.MSFlexGrid2;
    QStringList lineas;
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty())
            lineas << g.TextMatrix(f, A::IdArticulo).trimmed() + " " + g.TextMatrix(f, A::Cantidad);
    // In code order, the net consumption as a positive quantity, the article that consumed
    // nothing left out.
    EXPECT_EQ(lineas.join(" / ").toStdString(),
              "1001 9,00 / 1002 15,00 / 1003 1,00 / 1004 18,00 / 1005 10,00 / 1006 3,00 / 1007 40 / 1008 3,00 / 1009 6,00");
    const ui::GridModel& o = *w.MSFlexGrid3;
    EXPECT_TRUE(o.TextMatrix(2, O::Detalle).startsWith("Neto Gravado:"));
    EXPECT_TRUE(o.TextMatrix(3, O::Detalle).startsWith("Zureri Realizadas:"));
    EXPECT_EQ(o.TextMatrix(4, O::Detalle), "Comision");
    EXPECT_EQ(w.cmdRecalComision->text(), "Recalcular");
    EXPECT_FALSE(voucher::CargaCuentaYOrdenEnCurso());
}

// The consignor's invoice stores (its reason is a purchase reason), with its lines at their
// average prices and no stock movement.
TEST_F(CuentaYOrdenTest, TheInvoiceIsStoredWithoutStockMovements) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    CargaSemana(op, w);
    const int lineas = Filas("SELECT COUNT(*) FROM V_MV_STOCK").value(0).toInt();
    op.ExpectShowModal(0, "FrmCargaLotesySeries");   // the save asks again for the milk's lots
    vouchertest::AceptaTotales(op, false);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    const QString fc =
        Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '6501' ORDER BY ID DESC").value(0);
    ASSERT_FALSE(fc.isEmpty());
    const QStringList precios = Filas("SELECT LTRIM(IdArticulo), Importe_S_IVA FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' "
                                      "AND IdComprobante = '" + fc + "' ORDER BY Secuencia");
    EXPECT_EQ(precios.size(), 9);
    for (const QString& p : precios) EXPECT_GT(p.section('|', 1).toDouble(), 0) << p.toStdString();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_STOCK").value(0).toInt(), lineas);
}

// Cancelled on the progress window while the third article is entered (the one that asks for its
// equivalence here): three lines and the commission; the operator's keys meanwhile reach
// nothing (F10 would ask to confirm the save, Delete would take a line out).
TEST_F(CuentaYOrdenTest, CancelledAfterThreeArticlesKeysIgnored) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    Sql("UPDATE V_MA_ARTICULOS SET PIDEEQUIVALENCIA = CASE WHEN LTRIM(IDARTICULO) = '1003' THEN 1 ELSE 0 END");
    Filtros(op, "03/03/2025", "09/03/2025");
    op.ExpectShowModalWith("FrmPideEquivalencia", [&](QWidget*) {
        EXPECT_TRUE(voucher::CargaCuentaYOrdenEnCurso());
        for (QWidget* destino : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.txtEdit2)})
            for (Qt::Key k : {Qt::Key_F10, Qt::Key_Delete}) {
                QKeyEvent tecla(QEvent::KeyPress, k, Qt::NoModifier);
                QApplication::sendEvent(destino, &tecla);
            }
        ModGlobal::gCartel().Ventana().CmdDisplayCancelar_Click();
        return 0;
    });
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->SetText("6501");
    w.CampoValida(cuenta);
    const ui::GridModel& g = *w.MSFlexGrid2;
    QStringList codigos;
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, A::IdArticulo).trimmed().isEmpty()) codigos << g.TextMatrix(f, A::IdArticulo).trimmed();
    EXPECT_EQ(codigos.join(' '), "1001 1002 1003");
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(4, O::Detalle), "Comision");
    EXPECT_NE(w.MSFlexGrid3->TextMatrix(4, O::ImporteSinIva).trimmed(), "");
    EXPECT_FALSE(voucher::CargaCuentaYOrdenEnCurso());
}

TEST_F(CuentaYOrdenTest, TheFilterDialog) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    FrmCuentayOrden d;
    EXPECT_EQ(d.windowTitle(), "Filtros de Carga");
    d.Caja("FDESDE")->SetText("3/3/2025");
    d.Caja("FHASTA")->SetText("no es fecha");
    d.Caja("FAMILIA")->SetText("0101, 0102");
    op.ExpectMsgBox(ui::vbOK, "Debe ingresar un formato de fecha válido!!!");
    d.cmdAceptar_Click();
    d.Caja("FHASTA")->SetText("09/03/2025");
    d.cmdAceptar_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.FDesde + "-" + d.FHasta + "-" + d.Familia, "3/3/2025-09/03/2025-0101,0102");
    // The lookups write the codes trimmed.
    TildaOtros(op, {"Casa Central"});
    d.Consulta(d.Caja("UNEGOCIO"));
    EXPECT_EQ(d.Caja("UNEGOCIO")->Text(), "1");
    d.cmdSalir_Click();
    EXPECT_TRUE(d.FDesde.isEmpty());
    EXPECT_TRUE(d.FHasta.isEmpty());
}

TEST_F(CuentaYOrdenTest, TheCommissionRecomputed) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFacturaDe(w, "21");
    Sql("UPDATE MA_CUENTASADIC SET CONSIGNACION = 10.5 WHERE CODIGO = '21'");
    ui::GridModel& o = *w.MSFlexGrid3;
    o.SetTextMatrix(1, O::Detalle, "Flete");
    o.SetTextMatrix(1, O::ImporteSinIva, "1000");
    o.SetTextMatrix(1, O::Cuenta, "4.1.03");
    w.RecalculaComisionConsignacion();
    EXPECT_GE(o.Rows(), 5);
    const QString uno = LineasOtros(o, {O::Detalle, O::ImporteSinIva, O::IdBono});
    EXPECT_EQ(uno.toStdString(),
              "Flete|1000| / Neto Gravado:                   1000|0|0 / Zureri Realizadas:            1000|0|0 / "
              "Comision|-105| / ||");
    w.RecalculaComisionConsignacion();
    EXPECT_EQ(LineasOtros(o, {O::Detalle, O::ImporteSinIva, O::IdBono}), uno) << "twice in a row, the same commission";
    o.SetTextMatrix(4, O::Detalle, "COMISION");
    w.RecalculaComisionConsignacion();
    EXPECT_EQ(o.TextMatrix(4, O::Detalle), "Comision");
    o.SetTextMatrix(4, O::Detalle, "Otra cosa");
    op.ExpectMsgBox(ui::vbOK, "La cuarta fila debe ser la de comisión.");
    w.RecalculaComisionConsignacion();
    EXPECT_EQ(o.TextMatrix(4, O::Detalle), "Otra cosa");
    o.SetTextMatrix(4, O::Detalle, "Comision");
    o.SetTextMatrix(4, O::ImporteSinIva, "diez");
    op.ExpectErrorDialog(ui::vbAbort, "");
    w.cmdRecalComision_Click();
    EXPECT_TRUE(w.isVisible());
}

// ---- work-order billing ----

class TareasOTTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        Sql(testdb::Configuracion("UsaFacturaYRemito", "NO") +
            "\nUPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0 WHERE CODIGO = '21'" +
            "\nUPDATE V_MV_CPTE SET FechaEstInicio = '20250310' WHERE TC = 'OT' AND IdComprobante = '009900000023X'");
    }
};

TEST_F(TareasOTTest, TheTasksAndWorkOrdersOfTheCustomerStampedAtSave) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    w.AutoFacturaAdicionales = true;
    w.AutoFacturaAgregaOT = true;
    w.OtFhIDesde = "01/03/2025";
    w.OtFhIHasta = "31/03/2025";
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->SetText("21");
    w.CampoValida(cuenta);
    w.CampoValida(cuenta);
    const ui::GridModel& o = *w.MSFlexGrid3;
    // Validated again, the account adds nothing twice; the first line stays the grid's empty one.
    EXPECT_EQ(LineasOtros(o, {O::Detalle, O::ImporteSinIva, O::Importe, O::IdBono}).toStdString(),
              "||0| / Puesta en marcha|15000|15000|2   009900000023X / Instalación de la heladera|28231,4|28231,4|"
              "OT  009900000023X");
    vouchertest::AceptaTotales(op, true);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    const QString fc = Filas("SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND Cuenta = '21' ORDER BY ID DESC").value(0);
    ASSERT_FALSE(fc.isEmpty());
    EXPECT_EQ(Filas("SELECT DISTINCT NROFACTURA FROM V_MV_CPTETAREAS WHERE TC = 'OT' AND NROFACTURA <> '009900000024A'"),
              QStringList{fc});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'OT' AND IdComprobante = '009900000023X' AND FINALIZADA = 1"),
              QStringList{"1"});
    EXPECT_EQ(Filas("SELECT TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IMPORTE FROM MV_APLICACION WHERE TC = 'FC' "
                    "AND IDCOMPROBANTE = '" + fc + "' ORDER BY TCO_ORIGEN").join(" / ").toStdString(),
              ("2   |" + fc + "|009900000023X|18150 / OT  |" + fc + "|009900000023X|34159.99").toStdString())
        << "each keyed line applies its work order for its total with VAT";
}

}  // namespace
