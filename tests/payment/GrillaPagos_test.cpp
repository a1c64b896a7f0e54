// The payment grid's editor: which cells open for each kind of line on sales and purchases,
// the next cell after Enter, Up and Down at the ends, Delete and Insert, the column properties;
// and offscreen, typed keys and a double click opening the editor, Enter committing it, the
// foreign-currency amount moving on, Escape cancelling the window.
#include "payment/FrmDatosTarjeta.h"
#include "payment/TotalesVentanaFixture.h"
#include "support/Shots.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include <QApplication>
#include <QTest>
#include <QPushButton>
#include <QTimer>

using namespace totalesventana;

namespace C = ColMediosPago;

namespace {

class GrillaPagosTest : public VentanaTest {
protected:
    void SetUp() override {
        VentanaTest::SetUp();
        // 1 cash, 2 card, 3 third-party cheques, 4 own-bank cheques, 5 a retention.
        Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF' WHERE CODIGO = '1.1.1.01'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'TJ' WHERE CODIGO = '1.1.1.02'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'CH' WHERE CODIGO = '1.1.1.03'\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
            "('1.1.2.01', 'Banco propio', 'BC', '   4', 'ch ')\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO) VALUES "
            "('2.1.19', 'Retención IB', 'CO', '   5', 'RB')\n");
    }
    std::unique_ptr<FrmMvVentasTotales> Ventana(bool proveedores) {
        auto w = Venta();
        w->pEsProveedores = proveedores;
        w->AseguraCarga();
        return w;
    }
    static void Linea(FrmMvVentasTotales& w, int fila, const char* codigo, const char* moneda = "1") {
        ui::GridModel& g = *w.MSFlexGrid2;
        if (g.Rows() <= fila) g.SetRows(fila + 1);
        g.SetTextMatrix(fila, C::Cpte, codigo);
        g.SetTextMatrix(fila, C::Importe, "100");
        g.SetTextMatrix(fila, C::Moneda, moneda);
    }
};

}  // namespace

TEST_F(GrillaPagosTest, QueCeldasAbren) {
    testenv::GtestOperator op;
    const struct {
        bool compra;
        const char* codigo;
        std::vector<int> abren;
    } casos[] = {
        {false, "1", {0, 7, 12}},
        {false, "2", {0, 7, 12}},
        {false, "5", {0, 7, 12}},
        {false, "3", {0, 2, 4, 5, 6, 7, 8, 12}},
        {false, "NC", {0, 2, 5, 6, 7, 12}},
        {true, "1", {0, 7, 12}},
        {true, "3", {0, 2, 4, 5, 12}},
        {true, "4", {0, 2, 4, 5, 6, 7, 8, 12}},
        {true, "PG", {0, 2, 5, 6, 7, 12}},
    };
    for (const auto& c : casos) {
        auto w = Ventana(c.compra);
        Linea(*w, 1, c.codigo);
        for (int col : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12}) {
            w->txtEdit2->hide();
            w->MSFlexGrid2->SetCurrentCell(1, col);
            int tecla = ui::vbKey5;
            w->MsflexGridEdt(*w->MSFlexGrid2, w->txtEdit2, tecla);
            const bool esperado = std::find(c.abren.begin(), c.abren.end(), col) != c.abren.end();
            EXPECT_EQ(w->txtEdit2->Visible(), esperado) << c.codigo << (c.compra ? " compra" : " venta") << " col " << col;
            if (esperado) {
                EXPECT_EQ(w->txtEdit2->Text(), "5");
                EXPECT_EQ(w->txtEdit2->SelStart(), 1);
            }
        }
    }
}

TEST_F(GrillaPagosTest, EnterLlevaALaSiguienteCelda) {
    testenv::GtestOperator op;
    const struct {
        const char* codigo;
        int col;
        int fila;   // expected
        int colSiguiente;
    } casos[] = {
        {"1", C::Cpte, 1, C::Importe},   {"2", C::Importe, 2, 0},      {"5", C::Cpte, 1, C::Importe},
        {"3", C::Cpte, 1, C::CodBco},    {"3", C::CodBco, 1, C::Serie}, {"3", C::Serie, 1, C::Numero},
        {"3", C::Numero, 1, C::Vencimiento}, {"3", C::Vencimiento, 1, C::Importe}, {"3", C::Importe, 1, C::Clearing},
        {"3", C::Clearing, 2, 0},        {"NC", C::Numero, 1, C::Importe}, {"CB", C::Importe, 2, 0},
    };
    for (const auto& c : casos) {
        auto w = Ventana(false);
        Linea(*w, 1, c.codigo);
        ui::GridModel& g = *w->MSFlexGrid2;
        ASSERT_EQ(g.Rows(), 2);
        g.SetCurrentCell(1, c.col);
        int k = ui::vbKeyReturn;
        w->EditKeyCode(g, w->txtEdit2, k, 0);
        EXPECT_EQ(g.Row(), c.fila) << c.codigo << " col " << c.col;
        EXPECT_EQ(g.Col(), c.colSiguiente) << c.codigo << " col " << c.col;
        // The last step of the last line adds a line.
        if (c.fila == 2) {
            EXPECT_EQ(g.Rows(), 3) << c.codigo;
        }
    }
}

