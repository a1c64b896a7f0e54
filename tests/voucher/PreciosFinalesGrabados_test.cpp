// Final prices with the customer's gross-income perception, saved through the save step on each
// engine: the stored line of a letter-A and a letter-B invoice (unit amount, net unit amount, line
// total, final total), the stored header and the print rows, against figures worked out by hand.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include <functional>

namespace {

namespace A = ColArticulos;
using vb::Currency;

class PreciosFinalesGrabadosTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SinTopesDeDescuento();
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        Config("PIVA", "21");
        Config("CONDIVAEMPRESA", "1");
        Config("PreciosFinales", "SI");
    }
    void TearDown() override {
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        VentaTecleadaTest::TearDown();
    }
    // Stored amounts to the cent, as a person writes them (the print rows hold regional text).
    static QString Centavos(QString dato) {
        return QString::number(vb::Round(Currency::Parse(dato.replace(',', '.')).ToDouble(), 2), 'f', 2);
    }
    static QStringList EnCentavos(const QString& fila) {
        QStringList out;
        for (const QString& d : fila.split('|')) out << Centavos(d);
        return out;
    }
    // One rice at 1490 (VAT and perception included) to `cuenta`, saved through the save step.
    void Graba(const QString& letra, const QString& cuenta, const QString& condicion, const QString& numero) {
        Graba(letra, cuenta, condicion, numero, "FC", [](FrmMvVentas& w) {
            ui::GridModel& g = *w.MSFlexGrid2;
            g.SetRows(2);
            g.SetRow(1);
            ASSERT_TRUE(Celda(w, A::IdArticulo, "1005") && Celda(w, A::Cantidad, "1"));
        });
    }
    // A voucher of type `tipo` whose lines `lineas` fills, saved through the save step.
    void Graba(const QString& letra, const QString& cuenta, const QString& condicion, const QString& numero,
               const QString& tipo, const std::function<void(FrmMvVentas&)>& lineas) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, tipo, numero);
        w.mCondIvaEmpresa = "1";
        w.mPIVA = 21;
        w.mPreciosFinales = true;
        w.Campo("LETRA")->SetText(letra);
        w.Campo("CUENTA")->SetText(cuenta);
        w.Campo("CONDICIONIVA")->SetText(condicion);
        w.Campo("IDCOND_CPRA_VTA")->SetText("1");
        w.Campo("RETIBR_IDRetencion")->SetText("2");
        lineas(w);
        if (HasFatalFailure()) return;
        clsTotales& t = *w.mTotales;
        t.mNoMostrarMediosDePago = false;
        t.mEsFacturaContado = true;
        t.mTotalCobrarComanda = Currency();
        t.mCotizacion = Currency::FromInt(1);
        AceptaTotales(op);
        bool manual = false;
        t.Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, condicion, letra, false, false, false, true,
                    "NOENVIADO", "", false, "2", "", manual, "0001", "", false);
        ASSERT_TRUE(t.Aceptar && t.mTienePagos);
        voucher::GrabacionCpte d(w);
        w.EjecutaGrabacion(d);
        ASSERT_FALSE(w.mCampoConError);
    }
    static QString Linea(const QString& clave, const QString& tc = "FC") {
        return grabaciontest::Filas(
                   "SELECT Importe, Importe_S_IVA, Total, TotalFinal, AlicIVA FROM V_MV_CPTEINSUMOS WHERE TC = '" + tc +
                   "' AND IdComprobante = '" + clave + "'")
            .value(0);
    }
    static QString Cabecera(const QString& clave, const QString& tc = "FC") {
        return grabaciontest::Filas("SELECT NetoGravado, ImporteIVA, ImporteIVARec, RETIBR_Importe, Importe FROM V_MV_CPTE WHERE "
                                    "TC = '" + tc + "' AND IdComprobante = '" + clave + "'")
            .value(0);
    }
    static QString Impresion(const QString& clave) {
        QString tc = "FC";
        ModGlobal::GeneraAuxiliarComprobantes(tc, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1), "0", 1, "", "",
                                              "", "", "", "", "", false);
        return grabaciontest::Filas("SELECT COLUMNA5, COLUMNA6, COLUMNA7 FROM AUX_MV_CPTE WHERE TIPO = 'IN' AND "
                                    "IDCOMPROBANTE = '" + clave + "'")
            .value(0);
    }
};

