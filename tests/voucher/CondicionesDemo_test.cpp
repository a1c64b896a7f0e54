// The demo shop agrees with its own rules: the letter and the VAT surcharge of each customer, as
// the rules give them and as an invoice typed in the window and stored shows them (the final
// consumer without an address typed); an order line that takes the article's unit; a line discount
// within the cash condition's cap and one above it.
#include "VentanaFixture.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace A = ColArticulos;

namespace {

// What one row of a query answers, its columns joined by "|".
QString Fila(const QString& sql) {
    ado::Recordset rs;
    rs.Open(sql, ModGlobal::gDB->gCnn);
    QStringList celdas;
    if (rs.State() != ado::adStateOpen || rs.EOF_()) return QString();
    for (int i = 0; i < rs.FieldCount(); ++i) celdas << vb::CStr(rs.Fields(i).Value).trimmed();
    return celdas.join('|');
}

class CondicionesDemoTest : public vouchertest::VentanaAbiertaTest {
protected:
    // The voucher type `tipo` for `cuenta`, as the operator enters the account: its validation loads
    // the customer and proposes the letter, the number and the sale condition; then the article
    // grid, focused on its first line.
    void Abre(FrmMvVentas& w, const QString& tipo, const QString& cuenta) {
        AbreFactura(w);
        if (tipo != "FC") {
            w.SeleccionaTC(w.ObtieneIndexTC(tipo));
            ASSERT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), tipo);
        }
        ui::TextBox* caja = w.Campo(QStringLiteral("CUENTA"));
        caja->SetText(cuenta);
        w.CampoValida(caja);
        ASSERT_FALSE(w.mCampoConError);
        EnfocaArticulos(w);
        ASSERT_EQ(QApplication::focusWidget(), w.VistaGrid2);
    }
    static void Teclea(const QString& texto) { QTest::keyClicks(static_cast<QWidget*>(nullptr), texto); }
};

}  // namespace

