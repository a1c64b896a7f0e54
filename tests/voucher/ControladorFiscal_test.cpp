// The voucher window and the station's fiscal printer at start-up: the connection on the
// record's port (none in fiscal test mode, COM1 after a warning when the record names none), a
// model this version cannot drive (its message from the connection, its amount rules still), a
// voucher left open cancelled, the utility window asked of the services.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Estacion.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SimuladorFiscal.h"

namespace {

class ControladorFiscalTest : public vouchertest::ValidadorTest {
protected:
    // The station's record read, as the start-up does before connecting.
    static void LeeEstacion() {
        bool encontrado = false;
        ModGlobal::LeeConfigImpresoraFiscal(encontrado);
        ASSERT_TRUE(encontrado);
    }
};

TEST_F(ControladorFiscalTest, ConexionAlIniciar) {
    struct Caso {
        const char* nombre;
        QString modelo, puerto;
        bool modoPrueba;
        const char* conexion;   // the services' call (nullptr: none)
        bool aviso;             // the warning about the port
        QString mensaje;        // what InicializaControladorFiscal returns
    } casos[] = {
        {"modo de prueba: no conecta", "Simulador fiscal", "COM2", true, nullptr, false, ""},
        {"puerto vacío: COM1 con aviso", "Simulador fiscal", "", false, "ConectaImpresoraFiscal|COM1", true, ""},
        {"USB sin aviso", "Simulador fiscal", "USB", false, "ConectaImpresoraFiscal|USB", false, ""},
        {"modelo del fabricante", "Epson TM - T900FA", "COM3", false, "ConectaImpresoraFiscal|COM3", false,
         "El controlador fiscal Epson TM - T900FA no puede usarse en esta versión para Linux: su biblioteca es un "
         "componente de Windows. Configure el modelo \"Simulador fiscal\" para probar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::SimuladorFiscal simulador(c.modelo, c.puerto);
        LeeEstacion();
        ModGlobal::gModoPrueba = c.modoPrueba;
        testenv::GtestOperator op;
        if (c.aviso)
            op.ExpectMsgBox(ui::vbOK,
                            "No se ha configurado el puerto del controlador fiscal en este equipo: se usará COM1.");
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        EXPECT_EQ(w.InicializaControladorFiscal(), c.mensaje);
        EXPECT_EQ(servicios.Llamadas("ConectaImpresoraFiscal").size(), c.conexion ? 1 : 0);
        if (c.conexion) {
            EXPECT_EQ(servicios.llamadas.filter("ConectaImpresoraFiscal").value(0), c.conexion);
        }
        if (c.aviso) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
            EXPECT_EQ(op.LastSeen().style & ui::vbExclamation, ui::vbExclamation);
        }
        ModGlobal::gModoPrueba = false;
    }
}

// The maker's printer cannot be driven, yet its largest totals hold by its rules.
TEST_F(ControladorFiscalTest, ImporteMaximoDeUnModeloNoDisponible) {
    testenv::SimuladorFiscal estacion("Epson TM - T900FA", "COM1");
    Config("ImporteMaxTKFis", "7000");
    Config("ImporteMaxTKFCFis", "");
    testenv::ServiciosDePrueba servicios;
    EXPECT_EQ(servicios.ImporteMaximoCpteFiscal("TK"), vb::Currency::FromInt(7000));
    EXPECT_EQ(servicios.ImporteMaximoCpteFiscal("TKFC"), vb::Currency::FromInt(5000));
    EXPECT_EQ(servicios.ImporteMaximoCpteFiscal("FC"), vb::Currency::FromInt(15000));
}

TEST_F(ControladorFiscalTest, CancelaElComprobanteAbierto) {
    testenv::SimuladorFiscal simulador;
    simulador.Estado({{"abierto", QJsonObject{{"clase", "TK"}, {"numero", 5}, {"total", "10"}}}});
    LeeEstacion();
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    w.CancelaCpteFiscalAbierto();
    EXPECT_FALSE(simulador.LeeEstado().contains("abierto"));
    EXPECT_TRUE(simulador.Cinta().contains("*** COMPROBANTE CANCELADO ***"));
    // Without communication the error is passed over.
    simulador.Estado({{"sinComunicacion", true}, {"abierto", QJsonObject{{"clase", "TK"}, {"numero", 6}}}});
    w.CancelaCpteFiscalAbierto();
    EXPECT_TRUE(simulador.LeeEstado().contains("abierto"));
    w.MuestraUtilidadesFiscales();
    EXPECT_EQ(servicios.llamadas.count("UtilidadesFiscales"), 1);
}

}  // namespace