TEST_F(GrillaPagosTest, ArribaAbajoBorrarInsertar) {
    testenv::GtestOperator op;
    auto w = Ventana(false);
    ui::GridModel& g = *w->MSFlexGrid2;
    Linea(*w, 1, "1");
    Linea(*w, 2, "2");
    g.SetCurrentCell(1, C::Importe);
    int k = ui::vbKeyUp;
    w->EditKeyCode(g, w->txtEdit2, k, 0);
    EXPECT_EQ(g.Row(), 1);
    k = ui::vbKeyDown;
    w->EditKeyCode(g, w->txtEdit2, k, 0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    k = ui::vbKeyDown;
    w->EditKeyCode(g, w->txtEdit2, k, 0);
    EXPECT_EQ(g.Row(), 2);
    k = ui::vbKeyUp;
    w->EditKeyCode(g, w->txtEdit2, k, 0);
    EXPECT_EQ(g.Row(), 1);

    k = ui::vbKeyInsert;
    w->MsflexKey(g, k);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, C::Cpte), "");
    EXPECT_EQ(g.TextMatrix(3, C::Cpte), "2");
    g.SetCurrentCell(1, 0);
    k = ui::vbKeyDelete;
    w->MsflexKey(g, k);
    w->MsflexKey(g, k);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, C::Cpte), "2");
    EXPECT_EQ(w->TxtTot_Cobrado->Text(), "100,00");
    // The only line: emptied, not removed.
    w->MsflexKey(g, k);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, C::Cpte), "");

    const struct {
        int col;
        const char* campo;
        const char* tag;
        int largo;
    } props[] = {{0, "MP_Cuenta", "", 4},        {1, "MP_Descripcion", "", 0}, {2, "MP_Banco", "V_TA_BANCOS", 4},
                 {3, "", "", 0},                 {4, "MP_Serie", "Serie", 8},  {5, "MP_Comprobante", "", 0},
                 {6, "MP_Vencimiento", "FECHA", 10}, {7, "MP_Importe", "", 0}, {8, "MP_CLEARING", "", 0},
                 {9, "", "", 0}};
    for (const auto& p : props) {
        for (ui::TextBox* t : {w->txtEdit2, w->TxtAux1}) {
            w->TextPropiedades(t, p.col);
            EXPECT_EQ(t->DataField(), p.campo) << p.col;
            EXPECT_EQ(t->Tag(), p.tag) << p.col;
            EXPECT_EQ(t->MaxLength(), p.largo) << p.col;
        }
    }
    // Another box keeps its own.
    ui::TextBox* total = w->Campo("TOTAL");
    w->TextPropiedades(total, 0);
    EXPECT_EQ(total->DataField(), "TOTAL");
}

