// F5 in the payment grid with the lookups scripted: the accounts the user may use (the choice
// validated as with Enter), the banks by name, the portfolio cheques on a purchase only (a cheque
// already on another line takes that line out), no lookup on the due date; whether any payment
// was entered.
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"

using namespace totalesventana;

namespace C = ColMediosPago;

namespace {

// The next lookup: its statement holds `fragmento`; the row with `elige` in any cell is chosen.
void Elige(testenv::GtestOperator& op, const QString& fragmento, const QString& elige, QStringList* filas = nullptr) {
    op.ExpectShowModalWith("Lib_FrmCons3", [fragmento, elige, filas](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_TRUE(d.sql.contains(fragmento, Qt::CaseInsensitive)) << d.sql.toStdString();
        int elegida = 0;
        for (int i = 1; i <= d.ListView1().Count(); ++i) {
            QStringList celdas;
            for (int c = 1; c <= d.ListView1().ColumnCount(); ++c) celdas << d.ListView1().Cell(i, c).trimmed();
            if (filas) *filas << celdas.join('|');
            if (celdas.contains(elige)) elegida = i;
        }
        if (elegida > 0) {
            d.ListView1().SetSelected(elegida);
            d.CmdAceptar_Click();
        } else {
            d.CmdCancelar_Click();
        }
        return d.result();
    });
}

class ChequesTest : public VentanaTest {
protected:
    void SetUp() override {
        VentanaTest::SetUp();
        Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL WHERE CODIGO NOT LIKE '1.1.1.%'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF' WHERE CODIGO = '1.1.1.01'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'TJ' WHERE CODIGO = '1.1.1.02'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'CH' WHERE CODIGO = '1.1.1.03'\n"
            "DELETE FROM V_TA_BANCOS\n"
            "INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   1', 'Nación')\n"
            "INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('   2', 'Banco Galicia')\n"
            "CREATE TABLE V_ChequesEnCartera (IdBanco char(4) NULL, NroComprobanteBancario varchar(30) NULL, "
            "Importe money NULL, vencimiento datetime NULL, Clearing int NULL, Cuenta varchar(15) NULL, "
            "CuentaOrigen varchar(15) NULL, ChPropio bit NULL)\n"
            "INSERT INTO V_ChequesEnCartera VALUES ('   1', '0001-1234', 500, '2027-01-10', 48, '1.1.1.03', NULL, 0)\n"
            "INSERT INTO V_ChequesEnCartera VALUES ('   2', 'A-77', 250, '2027-01-05', 24, '1.1.1.03', '2', 0)\n");
    }
    std::unique_ptr<FrmMvVentasTotales> Ventana(bool compra) {
        auto w = Venta();
        w->pEsProveedores = compra;
        w->AseguraCarga();
        return w;
    }
    // F5 while editing column `col` of line `fila`.
    static void F5(FrmMvVentasTotales& w, int fila, int col) {
        ui::GridModel& g = *w.MSFlexGrid2;
        if (g.Rows() <= fila) g.SetRows(fila + 1);
        g.SetCurrentCell(fila, col);
        w.TextPropiedades(w.txtEdit2, col);
        w.mControlActivo = w.txtEdit2;
        w.txtEdit2->SetText("");
        w.txtEdit2->show();
        w.CmdConsultar();
    }
};

}  // namespace

