// An article exempt by law ("EXENTO LEY", the demo's milk) sold to the monotributo customer on an
// invoice A on account, typed line by line, totalled by the totals window and stored, on each
// engine: the stored header, the exempt line, entry rows and VAT book row against figures worked
// out by hand.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"

namespace {

namespace A = ColArticulos;
using vb::Currency;

class ExentoLeyGrabadoTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SinTopesDeDescuento();
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        ModGlobal::gCaja = "1";
    }
    // The rows of a query, "; " between rows, "|" between columns; amounts to the cent as stored
    // (a value with more decimals shows them), codes trimmed.
    static std::string Fila(const QString& sql, int desde = 0) {
        QStringList filas;
        for (const QString& f : grabaciontest::Filas(sql)) {
            QStringList c = f.split('|');
            for (int i = 0; i < c.size(); ++i) {
                bool numero = false;
                const double v = QString(c[i]).replace(',', '.').toDouble(&numero);
                if (numero && i >= desde) {
                    const Currency m = Currency::Parse(QString(c[i]).replace(',', '.'));
                    c[i] = Currency::Parse(QString::number(v, 'f', 2)) == m ? QString::number(v, 'f', 2) : vb::CStr(m);
                } else {
                    c[i] = c[i].trimmed();
                }
            }
            filas << c.join('|');
        }
        return filas.join("; ").toStdString();
    }
    // Yerba and milk to customer 3 (monotributo, letter A) on 30 days, with the gross-income
    // perception `percepcion` (none when empty), totalled with the window's proposal and stored.
    void Graba(const QString& numero, const QString& percepcion) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC", numero);
        w.mCondIvaEmpresa = "1";
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        for (auto [campo, texto] : {std::pair{"LETRA", QString("A")}, std::pair{"CUENTA", QString("3")},
                                    std::pair{"NOMBRE", QString("Martínez, Jorge Alberto")},
                                    std::pair{"CONDICIONIVA", QString("5")}, std::pair{"IDCOND_CPRA_VTA", QString("2")},
                                    std::pair{"RETIBR_IDRetencion", percepcion}})
            w.Campo(campo)->SetText(texto);
        ui::GridModel& g = *w.MSFlexGrid2;
        const std::vector<std::pair<QString, QString>> lineas{{"1001", "1"}, {"1007", "2"}};
        for (size_t f = 1; f <= lineas.size(); ++f) {
            g.SetRows(static_cast<int>(f) + 1);
            g.SetRow(static_cast<int>(f));
            ASSERT_TRUE(Celda(w, A::IdArticulo, lineas[f - 1].first) && Celda(w, A::Cantidad, lineas[f - 1].second));
        }
        // The milk is exempt for a monotributo customer.
        ASSERT_NE(vb::Val(g.TextMatrix(2, A::Exento).trimmed()), 0);
        clsTotales& t = *w.mTotales;
        t.mNoMostrarMediosDePago = true;
        t.mEsFacturaContado = false;
        t.mTotalCobrarComanda = Currency();
        t.mCotizacion = Currency::FromInt(1);
        AceptaTotales(op);
        bool manual = false;
        t.Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "5", "A", false, false, false, true, "NOENVIADO", "",
                    false, percepcion, "", manual, "FC", "", false);
        ASSERT_TRUE(t.Aceptar);
        t.mTienePagos = false;
        // The save step, its final-price pass included.
        voucher::GrabacionCpte d(w);
        w.EjecutaGrabacion(d);
        ASSERT_FALSE(w.mCampoConError);
    }
};

}  // namespace

// Yerba 1001 at 3500 with VAT at 21 %: net 3500 / 1,21 = 2892,562 -> 2892,56, VAT 607,44.
// Milk 1007 at 1050 with VAT at 10,5 %, exempt: 1050 / 1,105 = 950,226 -> 950,23 a unit, two
// 1900,46 without VAT. Total 2892,56 + 607,44 + 1900,46 = 5400,46; the sales account takes both
// lines' net, 2892,56 + 1900,46 = 4793,02.
// With the gross-income perception of 2,5 % the yerba's price holds it too: net 3500 / 1,235 =
// 2834,008 -> 2834,01, VAT 2834,01 x 0,21 = 595,14, perception 2834,01 x 0,025 = 70,85
// (2834,01 + 595,14 + 70,85 = 3500); the exempt milk carries no perception and stays 1900,46:
// total 5400,46, sales 2834,01 + 1900,46 = 4734,47.
// The demo books the milk in the VAT book's exempt column (ArtExentoaNoGrav), not as untaxed.
TEST_P(ExentoLeyGrabadoTest, ExemptLineOfAMonotributoInvoiceStoredOnce) {
    struct Caso {
        const char *nombre, *numero, *percepcion;
        std::string cabecera, asiento, libro;
    } casos[] = {
        {"sin percepcion", "00000501", "", "5400.46|2892.56|1900.46|607.44|0.00",
         "3|D|5400.46; 2.1.05|H|607.44; 4.1.01|H|4793.02", "5400.46|2892.56|0.00|1900.46|607.44"},
        {"con percepcion", "00000502", "2", "5400.46|2834.01|1900.46|595.14|70.85",
         "3|D|5400.46; 2.1.05|H|595.14; 2.1.08|H|70.85; 4.1.01|H|4734.47", "5400.46|2834.01|0.00|1900.46|595.14"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Graba(c.numero, c.percepcion);
        if (HasFatalFailure()) return;
        const QString clave = QString("0001") + c.numero + "A";
        EXPECT_EQ(Fila("SELECT Importe, NetoGravado, NetoNoGravado, ImporteIVA, RETIBR_Importe FROM V_MV_CPTE WHERE "
                       "TC = 'FC' AND IdComprobante = '" + clave + "'"),
                  c.cabecera);
        EXPECT_EQ(Fila("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = 'FC' AND Sucursal = '0001' AND Numero = '" +
                           QString(c.numero) + "' AND Letra = 'A' ORDER BY [Debe-Haber], Cuenta",
                       2),
                  c.asiento);
        // The milk's stored line is what the header counts as exempt: 950,23 a unit, 1900,46, and
        // no VAT rate (its 10,5 only worked the price without VAT out), as the window saves it.
        EXPECT_EQ(Fila("SELECT IdArticulo, Importe, Importe_S_IVA, Total, AlicIVA FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' "
                       "AND IdComprobante = '" + clave + "' AND Exento <> 0", 1),
                  "1007|950.23|950.23|1900.46|0.00");
        EXPECT_EQ(Fila("SELECT LIVA_TOTAL, LIVA_IMPNETOGRAV, LIVA_IMPNETONGRAV, LIVA_EXENTO, LIVA_IMPIVA FROM MV_ASIENTOS "
                       "WHERE TC = 'FC' AND Sucursal = '0001' AND Numero = '" + QString(c.numero) + "' AND Letra = 'A' AND LIVA_TIPO IN "
                       "('Zureri', 'VENTAS')"),
                  c.libro);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExentoLeyGrabadoTest, ::testing::Bool(), testdb::NombreMotor);
