// The whole voucher window on the demo shop, shown offscreen and active, with the operator's
// keys: lines entered in the article grid by keyboard alone (code, Enter, a formula, Enter), Esc
// discarding an edit, Delete, the printed-line limit, and barcode entry.
#include "VentanaFixture.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/vb/Conversions.h"
#include "support/Shots.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace A = ColArticulos;

using vouchertest::VentanaLineasTest;

TEST_F(VentanaLineasTest, CodigoEnterFormulaEnterYLasTeclasDeFila) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ui::GridModel& g = *w.MSFlexGrid2;

    Teclea("1001");
    EXPECT_EQ(QApplication::focusWidget(), w.txtEdit2);   // every key after the first reached the editor
    EXPECT_EQ(w.txtEdit2->Text(), "1001");
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), A::Cantidad);
    EXPECT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    EXPECT_TRUE(w.txtEdit2->isHidden());

    Teclea("2*3");
    EXPECT_EQ(w.txtEdit2->Text(), "2*3");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), Cant("6"));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.Rows(), 3);
    // The total shown is the voucher's total of its lines: 6 at 3500.
    EXPECT_TRUE(w.LblTotal->Caption().contains(QStringLiteral("21.000,00")))
        << w.LblTotal->Caption().toStdString();
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-linea-por-teclado", false));

    // Esc on an edited quantity leaves the cell as it was.
    g.SetCurrentCell(1, A::Cantidad);
    Teclea("9");
    EXPECT_TRUE(w.txtEdit2->Visible());
    Tecla(Qt::Key_Escape);
    EXPECT_TRUE(w.txtEdit2->isHidden());
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), Cant("6"));
    EXPECT_EQ(QApplication::focusWidget(), w.VistaGrid2);

    // Delete removes the line; the empty one below stays.
    Tecla(Qt::Key_Delete);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo), "");
}

TEST_F(VentanaLineasTest, LimiteDeLineasDelTipo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    const QString letra = w.Campo("LETRA")->Text().trimmed();
    Sql("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC  ', '" + (letra.isEmpty() ? " " : letra) +
        "', 1)");
    Teclea("1001");
    Tecla(Qt::Key_Return);
    Teclea("1");
    Tecla(Qt::Key_Return);
    // The only line the type prints is used: the cursor stays on it.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    g.SetCurrentCell(1, A::Cantidad);
    Teclea("2");
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), Cant("2"));
    op.ExpectMsgBox(ui::vbOK, "Confuiguración de Comprobantes 1");
    Tecla(Qt::Key_Insert);
    EXPECT_EQ(g.Rows(), 2);
}

TEST_F(VentanaLineasTest, LectorDeCodigos) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.ChkCodigoBarra->SetValue(ui::vbChecked);
    w.VistaGrid2->setFocus();
    ui::GridModel& g = *w.MSFlexGrid2;
    Teclea("1001");
    Tecla(Qt::Key_Return);
    Teclea("1002");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "1002");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
}

// Runs once the article chain fills the line from the article's record (description, list price).
// Waits for the quantity field's validation, which prices the line for its quantity.
TEST_F(VentanaLineasTest, DISABLED_LaLineaLlevaDescripcionPrecioYTotal) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    Teclea("1001");
    Tecla(Qt::Key_Return);
    Teclea("2*3");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, A::Descripcion), "Yerba mate 1 kg");
    EXPECT_EQ(UtilTexto().TextoACurrency(g.TextMatrix(1, A::PrecioConIva)), vb::Currency::FromInt(3500));
    EXPECT_EQ(UtilTexto().TextoACurrency(g.TextMatrix(1, A::TotalMostrado)), vb::Currency::FromInt(21000));
    EXPECT_TRUE(w.LblTotal->Caption().contains(QStringLiteral("21.000,00")));
}

TEST_F(VentanaLineasTest, LaCantidadDeUnArticuloConLotesLosPideUnaSolaVez) {
    // The Enter that validated the quantity (and asked for its lots) moves the focus on: leaving
    // the editor must not validate the same value again and ask for the lots a second time.
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int vistas = 0;
    op.ExpectShowModalWith("FrmCargaLotesySeries", [&](QWidget*) {
        ++vistas;
        return 0;
    });
    Teclea("1007");
    Tecla(Qt::Key_Return);
    Teclea("40");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "40");   // as the lots step writes it
    EXPECT_EQ(w.MSFlexGrid2->Row(), 2);
}

// A code no article has, typed on the lines: refused, the editor keeps it selected, so the code
// typed next replaces it (the refused one never joins it nor reaches the line, also when the line
// is left afterwards).
TEST_F(VentanaLineasTest, ElCodigoTecleadoTrasUnRechazoLoReemplaza) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    op.ExpectShowModal(0, "FrmArtAlta");
    op.ExpectMsgBox(ui::vbOK, "No existe el codigo de Articulo (99999) ");
    Teclea("99999");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtEdit2);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo), "");
    Teclea("1001");
    EXPECT_EQ(w.txtEdit2->Text(), "1001");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(g.TextMatrix(1, A::Descripcion), "Yerba mate 1 kg");
    // Refused again and left with the mouse: the line keeps its code.
    g.SetCurrentCell(1, A::IdArticulo);
    op.ExpectShowModal(0, "FrmArtAlta");
    op.ExpectMsgBox(ui::vbOK, "No existe el codigo de Articulo (0,5) ");
    Teclea("0,5");
    Tecla(Qt::Key_Return);
    g.SetCurrentCell(1, A::Cantidad);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
}
