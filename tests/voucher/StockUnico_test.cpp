// One stock, whoever reads it: after a cash sale saved by the window, the stock a new line shows,
// the article lookup's stock column, STK_MA_ARTICULOS.Stock and the stock query of the deposit
// give the same figure, on each engine.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "VentanaFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "lookup/LookupList.h"
#include "stock/Stock.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <QFile>

namespace {

namespace A = ColArticulos;

class StockUnicoTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString mascaras = testenv::TempFolder("stock-mascaras") + "/consultas.vqd";
        QFile::remove(mascaras);
        ModGlobal::CargaMascarasDefault(mascaras);
        gConsulta().gUsarMascarasConsultas = true;
        gConsulta().gRutaMascaraConsultas = mascaras;
        ModGlobal::gMostrarStockEnConsultas = true;
    }
    void TearDown() override {
        ModGlobal::gMostrarStockEnConsultas = false;
        gConsulta().gUsarMascarasConsultas = false;
        gConsulta().gRutaMascaraConsultas.clear();
        VentaTecleadaTest::TearDown();
    }
    // The four readers of the yerba's stock in the central deposit.
    QStringList Lecturas() {
        QStringList figuras;
        // A line of a new voucher, validated as typed.
        {
            testenv::GtestOperator op;
            FrmMvVentas w;
            grabaciontest::Cpte(w, "FC", "00000099");
            ui::GridModel& g = *w.MSFlexGrid2;
            g.SetRow(1);
            g.SetCol(A::IdArticulo);
            w.mCmnCptes->TextPropiedades(*w.txtEdit2, A::IdArticulo);
            w.txtEdit2->SetText("1001");
            w.CampoValida(w.txtEdit2);
            EXPECT_FALSE(w.mCampoConError);
            figuras << Numero(g.TextMatrix(1, A::StockDisponible));
        }
        // The article lookup of the line, with the stock shown.
        {
            testenv::GtestOperator op;
            FrmMvVentas w;
            grabaciontest::Cpte(w, "FC", "00000099");
            w.txtEdit2->SetText("Yerba");
            w.mCampoActual = w.txtEdit2;
            QString columna;
            op.ExpectShowModalWith("Lib_FrmCons3", [&columna](QWidget* f) {
                auto& d = *qobject_cast<Lib_FrmCons3*>(f);
                const int fila = vouchertest::FilaCon(d, "Yerba mate 1 kg");
                for (int c = 1; c <= d.ListView1().ColumnCount(); ++c)
                    if (fila > 0 && d.ListView1().Header(c).compare("Stock", Qt::CaseInsensitive) == 0)
                        columna = d.ListView1().Cell(fila, c);
                d.CmdCancelar_Click();
                return d.result();
            });
            w.ConsultaArticulos();
            figuras << Numero(columna);
        }
        figuras << Numero(grabaciontest::Filas("SELECT Stock FROM STK_MA_ARTICULOS WHERE IDARTICULO = "
                                               "'                     1001' AND Deposito = '   1'")
                              .join(","));
        figuras << Numero(QString::number(Stock::ControlStock("1", "1001", "UN")));
        return figuras;
    }
    static QString Numero(const QString& texto) {
        bool ok = false;
        const double v = QString(texto).replace(',', '.').toDouble(&ok);
        return ok ? QString::number(v) : "'" + texto + "'";
    }
};

TEST_P(StockUnicoTest, EveryReaderShowsTheStockTheSaleLeft) {
    EXPECT_EQ(Lecturas(), QStringList(4, "120"));
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC", "00000091");
        grabaciontest::LineasDeVenta(w, 3);
        grabaciontest::PagoContado(w);
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
    }
    ASSERT_EQ(grabaciontest::Filas("SELECT SUM(Cantidad) FROM V_MV_STOCK WHERE TC = 'FC  ' AND IdComprobante = "
                                   "'000100000091B'")
                  .value(0)
                  .toDouble(),
              -3);
    EXPECT_EQ(Lecturas(), QStringList(4, "117"));
    // An annulled movement counts for none of them.
    Sql("UPDATE V_MV_STOCK SET ANULADO = 1 WHERE TC = 'FC  ' AND IdComprobante = '000100000091B'");
    EXPECT_EQ(Lecturas(), QStringList(4, "120"));
}