TEST_F(ChequesTest, ConsultaPorColumna) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    ui::GridModel& g = *w->MSFlexGrid2;
    // No active control: nothing.
    w->mControlActivo = nullptr;
    w->CmdConsultar();

    // The account: the allowed accounts, the choice validated and the editor moved on.
    Elige(op, "from ma_cuentas", "2");
    F5(*w, 1, C::Cpte);
    EXPECT_EQ(g.TextMatrix(1, C::Descripcion), "Tarjeta de crédito");
    EXPECT_EQ(g.TextMatrix(1, C::AuxMedioDePago), "TJ");
    EXPECT_EQ(w->txtEdit2->Text(), "2");

    // The bank: the banks by name.
    QStringList filas;
    Elige(op, "FROM V_TA_BANCOS ORDER BY DESCRIPCION", "2", &filas);
    g.SetTextMatrix(1, C::Cpte, "3");
    F5(*w, 1, C::CodBco);
    EXPECT_EQ(filas, QStringList({"Banco Galicia|2", "Nación|1"}));
    EXPECT_EQ(g.TextMatrix(1, C::CodBco).trimmed(), "2");
    EXPECT_EQ(g.Col(), C::Serie);

    // The series of a sale and the due date: no lookup.
    F5(*w, 1, C::Serie);
    F5(*w, 1, C::Vencimiento);
    EXPECT_EQ(op.PendingCount(), 0);

    // Nothing entered yet, then only blanks: no payment.
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, C::Cpte, "  ");
    EXPECT_FALSE(w->CargoMediosDePago());
    g.SetTextMatrix(g.Rows() - 1, C::Cpte, "1");
    EXPECT_TRUE(w->CargoMediosDePago());
}

TEST_F(ChequesTest, ChequeDeCartera) {
    testenv::GtestOperator op;
    auto w = Ventana(true);
    ui::GridModel& g = *w->MSFlexGrid2;
    // The cheque chosen on line 2, then again on line 4.
    QStringList filas;
    Elige(op, "FROM V_ChequesEnCartera", "0001-1234", &filas);
    F5(*w, 2, C::Serie);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_TRUE(filas[0].contains("A-77")) << "by due date";
    EXPECT_EQ(g.TextMatrix(2, C::CodBco), "   1");
    EXPECT_EQ(g.TextMatrix(2, C::Serie), "0001");
    EXPECT_EQ(g.TextMatrix(2, C::Numero), "1234");
    EXPECT_EQ(g.TextMatrix(2, C::Banco), "Nación");
    EXPECT_EQ(g.TextMatrix(2, C::Cpte), "   3");
    EXPECT_EQ(g.TextMatrix(2, C::AuxCuentaOrigen), "");
    EXPECT_EQ(vb::Val(g.TextMatrix(2, C::Clearing)), 48);

    Elige(op, "FROM V_ChequesEnCartera", "0001-1234");
    op.ExpectMsgBox(ui::vbOK, "El Cheque Informado Ya fue Cargado en la Fila 2");
    F5(*w, 4, C::Serie);
    EXPECT_EQ(g.TextMatrix(3, C::Numero), "1234") << "the new line, now line 3";
    EXPECT_EQ(g.TextMatrix(2, C::Numero), "");
    EXPECT_EQ(w->TxtTot_Cobrado->Text(), "500,00");

    // A cheque without a dash: the whole number, no series.
    g.SetCurrentCell(1, 0);
    w->AgregaCheque("1", "  9876 ");
    EXPECT_EQ(g.TextMatrix(1, C::Cpte), "") << "not in the portfolio: nothing written";
}

// A cheque number typed on a purchase: a portfolio cheque fills the line, another is refused.
TEST_F(ChequesTest, NumeroDeChequeEnCompra) {
    testenv::GtestOperator op;
    auto w = Ventana(true);
    ui::GridModel& g = *w->MSFlexGrid2;
    g.SetTextMatrix(1, C::Cpte, "3");
    g.SetTextMatrix(1, C::CodBco, "1");
    g.SetTextMatrix(1, C::Serie, "0001");
    const auto valida = [&](const char* numero) {
        g.SetCurrentCell(1, C::Numero);
        w->TextPropiedades(w->txtEdit2, C::Numero);
        w->txtEdit2->SetText(numero);
        w->CampoValida(w->txtEdit2);
    };
    op.ExpectMsgBox(ui::vbOK, "El Cheque Informado es Inexistente!!");
    valida("9999");
    EXPECT_TRUE(w->mCampoInvalido);
    EXPECT_EQ(g.TextMatrix(1, C::Importe), "");
    valida("1234");
    EXPECT_FALSE(w->mCampoInvalido);
    EXPECT_EQ(g.TextMatrix(1, C::Banco), "Nación");
    EXPECT_EQ(vb::Val(g.TextMatrix(1, C::Importe)), 500);
    EXPECT_EQ(g.Rows(), 3);
}