// The price of 1490 holds the VAT at 21 % and the perception at 2,5 % of the net:
//   net        1490 / (1 + 0,21 + 0,025) = 1490 / 1,235 = 1206,4777  -> 1206,48
//   VAT        1206,48 x 0,21  = 253,3608                            ->  253,36
//   perception 1206,48 x 0,025 =  30,162                             ->   30,16
//   total      1206,48 + 253,36 + 30,16                              = 1490,00
// A letter-A line stores the net as its unit amount and as its net unit amount; a letter-B line
// stores the price with its VAT but without the perception, which the voucher shows on its own:
//   1490 x 1,21 / 1,235 = 1459,838                                   -> 1459,84
// (1459,84 + 30,16 = 1490,00), and the print rows show what the line stores.
TEST_P(PreciosFinalesGrabadosTest, LineWithPerceptionStoredAsWorkedOut) {
    const QStringList cabecera = {"1206.48", "253.36", "0.00", "30.16", "1490.00"};
    struct Caso {
        const char *letra, *cuenta, *condicion, *numero;
        QStringList linea, impresion, cabecera;
    } casos[] = {
        {"A", "2", "1", "00000301", {"1206.48", "1206.48", "1206.48", "1490.00", "21.00"},
         {"1206.48", "1206.48", "1206.48"}, cabecera},
        {"B", "1", "5", "00000302", {"1459.84", "1206.48", "1459.84", "1490.00", "21.00"},
         {"1459.84", "1459.84", "1206.48"}, cabecera},
        // Customer 3 (condition 6) pays the VAT surcharge of 10,5 % on top of the final price:
        //   surcharge 1206,48 x 0,105 = 126,6804 -> 126,68
        //   total     1206,48 + 253,36 + 126,68 + 30,16 = 1616,68
        // (the line's final total is its price shown, 1490: the surcharge is the voucher's).
        {"B con recargo", "3", "6", "00000303", {"1459.84", "1206.48", "1459.84", "1490.00", "21.00"},
         {"1459.84", "1459.84", "1206.48"}, {"1206.48", "253.36", "126.68", "30.16", "1616.68"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        Graba(QString(c.letra).left(1), c.cuenta, c.condicion, c.numero);
        if (HasFatalFailure()) return;
        const QString clave = QString("0001") + c.numero + QString(c.letra).left(1);
        EXPECT_EQ(EnCentavos(Linea(clave)), c.linea);
        EXPECT_EQ(EnCentavos(Cabecera(clave)), c.cabecera);
        EXPECT_EQ(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn), QStringList());
        EXPECT_EQ(EnCentavos(Impresion(clave)), c.impresion);
    }
}

// A credit note for the whole line of each invoice above, its line loaded from the invoice as the
// applied voucher's key brings it: it refunds what the customer paid, 1490, split as the invoice
// split it (net 1206,48, VAT 253,36, perception 30,16), and its line is stored as the invoice's.
TEST_P(PreciosFinalesGrabadosTest, CreditNoteOfTheWholeLineRefundsTheFinalPrice) {
    const QStringList cabecera = {"1206.48", "253.36", "0.00", "30.16", "1490.00"};
    struct Caso {
        const char *letra, *cuenta, *condicion, *factura, *nota;
        QStringList linea;
    } casos[] = {
        {"A", "2", "1", "00000311", "00000411", {"1206.48", "1206.48", "1206.48", "1490.00", "21.00"}},
        {"B", "1", "5", "00000312", "00000412", {"1459.84", "1206.48", "1459.84", "1490.00", "21.00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        Graba(c.letra, c.cuenta, c.condicion, c.factura);
        if (HasFatalFailure()) return;
        Graba(c.letra, c.cuenta, c.condicion, c.nota, "NC", [&c](FrmMvVentas& w) {
            for (auto [campo, texto] : {std::pair{"AP_SUCURSAL", "0001"}, std::pair{"AP_NUMERO", c.factura},
                                        std::pair{"AP_LETRA", c.letra}})
                w.Campo(campo)->SetText(texto);
            w.CampoValida(w.Campo("AP_LETRA"));
            ASSERT_FALSE(w.mCampoConError);
            ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1005");
        });
        if (HasFatalFailure()) return;
        const QString clave = QString("0001") + c.nota + c.letra;
        EXPECT_EQ(EnCentavos(Linea(clave, "NC")), c.linea);
        EXPECT_EQ(EnCentavos(Cabecera(clave, "NC")), cabecera);
        EXPECT_EQ(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PreciosFinalesGrabadosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
