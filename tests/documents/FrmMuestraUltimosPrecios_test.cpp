// The last prices dialog on the demo shop of each engine: the flour's three earlier invoices to
// customer 21 listed newest first, the amount of the line taken, and nothing taken without one.
#include "documents/FrmMuestraUltimosPrecios.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QLabel>
#include <QTableWidget>

namespace {

class UltimosPreciosTest : public DemoEngineTest {};

QStringList Filas(const FrmMuestraUltimosPrecios& d) {
    QStringList filas;
    for (int r = 0; r < d.ListView1->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < d.ListView1->columnCount(); ++c) celdas << d.ListView1->item(r, c)->text();
        filas << celdas.join(" | ");
    }
    return filas;
}

}  // namespace

TEST_P(UltimosPreciosTest, LasVentasDelArticuloAlClienteLaMasNuevaPrimero) {
    testenv::GtestOperator op;
    FrmMuestraUltimosPrecios d;
    d.pIdArticulo = "1003";
    d.pCuenta = "21";
    d.pTC = "FC";
    d.Form_Load();
    EXPECT_EQ(d.windowTitle(), "Consulta ultimos Precios de VENTA");
    EXPECT_EQ(d.lblDescArticulo->text(), "Harina 000 1 kg");
    EXPECT_EQ(Filas(d).join('\n').toStdString(), "07/04/2025 | FC   - 009900000053A | 3 | 735,54\n"
                                                  "05/03/2025 | FC   - 009900000052A | 1 | 677,69\n"
                                                  "03/02/2025 | FC   - 009900000051A | 2 | 619,83");
    // Without a line nothing is taken; with one its amount.
    d.ListView1->clearSelection();
    d.CmdAceptar_Click();
    EXPECT_FALSE(d.pAceptar);
    d.ListView1->selectRow(1);
    d.CmdAceptar_Click();
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pImporte, vb::Currency::Parse("677.69"));

    // Another customer, or another type: no line.
    d.pCuenta = "22";
    d.Form_Load();
    EXPECT_EQ(d.ListView1->rowCount(), 0);
    d.pCuenta = "21";
    d.pTC = "NC";
    d.Form_Load();
    EXPECT_EQ(d.ListView1->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, UltimosPreciosTest, ::testing::Bool(), testdb::NombreMotor);
