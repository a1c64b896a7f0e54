// The last prices dialog on the demo shop of each engine: the flour's five earlier invoices to
// customer 21 listed newest first, the amount of the line taken, and nothing taken without one.
#include "documents/FrmMuestraUltimosPrecios.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

namespace {

class UltimosPreciosTest : public DemoEngineTest {};

QStringList FilasPrecios(const FrmMuestraUltimosPrecios& d) {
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
    EXPECT_EQ(FilasPrecios(d).join('\n').toStdString(), "16/06/2025 | FC   - 009900000142A | 1 | 793,39\n"
                                                  "12/05/2025 | FC   - 009900000141A | 1 | 743,8\n"
                                                  "07/04/2025 | FC   - 009900000053A | 3 | 735,54\n"
                                                  "05/03/2025 | FC   - 009900000052A | 1 | 677,69\n"
                                                  "03/02/2025 | FC   - 009900000051A | 2 | 619,83");
    // Without a line nothing is taken; with one its amount.
    d.ListView1->clearSelection();
    d.CmdAceptar_Click();
    EXPECT_FALSE(d.pAceptar);
    d.ListView1->selectRow(3);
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

// Lines counted, not vouchers: twelve lines of six vouchers give the ten newest; a line without an
// amount is taken as zero; Escape takes nothing; the purchase mode lists nothing.
TEST_P(UltimosPreciosTest, TheTenNewestLinesAndEachWayOut) {
    QString lote;
    for (int v = 1; v <= 6; ++v) {
        const QString id = QStringLiteral("0099000001%1A").arg(90 + v);
        lote += QStringLiteral("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre) VALUES "
                               "('FC  ', '%1', 0, '2024%2', '22', 'Ferreteria')\n")
                    .arg(id, QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) + QStringLiteral("10"));
        for (int l = 1; l <= 2; ++l)
            lote += QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Cantidad, "
                                   "Importe_S_IVA, Secuencia) VALUES ('FC  ', '%1', 0, '                     1005', %2, "
                                   "%3, %2)\n")
                        .arg(id)
                        .arg(l)
                        .arg(v == 6 && l == 2 ? QStringLiteral("NULL") : QString::number(v * 100 + l));
    }
    // The same article to the same account under another type does not count.
    lote += "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre) VALUES ('NC  ', "
            "'009900000199A', 0, '20240701', '22', 'Ferreteria')\n"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Cantidad, Importe_S_IVA, "
            "Secuencia) VALUES ('NC  ', '009900000199A', 0, '                     1005', 9, 999, 1)";
    Sql(lote);
    testenv::GtestOperator op;
    FrmMuestraUltimosPrecios d;
    d.pIdArticulo = "1005";
    d.pCuenta = "22";
    d.pTC = "FC";
    d.Form_Load();
    const QStringList filas = FilasPrecios(d);
    ASSERT_EQ(filas.size(), 10);
    EXPECT_TRUE(filas[0].startsWith("10/06/2024 | FC   - 009900000196A")) << filas[0].toStdString();
    EXPECT_TRUE(filas[9].startsWith("10/02/2024 | FC   - 009900000192A")) << filas[9].toStdString();
    for (const QString& f : filas) EXPECT_FALSE(f.contains("191A") || f.contains("199A")) << f.toStdString();
    // The line without an amount.
    int vacia = -1;
    for (int r = 0; r < d.ListView1->rowCount(); ++r)
        if (d.ListView1->item(r, d.Columna("IMPORTE"))->text().isEmpty()) vacia = r;
    ASSERT_GE(vacia, 0);
    d.ListView1->selectRow(vacia);
    d.CmdAceptar_Click();
    EXPECT_TRUE(d.pAceptar);
    EXPECT_EQ(d.pImporte, vb::Currency());
    // Escape after a choice: nothing taken.
    d.ListView1->selectRow(0);
    d.CmdAceptar_Click();
    ASSERT_TRUE(d.pAceptar);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &esc);
    EXPECT_FALSE(d.pAceptar);
    EXPECT_EQ(d.pImporte, vb::Currency());

    FrmMuestraUltimosPrecios c;
    c.pCompras = true;
    c.pIdArticulo = "1005";
    c.pCuenta = "22";
    c.pTC = "FC";
    c.Form_Load();
    EXPECT_EQ(c.windowTitle(), "Consulta Ultimos precios de COMPRA");
    EXPECT_EQ(c.Label1->text(), "(Ultimos 10 precios de COMPRA)");
    EXPECT_EQ(c.ListView1->columnCount(), 5);
    EXPECT_EQ(c.ListView1->horizontalHeaderItem(c.Columna("PROVEEDOR"))->text(), "Proveedor");
    EXPECT_EQ(c.ListView1->horizontalHeaderItem(c.Columna("IMPORTE"))->text(), "Importe");
    EXPECT_FALSE(c.lblDescArticulo->text().isEmpty());
    EXPECT_EQ(c.ListView1->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, UltimosPreciosTest, ::testing::Bool(), testdb::NombreMotor);