TEST_F(GrillaPagosTest, EdicionConTeclas) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->pEsFacturaContado = true;
    FrmMvVentasTotales& v = *w;
    v.AseguraCarga();
    op.ExpectShowModalRun("FrmMvVentasTotales");
    bool corrio = false;
    QTimer::singleShot(0, &v, [&] {
        corrio = true;
        ui::GridModel& g = *v.MSFlexGrid2;
        ui::GridView* vista = v.VistaMSFlexGrid2;
        Linea(v, 1, "1");
        vista->setFocus();
        QApplication::processEvents();
        g.SetCurrentCell(1, C::Importe);
        // A digit opens the editor with that digit; Enter commits it and moves to the next line.
        QTest::keyClick(vista, Qt::Key_3);
        ASSERT_TRUE(v.txtEdit2->Visible());
        EXPECT_EQ(v.focusWidget(), v.txtEdit2);
        EXPECT_EQ(v.txtEdit2->Text(), "3");
        QTest::keyClicks(v.txtEdit2, "00");
        QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        EXPECT_FALSE(v.txtEdit2->Visible());
        EXPECT_EQ(g.TextMatrix(1, C::Importe), "300,00");
        EXPECT_EQ(v.TxtTot_Cobrado->Text(), "300,00");
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(g.Col(), 0);

        // A double click: the cell's text, the caret at the end.
        g.SetCurrentCell(1, C::Importe);
        const QRect r = vista->CurrentCellRect();
        QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, vista->viewport()->mapFrom(vista, r.center()));
        ASSERT_TRUE(v.txtEdit2->Visible());
        EXPECT_EQ(v.txtEdit2->Text(), "300,00");
        EXPECT_EQ(v.txtEdit2->SelStart(), 6);
        // Up on line 1 stays there; the amount confirmed, the default payment takes the free
        // line below for what is still open.
        QTest::keyClick(v.txtEdit2, Qt::Key_Up);
        EXPECT_FALSE(v.txtEdit2->Visible());
        EXPECT_EQ(g.Row(), 2);
        EXPECT_EQ(v.lblVuelto->Caption(), "Faltante: 910,00");

        // The amount of a foreign-currency line never opens: the next line.
        Linea(v, 2, "1", "2");
        g.SetCurrentCell(2, C::Importe);
        vista->setFocus();
        QTest::keyClick(vista, Qt::Key_5);
        EXPECT_FALSE(v.txtEdit2->Visible());
        EXPECT_EQ(g.Row(), 3);
        EXPECT_EQ(g.Col(), 0);
        EXPECT_TRUE(testenv::Foto(v, "totales_grilla_pagos", false));

        // Escape while editing cancels the window.
        g.SetCurrentCell(1, C::Importe);
        QTest::keyClick(vista, Qt::Key_7);
        ASSERT_TRUE(v.txtEdit2->Visible());
        v.pAcepto = true;
        QTest::keyClick(v.txtEdit2, Qt::Key_Escape);
    });
    QTimer::singleShot(10000, &v, [&v] { v.hide(); });
    ui::Op().ShowModal("FrmMvVentasTotales", &v, [&v] { return v.exec(); });
    EXPECT_TRUE(corrio);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.pAcepto);
}

// A card line typed from the keyboard alone: the account code, Enter, the amount, Enter; the card
// data dialog opens, a swipe goes into it and the line keeps the number masked.
TEST_F(GrillaPagosTest, LineaDeTarjetaConTeclado) {
    testenv::GtestOperator op;
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, CODIGOOPCIONAL, MEDIODEPAGO, NOPIDEDATOSTARJETA) "
        "VALUES ('1.1.1.07', 'Tarjeta Visa', '', '   7', 'TJ', 0)");
    auto w = Venta();
    FrmMvVentasTotales& v = *w;
    v.AseguraCarga();
    op.ExpectShowModalRun("FrmMvVentasTotales");
    op.ExpectShowModalRun("FrmDatosTarjeta");
    op.ExpectMsgBox(ui::vbNo, "son Obligatorios");
    bool corrio = false;
    std::function<void()> enElDialogo = [&] {
        auto* d = qobject_cast<FrmDatosTarjeta*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, enElDialogo);
            return;
        }
        ui::TextBox* socio = d->Campo("SOCIO");
        socio->setFocus();
        QTest::keyClicks(socio, "%b4111111111111111&PEREZ/JUAN&2712");
        QTest::keyClick(socio, Qt::Key_Return);
        EXPECT_EQ(socio->Text(), "411111******1111");
        QTest::keyClicks(d->Campo("CUPONNRO"), "321");
        EXPECT_TRUE(testenv::Foto(*d, "tarjeta_en_totales", false));
        d->CmdAceptar->click();
    };
    QTimer::singleShot(0, &v, [&] {
        corrio = true;
        ui::GridModel& g = *v.MSFlexGrid2;
        ui::GridView* vista = v.VistaMSFlexGrid2;
        vista->setFocus();
        QApplication::processEvents();
        g.SetCurrentCell(1, C::Cpte);
        QTest::keyClick(vista, Qt::Key_7);
        QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(1, C::Descripcion), "Tarjeta Visa");
        EXPECT_EQ(g.TextMatrix(1, C::Importe), "1210,00") << "what is still to pay";
        EXPECT_EQ(g.Col(), C::Importe);
        QTimer::singleShot(10, enElDialogo);
        QTest::keyClick(vista, Qt::Key_5);
        QTest::keyClicks(v.txtEdit2, "00");
        QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(1, C::Importe), "500,00");
        EXPECT_EQ(g.TextMatrix(1, C::SocioNro), "411111******1111");
        EXPECT_EQ(g.TextMatrix(1, C::CuponNro), "321");
        EXPECT_EQ(g.TextMatrix(1, C::Observaciones), "PEREZ/JUAN");
        EXPECT_EQ(v.TxtTot_Cobrado->Text(), "500,00");
        EXPECT_EQ(v.lblVuelto->Caption(), "Faltante: 710,00");
        EXPECT_EQ(g.Row(), 2);
        EXPECT_TRUE(testenv::Foto(v, "totales_linea_tarjeta", false));
        v.CmdCancelar_Click();
    });
    QTimer::singleShot(15000, &v, [&v] { v.hide(); });
    ui::Op().ShowModal("FrmMvVentasTotales", &v, [&v] { return v.exec(); });
    EXPECT_TRUE(corrio);
}

