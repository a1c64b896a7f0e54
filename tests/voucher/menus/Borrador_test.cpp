// The article lookup's loading list brought into the invoice of the real window: the lookup opened
// with the voucher's values, blank codes skipped, quantities in the regional form validated and
// priced, one line per row in either entry mode, and a bad row or a refused line leaving the
// voucher as it was and the lookup open with its list.
#include "../VentanaFixture.h"
#include "articles/FrmConsArticulos.h"
#include "platform/ui/Controls.h"
#include <QPointer>

using vouchertest::VentanaLineasTest;

namespace {

namespace A = ColArticulos;

class BorradorTest : public VentanaLineasTest {
protected:
    // The lookup opened from the window, its loading list holding the rows given (code, quantity).
    static FrmConsArticulos& Lista(FrmMvVentas& w, std::initializer_list<std::pair<const char*, const char*>> filas) {
        w.MnuInsertarBorrador_Click();
        FrmConsArticulos& f = *w.mFrmConsArticulos;
        ui::GridModel& b = *f.MSFlexGrid2;
        for (const auto& [codigo, cantidad] : filas) {
            const int r = b.Rows() - 1;
            b.SetTextMatrix(r, A::IdArticulo, QLatin1String(codigo));
            b.SetTextMatrix(r, A::Cantidad, QLatin1String(cantidad));
            b.SetRows(b.Rows() + 1);
        }
        return f;
    }
    // The voucher's article lines: code, quantity and whether it is priced.
    static QStringList Lineas(FrmMvVentas& w) {
        const ui::GridModel& g = *w.MSFlexGrid2;
        QStringList lineas;
        for (int r = 1; r < g.Rows(); ++r) {
            const QString codigo = g.TextMatrix(r, A::IdArticulo).trimmed();
            if (codigo.isEmpty()) continue;
            const bool precio = !g.TextMatrix(r, A::Importe).trimmed().isEmpty() &&
                                g.TextMatrix(r, A::Importe).trimmed() != QLatin1String("0");
            lineas << codigo + " " + g.TextMatrix(r, A::Cantidad).trimmed() + (precio ? " $" : "");
        }
        return lineas;
    }
};

}  // namespace

TEST_F(BorradorTest, LaConsultaRecibeLosDatosDelComprobante) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.Campo("IDDEPOSITO")->SetText("");
    w.MnuInsertarBorrador_Click();
    ASSERT_TRUE(w.mFrmConsArticulos);
    FrmConsArticulos& f = *w.mFrmConsArticulos;
    EXPECT_EQ(f.windowTitle(), "Consulta de Articulos (Se muestran hasta 1000 registros)");
    EXPECT_FALSE(f.isModal());
    EXPECT_TRUE(f.DesdeForm);
    EXPECT_TRUE(f.EsVentas);
    EXPECT_FALSE(f.EsCompras);
    EXPECT_EQ(f.jDeposito, "1");
    EXPECT_EQ(f.txtFields[7]->Text(), "1");
    EXPECT_EQ(f.txtFields[3]->Text(), "1");
    EXPECT_EQ(f.MSFlexGrid2->Rows(), 2);
    // An empty list: nothing entered, nothing said, the lookup closed.
    f.CmdAceptaCierra_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Lineas(w).isEmpty());
    EXPECT_FALSE(w.mFrmConsArticulos);
}

TEST_F(BorradorTest, CadaFilaEsUnaLineaValidadaYConPrecio) {
    for (bool barras : {false, true}) {
        SCOPED_TRACE(barras ? "código de barras" : "normal");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        w.ChkCodigoBarra->SetValue(barras ? 1 : 0);
        FrmConsArticulos& f = Lista(w, {{"1001", "0"}, {"  ", "5"}, {"1002", "2,5"}, {"1003", "3"}});
        QPointer<FrmConsArticulos> consulta(&f);
        f.CmdAceptaCierra_Click();
        QCoreApplication::processEvents();
        // A quantity of 0 goes in as 1, 2,5 as two and a half (not 25), each line validated and priced.
        EXPECT_EQ(Lineas(w).join(" | ").toStdString(), "1001 1,00 $ | 1002 2,50 $ | 1003 3,00 $");
        const ui::GridModel& g = *w.MSFlexGrid2;
        EXPECT_TRUE(g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty());
        EXPECT_FALSE(consulta);
    }
}

