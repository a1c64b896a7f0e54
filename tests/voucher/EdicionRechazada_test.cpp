// A value refused in a line's number cell, typed by the operator in the shown window: the cell,
// the line and the voucher total are what they were before the edit, whether the operator then
// leaves the cell or presses Esc; the road of Enter through a priced line with its discount.
#include "VentanaFixture.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

namespace {

class EdicionRechazadaTest : public vouchertest::VentanaLineasTest {
protected:
    void DatosDePrueba() override {
        Config("MaxDto", "10");
        Config("V_DescuentoPorArticulos", "SI");
    }
    // The invoice with one priced line, 1001 for 2, and one other concept of 100; the cashier
    // given the price and discount rights so those cells open.
    void AbreConLineas(FrmMvVentas& w) {
        Abre(w);
        w.mPermiteModificarPrecio = true;
        w.mPermiteDescuentos = true;
        Teclea("1001");
        Tecla(Qt::Key_Return);
        w.MSFlexGrid2->SetCurrentCell(1, A::Cantidad);
        Teclea("2");
        Tecla(Qt::Key_Return);
        ASSERT_FALSE(w.mCampoConError);
        w.SSTab1->setCurrentIndex(2);
        w.MSFlexGrid3->SetCurrentCell(1, O::Detalle);
        w.VistaGrid3->setFocus();
        QCoreApplication::processEvents();
        Teclea("Flete");
        Tecla(Qt::Key_Return);
        Teclea("100");
        Tecla(Qt::Key_Return);
        ASSERT_FALSE(w.mCampoConError);
        ASSERT_EQ(UtilTexto().TextoACurrency(w.MSFlexGrid3->TextMatrix(1, O::ImporteSinIva)), vb::Currency::FromInt(100));
    }
    static QStringList Fila(const ui::GridModel& g, int fila) {
        QStringList celdas;
        for (int c = 0; c < g.Cols(); ++c) celdas << g.TextMatrix(fila, c);
        return celdas;
    }
};

enum class Despues { QuedaAbierto, SaleDeLaCelda, Esc };

struct CasoRechazo {
    const char* nombre;
    bool articulos;   // article grid, else other concepts
    int col;
    const char* texto;
    const char* mensaje;
    Despues despues;
};

}  // namespace

