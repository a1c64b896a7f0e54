// The keyboard road through the header of the whole voucher window on the demo shop: Enter from
// the customer box passes every header box the invoice shows before it reaches the lines, and a
// whole-voucher check that refuses a header field leaves the operator in that field's box.
#include "VentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace {

// The cashier may choose the sale condition, so its box is open with the customer's data.
class CaminoTecladoTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override { Sql("UPDATE TA_USUARIOS SET CONDICIONVENTA = 1 WHERE NOMBRE = 'cajero'"); }
};

QString Nombre(FrmMvVentas& w, QWidget* f) {
    for (ui::TextBox* caja : w.TxtFields)
        if (caja == f) return caja->DataField();
    if (f == w.txtReparto) return QStringLiteral("txtReparto");
    return f ? f->objectName() : QStringLiteral("(nada)");
}

}  // namespace

TEST_F(CaminoTecladoTest, EnterDesdeElClientePasaPorCadaCajaDelEncabezado) {
  for (const char* tipo : {"FC", "NC"}) {
    SCOPED_TRACE(tipo);
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    if (QString(tipo) != "FC") w.SeleccionaTC(w.ObtieneIndexTC(tipo));
    // The services tab in front, as the window starts.
    w.SSTab1->setCurrentIndex(0);
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->setFocus();
    QCoreApplication::processEvents();
    cuenta->selectAll();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "1");
    Tecla(Qt::Key_Return);
    ASSERT_FALSE(w.mCampoConError);
    // The customer opened the header; the sale condition is among the boxes shown.
    ASSERT_TRUE(w.Campo("IDCOND_CPRA_VTA")->isEnabled());
    ASSERT_TRUE(w.Campo("IDCOND_CPRA_VTA")->isVisible());

    QStringList camino;
    for (int i = 0; i < 60; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (f == w.VistaGrid2 || !f || !w.isAncestorOf(f) || camino.contains(Nombre(w, f))) break;
        camino << Nombre(w, f);
        Tecla(Qt::Key_Return);
    }
    SCOPED_TRACE(camino.join(" > ").toStdString());
    // The road ends on the article lines, their tab brought to the front.
    EXPECT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    // Every box after the customer's in the keyboard order that the operator can reach (shown,
    // open, in the tab order) is on the road.
    const int desde = w.mSecuencia.TabIndex(cuenta);
    int cajas = 0;
    for (ui::TextBox* caja : w.TxtFields) {
        if (w.mSecuencia.TabIndex(caja) <= desde || !caja->isEnabled() || !caja->isVisible()) continue;
        if ((caja->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        // The perception codes a perception agent sees sit beside the article lines, not in the header.
        if (w.PctPercepciones->isAncestorOf(caja)) continue;
        ++cajas;
        EXPECT_TRUE(camino.contains(caja->DataField())) << caja->DataField().toStdString() << " skipped";
    }
    EXPECT_GE(cajas, 10);
    for (const char* campo : {"Nombre", "DOMICILIO", "CONDICIONIVA", "IDCOND_CPRA_VTA", "IdVendedor", "DOCUMENTONUMERO"})
        EXPECT_TRUE(camino.contains(campo)) << campo;
    // A credit note's applied voucher is on the road.
    if (QString(tipo) == "NC") {
        for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) EXPECT_TRUE(camino.contains(campo)) << campo;
    }
    // From the list row on the road goes down the screen, row by row, and never back up: the
    // list row, the applied-voucher row, the observations, and the document closes the header.
    const QStringList abajo = {"IDLISTA", "CLASEPR", "IdMotivoVta", "IDDEPOSITO", "AP_SUCURSAL", "AP_NUMERO", "AP_LETRA",
                               "NroComprobanteAsociado", "Devoluciones", "txtReparto", "CONCEPTO", "recomendado_por",
                               "DOCUMENTOTIPO", "DOCUMENTONUMERO"};
    qsizetype desdeLista = camino.size();
    for (const QString& campo : abajo)
        if (camino.contains(campo)) desdeLista = std::min(desdeLista, camino.indexOf(campo));
    const QStringList cola = camino.mid(desdeLista);
    QStringList enPantalla;
    for (const QString& campo : abajo)
        if (cola.contains(campo)) enPantalla << campo;
    EXPECT_EQ(cola.join(" > ").toStdString(), enPantalla.join(" > ").toStdString());
    EXPECT_EQ(camino.last(), "DOCUMENTONUMERO");
  }
}

