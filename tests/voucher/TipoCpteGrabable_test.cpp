// The voucher types the station offers are types it can save: a point of sale kept for electronic
// vouchers is refused for a manual invoice or note as the cashier chooses it, before anything is
// typed, and the one before it stays; on the demo shop every type the list offers is accepted.
#include "VentaTecleadaFixture.h"
#include "support/GtestOperator.h"
#include "common/FrmUnegocio.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include <QApplication>
#include <QTest>

namespace {

class TipoCpteGrabableTest : public VentaTecleadaTest {
protected:
    // The window started on the full list of the demo, shown and active with the focus on the list.
    static void Abre(FrmMvVentas& w) {
        w.LlenaTiposCpte();
        w.LlenaTiposCpteTicket();
        w.SeleccionaTC(w.ObtieneIndexTC("FC"));
        w.resize(1024, 768);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.CmbTC->setFocus();
        QCoreApplication::processEvents();
    }
    static QString Tipo(FrmMvVentas& w) { return voucher::CodigoEntrada(w.CmbTC->Text()); }
};

TEST_P(TipoCpteGrabableTest, PuntoDeVentaElectronicoSeRechazaAlElegirlo) {
    // The demo's invoice booklets at 0005 and 0006 are the electronic ones; the unit's dialog
    // offers every booklet of the type.
    Config("PV_eFactura", "0005");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ASSERT_EQ(Tipo(w), "FC");
    ASSERT_EQ(w.TextoEncabezado("SUCURSAL"), "0001");
    const auto eligePunto = [&op](const QString& punto) {
        op.ExpectShowModalWith("FrmUnegocio", [punto](QWidget* f) {
            auto& d = *qobject_cast<FrmUnegocio*>(f);
            const int i = d.CboPDV->findText(punto);
            EXPECT_GE(i, 0) << punto.toStdString();
            d.CboPDV->SetListIndex(i);
            d.cmdSiguiente->click();
            return int(QDialog::Accepted);
        });
    };
    // 0005 chosen for a manual invoice: refused at once, the invoice stays on its own booklet.
    eligePunto("0005");
    op.ExpectMsgBox(ui::vbOK, "El punto de venta 0005 esta configurado para comprobantes Electronicos, cambie el "
                              "comprobante o punto de veta");
    w.Mnu_CambiarUnidadNegocio_Click();
    op.CheckAllConsumed();
    EXPECT_EQ(w.TextoEncabezado("SUCURSAL"), "0001");
    EXPECT_EQ(w.mPuntoVenta, "0001");
    // The invoice's own point of sale is taken without a word.
    eligePunto("0001");
    w.Mnu_CambiarUnidadNegocio_Click();
    EXPECT_EQ(w.TextoEncabezado("SUCURSAL"), "0001");
    // A type chosen in the list never lands on the electronic point of sale either: the list,
    // walked with the keys from the invoice to the credit note, proposes the note's own booklet.
    w.CmbTC->setFocus();
    QCoreApplication::processEvents();
    const int nc = w.ObtieneIndexTC("NC");
    for (int i = w.CmbTC->ListIndex(); i < nc; ++i) QTest::keyClick(w.CmbTC, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(Tipo(w), "NC");
    EXPECT_EQ(w.TextoEncabezado("SUCURSAL"), "0001");
}

TEST_P(TipoCpteGrabableTest, CadaTipoQueLaDemoOfreceSeAcepta) {
    // The demo's electronic point of sale as the demo sets it.
    Config("PV_eFactura", "0005");
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    QStringList ofrecidos;
    for (int i = 0; i < w.CmbTC->ListCount(); ++i) {
        w.SeleccionaTC(i);
        ofrecidos << w.CmbTC->List(i).left(30).trimmed();
        EXPECT_EQ(w.CmbTC->ListIndex(), i) << w.CmbTC->List(i).toStdString();
        EXPECT_TRUE(w.PuntoVentaElectronicoReservado().isEmpty()) << w.CmbTC->List(i).toStdString();
    }
    EXPECT_TRUE(ofrecidos.contains("Factura Contado")) << ofrecidos.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, TipoCpteGrabableTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
