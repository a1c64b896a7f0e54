// The line cells of the validator on the demo shop: a sale with one priced article line, a grid
// editor bound to a cell whose text is the value before the edit, and the message a refused
// field shows.
#pragma once
#include "ValidadorFixture.h"
#include "platform/vb/QtPrint.h"
#include "platform/ui/Operator.h"
#include "cpte/ColumnasGrillas.h"

namespace vouchertest {

class LineasTest : public ValidadorTest {
protected:
    // The voucher type list holding one type, chosen.
    static void PoneTipo(FrmMvVentas& w, const QString& tc) {
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba " + tc.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
    }
    // A sale of the yerba (1001: 3500 with VAT, 120 in stock) at quantity 1.
    static void VentaConYerba(FrmMvVentas& w) {
        PreparaVenta(w);
        w.MSFlexGrid2->SetCol(ColArticulos::IdArticulo);
        w.MSFlexGrid2->SetTextMatrix(1, ColArticulos::IdArticulo, "1001");
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, ColArticulos::IdArticulo);
        w.txtEdit2->SetText("1001");
        w.CampoValida(w.txtEdit2);
        ASSERT_FALSE(w.mCampoConError);
    }
    // The editor of `grilla`'s current row bound to `columna` holding `texto`, validated; the
    // cell keeps what it held before. True when the field passed.
    static bool Edita(FrmMvVentas& w, ui::GridModel& grilla, ui::TextBox& editor, int columna, const QString& texto) {
        grilla.SetCol(columna);
        w.mCmnCptes->TextPropiedades(editor, columna);
        editor.SetText(texto);
        w.CampoValida(&editor);
        return !w.mCampoConError;
    }
    static bool EditaArticulo(FrmMvVentas& w, int columna, const QString& texto) {
        return Edita(w, *w.MSFlexGrid2, *w.txtEdit2, columna, texto);
    }
    // The text of the last message box shown, empty when none was.
    static QString UltimoMensaje(const ui::ScriptedOperator& op) {
        return op.Seen().empty() ? QString() : op.Seen().back().prompt;
    }
};

}  // namespace vouchertest
