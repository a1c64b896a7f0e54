// The article grid of the whole voucher window as the cashier types an invoice A to the demo's
// monotributo customer: the milk exempt by law shows no VAT in its "IVA" column, while its cell
// keeps the article's rate its price without VAT is worked out with; the yerba shows its 21.
#include "VentanaFixture.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "voucher/FrmMvVentas.h"
#include <QApplication>
#include <QTest>

namespace {

namespace A = ColArticulos;

class ExentoLeyVentanaTest : public vouchertest::VentanaAbiertaTest {};

TEST_F(ExentoLeyVentanaTest, ExemptLineShowsNoVat) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFacturaDe(w, "3");
    if (HasFatalFailure()) return;
    EnfocaArticulos(w);
    op.ExpectShowModal(0, "FrmCargaLotesySeries");   // the milk's lots, left for the save
    for (const char* codigo : {"1007", "1001"}) {
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QString::fromLatin1(codigo));
        Tecla(Qt::Key_Return);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("1"));
        Tecla(Qt::Key_Return);
    }
    ui::GridModel& g = *w.MSFlexGrid2;
    ASSERT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1007");
    ASSERT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "1001");
    ASSERT_NE(vb::Val(g.TextMatrix(1, A::Exento).trimmed()), 0) << "the milk is exempt for a monotributo customer";
    const auto vista = [&](int fila) {
        QAbstractItemModel* m = w.VistaGrid2->model();
        return m->data(m->index(fila, A::AlicIva), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(vista(1), "0");
    EXPECT_EQ(g.TextMatrix(1, A::AlicIva), "10,5");
    EXPECT_EQ(vista(2), g.TextMatrix(2, A::AlicIva));
    EXPECT_EQ(vb::Val(vista(2).replace(',', '.')), 21);
}

}  // namespace
