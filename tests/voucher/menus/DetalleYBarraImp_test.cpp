// The detail tabs and the print toolbar: each tab focuses its grid and counts the items (nothing
// written while the lines are swept), the tab control's focus goes to its grid, the item counts
// per section on a double click of the second panel, and the print toggles kept per station and
// voucher type with what each now does in the status bar and in its tip.
#include "../VentanaFixture.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilIni.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include <QDir>
#include <QTabBar>

using namespace vouchertest;

namespace {

namespace A = ColArticulos;

class DetalleYBarraImpTest : public VentanaAbiertaTest {
protected:
    // Two article lines (3 and 2 units) and one other concept.
    static void Lineas(FrmMvVentas& w) {
        w.DetalleOn(true);
        w.MSFlexGrid2->SetRows(5);
        for (int f : {1, 2}) {
            w.MSFlexGrid2->SetTextMatrix(f, A::IdArticulo, f == 1 ? "1001" : "1002");
            w.MSFlexGrid2->SetTextMatrix(f, A::Cantidad, f == 1 ? "3" : "2");
        }
        w.MSFlexGrid3->SetTextMatrix(1, 0, "Flete");
    }
    static QString Panel(FrmMvVentas& w, int n) { return w.StatB->Panel(n)->Text(); }
};

TEST_F(DetalleYBarraImpTest, EachTabFocusesItsGridAndCountsTheItems) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    // An empty voucher counts nothing.
    w.DetalleOn(true);
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(Panel(w, 2), "Items:  0");
    EXPECT_EQ(Panel(w, 3), "Uds: 0");
    Lineas(w);
    struct Caso {
        int solapa;
        ui::GridModel* FrmMvVentas::*grilla;
        ui::GridView* FrmMvVentas::*vista;
    } casos[] = {
        {0, &FrmMvVentas::MSFlexGrid1, &FrmMvVentas::VistaGrid1},
        {2, &FrmMvVentas::MSFlexGrid3, &FrmMvVentas::VistaGrid3},
        {1, &FrmMvVentas::MSFlexGrid2, &FrmMvVentas::VistaGrid2},
        {3, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.solapa);
        if (c.grilla) (w.*c.grilla)->SetCurrentCell((w.*c.grilla)->Rows() - 1, 1);
        w.StatB->Panel(3)->SetText(QString());
        w.SSTab1->setCurrentIndex(c.solapa);
        QApplication::processEvents();
        if (c.grilla) {
            EXPECT_EQ((w.*c.grilla)->Row(), 1);
            EXPECT_EQ((w.*c.grilla)->Col(), 0);
            EXPECT_EQ(QApplication::focusWidget(), w.*c.vista);
        }
        EXPECT_EQ(Panel(w, 2), "Items:  3");
        EXPECT_EQ(Panel(w, 3), "Uds: 5");
    }
    // While the lines are swept the grid still moves, the status bar is left as it was.
    for (bool* barrido : {&w.mRevalidando, &w.mCargaMultiple}) {
        *barrido = true;
        w.SSTab1->setCurrentIndex(0);
        w.StatB->Panel(2)->SetText("x");
        w.SSTab1->setCurrentIndex(1);
        EXPECT_EQ(QApplication::focusWidget(), w.VistaGrid2);
        // (the grid's own key handling may write its count, "Items: n"; the tab's is not written)
        EXPECT_FALSE(Panel(w, 2).startsWith("Items:  ")) << Panel(w, 2).toStdString();
        *barrido = false;
    }
}

TEST_F(DetalleYBarraImpTest, TheTabControlsFocusGoesToItsGrid) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    Lineas(w);
    w.SSTab1->setCurrentIndex(1);
    w.MSFlexGrid2->SetCurrentCell(2, 3);
    w.Campo("CUENTA")->setFocus();
    w.SSTab1->tabBar()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    EXPECT_EQ(w.MSFlexGrid2->Row(), 2) << "the article grid keeps its row";
    EXPECT_EQ(w.MSFlexGrid2->Col(), 0);
    EXPECT_EQ(w.mCampoActual, w.txtEdit2);

    w.SSTab1->setCurrentIndex(0);
    w.MSFlexGrid1->SetCurrentCell(w.MSFlexGrid1->Rows() - 1, 1);
    w.Campo("CUENTA")->setFocus();
    w.SSTab1->tabBar()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.VistaGrid1);
    EXPECT_EQ(w.MSFlexGrid1->Row(), 1);
    EXPECT_EQ(w.MSFlexGrid1->Col(), 0);
}

TEST_F(DetalleYBarraImpTest, DoubleClickOnTheItemsPanelCountsEachSection) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    Lineas(w);
    const QString blancos(50, ' ');
    op.ExpectMsgBox(ui::vbOK, "Detalle de la Cantidad de Item's según Sección\r\n\r\n" + w.SSTab1->tabText(0) + ": 0" +
                                  blancos + "\r\n" + w.SSTab1->tabText(1) + ": 2" + blancos + "\r\n" +
                                  w.SSTab1->tabText(2) + ": 1" + blancos + "\r\n");
    QTest::mouseDClick(w.StatB->Panel(2), Qt::LeftButton);
    EXPECT_EQ(op.PendingCount(), 0);
    EXPECT_EQ(op.LastSeen().title, "Cantidad de Item's");
    EXPECT_EQ(op.LastSeen().style, ui::vbQuestion);
    // Any other panel: nothing (the scripted operator fails on a prompt).
    QTest::mouseDClick(w.StatB->Panel(3), Qt::LeftButton);
    QTest::mouseDClick(w.StatB->Panel(4), Qt::LeftButton);
}

