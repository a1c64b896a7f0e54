// The voucher date on the demo shop with a stored invoice FC 0001-00000100 A booked on
// 15/01/2024, the applied voucher's boxes and the delivery route.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/DateTime.h"

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;

namespace {

const char* const kAnterior = "La fecha del comprobante no puede ser menor a la ingresada en el comprobante anterior (";

// The shop with its stored invoice of 15/01/2024.
class FechaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        FacturaGuardada();
    }
};

}  // namespace

TEST_F(FechaTest, FechaDelComprobante) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* sucursal;
        const char* fecha;
        const char* mensaje;   // nullptr: the date passes
        const char* preparacion = nullptr;
        bool modificacion = false;
        bool fiscal = false;
    } casos[] = {
        {"no es una fecha", "FC", "0001", "31/02/2024", "La Fecha Ingresada no es válida!!!"},
        {"fuera del período", "FC", "0001", "31/12/2023", "La Fecha Ingresada no esta dentro del Rango Posible"},
        {"el día de la última factura", "FC", "0001", "15/01/2024", nullptr},
        {"un día antes", "FC", "0001", "14/01/2024", "La fecha del comprobante no puede ser menor a la ingresada en el "
                                                      "comprobante anterior (15/01/2024)"},
        {"año de dos cifras", "FC", "0001", "14/01/24", "(15/01/2024)"},
        {"otro punto de venta", "FC", "0002", "14/01/2024", nullptr},
        {"la sucursal escrita sin ceros", "FC", "1", "14/01/2024", "(15/01/2024)"},
        {"remito", "RM", "0001", "14/01/2024", nullptr},
        {"pedido", "NP", "0001", "14/01/2024", nullptr},
        {"proforma", "FP", "0001", "14/01/2024", nullptr},
        {"sin validar por configuración", "FC", "0001", "14/01/2024", nullptr,
         "UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'NOVALIDARFECHAFACTURA'"},
        {"modificación de facturas", "FC", "0001", "14/01/2024", nullptr, nullptr, true},
        {"comprobante fiscal", "FC", "0001", "14/01/2024", nullptr, nullptr, false, true},
        // An entry booked later in the day is the same day; its time shows in the message.
        {"asiento con hora, mismo día", "FC", "0001", "20/01/2024", nullptr,
         "UPDATE MV_ASIENTOS SET Fecha = '2024-01-20 18:30:00' WHERE TC = 'FC  ' AND Secuencia = 2"},
        {"asiento con hora, día anterior", "FC", "0001", "19/01/2024", "(20/01/2024 18:30:00)",
         "UPDATE MV_ASIENTOS SET Fecha = '2024-01-20 18:30:00' WHERE TC = 'FC  ' AND Secuencia = 2"},
        // Only positive amounts count: the later entry without amount does not block.
        {"asiento sin importe", "FC", "0001", "19/01/2024", nullptr,
         "UPDATE MV_ASIENTOS SET Fecha = '2024-01-20', Importe = 0 WHERE TC = 'FC  ' AND Secuencia = 2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        Config("NOVALIDARFECHAFACTURA", "NO");
        if (k.preparacion) Sql(k.preparacion);
        testenv::GtestOperator op;
        if (k.mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(k.mensaje));
        FrmMvVentas w;
        Prepara(w);
        PoneTipo(w, k.tipo);
        w.Campo("SUCURSAL")->SetText(k.sucursal);
        ModGlobal::gPeriodo = 0;
        w.mModificacionFacturas = k.modificacion;
        w.mCpteFiscal = k.fiscal;
        ModGlobal::gFechaOperativa = "01/01/2024";
        EXPECT_EQ(ValidaCaja(w, "FECHA", k.fecha), k.mensaje == nullptr);
        // The period follows every date; the operating date only an accepted one.
        EXPECT_EQ(ModGlobal::gPeriodo, vb::IsDate(vb::Variant(QString(k.fecha))) && QString(k.fecha).endsWith("24") ? 2024 : 0);
        EXPECT_EQ(ModGlobal::gFechaOperativa,
                  k.mensaje == nullptr || QString(k.mensaje).startsWith("(") || QString(k.mensaje).startsWith(kAnterior)
                      ? QString(k.fecha)
                      : QString("01/01/2024"));
    }
}