// A sale from a deposit the article had no row in: the view gains that deposit's row, with the
// balance the stock query reads there.
TEST_P(StockUnicoTest, ASaleInANewDepositListsIt) {
    Sql("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'Sucursal', '   1')");
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC", "00000092");
        w.Campo("IdDeposito")->SetText("2");
        grabaciontest::LineasDeVenta(w, 2);
        for (int f = 1; f <= 2; ++f) w.MSFlexGrid2->SetTextMatrix(f, A::IdDeposito, "2");
        grabaciontest::PagoContado(w);
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
    }
    EXPECT_EQ(grabaciontest::Filas("SELECT Deposito, CONVERT(int, Stock) FROM STK_MA_ARTICULOS WHERE IDARTICULO = "
                                   "'                     1001' ORDER BY Deposito"),
              (QStringList{"   1|120", "   2|-2"}));
    EXPECT_EQ(Stock::ControlStock("2", "1001", "UN"), -2);
}

// A sale of two "Picada para dos" (0,2 kg of cheese and 0,15 kg of salami each) from deposit 2,
// where none of the three articles had a row: the inputs leave as the stock voucher "PE"
// 0001-00000001 X, a stored voucher with its header pointing to the sale, and the view lists
// deposit 2 for the inputs too. Worked out by hand: cheese 2 x 0,2 = 0,4 kg and salami
// 2 x 0,15 = 0,3 kg leave deposit 2; deposit 1 keeps the opening 25,5 kg and 8 kg (quantities
// read in hundredths).
TEST_P(StockUnicoTest, TheInputsOfASaleLeaveAsAStoredStockVoucher) {
    Sql("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'Sucursal', '   1')");
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        grabaciontest::Cpte(w, "FC", "00000093");
        w.Campo("IdDeposito")->SetText("2");
        grabaciontest::LineasDeVenta(w, 1);
        for (const auto& [c, t] : std::initializer_list<std::pair<int, QString>>{
                 {A::IdArticulo, "3101"}, {A::Descripcion, "Picada para dos"}, {A::IdDeposito, "2"},
                 {A::Cantidad, "2"}, {A::CantidadBase, "2"}, {A::Costo, "2085"}})
            w.MSFlexGrid2->SetTextMatrix(1, c, t);
        grabaciontest::PagoContado(w);
        w.ActualizarDatos();
        ASSERT_FALSE(w.mCampoConError);
    }
    EXPECT_EQ(grabaciontest::Filas("SELECT TC, IdComprobante, Secuencia, LTRIM(IdArticulo), IdDeposito, "
                                   "CONVERT(int, Cantidad * 100), RTRIM(Tc_Origen), IdComprobante_Origen FROM V_MV_STOCK "
                                   "WHERE TC = 'PE' ORDER BY Secuencia"),
              (QStringList{"PE  |000100000001X|1|3001|   2|-40|FC|000100000093B",
                           "PE  |000100000001X|2|3003|   2|-30|FC|000100000093B"}));
    EXPECT_EQ(grabaciontest::Filas("SELECT TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Nombre, "
                                   "CONVERT(int, Importe), ANULADA, TCOrigen, ComprobanteOrigen, IdDeposito "
                                   "FROM V_MV_CPTE WHERE TC = 'PE'"),
              QStringList{"PE  |000100000001X|0|0001|00000001|X|Insumos de FC 000100000093B|0|false|FC  |000100000093B|   2"});
    // Every movement belongs to a stored voucher.
    EXPECT_EQ(grabaciontest::Filas("SELECT s.TC, s.IdComprobante FROM V_MV_STOCK s WHERE NOT EXISTS (SELECT 1 "
                                   "FROM V_MV_CPTE c WHERE c.TC = s.TC AND c.IdComprobante = s.IdComprobante)"),
              QStringList{});
    EXPECT_EQ(grabaciontest::Filas("SELECT LTRIM(IDARTICULO), Deposito, CONVERT(int, Stock * 100) FROM "
                                   "STK_MA_ARTICULOS WHERE IDARTICULO IN ('                     3001', "
                                   "'                     3003', '                     3101') ORDER BY IDARTICULO, Deposito"),
              (QStringList{"3001|   1|2550", "3001|   2|-40", "3003|   1|800", "3003|   2|-30", "3101|   2|-200"}));
}