TEST_F(BorradorTest, UnaFilaMalaNoCargaNadaYLaConsultaQuedaAbierta) {
    struct Caso {
        const char* nombre;
        const char* preparacion;   // SQL first (nullptr: none)
        const char* codigo;
        const char* cantidad;
        QStringList mensajes;      // in order
    } casos[] = {
        {"artículo inexistente", nullptr, "NOEXISTE", "1", {"Fila 2 (NOEXISTE): el artículo no existe"}},
        {"cantidad que no es número", nullptr, "1002", "dos", {"Fila 2 (1002): la cantidad \"dos\" no es un número"}},
        {"rechazada por el validador", "UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = '                     1003'",
         "1003", "1", {"Fila 2 (1003): El Código"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        if (k.preparacion) Sql(k.preparacion);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        const int filas = w.MSFlexGrid2->Rows();
        FrmConsArticulos& f = Lista(w, {{"1001", "1"}, {k.codigo, k.cantidad}});
        for (const QString& m : k.mensajes) op.ExpectMsgBox(ui::vbOK, m);
        f.CmdAceptaCierra_Click();
        if (k.preparacion) {
            EXPECT_TRUE(op.LastSeen().prompt.contains("se encuentra suspendido")) << op.LastSeen().prompt.toStdString();
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(Lineas(w).isEmpty());
        EXPECT_EQ(w.MSFlexGrid2->Rows(), filas);
        ASSERT_TRUE(w.mFrmConsArticulos);
        EXPECT_TRUE(w.mFrmConsArticulos->isVisible());
        EXPECT_EQ(w.mFrmConsArticulos->MSFlexGrid2->TextMatrix(2, A::IdArticulo), QLatin1String(k.codigo));
        w.mFrmConsArticulos->close();
    }
}

// The whole window from the menu entry: articles found and put into the cart by quantity, then F2
// enters them as priced lines, in either entry mode; the entry chosen again keeps the cart.
TEST_F(BorradorTest, ArticulosBuscadosYCargadosEntranComoLineas) {
    for (bool barras : {false, true}) {
        SCOPED_TRACE(barras ? "código de barras" : "normal");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w);
        w.ChkCodigoBarra->SetValue(barras ? 1 : 0);
        w.MnuInsertarBorrador_Click();
        QPointer<FrmConsArticulos> f = w.mFrmConsArticulos;
        ASSERT_TRUE(f);
        for (const auto& [texto, cantidad] : {std::pair{"yerba", "2,5"}, {"azúcar", "0"}, {"harina", "3"}}) {
            f->TxtBusqueda->SetText(texto);
            f->CmdAceptarBusqueda_Click();
            ASSERT_GE(f->ListView1->Count(), 1) << texto;
            f->ListView1->SetSelected(1);
            f->MuestraCantidad(false);
            f->TxtCantidad->SetText(cantidad);
            f->CmdAceptarCantidad_Click();
        }
        ASSERT_EQ(f->FilasBorrador().size(), 3u);
        // Chosen again: the header follows the voucher, the cart stays.
        w.MnuInsertarBorrador_Click();
        EXPECT_EQ(w.mFrmConsArticulos, f);
        EXPECT_EQ(f->FilasBorrador().size(), 3u);
        f->CmdAceptaCierra_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(Lineas(w).join(" | ").toStdString(), "1001 2,50 $ | 1002 1,00 $ | 1003 3,00 $");
        const ui::GridModel& g = *w.MSFlexGrid2;
        EXPECT_TRUE(g.TextMatrix(g.Rows() - 1, A::IdArticulo).trimmed().isEmpty());
        EXPECT_FALSE(f);
    }
}