TEST_F(FechaTest, FechaVaciaYSaldoDelCliente) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "Debe informar la fecha!!!");
    FrmMvVentas w;
    Prepara(w);
    PoneTipo(w, "FC");
    w.Campo("SUCURSAL")->SetText("0001");
    // Blank: today's date is written and the field fails once; leaving it again passes.
    EXPECT_FALSE(ValidaCaja(w, "FECHA", ""));
    const QString hoy = vb::CStr(vb::Variant(vb::Date()));
    EXPECT_EQ(w.Campo("FECHA")->Text(), hoy);
    w.mSaldoObtenido = "1500";
    EXPECT_TRUE(ValidaCaja(w, "FECHA", hoy));
    EXPECT_EQ(w.mSaldoObtenido, "No Obtenido");
    EXPECT_EQ(w.mUltimaFecha, hoy);
    // The same date again keeps the balance found; another date drops it.
    w.mSaldoObtenido = "1500";
    EXPECT_TRUE(ValidaCaja(w, "FECHA", hoy));
    EXPECT_EQ(w.mSaldoObtenido, "1500");
    EXPECT_TRUE(ValidaCaja(w, "FECHA", "16/01/2024"));
    EXPECT_EQ(w.mSaldoObtenido, "No Obtenido");
    EXPECT_EQ(ModGlobal::gFechaOperativa, "16/01/2024");
}

TEST_F(FechaTest, ComprobanteAplicadoYReparto) {
    // Invoice 15 of the final consumer, with a 7 % discount; 16 is not stored.
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, PorcDescuento1, ANULADA) VALUES "
        "('FC  ', '000100000015A', 0, '1', 890, 7, 0)");
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* etiqueta;          // caption of lblTC
        const char* numero;            // AP_NUMERO
        const char* rechazo;           // the message of the refused invoice
        bool hallada;                  // the invoice was found: its type and discount taken
        bool blanquea;                 // the applied-voucher boxes emptied
    } casos[] = {
        {"nota de crédito", "NC", "", "15", nullptr, true, false},
        {"nota de crédito de un ticket", "NC", "TK", "15", nullptr, true, false},
        {"nota de débito de \"...\"", "ND", "...", "15", nullptr, true, false},
        {"rechazada", "NC", "FC", "16", "La Factura Informada no Existe!!!", false, false},
        {"aplicada a un remito", "NC", "RM", "15", nullptr, false, false},
        {"número cero", "NC", "FC", "0", nullptr, false, true},
        {"número vacío", "NCFP", "FC", "", nullptr, false, true},
        {"una factura no lleva aplicado", "FC", "FC", "15", nullptr, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (k.rechazo) op.ExpectMsgBox(ui::vbOK, k.rechazo);
        FrmMvVentas w;
        Prepara(w);
        PoneTipo(w, k.tipo);
        w.Campo("CUENTA")->SetText("1");
        w.lblTC->SetCaption(k.etiqueta);
        w.Campo("AP_SUCURSAL")->SetText("1");
        w.Campo("AP_NUMERO")->SetText(k.numero);
        EXPECT_EQ(ValidaCaja(w, "AP_LETRA", "A"), k.rechazo == nullptr);
        EXPECT_EQ(w.lblTC->Caption().trimmed(), k.hallada ? QString("FC") : QString(k.etiqueta));
        EXPECT_EQ(w.mPorcDescuento1, k.hallada ? 7 : 0);
        EXPECT_EQ(w.Campo("AP_SUCURSAL")->Text().isEmpty(), k.blanquea);
    }

    // The applied point of sale and number are written with their zeros; blank stays blank.
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    for (auto [campo, texto, queda] : {std::tuple{"AP_SUCURSAL", "1", "0001"}, std::tuple{"AP_SUCURSAL", "", ""},
                                       std::tuple{"AP_NUMERO", "15", "00000015"}, std::tuple{"AP_NUMERO", "", ""}}) {
        EXPECT_TRUE(ValidaCaja(w, campo, texto)) << campo;
        EXPECT_EQ(w.Campo(campo)->Text(), queda) << campo;
    }
    // A blank postal code and a blank route pass; the route keeps the voucher's trip.
    EXPECT_TRUE(ValidaCaja(w, "CODIGOPOSTAL", ""));
    w.mIdReparto = 7;
    w.txtReparto->SetText("");
    w.CampoValida(w.txtReparto);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(w.mIdReparto, 7);
}