TEST_F(EdicionRechazadaTest, UnValorRechazadoDejaLaLineaYElTotalComoEstaban) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreConLineas(w);
    const char* kNoNumero = "Ingrese un número, por ejemplo 1234,56";
    const char* kNegativa = "No esta habilitado para ingresar cantidades en negativo";
    const char* kDescuento = "No se puede ingresar un descuento mayor al";
    const CasoRechazo casos[] = {
        {"cantidad negativa", true, A::Cantidad, "-2", kNegativa, Despues::QuedaAbierto},
        {"cantidad negativa, sale", true, A::Cantidad, "-2", kNegativa, Despues::SaleDeLaCelda},
        {"cantidad negativa, Esc", true, A::Cantidad, "-2", kNegativa, Despues::Esc},
        {"cantidad abc", true, A::Cantidad, "abc", kNoNumero, Despues::SaleDeLaCelda},
        {"cantidad 2x", true, A::Cantidad, "2x", kNoNumero, Despues::QuedaAbierto},
        {"cantidad 3,600.50, Esc", true, A::Cantidad, "3,600.50", kNoNumero, Despues::Esc},
        {"precio bajo el descuento maximo", true, A::Importe, "100", kDescuento, Despues::QuedaAbierto},
        {"precio bajo el descuento maximo, Esc", true, A::Importe, "100", kDescuento, Despues::Esc},
        {"precio abc", true, A::Importe, "abc", kNoNumero, Despues::SaleDeLaCelda},
        {"precio 2x, Esc", true, A::Importe, "2x", kNoNumero, Despues::Esc},
        {"descuento sobre el maximo", true, A::PorcDto, "50", kDescuento, Despues::QuedaAbierto},
        {"descuento sobre el maximo, Esc", true, A::PorcDto, "50", kDescuento, Despues::Esc},
        {"descuento 5x", true, A::PorcDto, "5x", kNoNumero, Despues::SaleDeLaCelda},
        {"importe abc", false, O::ImporteSinIva, "abc", kNoNumero, Despues::QuedaAbierto},
        {"importe 2x, sale", false, O::ImporteSinIva, "2x", kNoNumero, Despues::SaleDeLaCelda},
        {"importe 3,600.50, Esc", false, O::ImporteSinIva, "3,600.50", kNoNumero, Despues::Esc},
    };
    for (const CasoRechazo& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GridModel& g = c.articulos ? *w.MSFlexGrid2 : *w.MSFlexGrid3;
        ui::GridView* vista = c.articulos ? w.VistaGrid2 : w.VistaGrid3;
        ui::TextBox* editor = c.articulos ? w.txtEdit2 : w.txtEdit3;
        w.SSTab1->setCurrentIndex(c.articulos ? 1 : 2);
        g.SetCurrentCell(1, c.col);
        vista->setFocus();
        QCoreApplication::processEvents();
        const QStringList antes = Fila(g, 1);
        const QString total = w.LblTotal->Caption();
        ASSERT_FALSE(total.trimmed().isEmpty());

        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.mensaje));
        Teclea(c.texto);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(op.PendingCount(), 0);
        // The editor stays over the cell, showing what the cell kept.
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(editor->Text(), g.TextMatrix(1, c.col));
        if (c.despues == Despues::Esc) {
            Tecla(Qt::Key_Escape);
            EXPECT_TRUE(editor->isHidden());
        } else if (c.despues == Despues::SaleDeLaCelda) {
            vista->setFocus();   // a click on the grid
            QCoreApplication::processEvents();
            EXPECT_TRUE(editor->isHidden());
        }
        EXPECT_EQ(Fila(g, 1), antes);
        EXPECT_EQ(w.LblTotal->Caption(), total);
        if (editor->Visible()) Tecla(Qt::Key_Escape);
    }
}

// A new line refused on its first quantity keeps what the code proposed, and its total with it.
TEST_F(EdicionRechazadaTest, UnaLineaNuevaRechazadaQuedaComoLaPropusoElCodigo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    Teclea("1001");
    Tecla(Qt::Key_Return);
    ASSERT_EQ(g.Col(), A::Cantidad);
    const QString antes = g.TextMatrix(1, A::Cantidad);
    const QString total = w.LblTotal->Caption();
    op.ExpectMsgBox(ui::vbOK, "No esta habilitado para ingresar cantidades en negativo");
    Teclea("-2");
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(antes, "1");
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), antes);
    EXPECT_EQ(w.LblTotal->Caption(), total);
}

// The code proposes quantity 1, which one Enter accepts; Enter on a priced quantity stops on the
// line's discount when the column is shown and the user may give one, even without the price
// right; from the discount, typed or left empty, to the next line.
TEST_F(EdicionRechazadaTest, UnEnterPorCeldaHastaElDescuento) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.mPermiteDescuentos = true;
    w.mPermiteModificarPrecio = false;
    ui::GridModel& g = *w.MSFlexGrid2;
    for (int fila : {1, 2}) {
        SCOPED_TRACE(fila);
        Teclea("1001");
        Tecla(Qt::Key_Return);
        ASSERT_EQ(g.Col(), A::Cantidad);
        Tecla(Qt::Key_Return);
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(g.TextMatrix(fila, A::Cantidad), Cant("1"));
        EXPECT_EQ(g.Row(), fila);
        EXPECT_EQ(g.Col(), A::PorcDto);
        if (fila == 1) Teclea("5");
        Tecla(Qt::Key_Return);
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(g.TextMatrix(fila, A::PorcDto), fila == 1 ? "5" : "");
        EXPECT_EQ(g.Row(), fila + 1);
        EXPECT_EQ(g.Col(), A::IdArticulo);
        EXPECT_TRUE(w.txtEdit2->isHidden());
    }
}
