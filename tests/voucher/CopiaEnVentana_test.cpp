// The stored voucher's lines in the voucher window, copied for real on the demo shop: a credit
// note that names the demo invoice (with the lot of its milk), the demo order called up for a
// change (with its task and freight), and a stored voucher called up in the header.
#include "ValidadorFixture.h"
#include "support/ServiciosDePrueba.h"

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

class VentanaSinValidar : public FrmMvVentas {
public:
    // The customer's box is not validated: its data would come from the customer's record.
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto && Texto->DataField().compare("CUENTA", Qt::CaseInsensitive) == 0) return;
        FrmMvVentas::CampoValida(Texto);
    }
};

// Code, quantity, unit and price of each line on screen. The demo's lines hold their price with
// VAT and a final total above their net total: the price comes back from the final total, in the
// configured decimals.
QStringList LineasCopia(const ui::GridModel& g) {
    QStringList lineas;
    for (int f = 1; f < g.Rows(); ++f)
        if (!g.TextMatrix(f, A::IdArticulo).isEmpty())
            lineas << QStringList{g.TextMatrix(f, A::IdArticulo), g.TextMatrix(f, A::Cantidad),
                                  g.TextMatrix(f, A::IdUnidad), g.TextMatrix(f, A::Importe)}
                          .join(' ');
    return lineas;
}

class CopiaEnVentanaTest : public ValidadorTest {
protected:
    // The kilogram unit, as the start-up reads it.
    void SetUp() override {
        ValidadorTest::SetUp();
        ModGlobal::gUnidadKG = "KG  ";
    }
    void TearDown() override {
        ModGlobal::gUnidadKG.clear();
        ValidadorTest::TearDown();
    }
};

}  // namespace

TEST_F(CopiaEnVentanaTest, LaNotaDeCreditoMuestraLasLineasDeLaFactura) {
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    VentanaSinValidar w;
    w.FijaServicios(servicios);
    Prepara(w);
    PoneTipo(w, "NC");
    w.Campo("CUENTA")->SetText("21");
    QString mensaje, suc = "0099", nro = "00000001", letra = "A";
    ado::Recordset rs;
    w.ValidacionesFactura(mensaje, suc, nro, letra, rs, false);
    EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
    EXPECT_EQ(LineasCopia(*w.MSFlexGrid2),
              (QStringList{"1001 2 UN 3500,00", "1007 4 UN 1050,00", "2002 3 UN 2200,00"}));
    // The milk goes back to its lot; its quantities by lot are not taken over.
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, A::NroLote), "L-2501");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, A::NroSerie), "");
}

TEST_F(CopiaEnVentanaTest, ElPedidoLlamadoParaModificarMuestraSusLineasEnSusUnidades) {
    for (bool modificacion : {true, false}) {
        SCOPED_TRACE(modificacion ? "ModificacionPedidos" : "consulta");
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        VentanaSinValidar w;
        w.FijaServicios(servicios);
        Prepara(w);
        PoneTipo(w, "NP");
        w.mModificacionPedidos = modificacion;
        w.Campo("SUCURSAL")->SetText("1");
        w.Campo("NUMERO")->SetText("900");
        w.Campo("LETRA")->SetText("X");
        QString mensaje;
        w.ValidacionesNotasPedidos(mensaje);
        EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
        // The cheese ordered by the piece; outside a change it comes in its kilograms, at the
        // kilogram price: 2 pieces at 5925 are 1,5 kg at 5925 x 2 / 1,5 = 7900.
        EXPECT_EQ(LineasCopia(*w.MSFlexGrid2),
                  (QStringList{"1002 5 UN 1150,00", "1004 10 UN 990,00", "2001 6 UN 690,00",
                               modificacion ? "3001 2 UN 5925,00" : "3001 1,5 KG 7900,00"}));
        // Its hour and a half of labour and its freight with the freight account.
        EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, ColTareas::Cantidad), "01:30");
        EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, ColTareas::Total), "12000,00");
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, ColOtrosConceptos::Detalle), "4.1.03 Flete a domicilio");
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, ColOtrosConceptos::ImporteSinIva), "1000,00");
        EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, ColOtrosConceptos::Cuenta), "4.1.03");
    }
}

TEST_F(CopiaEnVentanaTest, ElComprobanteGuardadoMuestraSusLineasYSuEncabezado) {
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    VentanaSinValidar w;
    w.FijaServicios(servicios);
    Prepara(w);
    // The demo invoice's key typed in the header of an invoice being changed, at a station whose
    // invoices take that point of sale.
    Sql("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 99 WHERE CODIGO = 'FC  '");
    PoneTipo(w, "FC");
    w.mModificacionFacturas = true;
    w.mIdRepartoRM = 5;
    w.Campo("SUCURSAL")->SetText("0099");
    w.Campo("NUMERO")->SetText("00000001");
    w.Campo("Fecha")->SetText("20/06/2024");
    EXPECT_TRUE(ValidaCaja(w, "LETRA", "A"));
    EXPECT_EQ(LineasCopia(*w.MSFlexGrid2), (QStringList{"1001 2 UN 3500,00", "1007 4 UN 1050,00", "2002 3 UN 2200,00"}));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(2, A::IdComprobanteOrigen), "009900000001A");
    EXPECT_EQ(w.Campo("NOMBRE")->Text().trimmed(), "Kiosco El Puente");
    EXPECT_EQ(w.mIdRepartoRM, 0) << "the stored voucher's route";
}
