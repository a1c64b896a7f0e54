// The entry by brand and supplier code in the whole voucher window on the demo shop, shown
// offscreen and active: the brand list at the key after the second character, Down and Enter
// taking a brand, code and quantity adding a line and emptying the boxes (the Agregar that the
// focus move starts adds nothing), a brand without code, empty boxes, the frame following the
// grid's line, and the two F5 brand lookups.
#include "VentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/Shots.h"
#include "cpte/ColumnasGrillas.h"
#include <QGroupBox>

using vouchertest::EligeEnLista;
using vouchertest::VentanaContada;
namespace A = ColArticulos;

namespace {

class VentanaMarcaTest : public vouchertest::VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        // Two brands sharing "olin"; the sunflower oil is of the second, with its supplier code
        // stored as codes are (right-aligned to 25).
        Sql("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   7', 'Molino Andino')\n"
            "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   8', 'Aceitera Molinari')\n"
            "UPDATE V_MA_ARTICULOS SET IDTIPO = '   8', CODIGOARTPROVEEDOR = '                    AM-15' WHERE IDARTICULO = "
            "'                     1006'");
    }
    // The window on an invoice to the final consumer, the brand frame on, the article tab shown.
    void Abre(FrmMvVentas& w) {
        AbreFactura(w);
        w.Campo("IDLISTA")->SetText("1");
        w.Campo("CLASEPR")->SetText("1");
        w.DetalleOn(true);
        w.SSTab1->setCurrentIndex(1);
        w.ChkMarca->SetValue(1, true);
        ASSERT_TRUE(w.FrmMarca->isVisible());
    }
    static void Enfoca(QWidget* c) {
        c->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c);
    }
    // Lines of the article grid with an article code.
    static int Lineas(FrmMvVentas& w) {
        int n = 0;
        for (int r = w.MSFlexGrid2->FixedRows(); r < w.MSFlexGrid2->Rows(); ++r)
            if (!w.MSFlexGrid2->TextMatrix(r, A::IdArticulo).trimmed().isEmpty()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(VentanaMarcaTest, MarcaCodigoYCantidadAgreganUnaLinea) {
    testenv::GtestOperator op;
    VentanaContada w;
    Abre(w);
    ui::TextBox* marca = w.TxtMarca_Nombre;
    ui::ListBox* lista = w.ListBuscaTextual;
    Enfoca(marca);
    EXPECT_EQ(w.mCampoActual, marca);
    // The search sees the text before the key: two characters show the list only at the third key.
    QTest::keyClicks(marca, "ol");
    EXPECT_FALSE(lista->isVisible());
    QTest::keyClick(marca, Qt::Key_I);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->toolTip(), "MARCA");
    ASSERT_EQ(lista->ListCount(), 2);
    EXPECT_EQ(lista->List(0).left(200).trimmed(), "Aceitera Molinari");
    EXPECT_EQ(lista->List(0).mid(200).trimmed(), "8");
    // A text matching no brand leaves the earlier items.
    QTest::keyClicks(marca, "zz");
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->ListCount(), 2);
    // Down moves into the list on its first item; Enter there takes the brand.
    Tecla(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), lista);
    EXPECT_EQ(lista->ListIndex(), 0);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(marca->Text(), "Aceitera Molinari");
    EXPECT_FALSE(lista->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), w.TxtMarca_CodArtProv);
    EXPECT_EQ(w.mCampoActual, w.TxtMarca_CodArtProv);

    QTest::keyClicks(w.TxtMarca_CodArtProv, "AM-15");
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.TxtMarca_Cantidad);
    QTest::keyClicks(w.TxtMarca_Cantidad, "3");
    w.validados.clear();
    Tecla(Qt::Key_Return);
    QCoreApplication::processEvents();

    ui::GridModel& g = *w.MSFlexGrid2;
    EXPECT_EQ(Lineas(w), 1);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1006");
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad).trimmed(), "3");
    // The article went in through the quick-entry box, then the quantity; once each.
    EXPECT_EQ(w.validados.count("Cantidad"), 1) << w.validados.join(",").toStdString();
    EXPECT_EQ(w.validados.count(w.TxtAux1->DataField()), 1) << w.validados.join(",").toStdString();
    // A new empty last row is current, the boxes empty, the brand box has the focus.
    EXPECT_EQ(g.Row(), g.Rows() - 1);
    EXPECT_TRUE(g.TextMatrix(g.Row(), A::IdArticulo).trimmed().isEmpty());
    for (ui::TextBox* c : {marca, w.TxtMarca_CodArtProv, w.TxtMarca_Cantidad, w.TxtAux1, w.TxtAux2})
        EXPECT_TRUE(c->Text().isEmpty()) << c->objectName().toStdString();
    EXPECT_TRUE(w.LblDescArticulo->Caption().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), marca);
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-marca-agregada", false));

    // Empty boxes: nothing happens. A brand without code: the message, nothing added.
    const int filas = g.Rows();
    w.AgregarMarca();
    EXPECT_EQ(g.Rows(), filas);
    marca->SetText("Aceitera Molinari");
    op.ExpectMsgBox(ui::vbOK, "No existe el articulo, verifique los datos ingresados");
    w.CmdAceptarMarca_Click();
    EXPECT_EQ(g.Rows(), filas);
    EXPECT_EQ(Lineas(w), 1);
    // Deleting back to one character hides the list at the next key.
    marca->SetText("ol");
    QTest::keyClick(marca, Qt::Key_I);
    EXPECT_TRUE(lista->isVisible());
    marca->SetText("o");
    QTest::keyClick(marca, Qt::Key_L);
    EXPECT_FALSE(lista->isVisible());
}