TEST_F(CaminoTecladoTest, LaCajaQueElChequeoRechazaTomaElFoco) {
    for (const char* campo : {"DOMICILIO", "LOCALIDAD", "IDCOND_CPRA_VTA"}) {
        SCOPED_TRACE(campo);
        testenv::GtestOperator op;
        FrmMvVentas w;
        AbreFactura(w);
        ui::TextBox* cuenta = w.Campo("CUENTA");
        cuenta->SetText("1");
        w.CampoValida(cuenta);
        ASSERT_FALSE(w.mCampoConError);
        w.Campo("DOMICILIO")->SetText("Mostrador");
        w.Campo(campo)->SetText("");
        // The operator is on the lines when saving.
        w.SSTab1->setCurrentIndex(1);
        w.VistaGrid2->setFocus();
        QCoreApplication::processEvents();
        op.ExpectMsgBox(ui::vbOK, QStringLiteral("Se debe informar el Campo: ") + campo);
        w.UtilVq1_click("GRABAR");
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(QApplication::focusWidget(), w.Campo(campo)) << Nombre(w, QApplication::focusWidget()).toStdString();
    }
}

// A voucher of many lines with the view scrolled away from the current one (the last line,
// 5002): a code typed on the lines opens the cell's box over that line, brought on view, never
// over another row; Esc leaves every line as it was.
TEST_F(CaminoTecladoTest, UnCodigoTecleadoConLaVistaLejosVaSobreLaLineaActual) {
    namespace A = ColArticulos;
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFacturaDe(w, "1");
    ui::GridModel& g = *w.MSFlexGrid2;
    constexpr int kLineas = 5002;
    g.SetRedraw(false);
    g.SetRows(kLineas + 2);
    for (int r = 1; r <= kLineas; ++r) {
        g.SetTextMatrix(r, A::IdArticulo, r == kLineas ? "1005" : "1001");
        g.SetTextMatrix(r, A::Descripcion, QString("Línea %1").arg(r));
    }
    g.SetRedraw(true);
    w.SSTab1->setCurrentIndex(1);
    w.VistaGrid2->setFocus();
    g.SetCurrentCell(kLineas, A::IdArticulo);
    g.SetTopRow(1);   // the wheel took the view back to the first lines
    QCoreApplication::processEvents();
    ASSERT_FALSE(g.RowIsVisible(kLineas));
    QTest::keyClicks(w.VistaGrid2, "2");
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.txtEdit2->isVisible());
    EXPECT_EQ(g.Row(), kLineas);
    EXPECT_TRUE(g.RowIsVisible(kLineas));
    EXPECT_GE(g.Height(), g.CellTop() + g.CellHeight());   // the whole line on view
    const QRect celda = w.VistaGrid2->CurrentCellRect();
    EXPECT_EQ(w.txtEdit2->pos(), w.VistaGrid2->mapTo(w.txtEdit2->parentWidget(), celda.topLeft()));
    EXPECT_EQ(w.txtEdit2->Text(), "2");
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(g.TextMatrix(kLineas, A::IdArticulo), "1005");
    EXPECT_EQ(g.TextMatrix(kLineas + 1, A::IdArticulo), "");
    int otras = 0;
    for (int r = 1; r < kLineas; ++r) otras += g.TextMatrix(r, A::IdArticulo) == "1001" ? 1 : 0;
    EXPECT_EQ(otras, kLineas - 1);
}
