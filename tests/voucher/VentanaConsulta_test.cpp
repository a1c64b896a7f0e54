// The whole voucher window on the demo shop, shown offscreen and active, with the operator's F5:
// in the customer box the chosen customer is written, validated once as a typed code and the
// focus moves on; in the article code cell the chosen article enters the line; and a customer's
// record fills the header with its descriptions.
#include "VentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "support/Shots.h"
#include "cpte/ColumnasGrillas.h"

using vouchertest::VentanaContada;
namespace A = ColArticulos;

namespace {

void EligeEnConsulta(testenv::GtestOperator& op, const QString& texto) { vouchertest::EligeEnLista(op, {}, texto); }

class VentanaConsultaTest : public vouchertest::VentanaAbiertaTest {
protected:
    void Abre(FrmMvVentas& w) { AbreFactura(w); }
};

}  // namespace

TEST_F(VentanaConsultaTest, F5EnElClienteYEnElCodigoDeArticulo) {
    testenv::GtestOperator op;
    VentanaContada w;
    Abre(w);
    ui::TextBox* cuenta = w.Campo("CUENTA");
    cuenta->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), cuenta);
    EXPECT_EQ(w.mCampoActual, cuenta);
    w.validados.clear();
    EligeEnConsulta(op, "Martínez, Jorge Alberto");
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(cuenta->Text(), "3");
    // Validated once, as a typed code (the account's own section may validate the boxes it fills).
    ASSERT_FALSE(w.validados.isEmpty());
    EXPECT_EQ(w.validados.first(), "CUENTA");
    EXPECT_EQ(w.validados.count("CUENTA"), 1);
    EXPECT_NE(QApplication::focusWidget(), cuenta);
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-F5-cliente", false));

    // The article code cell: the article chosen enters the line.
    w.Campo("IDLISTA")->SetText("1");
    w.Campo("CLASEPR")->SetText("1");
    EnfocaArticulos(w);
    ASSERT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    EXPECT_EQ(w.mCampoActual, w.txtEdit2);
    EligeEnConsulta(op, "Yerba mate 1 kg");
    Tecla(Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(w.MSFlexGrid2->Col(), A::Cantidad);
    EXPECT_FALSE(w.mCampoConError);
}

TEST_F(VentanaConsultaTest, ElClienteLlenaElEncabezado) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.Campo("CUENTA")->SetText("3");
    QString sql = "SELECT * FROM VT_CLIENTESVS WHERE CODIGO = '3'";
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    ASSERT_FALSE(rs.EOF_());
    w.AsignaDatosclienteTXT(rs);
    w.VerRelacion();
    EXPECT_EQ(w.Campo("Nombre")->Text(), "Martínez, Jorge Alberto");
    EXPECT_EQ(w.Campo("DOMICILIO")->Text(), "Colón 789  ");
    EXPECT_EQ(w.Campo("LOCALIDAD")->Text(), "Villa Allende");
    EXPECT_EQ(w.Campo("CONDICIONIVA")->Text(), "5");
    EXPECT_EQ(w.Campo("IDCOND_CPRA_VTA")->Text(), "1");
    auto desc = [&](const char* campo) {
        for (ui::Label* l : w.lblDesc)
            if (l->DataField().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return l->Caption();
        return QString("?");
    };
    EXPECT_EQ(desc("CONDICIONIVA"), "Responsable Monotributo");
    EXPECT_EQ(desc("IDCOND_CPRA_VTA"), "Contado");
    EXPECT_EQ(desc("IdMotivoVta"), "Venta General");
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_TRUE(testenv::Foto(w, "FrmMvVentas-cliente-en-encabezado", false));
}
