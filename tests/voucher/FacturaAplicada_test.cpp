// The invoice a credit note applies (exists among the invoice types, not annulled, of the
// customer; its lines taken over, a credit note's lots and surcharge cleared) and the due date of
// the voucher by days or by the condition's day steps.
#include "ValidadorFixture.h"
#include "cpte/ColumnasGrillas.h"
#include "support/ServiciosDePrueba.h"

using vouchertest::PoneTipo;
using vouchertest::ValidadorTest;
namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

namespace {

// Invoices: 10 of customer 2 for 100 with a 5 % discount, 11 of customer 3 annulled, 14 of
// customer 2 annulled; 12 exists only as a credit note and 13 only as a delivery note.
const char* kFacturas = R"sql(
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, PorcDescuento1, ANULADA) VALUES ('FC  ', '000100000010A', 0, '2', 100, 5, 0)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, PorcDescuento1, ANULADA) VALUES ('FC  ', '000100000011A', 0, '3', 100, 0, 1)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, PorcDescuento1, ANULADA) VALUES ('FC  ', '000100000014A', 0, '2', 100, 0, 1)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe) VALUES ('NC  ', '000100000012A', 0, '2', 100)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe) VALUES ('RM  ', '000100000013R', 0, '2', 100)
INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS) VALUES ('  31', 'Dia 10', 999)
INSERT INTO V_TA_CPRA_VTADIAS (IDCOND_CPRA_VTA, HASTA, VENCE) VALUES ('  31', 31, 10)
INSERT INTO V_TA_CPRA_VTADIAS (IDCOND_CPRA_VTA, HASTA, VENCE) VALUES ('  32', 31, 7)
INSERT INTO V_TA_CPRA_VTADIAS (IDCOND_CPRA_VTA, HASTA, VENCE) VALUES ('  33', 31, 31)
INSERT INTO V_TA_CPRA_VTADIAS (IDCOND_CPRA_VTA, HASTA, VENCE) VALUES ('  34', 10, 20)
)sql";

// The copy gives back the invoice's lines: an article with two lots (nothing taken of the first,
// 3 of the second) and their origin and customs lots, and a surcharge line.
void LineasDeLaFactura(FrmMvVentas& w, const voucher::CopiaCpte&) {
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(2);
    g.SetTextMatrix(1, A::IdArticulo, "1001");
    // Each lot is followed by character 0xFF, and the pieces between bars pair by position with
    // the quantities in NroSerie: "-" for L-77 and 3 for L-78.
    g.SetTextMatrix(1, A::NroLote, QString("|L-77%1|L-78%1|").arg(QChar(0xFF)));
    g.SetTextMatrix(1, A::NroSerie, "|-|3|");
    g.SetTextMatrix(1, A::LoteOrigen, "O-1");
    g.SetTextMatrix(1, A::LoteAduana, "AD-1");
    ui::GridModel& o = *w.MSFlexGrid3;
    o.SetRows(3);
    // Both lines carry the same amounts, so only the description tells the surcharge from the
    // freight.
    for (int fila : {1, 2}) {
        o.SetTextMatrix(fila, O::Detalle, fila == 1 ? "Flete" : "RECARGO");
        o.SetTextMatrix(fila, O::ImporteSinIva, "10");
        o.SetTextMatrix(fila, O::Importe, "12,1");
    }
}

// The window of a credit note whose services copy the invoice's lines, noting whether the copy
// ran as an automatic load.
class VentanaNC : public FrmMvVentas {
public:
    VentanaNC() {
        // The automatic-load flag is noted during the copy because it is off again once the
        // validation returns. The lambda holds this window's address, so the window must not be
        // copied or moved.
        servicios.copia = [this](FrmMvVentas& w, const voucher::CopiaCpte& c) {
            cargaAutomatica = mCargaAutomatica;
            copiaDestino = c.CpteDestino;
            LineasDeLaFactura(w, c);
        };
        // This has to wait for the constructor body: the base window is built before the servicios
        // member exists.
        FijaServicios(servicios);
    }
    // Each recorded copy reads as type and voucher id, such as "FC|000100000010A"; an empty list
    // means no lines were loaded.
    QStringList Cargas() const { return servicios.Llamadas("CopiaComprobante"); }
    bool cargaAutomatica = false;
    QString copiaDestino;
    testenv::ServiciosDePrueba servicios;
};

