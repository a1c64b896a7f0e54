// One voucher, one amount: vouchers of the demo shop with final prices, typed line by line (codes,
// quantities, line discounts; articles at 21 %, 10,5 %, 27 % and exempt; letters A and B), show
// the same total in the voucher window, in the totals window, in the payment it proposes, in the
// stored header and in the receipt of the payment taken; and the sales entry balances.
// KR_PROP_SEED repeats another seed; a failing case prints its index, seed and voucher.
#include "VentaTecleadaFixture.h"
#include "GeneradorFixture.h"
#include "GrabacionFixture.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "payment/FrmMvVentasTotales.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include <QApplication>

namespace {

namespace A = ColArticulos;
using vb::Currency;

class TotalUnicoTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // No caps left behind by an earlier test: the customer's validation sets its own.
        SinTopesDeDescuento();
        Config("PIVA", "21");
        Config("CONDIVAEMPRESA", "1");
        Config("PreciosFinales", "SI");
        // Two more rates on the demo's articles: 27 % and exempt.
        Sql("UPDATE V_MA_ARTICULOS SET TASAIVA = 27 WHERE IDARTICULO IN ('                     2003', '                     2004')");
        Sql("UPDATE V_MA_ARTICULOS SET EXENTO = 1 WHERE IDARTICULO = '                     1005'");
        // Discounts up to 20 %: the cash condition's own cap taken off.
        Sql("UPDATE V_TA_CPRA_VTA SET DTOMAXIMO = 0 WHERE IDCOND_CPRA_VTA = '   1'");
    }
    static Currency Monto(const QString& texto) { return UtilTexto().TextoACurrency(QString(texto).remove('.')); }
};