TEST_F(VentanaMarcaTest, LaLineaDeLaGrillaSeMuestraEnElMarco) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.MostrarMarcaCodArtProv("1006");
    EXPECT_EQ(w.TxtMarca_Nombre->Text(), "Aceitera Molinari");
    EXPECT_EQ(w.TxtMarca_CodArtProv->Text().trimmed(), "AM-15");
    EXPECT_EQ(w.LblDescArticulo->Caption(), "Aceite de girasol 1,5 l");
    // An article whose type is not in the table empties the frame.
    Sql("UPDATE V_MA_ARTICULOS SET IDTIPO = '  99' WHERE IDARTICULO = '                     1006'");
    w.MostrarMarcaCodArtProv("1006");
    EXPECT_TRUE(w.TxtMarca_Nombre->Text().isEmpty());
    EXPECT_TRUE(w.TxtMarca_CodArtProv->Text().isEmpty());
    EXPECT_TRUE(w.LblDescArticulo->Caption().isEmpty());
}

TEST_F(VentanaMarcaTest, ConsultasDeMarcaYDeCodigoDeProveedor) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    // F5 in the brand box: the article types; the choice goes through the box's Enter.
    Enfoca(w.TxtMarca_Nombre);
    EligeEnLista(op, {"V_TA_TIPOARTICULO", "ORDER BY DESCRIPCION"}, "Aceitera Molinari");
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtMarca_Nombre->Text(), "Aceitera Molinari");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtMarca_CodArtProv);

    // F5 in the supplier-code box: the articles of that brand, with their stock.
    EXPECT_EQ(w.mCampoActual, w.TxtMarca_CodArtProv);
    EligeEnLista(op, {"STK_MA_ARTICULOS", "DescMarca = 'Aceitera Molinari'"}, "Aceite de girasol 1,5 l");
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtMarca_CodArtProv->Text().trimmed(), "AM-15");
    EXPECT_EQ(w.LblDescArticulo->Caption(), "Aceite de girasol 1,5 l");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtMarca_Cantidad);

    // No choice: the box and the label stay and its Enter does not run. (Leaving the quantity box
    // runs Agregar: with the boxes empty it does nothing.)
    w.TxtMarca_Nombre->SetText("");
    w.TxtMarca_CodArtProv->SetText("");
    Enfoca(w.TxtMarca_CodArtProv);
    w.TxtMarca_Nombre->SetText("Aceitera Molinari");
    w.TxtMarca_CodArtProv->SetText("AM");
    w.LblDescArticulo->SetCaption("antes");
    EligeEnLista(op, {"STK_MA_ARTICULOS"}, QString());
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtMarca_CodArtProv->Text(), "AM");
    EXPECT_EQ(w.LblDescArticulo->Caption(), "antes");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtMarca_CodArtProv);
    // A brand with no articles lists none, and nothing changes either.
    w.TxtMarca_Nombre->SetText("Molino Andino");
    op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* f) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        EXPECT_EQ(d.ListView1().Count(), 0);
        d.CmdCancelar_Click();
        return d.result();
    });
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtMarca_CodArtProv->Text(), "AM");
    EXPECT_EQ(w.LblDescArticulo->Caption(), "antes");
}