class FacturaAplicadaTest : public ValidadorTest {
protected:
    void SetUp() override {
        ValidadorTest::SetUp();
        // Condition 31 gets both a header and a step, while 32, 33 and 34 get steps only; the
        // due-date test passes the number of days itself.
        Sql(kFacturas);
    }
    struct Resultado {
        QString mensaje;
        bool error;
    };
    static Resultado Valida(VentanaNC& w, const char* numero, bool soloExistencia = false) {
        // Branch, number and letter joined give the stored id: "0001" + "00000010" + "A" is
        // 000100000010A. They are named variables, as is the message, which the call fills in.
        QString mensaje, suc = "0001", nro = numero, letra = "A";
        ado::Recordset rs;
        // Cleared first so that a second call on the same window reports its own error and not the
        // previous one.
        w.mCampoConError = false;
        w.ValidacionesFactura(mensaje, suc, nro, letra, rs, soloExistencia);
        // The recordset belongs to the caller, and on each path, refusals included, it must not
        // come back open.
        EXPECT_NE(rs.State(), ado::adStateOpen);
        return {mensaje, w.mCampoConError};
    }
};

}  // namespace

// Invoices 12 and 13 are stored under other types, so they count as missing. Invoice 11 is both
// annulled and of customer 3, yet the customer message is expected, which fixes the precedence
// between those two checks. The account " 2 " must match customer 2 despite its spaces, or invoice
// 14 would give the customer message instead of the annulled one.
TEST_F(FacturaAplicadaTest, LaFacturaDebeExistirNoAnuladaYDelCliente) {
    struct Caso {
        const char* numero;
        const char* cuenta;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"00000099", "2", "La Factura Informada no Existe!!!"},
                          Caso{"00000012", "2", "La Factura Informada no Existe!!!"},
                          Caso{"00000013", "2", "La Factura Informada no Existe!!!"},
                          Caso{"00000014", " 2 ", "La Factura ya fue anulada!!!"},
                          Caso{"00000011", "2", "La Factura informada no pertenece al Cliente Informado"},
                          Caso{"00000010", "3", "La Factura informada no pertenece al Cliente Informado"}}) {
        SCOPED_TRACE(c.numero);
        testenv::GtestOperator op;
        VentanaNC w;
        Prepara(w);
        PoneTipo(w, "NC");
        w.Campo("CUENTA")->SetText(c.cuenta);
        const Resultado r = Valida(w, c.numero);
        EXPECT_EQ(r.mensaje.toStdString(), c.mensaje);
        EXPECT_TRUE(r.error);
        // A refused invoice must not have brought its lines into the window.
        EXPECT_TRUE(w.Cargas().isEmpty());
    }
}

TEST_F(FacturaAplicadaTest, LaComprobacionDeExistenciaNoMuestraNiCarga) {
    testenv::GtestOperator op;
    VentanaNC w;
    Prepara(w);
    PoneTipo(w, "NC");
    w.Campo("CUENTA")->SetText("3");   // of another customer: not looked at
    // The caption and the discount of 2 are markers: a full validation would replace them with FC
    // and the invoice's 5.
    w.lblTC->SetCaption("...");
    w.mPorcDescuento1 = 2;
    const Resultado r = Valida(w, "00000010", true);
    EXPECT_TRUE(r.mensaje.isEmpty());
    EXPECT_FALSE(r.error);
    EXPECT_EQ(w.lblTC->Caption().toStdString(), "...");
    EXPECT_EQ(w.mPorcDescuento1, 2);
    EXPECT_TRUE(w.Cargas().isEmpty());
    // The existence check still reports a missing invoice, and it does so on a window already used
    // for a successful check.
    EXPECT_EQ(Valida(w, "00000012", true).mensaje.toStdString(), "La Factura Informada no Existe!!!");
}