TEST_P(TotalUnicoTest, TheVoucherShowsOneTotalEverywhere) {
    const QByteArray semillaTexto = qgetenv("KR_PROP_SEED");
    const uint32_t semilla = semillaTexto.isEmpty() ? 20261218u : static_cast<uint32_t>(semillaTexto.toULong());
    Generador gen{std::mt19937(semilla)};
    struct Linea {
        QString articulo, cantidad, descuento;
    };
    // The two vouchers that showed three totals first (2 x 3500 + 3900 to a registered customer,
    // whose VAT the totals window took again from the rounded net; a line discount of 10 %), then
    // generated ones.
    std::vector<std::pair<bool, std::vector<Linea>>> vouchers = {
        {true, {{"1001", "2", ""}, {"3101", "1", ""}}},
        {false, {{"1001", "7", "10"}, {"3101", "3", ""}}},
    };
    // 21 %: yerba 3500, sugar, flour, the 3900 platter; 10,5 %: bread (milk is exempt by law);
    // 27 %: beer, wine; exempt: rice.
    const std::vector<QString> articulos = {"1001", "1002", "1003", "1007", "1008", "2003", "2004", "1005", "3101"};
    const std::vector<QString> descuentos = {"", "", "10", "5", "12,5", "20"};
    while (vouchers.size() < 20) {
        std::vector<Linea> lineas(static_cast<size_t>(gen.Entre(1, 5)));
        for (Linea& l : lineas)
            l = {gen.Uno(articulos), QString::number(gen.Entre(1, 9)) + (gen.Entre(0, 3) == 0 ? ",5" : ""),
                 gen.Uno(descuentos)};
        vouchers.emplace_back(gen.Entre(0, 1) == 0, lineas);
    }
    int fallas = 0;
    for (size_t i = 0; i < vouchers.size() && fallas < 5; ++i) {
        const auto& [letraA, lineas] = vouchers[i];
        const QString letra = letraA ? "A" : "B";
        const QString numero = QString::number(i + 1).rightJustified(8, '0');
        QString caso = QString("voucher %1 of seed %2: letra %3").arg(i).arg(semilla).arg(letra);
        for (const Linea& l : lineas) caso += QString(" [%1 x %2 dto %3]").arg(l.articulo, l.cantidad, l.descuento);
        SCOPED_TRACE(caso.toStdString());
        const int fallasAntes = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC", numero);
        w.mCondIvaEmpresa = "1";
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.Campo("LETRA")->SetText(letra);
        w.Campo("CONDICIONIVA")->SetText(letraA ? "1" : "5");
        w.Campo("IDCOND_CPRA_VTA")->SetText("1");
        // Typed line by line.
        ui::GridModel& g = *w.MSFlexGrid2;
        for (size_t f = 1; f <= lineas.size(); ++f) {
            const Linea& l = lineas[f - 1];
            g.SetRows(static_cast<int>(f) + 1);
            g.SetRow(static_cast<int>(f));
            ASSERT_TRUE(Celda(w, A::IdArticulo, l.articulo) && Celda(w, A::Cantidad, l.cantidad) &&
                        (l.descuento.isEmpty() || Celda(w, A::PorcDto, l.descuento)));
        }
        // The voucher window's total.
        w.MuestraTotalCpte();
        const Currency ventana = Monto(w.LblTotal->Caption());
        // The save's totalling: the totals window shown, its proposed payment taken with F2.
        clsTotales& t = *w.mTotales;
        t.mNoMostrarMediosDePago = false;
        t.mEsFacturaContado = true;
        t.mTotalCobrarComanda = Currency();
        t.mCotizacion = Currency::FromInt(1);
        Currency totales, propuesta;
        op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* fw) {
            auto& tw = *qobject_cast<FrmMvVentasTotales*>(fw);
            tw.show();
            QApplication::processEvents();
            totales = UtilTexto().TextoACurrency(tw.Campo("Total")->Text());
            propuesta = UtilTexto().TextoACurrency(tw.TxtAux2->Text());
            // The boxes add up to the total.
            Currency suma;
            for (const char* c : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3",
                                  "ImpuestoInt", "ITC", "PercepIVA", "PercepIB"})
                suma += UtilTexto().TextoACurrency(tw.Campo(c)->Text());
            EXPECT_EQ(vb::CStr(suma).toStdString(), vb::CStr(totales).toStdString()) << "boxes";
            for (int k = 0; k < 3 && tw.isVisible(); ++k) {
                int tecla = 113;
                tw.Form_KeyDown(tecla, 0);
            }
            return tw.pAcepto ? 1 : 0;
        });
        bool manual = false;
        t.Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, letraA ? "1" : "5", letra, false, false, false, true,
                    "NOENVIADO", "", false, "", "", manual, "", "", false);
        ASSERT_TRUE(t.Aceptar && t.mTienePagos);
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
        const QString clave = "0001" + numero + letra;
        const QString importe =
            grabaciontest::Filas("SELECT Importe FROM V_MV_CPTE WHERE TC = 'FC  ' AND IdComprobante = '" + clave + "'").value(0);
        // The receipt: its application to the invoice and its customer line.
        const QStringList recibo = grabaciontest::Filas(
            "SELECT IMPORTE, SUCURSAL, NUMERO, LETRA FROM MV_APLICACION WHERE TCO_ORIGEN = 'FC  ' AND "
            "IDCOMPROBANTE_ORIGEN = '" + clave + "'").value(0).split('|');
        ASSERT_EQ(recibo.size(), 4);
        const QString cliente = grabaciontest::Filas(
            "SELECT SUM(Importe) FROM MV_ASIENTOS WHERE Cuenta = '1' AND [Debe-Haber] = 'H' AND Sucursal = '" + recibo[1] +
            "' AND Numero = '" + recibo[2] + "' AND Letra = '" + recibo[3] + "'").value(0);
        const auto texto = [](const QString& dato) { return vb::CStr(Currency::Parse(dato)).toStdString(); };
        const auto cstr = [](Currency c) { return vb::CStr(c).toStdString(); };
        const std::string uno = cstr(ventana);
        EXPECT_EQ(cstr(totales), uno) << "totals window";
        EXPECT_EQ(cstr(propuesta), uno) << "proposed payment";
        EXPECT_EQ(cstr(t.mTotal), uno) << "totals object";
        EXPECT_EQ(texto(importe), uno) << "stored Importe";
        EXPECT_EQ(texto(recibo[0]), uno) << "receipt applied";
        EXPECT_EQ(texto(cliente), uno) << "receipt's customer line";
        EXPECT_EQ(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn), QStringList());
        if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != fallasAntes) {
            ++fallas;
            Sql("DELETE FROM MV_ASIENTOS");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TotalUnicoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
