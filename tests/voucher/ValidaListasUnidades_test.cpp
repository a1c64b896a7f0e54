// The price list of the header and the list, deposit and unit cells of an article line on the
// demo shop: lists of the voucher's side, the repricing question of a delivery-note invoice, the
// typed price a changed line list drops, the stock of a line's deposit, units and base units.
#include "LineasFixture.h"

using vouchertest::LineasTest;
namespace A = ColArticulos;

namespace {

// Shared by the header test and the line test, because a missing list must be refused with the
// same words in both places.
const QString kSinLista = "La Lista de precios informada no existe!!!";

}  // namespace

// Each case builds its own window, sets the voucher type, the applied type and the last list, and
// then validates the IDLISTA box. An accepted list ends up both in the box and in mUltimaLista. A
// refused one stays in the box as typed and leaves mUltimaLista alone.
TEST_F(LineasTest, ListaDelEncabezado) {
    // The code is stored padded to four characters while the cases type a bare "2", so the lookup
    // must cope with the padding. The accepted cases for list 2 depend on this row, and its type V
    // is what makes the "C" case fail.
    Sql("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   2', 'V', 'Mayorista')");
    struct Caso {
        const char* nombre;
        const char* lista;
        const char* tipoLista;
        bool obligatoria, cuentaNoCliente;
        const char* tc;
        const char* aplicado;
        const char* ultima;     // mUltimaLista before
        int respuesta;          // to the repricing question, 0 when none is asked
        QString mensaje;        // empty: accepted
        const char* caja;       // the header box afterwards
    } casos[] = {
        {"inexistente", "9", "V", false, false, "FC", "", "", 0, kSinLista, "9"},
        {"apóstrofo", "1'", "V", false, false, "FC", "", "", 0, kSinLista, "1'"},
        {"del otro lado", "2", "C", false, false, "FC", "", "", 0, kSinLista, "2"},   // list 2 is for sales only
        {"existente", "1", "V", false, false, "FC", "", "", 0, "", "1"},
        {"vacía y obligatoria", "", "V", true, false, "FC", "", "", 0, "El campo lista de precios es obligatorio!", ""},
        {"vacía, obligatoria, cuenta no cliente", "", "V", true, true, "FC", "", "", 0, "", ""},
        {"factura de remito: No vuelve a la anterior", "2", "V", false, false, "FC", "RM", "1", ui::vbNo, "", "1"},
        {"factura de remito: Sí", "2", "V", false, false, "FC", "RM", "1", ui::vbYes, "", "2"},
        {"factura de remito sin lista anterior", "2", "V", false, false, "FC", "RM", "", 0, "", "2"},
        {"factura de pedido: se pregunta", "2", "V", false, false, "FC", "NP", "1", ui::vbNo, "", "2"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        // Answers are queued before the validation that asks for them. A 0 queues none, as for the
        // delivery-note invoice with no previous list, where there is nothing to go back to.
        if (k.respuesta) op.ExpectMsgBox(k.respuesta, "recalcule los precios");
        if (!k.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        PreparaVenta(w);
        PoneTipo(w, k.tc);
        // The applied type decides what answering No does. With last list 1 and 2 typed, "RM" puts
        // the box back to 1, while "NP" leaves it at 2.
        w.lblTC->SetCaption(k.aplicado);
        w.mTipoLista = k.tipoLista;
        w.mListaObligatorio = k.obligatoria;
        w.mCuentaNoCliente = k.cuentaNoCliente;
        w.mUltimaLista = k.ultima;
        EXPECT_EQ(ValidaCaja(w, "IDLISTA", k.lista), k.mensaje.isEmpty());
        if (!k.mensaje.isEmpty()) { EXPECT_EQ(UltimoMensaje(op), k.mensaje); }
        EXPECT_EQ(w.Campo("IDLISTA")->Text(), k.caja);
        // The accepted side compares with the final box and not with the typed list: after No on a
        // delivery note both hold 1, although 2 was typed.
        EXPECT_EQ(w.mUltimaLista, k.mensaje.isEmpty() ? QString(k.caja) : QString(k.ultima));
    }
}

TEST_F(LineasTest, ListaDeLaLinea) {
    // Typed prices that are not final: the line total leaves the typed price alone.
    Config("PreciosFinales", "NO");
    struct Caso {
        const char* nombre;
        const char* ultima;
        const char* lista;
        bool rechaza;
    } casos[] = {
        {"la misma lista", "1", "1", false},
        {"otra lista", "2", "1", false},
        {"inexistente", "1", "9", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        // A price different from the list's, so that the rewrite checked below shows. The expected
        // 2892,56 is 3500 without 21 % VAT: 3500 / 1,21.
        g.SetTextMatrix(1, A::Importe, "3000,00");
        w.mUltimaLista = k.ultima;
        EXPECT_EQ(EditaArticulo(w, A::IdLista, k.lista), !k.rechaza);
        if (k.rechaza) {
            EXPECT_EQ(UltimoMensaje(op), kSinLista);
            EXPECT_EQ(w.mUltimaLista, k.ultima);
            // A refused list gives no new price to check, only the message and the untouched last
            // list.
            continue;
        }
        // The line total writes the typed price again from the list price either way.
        EXPECT_EQ(g.TextMatrix(1, A::Importe), "2892,56");
        EXPECT_EQ(g.TextMatrix(1, A::ImporteUd), g.TextMatrix(1, A::Importe));
        // -1 is how Visual Basic writes True, so the cell is compared with that text and not with
        // "1".
        EXPECT_EQ(g.TextMatrix(1, A::ListaConIva), "-1");
        EXPECT_EQ(w.mUltimaLista, k.lista);
    }
    // An empty list is accepted and forgets the last one.
    testenv::GtestOperator op;
    // The last list starts at "1" here, otherwise an empty result would not prove that the
    // validation cleared it.
    FrmMvVentas w;
    VentaConYerba(w);
    w.mUltimaLista = "1";
    EXPECT_TRUE(EditaArticulo(w, A::IdLista, ""));
    EXPECT_EQ(w.mUltimaLista, "");
}

// A deposit with an apostrophe has to end in the same refusal as an unknown one, with the same
// message and a stock of 0, and not in a database error.
TEST_F(LineasTest, DepositoDeLaLinea) {
    struct Caso {
        const char* deposito;
        bool rechaza;
        const char* stock;
    } casos[] = {{"1", false, "120"}, {"9", true, "0"}, {"9'", true, "0"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.deposito);
        testenv::GtestOperator op;
        if (k.rechaza) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        // 77 is neither 120 nor 0, so a stock cell that was never rewritten fails in every case.
        w.MSFlexGrid2->SetTextMatrix(1, A::StockDisponible, "77");
        EXPECT_EQ(EditaArticulo(w, A::IdDeposito, k.deposito), !k.rechaza);
        // The stock is looked up and shown even for a deposit that does not exist.
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::StockDisponible), k.stock);
        if (k.rechaza) {
            EXPECT_EQ(UltimoMensaje(op), QString::fromUtf8("El Código informado para el Campo: IdDepositoArt no existe"));
        }
    }
}

// The three unit columns share one table of cases but not their rules: the messages differ, and
// only the line's own unit, edited outside a whole-voucher check, changes the previous unit.
TEST_F(LineasTest, UnidadesDeLaLinea) {
    struct Caso {
        const char* nombre;
        int columna;
        const char* unidad;
        bool revalidando;
        bool sinUnidadBase;
        QString mensaje;
        const char* unidadAnterior;   // column 67 afterwards ("UN  " before)
    } casos[] = {
        {"unidad", A::IdUnidad, "UN", false, false, "", "UN"},
        {"unidad revalidando", A::IdUnidad, "UN", true, false, "", "UN  "},
        {"unidad inexistente", A::IdUnidad, "ZZ", false, false,
         "La Unidad informada (ZZ) no existe!!!\r\nPara el articulo 1001", "UN  "},
        {"unidad con apóstrofo", A::IdUnidad, "U'N", false, false,
         "La Unidad informada (U'N) no existe!!!\r\nPara el articulo 1001", "UN  "},
        {"artículo sin unidad base", A::IdUnidad, "UN", false, true,
         "El Articulo Informado no Tiene Informada una Unidad Base", "UN  "},
        {"unidad de precio", A::UdPr, "UN", true, false, "", "UN  "},
        {"unidad de precio inexistente", A::UdPr, "ZZ", false, false, "La Unidad informada no existe!!!", "UN  "},
        {"unidad de precio sin unidad base", A::UdPr, "UN", false, true,
         "El Articulo Informado no Tiene Informada una Unidad Base", "UN  "},
        {"unidad equivalente", A::IdUnidadEquiv, "KG", false, false, "", "UN  "},
        {"unidad equivalente inexistente", A::IdUnidadEquiv, "ZZ", false, false, "La Unidad informada no existe!!!",
         "UN  "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        testenv::GtestOperator op;
        if (!k.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK);
        FrmMvVentas w;
        VentaConYerba(w);
        // Blanked only after the line is loaded, so the edit, not the loading of the article,
        // meets the missing base unit. The LIKE is needed because article codes are stored with
        // leading spaces.
        if (k.sinUnidadBase) Sql("UPDATE V_MA_ARTICULOS SET IDUNIDAD = NULL WHERE IDARTICULO LIKE '%1001'");
        ui::GridModel& g = *w.MSFlexGrid2;
        // The two trailing spaces tell the old value from a typed "UN": if the validation writes
        // the cell, the padding disappears.
        g.SetTextMatrix(1, A::IdUnidadAnt, "UN  ");
        const QString celdaAntes = g.TextMatrix(1, k.columna);
        w.mRevalidando = k.revalidando;
        EXPECT_EQ(EditaArticulo(w, k.columna, k.unidad), k.mensaje.isEmpty());
        EXPECT_EQ(UltimoMensaje(op), k.mensaje);
        EXPECT_EQ(g.TextMatrix(1, A::IdUnidadAnt), k.unidadAnterior);
        // The equivalent unit passes validation, yet its cell is expected to keep what it had, so
        // it is checked together with the refused cases.
        if (k.mensaje.isEmpty() && k.columna != A::IdUnidadEquiv) {
            EXPECT_EQ(g.TextMatrix(1, k.columna), k.unidad);
        }
        else
            EXPECT_EQ(g.TextMatrix(1, k.columna), celdaAntes);
        // The UPDATE would outlive the case. The next one, a price unit "UN" that must be
        // accepted, needs the article to have its base unit back.
        if (k.sinUnidadBase) SetUp();
    }
}