// The print toggle belongs to the station and the voucher type, and holds from one run to the next.
TEST_F(DetalleYBarraImpTest, ThePrintToggleIsKeptPerVoucherType) {
    testenv::GtestOperator op;
    QString seccion;
    {
        FrmMvVentas w;
        AbreFactura(w);
        seccion = ModGlobal::gPcUsuario + "ImpresionVentas";   // the start-up names the station
        ASSERT_TRUE(UtilIni().Escribe("ZM000pr.INI", seccion, "FC", "0"));
        w.SeleccionaTC(w.ObtieneIndexTC("FC"));
        ASSERT_FALSE(w.BotonesImp[0]->isChecked());
        w.BotonesImp[0]->trigger();
        EXPECT_EQ(UtilIni().Lee("ZM000pr.INI", seccion, "FC"), "1");
        EXPECT_EQ(UtilIni().Lee("ZM000pr.INI", seccion, "RM"), "");
        EXPECT_EQ(w.BotonesImp[0]->toolTip(), "Imprimir Comprobante (activado)");
    }
    FrmMvVentas w;
    AbreFactura(w);
    EXPECT_TRUE(w.BotonesImp[0]->isChecked()) << "pressed again in the next run";
    EXPECT_EQ(w.BotonesImp[0]->toolTip(), "Imprimir Comprobante (activado)");
    w.SeleccionaTC(w.ObtieneIndexTC("RM"));
    EXPECT_FALSE(w.BotonesImp[0]->isChecked());
    w.SeleccionaTC(w.ObtieneIndexTC("FC"));
    EXPECT_TRUE(w.BotonesImp[0]->isChecked());
    w.BotonesImp[0]->trigger();
    EXPECT_EQ(UtilIni().Lee("ZM000pr.INI", seccion, "FC"), "0");
}

// What each toggle now does, in the detail panel; the tip says its state.
TEST_F(DetalleYBarraImpTest, EachToggleSaysWhatItNowDoes) {
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    AbreFactura(w);
    w.Campo("FECHA")->SetText("15/03/2024");
    w.Campo("CUENTA")->SetText("21");
    const QString tipo = w.CmbTC->Text().left(w.CmbTC->Text().size() - 4).trimmed();
    ASSERT_FALSE(tipo.isEmpty());
    const QString sinCorreo = " (el envío por correo todavía no está disponible en esta versión)";
    struct Caso {
        int boton;
        bool correo;
        QString activado, desactivado, tip;
    } casos[] = {
        {1, false, "Se imprimirá cada " + tipo + " al grabarlo en esta estación.",
         "No se imprimirá cada " + tipo + " al grabarlo en esta estación.", "Imprimir Comprobante"},
        {2, false, "Los próximos comprobantes conservarán la fecha 15/03/2024.",
         "Los próximos comprobantes no conservarán la fecha.", "Fijar Fecha de Facturación"},
        {3, false, "Los próximos comprobantes conservarán el cliente 21.",
         "Los próximos comprobantes no conservarán el cliente.", "Fijar Cliente"},
        {5, false, "Se enviará cada " + tipo + " por correo al grabarlo" + sinCorreo + ".",
         "No se enviará cada " + tipo + " por correo al grabarlo" + sinCorreo + ".", "Mensaje"},
        {5, true, "Se enviará cada " + tipo + " por correo al grabarlo.",
         "No se enviará cada " + tipo + " por correo al grabarlo.", "Mensaje"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        servicios.correo = c.correo;
        QAction* b = w.BotonesImp[static_cast<size_t>(c.boton - 1)];
        b->setChecked(false);
        b->trigger();
        EXPECT_EQ(w.StatB->Panel(4)->Text(), c.activado);
        EXPECT_EQ(b->toolTip(), c.tip + " (activado)");
        b->trigger();
        EXPECT_EQ(w.StatB->Panel(4)->Text(), c.desactivado);
        EXPECT_EQ(b->toolTip(), c.tip + " (desactivado)");
    }
}

// An INI file that cannot be written: the toggle stays pressed for the run and the status bar says
// the preference was not kept; no dialog.
TEST_F(DetalleYBarraImpTest, AnIniThatCannotBeWritten) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    const QString ruta = UtilIni().RutaArchivo("ZM000pr.INI");
    QFile::remove(ruta);
    ASSERT_TRUE(QDir().mkpath(ruta));   // a folder where the file should be
    w.BotonesImp[0]->trigger();
    EXPECT_TRUE(w.BotonesImp[0]->isChecked());
    EXPECT_EQ(w.StatB->Panel(4)->Text(), "No se pudo guardar la preferencia en ZM000pr.INI.");
    QDir(ruta).removeRecursively();
}

}  // namespace