// A third-party cheque typed from the keyboard alone: its code and amount in the quick-entry bar
// send the keyboard on to the line's bank cell (the bar has no box for it); the bank, series,
// number and due date follow, each confirmed with Enter, the bank's name from its code.
TEST_F(GrillaPagosTest, LineaDeChequeConTeclado) {
    testenv::GtestOperator op;
    // The demo's cheque account, as the demo stores it: a left-aligned code and a contra view.
    Sql("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = NULL WHERE CODIGO = '1.1.1.03'\n"
        "UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '3', TIPOVISTA = 'CO', MEDIODEPAGO = 'CH' WHERE CODIGO = '1.1.03'");
    auto w = Venta();
    FrmMvVentasTotales& v = *w;
    v.pFechaCpte = "15/03/2024";
    v.AseguraCarga();
    op.ExpectShowModalRun("FrmMvVentasTotales");
    bool corrio = false;
    QTimer::singleShot(0, &v, [&] {
        corrio = true;
        ui::GridModel& g = *v.MSFlexGrid2;
        ui::GridView* vista = v.VistaMSFlexGrid2;
        const auto enLaBarra = [&](ui::TextBox* caja, const char* texto) {
            caja->setFocus();
            QApplication::processEvents();
            caja->SetText(texto);
            QTest::keyClick(caja, Qt::Key_Return);
        };
        enLaBarra(v.TxtAux1, "3");
        enLaBarra(v.TxtAux2, "500");
        EXPECT_EQ(g.TextMatrix(1, C::Descripcion), "Cheques de terceros en cartera");
        EXPECT_EQ(g.TextMatrix(1, C::Importe), "500,00");
        ASSERT_EQ(QApplication::focusWidget(), vista);
        ASSERT_EQ(g.Row(), 1);
        ASSERT_EQ(g.Col(), C::CodBco);
        // Typing in a cell: the first key opens the editor with it, the rest go to the editor.
        const auto teclea = [&](const QString& texto) {
            ASSERT_EQ(QApplication::focusWidget(), vista) << texto.toStdString();
            if (texto.isEmpty())
                QTest::keyClick(vista, Qt::Key_Return);
            else
                QTest::keyClicks(vista, texto.left(1));
            ASSERT_TRUE(v.txtEdit2->Visible()) << texto.toStdString();
            QTest::keyClicks(v.txtEdit2, texto.mid(1));
            QTest::keyClick(v.txtEdit2, Qt::Key_Return);
        };
        teclea("1");
        EXPECT_EQ(g.TextMatrix(1, C::CodBco), "1");
        EXPECT_EQ(g.TextMatrix(1, C::Banco).trimmed(), "Banco de la Nación");
        ASSERT_EQ(g.Col(), C::Serie);
        teclea("");   // no series
        ASSERT_EQ(g.Col(), C::Numero);
        teclea("123456");
        EXPECT_EQ(g.TextMatrix(1, C::Numero), "123456");
        ASSERT_EQ(g.Col(), C::Vencimiento);
        teclea("20/04/2024");
        EXPECT_EQ(g.TextMatrix(1, C::Vencimiento), "20/04/2024");
        ASSERT_EQ(g.Col(), C::Importe);
        EXPECT_EQ(v.TxtTot_Cobrado->Text(), "500,00");
        v.CmdCancelar_Click();
    });
    QTimer::singleShot(15000, &v, [&v] { v.hide(); });
    ui::Op().ShowModal("FrmMvVentasTotales", &v, [&v] { return v.exec(); });
    EXPECT_TRUE(corrio);
}