// The invoice is for 100, so a total of 120 warns and 99 does not. "1.120,00" checks the thousands
// point: read as a decimal point it would give 1,12 and no warning.
TEST_F(FacturaAplicadaTest, ElAvisoDeImporteSoloEnLaPasada) {
    struct Caso {
        bool pasada;
        const char* total;
        bool aviso;
    };
    for (const Caso& c : {Caso{true, "120,00", true}, Caso{true, "1.120,00", true}, Caso{true, "99,00", false},
                          Caso{false, "120,00", false}}) {
        SCOPED_TRACE(std::string(c.total) + (c.pasada ? " en la pasada" : ""));
        testenv::GtestOperator op;
        VentanaNC w;
        Prepara(w);
        PoneTipo(w, "NC");
        w.Campo("CUENTA")->SetText("2");
        w.LblTotal->SetCaption(c.total);
        // This flag marks the pass: it enables the amount warning and holds back the loading of
        // lines.
        w.mRevalidando = c.pasada;
        if (c.aviso) op.ExpectMsgBox(ui::vbOK, "El valor de la Factura es inferior a la Nota de Credito!");
        const Resultado r = Valida(w, "00000010");
        // The warning does not refuse the voucher: there is no message or error, and the invoice's
        // discount and type are still taken.
        EXPECT_TRUE(r.mensaje.isEmpty());
        EXPECT_FALSE(r.error);
        if (c.aviso) { EXPECT_EQ(op.LastSeen().title.toStdString(), "AVISO AL OPERADOR"); }
        EXPECT_EQ(w.mPorcDescuento1, 5);
        EXPECT_EQ(w.lblTC->Caption().trimmed().toStdString(), "FC");
        // Lines come in only outside the pass.
        EXPECT_EQ(w.Cargas().size(), c.pasada ? 0 : 1);
    }
}

// The same invoice is applied to a credit note and to a debit note; the debit note is the control,
// keeping whatever the copy brought in.
TEST_F(FacturaAplicadaTest, LaNotaDeCreditoNoDevuelveLotesNiRecargo) {
    for (const char* tipo : {"NC", "ND"}) {
        SCOPED_TRACE(tipo);
        testenv::GtestOperator op;
        VentanaNC w;
        Prepara(w);
        PoneTipo(w, tipo);
        w.Campo("CUENTA")->SetText("2");
        EXPECT_TRUE(Valida(w, "00000010").mensaje.isEmpty());
        ASSERT_EQ(w.Cargas(), QStringList{"FC|000100000010A"});
        EXPECT_EQ(w.copiaDestino.toStdString(), tipo);
        // The flag must be on while the lines are copied and off afterwards, or later typing in
        // the window would still count as an automatic load.
        EXPECT_TRUE(w.cargaAutomatica);
        EXPECT_FALSE(w.mCargaAutomatica);
        const ui::GridModel& g = *w.MSFlexGrid2;
        const ui::GridModel& o = *w.MSFlexGrid3;
        const bool nc = QString(tipo) == "NC";
        // For the credit note the list shrinks to the one lot with a quantity: L-77 has "-", so
        // L-78 with its 3 is left, without bars or the 0xFF character.
        EXPECT_EQ(g.TextMatrix(1, A::NroLote), nc ? QString("L-78") : QString("|L-77%1|L-78%1|").arg(QChar(0xFF)));
        EXPECT_EQ(g.TextMatrix(1, A::NroSerie).toStdString(), nc ? "" : "|-|3|");
        EXPECT_EQ(g.TextMatrix(1, A::LoteOrigen).toStdString(), nc ? "" : "O-1");
        EXPECT_EQ(g.TextMatrix(1, A::LoteAduana).toStdString(), nc ? "" : "AD-1");
        EXPECT_EQ(o.TextMatrix(1, O::Detalle).toStdString(), "Flete");
        EXPECT_EQ(o.TextMatrix(1, O::Importe).toStdString(), "12,1");
        // The surcharge loses its description and both amounts, while the freight line above keeps
        // its own.
        EXPECT_EQ(o.TextMatrix(2, O::Detalle).toStdString(), nc ? "" : "RECARGO");
        EXPECT_EQ(o.TextMatrix(2, O::Importe).toStdString(), nc ? "" : "12,1");
        EXPECT_EQ(o.TextMatrix(2, O::ImporteSinIva).toStdString(), nc ? "" : "10");
    }
}