// Every demo customer's condition, read from its account, gives the letter the shop's table shows,
// and only the conditions that carry it pay the VAT surcharge.
TEST_F(CondicionesDemoTest, LetraYRecargoDeCadaCliente) {
    testdb::Abre(ModGlobal::gDB.Get(), base, "cajero", vouchertest::kClave);
    const QString empresa = ModGlobal::Cfg(QStringLiteral("CONDIVAEMPRESA"));
    EXPECT_EQ(empresa.trimmed(), "1");
    struct Caso {
        const char* cuenta;
        const char* condicion;    // MA_CUENTASADIC.IVA, trimmed
        const char* descripcion;  // its TA_CONDIVA row
        const char* letra;
        bool recargo;
    } casos[] = {
        {"1", "3", "Consumidor Final", "B", false},         {"2", "1", "Responsable Inscripto", "A", false},
        {"3", "5", "Responsable Monotributo", "A", false},  {"4", "4", "Exento", "B", false},
        {"21", "1", "Responsable Inscripto", "A", false},   {"22", "3", "Consumidor Final", "B", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        const QString iva = Fila(QStringLiteral("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = '%1'").arg(c.cuenta));
        EXPECT_EQ(iva, c.condicion);
        EXPECT_EQ(Fila("SELECT DESCRIPCION FROM TA_CONDIVA WHERE CODIGO = '" + UtilTexto().Rellena(iva, 4) + "'"),
                  QString::fromUtf8(c.descripcion));
        EXPECT_EQ(ast::ObtieneLetraCpte(empresa, UtilTexto().Rellena(iva, 4)), c.letra);
        clsTotales t;
        t.FrmMvVTotales = std::make_unique<FrmMvVentasTotales>();
        t.FrmMvVTotales->pCondicionIVA = UtilTexto().Rellena(iva, 4);
        EXPECT_EQ(t.ImporteIVAREC(vb::Currency::FromInt(100), vb::Currency()) != vb::Currency(), c.recargo);
    }
    // The second branch of the monotributo customer has its condition too.
    EXPECT_EQ(Fila("SELECT IVA FROM MA_CUENTASSUC WHERE CODIGO = '3'"), "5");
    // The conditions that do carry the surcharge are in the table for an operator to choose.
    for (const char* codigo : {"   2", "   6"}) {
        clsTotales t;
        t.FrmMvVTotales = std::make_unique<FrmMvVentasTotales>();
        t.FrmMvVTotales->pCondicionIVA = codigo;
        EXPECT_EQ(t.ImporteIVAREC(vb::Currency::FromInt(100), vb::Currency()), vb::Currency::Parse("10.5")) << codigo;
        EXPECT_FALSE(Fila(QStringLiteral("SELECT CODIGO FROM TA_CONDIVA WHERE CODIGO = '%1'").arg(codigo)).isEmpty());
    }
}

// An invoice to the final consumer, to the monotributo customer and to a registered customer,
// each typed in the window without touching the header beyond the account and saved: the letter
// proposed is the one stored, no surcharge is charged, and the final consumer's invoice needs no
// address typed.
TEST_F(CondicionesDemoTest, FacturaGrabadaDeCadaCliente) {
    struct Caso {
        const char* cuenta;
        const char* letra;
        bool contado;
        const char* domicilio;
        const char* guardado;   // letter, condition, address, surcharge and total stored
    } casos[] = {
        {"1", "B", true, "Mostrador", "B|3|Mostrador|0|3500"},
        {"3", "A", true, "Colón 789", "A|5|Colón 789|0|3500"},
        {"2", "A", false, "Bv. Illia 456", "A|1|Bv. Illia 456|0|3500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w, "FC", c.cuenta);
        EXPECT_EQ(w.Campo(QStringLiteral("LETRA"))->Text().trimmed(), c.letra);
        EXPECT_EQ(w.Campo(QStringLiteral("DOMICILIO"))->Text().trimmed(), QString::fromUtf8(c.domicilio));
        Teclea("1001");
        Tecla(Qt::Key_Return);
        Teclea("1");
        Tecla(Qt::Key_Return);
        ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
        const QString numero = w.Campo(QStringLiteral("SUCURSAL"))->Text().trimmed() +
                               w.Campo(QStringLiteral("NUMERO"))->Text().trimmed() + c.letra;
        vouchertest::AceptaTotales(op, c.contado);
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(w.CptesGrabados, 1);
        // One yerba at 3500 with VAT, nothing of surcharge.
        EXPECT_EQ(Fila("SELECT LETRA, CondicionIva, Domicilio, ImporteIVARec, Importe FROM V_MV_CPTE WHERE TC = 'FC  ' "
                       "AND IdComprobante = '" + numero + "'"),
                  QString::fromUtf8(c.guardado));
        SetUp();   // a fresh copy of the shop for the next customer
    }
}

// A line of an order ("Nota de Pedidos") takes the article's unit in its UD column, as the other
// voucher types do, and the line is accepted.
TEST_F(CondicionesDemoTest, LineaDePedidoConLaUnidadDelArticulo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "NP", "1");
    ui::GridModel& g = *w.MSFlexGrid2;
    Teclea("1001");
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::IdUnidad).trimmed(), "UN");
    EXPECT_EQ(g.Col(), A::Cantidad);
    Teclea("4");
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.Row(), 2);
    // The unit validated again, as the save's whole-voucher check does.
    g.SetCurrentCell(1, A::IdUnidad);
    EXPECT_EQ(g.TextMatrix(1, A::IdUnidad).trimmed(), "UN");
}

// The discount column is shown and, for a user allowed to change discounts, visited after the
// quantity; on the cash condition 10 % passes and 15 % is refused with the cap.
TEST_F(CondicionesDemoTest, DescuentoDeLineaHastaElTopeDeContado) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w, "FC", "1");
    // The rights of the administrator (the cashier may change neither prices nor discounts).
    w.mPermiteDescuentos = true;
    w.mPermiteModificarPrecio = true;
    ui::GridModel& g = *w.MSFlexGrid2;
    EXPECT_GT(g.ColWidth(A::PorcDto), 0);
    Teclea("1001");
    Tecla(Qt::Key_Return);
    Teclea("1");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(g.Col(), A::PorcDto);
    op.ExpectMsgBox(ui::vbOK, "No se puede ingresar un descuento mayor al  10 %");
    Teclea("15");
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(w.mCampoConError);
    // The refused percentage stays in the editor for the operator to correct.
    EXPECT_EQ(QApplication::focusWidget(), w.txtEdit2);
    Tecla(Qt::Key_Backspace);
    Tecla(Qt::Key_Backspace);
    Teclea("10");
    Tecla(Qt::Key_Return);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::PorcDto), "10");
    // 3500 less 10 %.
    EXPECT_TRUE(w.LblTotal->Caption().contains(QStringLiteral("3.150,00"))) << w.LblTotal->Caption().toStdString();
}
