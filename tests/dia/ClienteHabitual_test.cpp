// Customers taken at the counter on the fresh demo of each engine, whose settings name no default
// price class or sale condition: one registered with "[F2] Cliente Habitual" and an occasional
// one of the registry ("[F3] Cliente Eventual"), each with its first invoice typed and stored by
// the voucher window's save, read back from the stored rows.
#include "voucher/VentaTecleadaFixture.h"
#include "voucher/GrabacionFixture.h"
#include "voucher/VentanaFixture.h"
#include "customers/FrmCliEventual.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/Wsaa.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SimuladorAfip.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

namespace A = ColArticulos;
using grabaciontest::Filas;

class ClienteHabitualTest : public VentaTecleadaTest {
protected:
    // The invoice window of the final consumer at the demo's final prices.
    static void Factura(FrmMvVentas& w, const QString& numero) {
        grabaciontest::Cpte(w, "FC", numero);
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.mPIVA = 21;
        w.mTotales->mTotal = w.mTotales->mNetoGravado = w.mTotales->mImporteIVA = w.mTotales->mRepuestosSinIVA =
            vb::Currency();
        w.mTotales->mTc = w.FNTC();
    }
};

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
    Factura(w, "00000001");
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

// An occasional customer (F3) of the registry: the header keeps the final consumer's price class
// and sale condition where the settings name none (a blank setting blanked them, and the save
// refused the voucher until they were typed); its 1 sugar comes to the list's 1150, not to its
// cost 700 + 21 % = 847.
TEST_P(ClienteHabitualTest, ElEventualConservaLaClaseYLaCondicionDelConsumidorFinal) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    testenv::SimuladorAfip sim;
    QString error;
    ASSERT_TRUE(sim.Inicia(&error)) << error.toStdString();
    sim.ApuntaEstacion();
    QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
    ASSERT_TRUE(sim.Control(QJsonObject{
        {"personas", QJsonObject{{"30715550004", QJsonObject{{"razonSocial", "Panadería San Vicente S.R.L."},
                                                             {"impuestos", QJsonArray{10, 30}},
                                                             {"direccion", "Av. Sabattini 2450"},
                                                             {"localidad", "Córdoba"},
                                                             {"codPostal", "5014"},
                                                             {"descripcionProvincia", "CORDOBA"}}}}}}));
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Factura(w, "00000001");
    w.Campo("DOCUMENTOTIPO")->SetText("80");
    w.Campo("DOCUMENTONUMERO")->SetText("30715550004");
    op.ExpectShowModalWith("FrmCliEventual", [](QWidget* f) {
        auto& d = *qobject_cast<FrmCliEventual*>(f);
        d.CmdEventual_Click();
        return d.result();
    });
    w.MnuClienteAfip_Click();
    w.Campo("LETRA")->SetText("A");
    ASSERT_TRUE(Celda(w, A::IdArticulo, "1002") && Celda(w, A::Cantidad, "1"));
    vouchertest::AceptaTotales(op, true);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(w.mCampoConError);
    const QString factura = "TC = 'FC' AND IdComprobante = (SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND "
                            "DocumentoNumero = '30715550004')";
    EXPECT_EQ(Filas("SELECT LTRIM(Cuenta), ClasePrecio, LTRIM(IDCOND_CPRA_VTA), Importe FROM V_MV_CPTE WHERE " + factura),
              QStringList{"1|1|1|1150"});
    EXPECT_EQ(Filas("SELECT LTRIM(IdArticulo), Cantidad, TotalFinal FROM V_MV_CPTEINSUMOS WHERE " + factura),
              QStringList{"1002|1|1150"});
}

INSTANTIATE_TEST_SUITE_P(Engines, ClienteHabitualTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