// Quantities and lots are matched by position, and the first lot whose quantity is neither "-" nor
// 0 is returned, or an empty text when there is none.
TEST_F(ValidadorTest, ExtraeSerieLoteConValorTomaElPrimerLoteConCantidad) {
    const QChar c255(0xFF);
    QString serie = "|-|3|", lote = QString("|L-77%1|L-78%1|").arg(c255);
    EXPECT_EQ(CmnCptesStock::ExtraeSerieLoteConValor(serie, lote).toStdString(), "L-78");
    // The lot list is also changed in the caller's variable: the 0xFF characters are gone, and the
    // next call works on that stripped list.
    EXPECT_EQ(lote.toStdString(), "|L-77|L-78|");
    serie = "|-|0|";
    EXPECT_EQ(CmnCptesStock::ExtraeSerieLoteConValor(serie, lote).toStdString(), "");
    serie = "|1|2|5|";   // more quantities than lots
    lote = "|L-1|";
    EXPECT_EQ(CmnCptesStock::ExtraeSerieLoteConValor(serie, lote).toStdString(), "L-1");
    // The only quantity above zero is the third, but the list has a single lot, so the result is
    // empty instead of a read past the end.
    serie = "|0|0|5|";
    EXPECT_EQ(CmnCptesStock::ExtraeSerieLoteConValor(serie, lote).toStdString(), "");
}

// A count of 999 days selects the condition's steps; other counts are added to the date, so 15/03
// plus 30 gives 14/04. A step covers days of the month up to HASTA and falls due on day VENCE of
// the next month, so 20/12/2024 under condition 31 gives 10/1/2025. A due day the month lacks
// becomes its last day, and a Sunday moves to Monday only with steps.
TEST_F(FacturaAplicadaTest, VencimientoPorDiasOPorEscalones) {
    struct Caso {
        const char* fecha;
        int dias;
        const char* condicion;
        const char* vence;
    };
    // Condition 20 gives the 5th and the 10th the same due day and the 15th another. It is found
    // with or without its leading spaces. Step results show the month without a leading zero
    // unless the Sunday shift rewrote the date, and a text that is no date comes back unchanged.
    for (const Caso& c : {Caso{"15/03/2024", 999, "20", "05/4/2024"},
                          Caso{"05/03/2024", 999, "20", "20/4/2024"},
                          Caso{"10/03/2024", 999, "  20", "20/4/2024"},
                          Caso{"20/12/2024", 999, "31", "10/1/2025"},
                          Caso{"15/03/2024", 999, "32", "08/04/2024"},   // 7/4/2024 is a Sunday
                          Caso{"15/03/2024", 999, "33", "30/4/2024"},    // April has no 31st
                          Caso{"31/01/2024", 999, "33", "29/2/2024"},
                          Caso{"15/03/2024", 999, "34", "15/03/2024"},   // no step covers the 15th
                          Caso{"15/03/2024", 999, "99", "15/03/2024"},   // no steps
                          Caso{"15/03/2024", 30, "2", "14/04/2024"},     // a Sunday, left as it is
                          Caso{"15/03/2024", 0, "1", "15/03/2024"},
                          Caso{"hoy", 30, "2", "hoy"},
                          Caso{"hoy", 999, "20", "hoy"}}) {
        SCOPED_TRACE(std::string(c.fecha) + " " + c.condicion);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        w.Campo("FECHA")->SetText(c.fecha);
        EXPECT_EQ(w.ObtieneVencimiento(static_cast<int16_t>(c.dias), c.condicion).toStdString(), c.vence);
    }
}
