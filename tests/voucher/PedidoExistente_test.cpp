// A stored order typed into the header: loaded for change, view only when other vouchers apply
// it (trips do not count), nothing done when the order row is missing; and the control log line.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Cp1252.h"
#include "support/ServiciosDePrueba.h"
#include <QDir>
#include <QFile>

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;

namespace {

// Order 40 of customer 2 (unit 2) applied by an invoice and a delivery note and by a trip;
// order 41 applied by a trip only; order 42 has an application but no row of its own.
const char* kPedidos = R"sql(
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, UNEGOCIO, SUCURSAL, NUMERO, LETRA) VALUES ('NP  ', '000100000040X', 0, '2', '   2', '0001', '00000040', 'X')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, UNEGOCIO, SUCURSAL, NUMERO, LETRA) VALUES ('NP  ', '000100000041X', 0, '3', '   1', '0001', '00000041', 'X')
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) VALUES ('FC  ', '0001', '00000020', 'A', 'NP  ', '0001', '00000040', 'X')
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) VALUES ('VJ  ', '0001', '00000002', 'V', 'NP  ', '0001', '00000040', 'X')
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) VALUES ('RM  ', '0001', '00000003', 'R', 'NP  ', '0001', '00000040', 'X')
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) VALUES ('VJ  ', '0001', '00000004', 'V', 'NP  ', '0001', '00000041', 'X')
INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) VALUES ('FC  ', '0001', '00000021', 'A', 'NP  ', '0001', '00000042', 'X')
)sql";

class VentanaPedido : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override { validadas << Texto->DataField() + "=" + Texto->Text(); }
    QStringList validadas;
};

class PedidoTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        Sql(kPedidos);
    }
    static void Numero(VentanaPedido& w, const char* numero) {
        Prepara(w);
        PoneTipo(w, "NP");
        w.Campo("SUCURSAL")->SetText("1");
        w.Campo("NUMERO")->SetText(numero);
        w.Campo("LETRA")->SetText("X");
        w.UtilVq1->SetBotonVisible("GRABAR", false);
    }
};

}  // namespace

TEST_F(PedidoTest, PedidoAfectadoSoloSePuedeVer) {
    for (int respuesta : {ui::vbYes, ui::vbNo}) {
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        VentanaPedido w;
        w.FijaServicios(servicios);
        Numero(w, "40");
        const std::string esperado =
            "La Nota de Pedido Ingresada, se encuentra afectada por los siguientes comprobantes : \rFC  -000100000020A"
            "\rRM  -000100000003R\rNo se podrá modificar el comprobante solamente podrá visualizarlo.";
        op.ExpectMsgBox(respuesta, "afectada");
        QString mensaje;
        w.ValidacionesNotasPedidos(mensaje);
        EXPECT_EQ(mensaje.toStdString(), esperado);
        EXPECT_EQ(op.LastSeen().title.toStdString(), "Aviso al Operador");
        EXPECT_FALSE(w.UtilVq1->BotonVisible("GRABAR"));
        EXPECT_EQ(servicios.Llamadas("CopiaComprobante"), QStringList{"NP|000100000040X"});
        EXPECT_EQ(w.validadas, QStringList{"CUENTA=2"});
        EXPECT_EQ(ModGlobal::gUNegocio.toStdString(), "   2");
        EXPECT_TRUE(w.mEncabezadoBloqueado);
        EXPECT_FALSE(w.mDetalleBloqueado);
    }
}

TEST_F(PedidoTest, PedidoConViajesSoloSeModifica) {
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    VentanaPedido w;
    w.FijaServicios(servicios);
    Numero(w, "00000041");
    w.mDetalleBloqueado = true;
    QString mensaje;
    w.ValidacionesNotasPedidos(mensaje);
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_TRUE(w.UtilVq1->BotonVisible("GRABAR"));
    EXPECT_EQ(servicios.Llamadas("CopiaComprobante"), QStringList{"NP|000100000041X"});
    EXPECT_EQ(w.validadas, QStringList{"CUENTA=3"});
    EXPECT_TRUE(w.mEncabezadoBloqueado);
    EXPECT_FALSE(w.mDetalleBloqueado);
}

TEST_F(PedidoTest, SinLaFilaDelPedidoNoPasaNada) {
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    VentanaPedido w;
    w.FijaServicios(servicios);
    Numero(w, "42");
    QString mensaje;
    w.ValidacionesNotasPedidos(mensaje);
    EXPECT_EQ(mensaje.toStdString(),
              "La Nota de Pedido Ingresada, se encuentra afectada por los siguientes comprobantes : \rFC  -000100000021A");
    EXPECT_TRUE(w.UtilVq1->BotonVisible("GRABAR"));
    EXPECT_TRUE(servicios.Llamadas("CopiaComprobante").isEmpty());
    EXPECT_TRUE(w.validadas.isEmpty());
    EXPECT_FALSE(w.mEncabezadoBloqueado);
}

TEST_F(PedidoTest, LineaDeControlEnCtCptes) {
    const QString archivo = QDir(ado::DataFolder()).filePath("CtCptes.xls");
    QFile::remove(archivo);
    testenv::ServiciosDePrueba servicios;
    VentanaPedido w;
    w.FijaServicios(servicios);
    Numero(w, "40");
    w.Campo("FECHA")->SetText("15/03/2026");
    w.mTotales->mTotal = vb::Currency::FromDouble(1234.5);
    QString mensaje = "Señal ñandú";
    w.ControlCptes(mensaje);
    w.ControlCptes(mensaje);
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> lineas = bytes.split('\n');
    ASSERT_EQ(lineas.size(), 3);   // two lines and the empty rest
    for (int i : {0, 1}) {
        const QList<QByteArray> campos = lineas[i].split('\t');
        ASSERT_EQ(campos.size(), 10);
        EXPECT_EQ(campos.mid(0, 7), (QList<QByteArray>{ModGlobal::gDB->gUsuario.toLatin1(), "15/03/2026", "NP", "1",
                                                       "40", "X", "1234,5"}));
        EXPECT_FALSE(campos[7].isEmpty());
        EXPECT_EQ(campos[8], vb::ToCp1252("Señal ñandú"));
        EXPECT_EQ(campos[9], QByteArray("\r"));
    }
    // A file that cannot be written: nothing happens.
    QFile::remove(archivo);
    ASSERT_TRUE(QDir().mkpath(archivo));
    w.ControlCptes(mensaje);
    QDir(archivo).removeRecursively();
}
