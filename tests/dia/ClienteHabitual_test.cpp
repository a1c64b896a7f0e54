// A customer registered at the counter with "[F2] Cliente Habitual" on the fresh demo of each
// engine, whose settings name no default price class or sale condition, then its first invoice
// typed and stored by the voucher window's save, read back from the stored rows.
#include "voucher/VentaTecleadaFixture.h"
#include "voucher/GrabacionFixture.h"
#include "voucher/VentanaFixture.h"
#include "customers/FrmCliEventual.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"

namespace {

namespace A = ColArticulos;
using grabaciontest::Filas;

class ClienteHabitualTest : public VentaTecleadaTest {};

// The account takes the list's first price class and the first sale condition (cash); its sale
// of 1 yerba comes to the list's 3500. At class 0, the cost, it came to 2100 + 21 % = 2541.
TEST_P(ClienteHabitualTest, LaCuentaNuevaSeVendeAlPrecioDeLista) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    ASSERT_TRUE(ModGlobal::Cfg("ClaseDePrecioDefault").trimmed().isEmpty());
    ASSERT_TRUE(ModGlobal::Cfg("CondicionVentaDefault").trimmed().isEmpty());
    testenv::GtestOperator op;
    QString codigo;
    {
        FrmCliEventual f;
        f.esCliente = true;
        f.Form_Load();
        f.Campo("CONTACTO")->SetText("Almacén Don Tito");
        f.Campo("CALLE")->SetText("Ituzaingó 455");
        f.Campo("LOCALIDAD")->SetText("Córdoba");
        f.Campo("DOCUMENTOTIPO")->SetText("80");
        f.Campo("NUMERO_DOCUMENTO")->SetText("20304050609");
        ASSERT_TRUE(f.AgregarCliente(false));
        codigo = f.gCodigo;
    }
    EXPECT_EQ(Filas("SELECT CLASE, IDCOND_CPRA_VTA FROM MA_CUENTASADIC WHERE CODIGO = '" + codigo + "'"),
              QStringList{"1|   1"});

    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    grabaciontest::Cpte(w, "FC", "00000001");
    w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
    w.mPIVA = 21;
    w.mTotales->mTotal = w.mTotales->mNetoGravado = w.mTotales->mImporteIVA = w.mTotales->mRepuestosSinIVA =
        vb::Currency();
    w.mTotales->mTc = w.FNTC();
    w.Campo("CUENTA")->SetText(codigo);
    w.CampoValida(w.Campo("CUENTA"));
    ASSERT_FALSE(w.mCampoConError);
    w.Campo("LETRA")->SetText("A");
    ASSERT_TRUE(Celda(w, A::IdArticulo, "1001") && Celda(w, A::Cantidad, "1"));
    vouchertest::AceptaTotales(op, true);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(w.mCampoConError);
    const QString factura = "TC = 'FC' AND IdComprobante = (SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND "
                            "LTRIM(Cuenta) = '" + codigo + "')";
    EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE WHERE " + factura), QStringList{"3500"});
    EXPECT_EQ(Filas("SELECT LTRIM(IdArticulo), Cantidad, TotalFinal FROM V_MV_CPTEINSUMOS WHERE " + factura),
              QStringList{"1001|1|3500"});
}

INSTANTIATE_TEST_SUITE_P(Engines, ClienteHabitualTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