// Stock vouchers saved by the window, in turn: an adjustment in of 3 yerba, an adjustment out of
// 2 and a stock exit of 1, each a stored voucher with its header, its movement in deposit 1 and
// its stock entry at the line's cost of 2100 between the stock motive's account (4.1.01) and the
// yerba's goods account (1.3.01). Worked out by hand from the opening 120: 120 + 3 = 123,
// 123 - 2 = 121, 121 - 1 = 120; entries 3 x 2100 = 6300 (goods in: the goods account debited),
// 2 x 2100 = 4200 and 1 x 2100 = 2100 (goods out: the goods account credited).
TEST_P(StockUnicoTest, StockVouchersAreStoredWithTheirHeaders) {
    for (const auto& [tc, es] : {std::pair{"AJP", "E"}, std::pair{"AJN", "S"}, std::pair{"VS", "S"}})
        Sql(QString("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, "
                    "MODIFICANUMERACION, DEBEHABER, ES, ESDEBITO, IDDEPOSITO, PIDEVENCIMIENTO, TC_DEFAULT, B_SUC_DEFAULT, "
                    "B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO) VALUES ('%1', 1, 'Ajuste %1', '   1', 'B', 'STOCK', 0, 0, NULL, "
                    "'%2', 0, '   1', 0, '%1', 1, 1, 99999999, 0)")
                .arg(QString(tc).leftJustified(4), es));
    for (const char* tc : {"AJP ", "AJN ", "VS  "})
        Sql(QString("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('%1', 'VTAS')").arg(tc));
    const struct {
        const char* tc;
        int cantidad, movido, stock;
        QStringList asiento;
    } casos[] = {{"AJP", 3, 3, 123, {"4.1.01|H|6300", "1.3.01|D|6300"}},
                 {"AJN", 2, -2, 121, {"4.1.01|D|4200", "1.3.01|H|4200"}},
                 {"VS", 1, -1, 120, {"4.1.01|D|2100", "1.3.01|H|2100"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tc);
        {
            testenv::GtestOperator op;
            FrmMvVentas w;
            grabaciontest::Cpte(w, c.tc, "00000095");
            grabaciontest::LineasDeVenta(w, 1);
            const QString q = QString::number(c.cantidad);
            w.MSFlexGrid2->SetTextMatrix(1, A::Cantidad, q);
            w.MSFlexGrid2->SetTextMatrix(1, A::CantidadBase, q);
            w.ActualizarDatos();
            ASSERT_FALSE(w.mCampoConError);
        }
        EXPECT_EQ(grabaciontest::Filas(QString("SELECT c.IdComprobante, CONVERT(int, s.Cantidad), s.IdDeposito FROM V_MV_STOCK s "
                                               "INNER JOIN V_MV_CPTE c ON c.TC = s.TC AND c.IdComprobante = s.IdComprobante "
                                               "WHERE s.TC = '%1'").arg(c.tc)),
                  QStringList{QString("000100000095B|%1|   1").arg(c.movido)});
        EXPECT_EQ(grabaciontest::Filas(QString("SELECT Cuenta, [Debe-Haber], CONVERT(int, Importe) FROM MV_ASIENTOS "
                                               "WHERE TC = '%1' ORDER BY Secuencia").arg(c.tc)),
                  c.asiento);
        EXPECT_EQ(grabaciontest::Filas("SELECT CONVERT(int, Stock) FROM STK_MA_ARTICULOS WHERE IDARTICULO = "
                                       "'                     1001' AND Deposito = '   1'"),
                  QStringList{QString::number(c.stock)});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StockUnicoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
