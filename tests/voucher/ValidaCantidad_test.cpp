// The quantity cell of an article line on the demo shop: the text that is one number, the
// negative and loan-return rules, the stock movement seen through the stock limit, the maximum
// still to apply from the applied voucher, and the line the accepted quantity leaves.
#include "LineasFixture.h"
#include "platform/vb/Conversions.h"

using vouchertest::LineasTest;
namespace A = ColArticulos;

namespace {

// Compared whole with the last message shown, so a change of wording in the window has to be
// repeated here. An empty text in a case stands for no message.
const QString kNoNumerica = QString::fromUtf8("Ingrese un número, por ejemplo 1234,56");
const QString kNegativa = "No esta habilitado para ingresar cantidades en negativo";
// The two ends of the range for a loan return: below the quantity the line had, and above zero.
const QString kMenor = "La cantidad ingresada no puede ser menor a la cantidad original.";
const QString kMayor = "La cantidad ingresada no puede ser mayor a cero";

}  // namespace

// Edits the quantity cell and checks the answer, the message, the cell and the editor. Ten
// characters are accepted and eleven refused, even when both read as 3. A point must group three
// digits, so "3.600" becomes 3600 and "2.5" is refused. In a loan return starting at -5, values
// from -5 to 0 pass; starting at 0, only 0 does.
TEST_F(LineasTest, TextoDeLaCantidad) {
    struct Caso {
        const char* texto;
        const char* anterior;   // column 7 before the edit
        // A negative quantity passes with the permission or while revalidating; either one is
        // enough.
        bool negativaPermitida, revalidando, comodato;
        QString mensaje;        // empty: accepted
        const char* celda;      // column 7 afterwards
        // It can differ from the cell after a refusal: badly written text stays in the editor to
        // be corrected, a forbidden negative empties it, and a loan return puts the earlier
        // quantity back.
        const char* caja;       // the editor afterwards
    } casos[] = {
        {"0000000003", "1", false, false, false, "", "0000000003", "0000000003"},
        {"00000000003", "1", false, false, false, "Cantidad Incorrecta!", "1", "00000000003"},
        {"5-3", "1", false, false, false, kNoNumerica, "1", "5-3"},
        {"--5", "1", false, false, false, kNoNumerica, "1", "--5"},
        {"5-", "1", false, false, false, kNoNumerica, "1", "5-"},
        {"1e5", "1", false, false, false, kNoNumerica, "1", "1e5"},
        {"", "1", false, false, false, kNoNumerica, "1", ""},
        // Refused: the cell keeps its quantity (the box, emptied, is not over the cell here).
        {"-5", "1", false, false, false, kNegativa, "1", ""},
        {"-5", "1", true, false, false, "", "-5", "-5"},
        {"-5", "1", false, true, false, "", "-5", "-5"},
        {"2,5", "1", false, false, false, "", "2,5", "2,5"},
        // Only the regional form: "." groups thousands.
        {"2.5", "1", false, false, false, kNoNumerica, "1", "2.5"},
        {"3.600", "1", false, false, false, "", "3600", "3600"},
        {"1.234,5", "1", false, false, false, "", "1234,5", "1234,5"},
        {"3,600.50", "1", false, false, false, kNoNumerica, "1", "3,600.50"},
        {"2x", "1", false, false, false, kNoNumerica, "1", "2x"},
        // Goods lent on loan come back: from -5 only towards 0.
        {"-7", "-5", true, false, true, kMenor, "-5", "-5"},
        {"-5", "-5", true, false, true, "", "-5", "-5"},
        {"-3", "-5", true, false, true, "", "-3", "-3"},
        {"0", "-5", true, false, true, "", "0", "0"},
        {"1", "-5", true, false, true, kMayor, "-5", "-5"},
        {"0", "0", true, false, true, "", "0", "0"},
        {"-1", "0", true, false, true, kMenor, "0", "0"},
        {"1", "0", true, false, true, kMayor, "0", "0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string("\"") + k.texto + "\" sobre " + k.anterior + (k.revalidando ? ", revalidando" : "") +
                     (k.comodato ? ", devolución en comodato" : ""));
        testenv::GtestOperator op;
        // Only refused texts announce a dialog, and it must be done before the edit that shows it.
        if (!k.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        w.mPermiteCantidadNegativa = k.negativaPermitida;
        w.mDevolucionComodato = k.comodato;
        w.mRevalidando = k.revalidando;
        // Replaces the quantity left by VentaConYerba. This is the original quantity that the loan
        // rules compare with and the one a refusal must leave in the cell.
        w.MSFlexGrid2->SetTextMatrix(1, A::Cantidad, k.anterior);
        EXPECT_EQ(EditaArticulo(w, A::Cantidad, k.texto), k.mensaje.isEmpty());
        EXPECT_EQ(UltimoMensaje(op), k.mensaje);
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), k.celda);
        EXPECT_EQ(w.txtEdit2->Text(), k.caja);
    }
}

// The total follows the accepted quantity: 3 x 3500 = 10500, from a line that started at 3500 with
// quantity 1.
TEST_F(LineasTest, CantidadYTotalDeLaLinea) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    VentaConYerba(w);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Total), "3500");
    ASSERT_TRUE(EditaArticulo(w, A::Cantidad, "3"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "3");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Total), "10500");
    // A line without an article takes no quantity into its cell but is not refused.
    w.MSFlexGrid2->SetTextMatrix(1, A::IdArticulo, "");
    // The quantity is emptied along with the code, so that the last check can tell a cell left
    // alone from one that received the 4.
    w.MSFlexGrid2->SetTextMatrix(1, A::Cantidad, "");
    EXPECT_TRUE(EditaArticulo(w, A::Cantidad, "4"));
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Cantidad), "");
}

// Finds out which vouchers are held to the stock limit by trying 10 and then 11 against a stock of
// 10. A plain FC is limited; one that applies an RM is not when DescargaStockRemitos is SI, but is
// when it is NO. The exception does not extend to an FP applying an RM, nor to an FC applying an
// NP.
TEST_F(LineasTest, MovimientoDeStockPorElLimiteDeStock) {
    struct Caso {
        const char* tc;
        const char* aplicado;   // the applied voucher's type label
        const char* descarga;   // "DescargaStockRemitos"
        bool rechaza;           // 11 above a stock of 10 is refused
    } casos[] = {
        {"FC", "", "NO", true},      {"TK", "", "NO", true},      {"TKFC", "", "NO", true},
        {"FP", "", "NO", true},      {"ND", "", "NO", true},      {"NC", "", "NO", false},
        {"NP", "", "SI", false},     {"RM", "", "SI", false},     {"FC", "RM", "SI", false},
        {"FC", "RM", "NO", true},    {"FP", "RM", "SI", true},    {"TK", "NP", "NO", true},
        {"FC", "NP", "SI", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tc) + " aplicando \"" + k.aplicado + "\", DescargaStockRemitos " + k.descarga);
        // Stored before the window is built, so that the window finds the setting whenever it
        // reads it.
        Config("DescargaStockRemitos", k.descarga);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        PoneTipo(w, k.tc);
        w.lblTC->SetCaption(k.aplicado);
        // The key of the applied voucher is filled in only when there is one; a plain voucher
        // keeps these fields as the fixture left them.
        if (*k.aplicado) {
            w.Campo("AP_SUCURSAL")->SetText("0001");
            w.Campo("AP_NUMERO")->SetText("00000007");
            w.Campo("AP_LETRA")->SetText("B");
        }
        w.mNoFacturaSinStock = true;
        // Written straight into the cell so the limit does not depend on the shop's stock. Exactly
        // 10 is allowed, so the limit is passed only above it.
        w.MSFlexGrid2->SetTextMatrix(1, A::StockDisponible, "10");
        EXPECT_TRUE(EditaArticulo(w, A::Cantidad, "10"));
        EXPECT_EQ(EditaArticulo(w, A::Cantidad, "11"), !k.rechaza);
        if (k.rechaza) {
            EXPECT_EQ(UltimoMensaje(op), "La cantidad informada supera el Stock Disponible: 10 1001");
        }
        // Zero and negative quantities never meet the limit.
        w.mPermiteCantidadNegativa = true;
        EXPECT_TRUE(EditaArticulo(w, A::Cantidad, "-20"));
    }
}

// With 2.4 left to apply, 2,4 passes and 2,41 does not. The 2,5 over an NP checks that decimals
// count: cut to 2 it would fit under the maximum. The limit needs lines loaded from pending
// vouchers, and while revalidating it is dropped for an NP but kept for an RM.
TEST_F(LineasTest, MaximoAAplicarDelComprobanteAplicado) {
    const QString kMaximo =
        QString::fromUtf8("La cantidad supera el maximo disponible\rMáximo Disponible a aplicar en este comprobante 2,40");
    struct Caso {
        const char* nombre;
        const char* aplicado;
        bool desdePendientes, revalidando;
        const char* texto;
        bool rechaza;
    } casos[] = {
        {"igual al máximo", "RM", true, false, "2,4", false},
        {"un centavo más", "RM", true, false, "2,41", true},
        {"2,5 sobre un remito", "RM", true, false, "2,5", true},
        {"2,5 se lee entero", "NP", true, false, "2,5", true},
        {"líneas tipeadas: sin máximo", "NP", false, false, "5", false},
        {"revalidando, pedido: sin máximo", "NP", true, true, "5", false},
        {"revalidando, remito: con máximo", "RM", true, true, "5", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        PoneTipo(w, "FC");
        w.lblTC->SetCaption(k.aplicado);
        w.Campo("AP_SUCURSAL")->SetText("0001");
        w.Campo("AP_NUMERO")->SetText("00000007");
        w.Campo("AP_LETRA")->SetText("B");
        w.mCargadoDesdePendientes = k.desdePendientes;
        w.mRevalidando = k.revalidando;
        // The remainder is written with a decimal point, unlike the typed quantities, which use a
        // comma; the message must still show it as 2,40.
        w.MSFlexGrid2->SetTextMatrix(1, A::RestoPorAplicar, "2.4");
        EXPECT_EQ(EditaArticulo(w, A::Cantidad, k.texto), !k.rechaza);
        if (k.rechaza) { EXPECT_EQ(UltimoMensaje(op), kMaximo); }
    }
}
