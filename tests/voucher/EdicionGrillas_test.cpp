// Editing the detail grids on the demo shop: which cells open and how the editor starts, the
// commit-and-move step on the window, the row keys under the voucher's line limit, the packages
// box, the unit equivalences with their dialog, and the two ways the program enters a line.
#include "ValidadorFixture.h"
#include "common/BarraEstado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "documents/FrmPideEquivalencia.h"
#include "cpte/ColumnasGrillas.h"
#include <QFrame>
#include <map>

using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

// The window's detail grids laid out for an invoice, one empty line each, the current cell on it.
void Grillas(FrmMvVentas& w) {
    w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
    // Index 0 is the entry the row-key test later overwrites with its own voucher type through
    // SetList(0, ...), so this helper has to run before that.
    w.CmbTC->SetListIndex(0);
    // Row 0 is the caption row, so two rows with one fixed leave row 1 as the single line. The
    // third grid's seven columns reach index 6, which covers column 5, the one the tests fill to
    // mark a row as brought from another document.
    for (auto [g, cols] : {std::pair{w.MSFlexGrid1, 24}, std::pair{w.MSFlexGrid2, A::Columnas}, std::pair{w.MSFlexGrid3, 7}}) {
        g->SetCols(cols);
        g->SetRows(2);
        g->SetFixedRows(1);
        g->SetCurrentCell(1, 0);
    }
}

// Flags of a case, one letter each: B bonds, C loan return, L detail locked, K codes fixed,
// Q quantities fixed, O origin lines fixed, R delivery-route note, D description editable,
// T fuel taxes, P price right, U discount right.
void Banderas(FrmMvVentas& w, const char* s) {
    const std::string t = s;
    const auto tiene = [&](char c) { return t.find(c) != std::string::npos; };
    // Each flag is assigned whether or not its letter is present, so an empty string switches all
    // of them off and nothing set on the window earlier survives. A letter that matches no flag is
    // ignored without any failure, so a typing slip in a case table shows up only as a wrong
    // result.
    w.mNCDeBonos = tiene('B');
    w.mDevolucionComodato = tiene('C');
    w.mDetalleBloqueado = tiene('L');
    w.mCodigosFijos = tiene('K');
    w.mCantidadesFijas = tiene('Q');
    w.mLineasDeOrigenFijas = tiene('O');
    w.mRemitoDeReparto = tiene('R');
    w.mModificaDescArt = tiene('D');
    w.mTransporteCombustibles = tiene('T');
    w.mPermiteModificarPrecio = tiene('P');
    w.mPermiteDescuentos = tiene('U');
}

// Adds one helper to the validator fixture: a line limit stored in the database, which the window
// looks up by voucher type and letter.
class EdicionTest : public ValidadorTest {
protected:
    // Limit of printed lines for the invoice of that letter.
    static void Limite(const QString& letra, int lineas) {
        // The table is emptied first, so the new row is the sole limit in force. The type is
        // stored padded to four characters, as 'FC  '.
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE");
        Sql(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, CANTLINEAS) VALUES ('FC  ', '%1', %2)")
                .arg(letra)
                .arg(lineas));
    }
};

}  // namespace

// Each case gets a new window, lays out one line, sets its flags and calls MsflexGridEdt directly
// with a key. A refused cell must leave the editor as it was; an opened one must show the expected
// text, caret, data field and column properties.
TEST_F(EdicionTest, QueCeldaAbreYComoEmpiezaElEditor) {
    struct Caso {
        const char* nombre;
        int grilla;   // 1 tasks, 2 articles, 3 other concepts
        int col;
        const char* banderas;
        std::map<int, const char*> celdas;
        // 32 stands for a double click and 13 for Enter; both open on the cell's own text. A
        // printable character starts a new value instead: over a cell holding "12", the key '5'
        // leaves "5" with the caret at 1, while 32 leaves "12" with the caret at 2.
        int tecla;
        bool abre;
        // The defaults from here on serve the refused cases, where text, caret and data field are
        // not compared.
        const char* texto = "";
        int cursor = 0;
        const char* campo = "";
        bool blanca = false;
    } casos[] = {
        {"doble clic en la cantidad", 2, 7, "", {{0, "1001"}, {7, "12"}}, 32, true, "12", 2, "Cantidad"},
        {"un dígito empieza otro valor", 2, 7, "", {{0, "1001"}, {7, "12"}}, '5', true, "5", 1, "Cantidad"},
        {"Enter abre con el texto", 2, 7, "", {{0, "1001"}, {7, "12"}}, 13, true, "12", 2, "Cantidad"},
        {"cantidad sin código", 2, 7, "", {{7, "12"}}, 32, false},
        {"celda blanca", 2, 7, "", {{0, "1001"}}, 32, false, "", 0, "", true},
        {"espesor en cero", 2, 3, "", {{3, "0"}}, 32, true, "0", 1, "Espesor"},
        {"espesor vacío", 2, 3, "", {}, '4', true, "4", 1, "Espesor"},
        {"espesor informado", 2, 3, "", {{3, "2"}}, 32, false},
        {"comodato: el código no", 2, 0, "C", {}, 32, false},
        {"comodato: la cantidad de origen sí", 2, 7, "CO", {{0, "1001"}}, 32, true, "", 0, "Cantidad"},
        {"cantidades fijas", 2, 7, "Q", {{0, "1001"}}, 32, false},
        {"reparto", 2, 7, "R", {{0, "1001"}}, 32, false},
        {"código", 2, 0, "", {}, 'A', true, "A", 1, "IdArticulo"},
        {"códigos fijos", 2, 0, "K", {}, 32, false},
        {"detalle bloqueado", 2, 0, "L", {}, 32, false},
        {"bonos", 2, 7, "B", {{0, "1001"}}, 32, false},
        {"descripción de un manual", 2, 1, "", {{0, " * "}}, 32, true, "", 0, "Descripcion"},
        {"descripción de otro", 2, 1, "", {{0, "1001"}}, 32, false},
        {"descripción modificable", 2, 1, "D", {{0, "1001"}, {1, "Yerba"}}, 32, true, "Yerba", 5, "Descripcion"},
        {"unidad", 2, 5, "", {{0, "1001"}}, 32, true, "", 0, "IdUnidad"},
        {"unidad bloqueada", 2, 5, "L", {{0, "1001"}}, 32, false},
        {"precio sin derecho", 2, 14, "", {{0, "1001"}}, 32, false},
        {"precio con derecho", 2, 14, "P", {{0, "1001"}, {14, "3500"}}, 32, true, "3500", 4, "ArtImporte"},
        {"descuento sin derecho", 2, 11, "", {{0, "1001"}}, 32, false},
        {"descuento con derecho", 2, 11, "U", {{0, "1001"}}, 32, true, "", 0, "PorcDtoArticulo"},
        {"total", 2, 15, "PUDT", {{0, "1001"}}, 32, false},
        {"total mostrado", 2, 18, "PUDT", {{0, "1001"}}, 32, false},
        {"IVA", 2, 33, "PUDT", {{0, "1001"}}, 32, false},
        {"código del proveedor", 2, 97, "PUDT", {{0, "1001"}}, 32, false},
        {"impuestos sin combustibles", 2, 40, "", {{0, "1001"}}, 32, false},
        {"ITC con combustibles", 2, 93, "T", {{0, "1001"}}, 32, true, "", 0, "ITC"},
        {"tarea: código", 1, 0, "", {}, '1', true, "1", 1, "IdTarea"},
        {"tarea: descripción", 1, 1, "", {{0, "1"}}, 32, false},
        {"tarea: horas de importe libre", 1, 2, "", {{0, "1"}}, 32, true, "", 0, "HorasEstimadas"},
        {"tarea: horas de importe fijo", 1, 2, "", {{0, "77"}}, 32, false},
        {"tarea bloqueada", 1, 0, "L", {}, 32, false},
        {"concepto: detalle", 3, 0, "", {}, 'R', true, "R", 1, "OCDescripcion"},
        {"concepto: un carácter de control abre sobre el texto", 3, 0, "", {{0, "Flete"}}, 0x9B, true, "Flete", 5,
         "OCDescripcion"},
        {"concepto: detalle con cuenta", 3, 0, "", {{3, "4.1.01"}}, 32, false},
        {"concepto: importe sin IVA", 3, 1, "", {}, 32, true, "", 0, "OCImporteSinIva"},
        {"concepto: importe con IVA", 3, 2, "", {}, 32, false},
        {"concepto de otro documento", 3, 1, "", {{5, "B-1"}}, 32, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        Prepara(w);
        Grillas(w);
        Banderas(w, c.banderas);
        ui::GridModel* g = c.grilla == 1 ? w.MSFlexGrid1 : c.grilla == 2 ? w.MSFlexGrid2 : w.MSFlexGrid3;
        ui::TextBox* e = c.grilla == 1 ? w.txtEdit : c.grilla == 2 ? w.txtEdit2 : w.txtEdit3;
        for (const auto& [col, texto] : c.celdas) g->SetTextMatrix(1, col, texto);
        // The column has to be set before the colour, because SetCellForeColor paints the current
        // cell.
        g->SetCol(c.col);
        if (c.blanca) g->SetCellForeColor(ui::vbWhite);
        // A marker no case expects: if the cell is refused it must still be there, and if the cell
        // opens it must have been replaced.
        e->SetText("x9");
        int tecla = c.tecla;
        w.MsflexGridEdt(g, e, tecla);
        EXPECT_EQ(e->Visible(), c.abre);
        // The key goes in by reference, so this proves that opening or refusing a cell does not
        // consume it.
        EXPECT_EQ(tecla, c.tecla);
        if (!c.abre) {
            EXPECT_EQ(e->Text(), "x9");
            continue;
        }
        EXPECT_EQ(e->Text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e->SelStart(), c.cursor);
        EXPECT_EQ(e->DataField(), c.campo);
        // The calculator button goes with the quantity and the article price and with no other
        // field. isHidden reads the widget's own state, so the check does not need the window on
        // screen.
        EXPECT_EQ(!w.PicCalc->isHidden(), QString(c.campo) == "Cantidad" || QString(c.campo) == "ArtImporte");
        // The rest of the column's properties, as the grid services give them.
        ui::TextBox esperado;
        // The scratch box takes the editor's object name before TextPropiedades runs, so the
        // expected tag and length are worked out for the same box name and column as the real
        // editor's.
        esperado.setObjectName(e->objectName());
        w.mCmnCptes->TextPropiedades(esperado, c.col);
        EXPECT_EQ(e->Tag(), esperado.Tag());
        EXPECT_EQ(e->MaxLength(), esperado.MaxLength());
    }
}

// Covers two side effects of opening an editor: scrolling the grid when the current line falls
// outside the view, and refreshing the total, which happens on Enter but not on a double click or
// a typed character.
TEST_F(EdicionTest, CeldaCortadaYTotalAlAbrirConEnter) {
    FrmMvVentas w;
    Prepara(w);
    Grillas(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(10);
    g.SetTextMatrix(5, 0, "1001");
    g.SetHeight(3 * ui::GridModel::kDefaultRowHeight);   // the caption row and two lines on view
    g.SetCurrentCell(5, 0);
    g.SetTopRow(3);
    int doble = 32;
    w.LblTotal->SetCaption("sin refrescar");
    w.MsflexGridEdt(&g, w.txtEdit2, doble);
    EXPECT_EQ(g.TopRow(), 4);   // scrolled one row after the box was placed
    EXPECT_TRUE(w.txtEdit2->Visible());
    EXPECT_EQ(w.LblTotal->Caption(), "sin refrescar");   // a double click leaves the total alone
    int tecla = 'x';
    w.MsflexGridEdt(&g, w.txtEdit2, tecla);
    EXPECT_EQ(w.LblTotal->Caption(), "sin refrescar");
    int enter = 13;
    w.MsflexGridEdt(&g, w.txtEdit2, enter);
    // The total's value is not checked here, just that Enter replaced the marker caption.
    EXPECT_NE(w.LblTotal->Caption(), "sin refrescar");
}

// Contrasts how the two editors end. The article box drops its text on Esc, while the
// other-concept box writes its text to the cell on losing the focus, however it was left. The
// handlers are called by hand, in the order the window would receive the events.
TEST_F(EdicionTest, EscYElEditorDeOtrosConceptos) {
    FrmMvVentas w;
    Prepara(w);
    Grillas(w);
    // Esc closes the article editor and nothing reaches the cell.
    w.MSFlexGrid2->SetTextMatrix(1, 0, "1001");
    w.MSFlexGrid2->SetTextMatrix(1, 7, "6");
    w.MSFlexGrid2->SetCol(7);
    // Typing '9' over a cell that holds "6" leaves a pending "9" in the editor, so a value that
    // leaked through after Esc would be visible in the cell.
    int tecla = '9';
    w.MsflexGridEdt(w.MSFlexGrid2, w.txtEdit2, tecla);
    int esc = ui::vbKeyEscape;
    w.txtEdit2_KeyDown(esc, 0);
    EXPECT_FALSE(w.txtEdit2->Visible());
    // The grid regaining the focus is the moment a pending value could still be written, so the
    // cell is checked after this call and not straight after Esc.
    w.MSFlexGrid2_GotFocus();
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "6");
    EXPECT_EQ(w.MSFlexGrid2->Row(), 1);
    EXPECT_EQ(w.MSFlexGrid2->Col(), 7);
    // The other-concept box hands its text to the cell whenever it loses the focus, Esc too,
    // unless the row comes from another document.
    tecla = 'R';
    w.MsflexGridEdt(w.MSFlexGrid3, w.txtEdit3, tecla);
    w.txtEdit3->SetText("Recargo");
    w.txtEdit3_KeyDown(esc, 0);
    w.txtEdit3_LostFocus();
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 0), "Recargo");
    // A value in column 5 marks the row as coming from another document. From then on "Otro" must
    // not replace the "Recargo" already stored.
    w.MSFlexGrid3->SetTextMatrix(1, 5, "B-1");
    w.txtEdit3->SetText("Otro");
    w.txtEdit3_LostFocus();
    EXPECT_EQ(w.MSFlexGrid3->TextMatrix(1, 0), "Recargo");
    // A value typed in a grid that may not be edited stays in its open editor.
    w.mHabilitaGridTPV = false;
    // The origin mark has to be cleared first; with it in place the amount cell would not open at
    // all, and the refusal to commit could not be observed.
    w.MSFlexGrid3->SetTextMatrix(1, 5, "");
    w.MSFlexGrid3->SetCol(1);
    tecla = '5';
    w.MsflexGridEdt(w.MSFlexGrid3, w.txtEdit3, tecla);
    int enter = 13;
    w.txtEdit3_KeyDown(enter, 0);
    // Both checks are needed: the editor stays open, and the current column does not advance as it
    // would after a commit.
    EXPECT_TRUE(w.txtEdit3->Visible());
    EXPECT_EQ(w.MSFlexGrid3->Col(), 1);
}

// Runs MsflexKey for Insert, Delete and End under different limits, voucher types and flags, then
// checks the number of lines, the status bar count and, where the limit is reached, the message.
TEST_F(EdicionTest, TeclasDeFilaYLimiteDeLineas) {
    struct Caso {
        const char* nombre;
        int limite;       // -1: no row in TA_CONFIG_IMP_CPTE
        int codificadas;  // coded lines, an empty one after them
        const char* banderas;
        const char* tipo;
        int tecla;
        int grilla;
        int filas;        // line rows afterwards
        bool cuenta;      // the status bar refreshed
        bool mensaje = false;
    } casos[] = {
        {"límite alcanzado", 5, 5, "", "Factura", ui::vbKeyInsert, 2, 6, false, true},
        {"una línea vacía no cuenta", 5, 4, "", "Factura", ui::vbKeyInsert, 2, 6, true},
        {"sin fila de configuración", -1, 5, "", "Factura", ui::vbKeyInsert, 2, 7, true},
        {"límite cero", 0, 5, "", "Factura", ui::vbKeyInsert, 2, 7, true},
        {"electrónica", 5, 5, "", "E-Factura", ui::vbKeyInsert, 2, 7, true},
        {"por cuenta y orden", 5, 5, "", "Factura por Cuenta y Orden", ui::vbKeyInsert, 2, 7, true},
        {"por cuenta y orden: otros conceptos nada", 5, 1, "", "Factura por Cuenta y Orden", ui::vbKeyDelete, 3, 2,
         false},
        {"borra la línea", -1, 2, "", "Factura", ui::vbKeyDelete, 2, 2, true},
        {"líneas de origen: el artículo queda", -1, 2, "O", "Factura", ui::vbKeyDelete, 2, 3, false},
        {"líneas de origen: el concepto se borra", -1, 2, "O", "Factura", ui::vbKeyDelete, 3, 2, true},
        {"comodato no borra", -1, 2, "C", "Factura", ui::vbKeyDelete, 2, 3, true},
        {"comodato no inserta", -1, 2, "C", "Factura", ui::vbKeyInsert, 2, 3, true},
        {"bloqueado no inserta", -1, 2, "L", "Factura", ui::vbKeyInsert, 2, 3, false},
        // The line goes, but a locked detail ends the row keys before the count; the current
        // line stays where it was, so no cell change counts either.
        {"bloqueado de reparto borra", -1, 2, "LR", "Factura", ui::vbKeyDelete, 2, 2, false},
        {"fin no cambia filas", -1, 2, "", "Factura", ui::vbKeyEnd, 2, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        if (c.mensaje)
            op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("No se pueden agregar lineas porque superarían a las autorizadas "
                                                        "en Confuiguración de Comprobantes 5"));
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE");
        // A limit of -1 leaves the table empty and 0 stores a row with zero; neither restricts the
        // lines. The letter B has to match the one put in the LETRA box below, or the limit would
        // not apply to this voucher.
        if (c.limite >= 0) Limite("B", c.limite);
        FrmMvVentas w;
        Prepara(w);
        Grillas(w);
        const bool electronica = QString(c.tipo).startsWith("E-");
        w.CmbTC->SetList(0, voucher::EntradaTC(QString::fromUtf8(c.tipo), electronica ? "EFC" : "FC"));
        w.Campo("LETRA")->SetText("B");
        Banderas(w, c.banderas);
        ui::GridModel* g = c.grilla == 2 ? w.MSFlexGrid2 : w.MSFlexGrid3;
        // The two extra rows are the caption and one empty line. Five coded lines make 7 rows,
        // that is 6 lines: a refused Insert leaves 6 and an accepted one gives 7. With four coded
        // lines there are 5, and since the empty one does not count towards the limit of 5, Insert
        // is allowed and gives 6.
        g->SetRows(c.codificadas + 2);
        for (int i = 1; i <= c.codificadas; ++i) g->SetTextMatrix(i, 0, c.grilla == 2 ? "1001" : "Flete");
        g->SetCurrentCell(1, 0);
        // A marker text, so a count that was refreshed can be told from one that was left alone.
        w.StatB->Panel(2)->SetText("antes");
        int tecla = c.tecla;
        w.MsflexKey(g, tecla);
        EXPECT_EQ(g->Rows() - 1, c.filas);
        EXPECT_EQ(tecla, c.tecla);
        // An inserted line lies right below the current one.
        if (c.tecla == ui::vbKeyInsert && c.filas > c.codificadas + 1) {
            // Row 2 held a coded line before the key, so finding it empty proves the new line went
            // in there and pushed the others down, instead of being added at the end.
            EXPECT_EQ(g->TextMatrix(2, 0), "");
        }
        // Comparing against the flag covers both directions: the count must appear when it is
        // expected and must stay away when it is not.
        EXPECT_EQ(w.StatB->Panel(2)->Text().startsWith("Items: "), c.cuenta);
    }
    // These two are globals that outlive each window. They are put back so that the electronic
    // case of the table does not decide how later tests in the same process behave.
    ModFacturacionElectronica::gEsElectronica = false;
    ModFacturacionElectronica::gEsCreditoElectronico = false;
}

TEST_F(EdicionTest, DeleteEnLaUnicaLineaLaVacia) {
    FrmMvVentas w;
    Prepara(w);
    Grillas(w);
    w.MSFlexGrid2->SetTextMatrix(1, 0, "1001");
    w.MSFlexGrid2->SetTextMatrix(1, 7, "2");
    int tecla = ui::vbKeyDelete;
    w.MsflexKey(w.MSFlexGrid2, tecla);
    // The grid keeps one line at all times: deleting the last one empties its cells instead of
    // removing the row, so there is still a line to type on.
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 2);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 0), "");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 7), "");
}

TEST_F(EdicionTest, DosDeleteSeguidosBorranDosLineas) {
    // The grid's view must not move the current line onto the caption row when a line goes.
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    Grillas(w);
    for (ui::GridModel* g : {w.MSFlexGrid1, w.MSFlexGrid2}) {
        // Three lines: "1", "2" and an empty one. Each Delete takes the current line and the next
        // one moves up into row 1, so after two only the empty line is left. If the first Delete
        // moved the current row to the caption, the second would not take "2".
        g->SetRows(4);
        g->SetTextMatrix(1, 0, "1");
        g->SetTextMatrix(2, 0, "2");
        g->SetCurrentCell(1, 0);
        for (int i = 0; i < 2; ++i) {
            int tecla = ui::vbKeyDelete;
            w.MsflexKey(g, tecla);
        }
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_EQ(g->Row(), 1);
        EXPECT_EQ(g->TextMatrix(1, 0), "");
    }
}

// The packages box opens when the line's unit differs from its package unit. It stays closed if
// the units match, if there is no package unit, on fixed origin lines, and while its own values
// are being confirmed.
TEST_F(EdicionTest, CajaDeBultos) {
    struct Caso {
        const char* nombre;
        const char* ud;
        const char* udBulto;
        bool origen;
        bool confirmando;
        bool abre;
    } casos[] = {
        {"otra unidad", "KG", "CAJ", false, false, true},
        {"misma unidad", " caj", "CAJ ", false, false, false},
        {"sin unidad de bulto", "KG", " ", false, false, false},
        {"línea de origen", "KG", "CAJ", true, false, false},
        {"confirmando", "KG", "CAJ", false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        Prepara(w);
        Grillas(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        // Units are compared without regard to case or padding, so " caj" and "CAJ " count as the
        // same unit, and a package unit of one blank counts as none.
        g.SetTextMatrix(1, A::IdUnidad, c.ud);
        g.SetTextMatrix(1, A::UMCB4, c.udBulto);
        // The blanks around the 2 must not reach the box, which is expected to show "2".
        g.SetTextMatrix(1, A::CantBL, " 2 ");
        g.SetTextMatrix(1, A::Cantidad, "24");
        w.mLineasDeOrigenFijas = c.origen;
        w.mEditandoBultosKilos = c.confirmando;
        w.PideBLKG();
        EXPECT_EQ(!w.PctBLKG->isHidden(), c.abre);
        if (!c.abre) continue;
        EXPECT_EQ(w.LBLEQ1->Caption(), "CAJ");
        EXPECT_EQ(w.LBLEQ2->Caption(), "KG");
        EXPECT_EQ(w.txtBlKG[0]->Text(), "2");
        EXPECT_EQ(w.txtBlKG[1]->Text(), "24");
    }
}

TEST_F(EdicionTest, CoeficienteDeLaUnidadEquivalente) {
    // The table stores the article code padded with blanks on the left and the units padded on the
    // right, while the grid lines hold plain "9001" and "UN". The lookup has to match them all the
    // same.
    Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) "
        "VALUES ('                     9001', 'CAJ ', 'UN  ', 12)");
    Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) "
        "VALUES ('                     9001', 'UN  ', 'PAQ ', 0.5)");
    Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) "
        "VALUES ('                     9001', 'UN  ', 'DOC ', 0)");
    struct Caso {
        const char* nombre;
        bool confirma;
        const char* ud;
        const char* udEquiv;
        const char* cantidad;
        const char* equivalente;   // column 10 afterwards
        double coeficiente;
    } casos[] = {
        {"sin el ajuste", false, "UN", "CAJ", "24", "sin tocar", 7},
        {"fila al revés", true, "UN", "CAJ", "24", "2", 12},
        {"fila directa", true, "UN", "PAQ", "24", "12", 0.5},
        {"factor cero", true, "UN", "DOC", "24", "24", 1},
        {"sin fila", true, "UN", "KG", "24", "24", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        Prepara(w);
        Grillas(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        w.mConfirmaUDEquiv = c.confirma;
        // Seven matches none of the stored factors, so it shows whether the coefficient was
        // touched. With the setting off it must still be 7 afterwards.
        w.mCoeficienteUnidad = vb::Currency::FromInt(7);
        g.SetTextMatrix(1, A::IdArticulo, "9001");
        g.SetTextMatrix(1, A::IdUnidad, c.ud);
        g.SetTextMatrix(1, A::IdUnidadEquiv, c.udEquiv);
        g.SetTextMatrix(1, A::Cantidad, c.cantidad);
        g.SetTextMatrix(1, A::CantidadEquiv, "sin tocar");
        // A row stored in the opposite direction divides: 24 UN at 12 UN per CAJ gives 2, with
        // coefficient 12. A direct row multiplies: 24 UN by 0.5 gives 12 PAQ. A zero factor or a
        // missing row falls back to coefficient 1, so the quantity stays 24 instead of becoming
        // zero or dividing by zero.
        w.ObtieneCoeficienteUnidadLinea();
        // Compared as amounts, so the number format of the cell does not matter. That conversion
        // cannot prove that a plain text was left alone, which is why the untouched case is
        // compared again as text.
        EXPECT_EQ(UtilTexto().TextoACurrency(g.TextMatrix(1, A::CantidadEquiv)),
                  UtilTexto().TextoACurrency(c.equivalente));
        if (QString(c.equivalente) == "sin tocar") {
            EXPECT_EQ(g.TextMatrix(1, A::CantidadEquiv), "sin tocar");
        }
        EXPECT_DOUBLE_EQ(w.mCoeficienteUnidad.ToDouble(), c.coeficiente);
    }
}

TEST_F(EdicionTest, BultosPropuestosEnElDialogo) {
    Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) "
        "VALUES ('                     9001', 'CAJ ', 'UN  ', 3)");
    Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) "
        "VALUES ('                     9001', 'KG  ', 'CAJ ', 0.25)");
    // A program-wide setting, so it is cleared at the end of the test; left at "CAJ" it would
    // affect the tests that follow.
    ModGlobal::gUnidadBL = "CAJ";
    struct Caso {
        const char* nombre;
        const char* ud;
        const char* cantidad;
        const char* pide;     // column 94
        const char* udBulto;  // column 100
        const char* propuesta;   // nullptr: no dialog
        bool acepta;
        const char* bultos;   // column 63 afterwards
    } casos[] = {
        {"al revés", "UN", "10", "-1", "", "4", true, "4"},
        {"directa", "KG", "10", "-1", "", "3", true, "3"},
        {"sin fila", "LT", "2,5", "-1", "", "2,5", true, "2,5"},
        {"cuarenta mil cajas", "UN", "120000", "-1", "", "40000", true, "40000"},
        {"cancelado", "UN", "10", "-1", "", "4", false, ""},
        {"ya en cajas", " caj ", "7", "-1", "", nullptr, false, "7"},
        {"no pide equivalencia", "UN", "10", "0", "", nullptr, false, "antes"},
        {"con unidad de bulto", "UN", "10", "-1", "CAJ", nullptr, false, "antes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        QString propuesta;
        // The dialog is announced just for the cases that should open it, and its handler notes
        // the proposed quantity before pressing either button.
        if (c.propuesta)
            op.ExpectShowModalWith("FrmPideEquivalencia", [&](QWidget* form) {
                auto* d = static_cast<FrmPideEquivalencia*>(form);
                propuesta = d->txtEquiv->Text();
                EXPECT_EQ(d->lblArticulo->Caption(), "9001 - Tornillos");
                EXPECT_EQ(d->txtUD->Text(), "CAJ");
                if (c.acepta) d->cmdAceptar_Click();
                else d->cmdCancelar_Click();
                return 1;
            });
        FrmMvVentas w;
        Prepara(w);
        Grillas(w);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetTextMatrix(1, A::IdArticulo, "9001");
        g.SetTextMatrix(1, A::Descripcion, "Tornillos");
        g.SetTextMatrix(1, A::IdUnidad, c.ud);
        g.SetTextMatrix(1, A::Cantidad, c.cantidad);
        g.SetTextMatrix(1, A::PideEquivalencia, c.pide);
        g.SetTextMatrix(1, A::UMCB4, c.udBulto);
        g.SetTextMatrix(1, A::CantBL, "antes");
        // A quantity worked out from a stored factor is rounded up to whole packages: 10 UN at 3
        // per box is 3.33, proposed as 4, and 10 KG by 0.25 is 2.5, proposed as 3. Without a
        // factor the quantity is proposed as typed, "2,5". The 120000 UN case gives 40000, more
        // than a 16-bit integer holds.
        w.CalculaCantidadEquivalente();
        if (c.propuesta) {
            EXPECT_EQ(propuesta, c.propuesta);
        }
        EXPECT_EQ(g.TextMatrix(1, A::CantBL), c.bultos);
        // Cancelling empties the packages column but still copies the line's unit and quantity to
        // the equivalent columns, as accepting does. A line already in boxes gets them too, with
        // the unit's blanks kept.
        if (QString(c.bultos) != "antes") {
            EXPECT_EQ(g.TextMatrix(1, A::IdUnidadEquiv), c.ud);
            EXPECT_EQ(g.TextMatrix(1, A::CantidadEquiv), c.cantidad);
        }
    }
    ModGlobal::gUnidadBL.clear();
}

TEST(RedondearEnteroTest, SiempreHaciaArriba) {
    // Upwards means towards positive infinity, so -2.5 gives -2 and not -3, while a whole value
    // stays as it is. 40001 needs the 32-bit result.
    const std::pair<double, int32_t> casos[] = {{2, 2}, {2.01, 3}, {-2.5, -2}, {40000.5, 40001}, {0, 0}};
    for (auto [valor, entero] : casos) {
        double v = valor;
        EXPECT_EQ(FrmMvVentas::redondearEntero(v), entero) << valor;
        // The argument is a variable passed by name, and the function must not write the rounded
        // value back to it.
        EXPECT_EQ(v, valor);
    }
}

// Enters lines first through the grid, with a double click and Enter, and then by setting the data
// field and text of the editor directly. Both routes end in txtEdit2_KeyDown with key 13, which
// validates the value. A rejected code must leave the editor open on the same cell.
TEST_F(EdicionTest, LineasEntradasPorPrograma) {
    // An unknown code is refused here, not offered to the new-article window.
    Config("ArticulosPermitealtaAutomatica", "NO");
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    Grillas(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    // Through the grid: the editor placed and bound by the double click.
    g.SetCurrentCell(1, 0);
    w.MSFlexGrid2_DblClick();
    w.txtEdit2->SetText("1001");
    // Cleared beforehand so that the assertion below reflects this Enter alone. It is fatal
    // because the remaining steps build on an accepted first line.
    w.mCampoConError = false;
    int tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(g.Col(), A::Cantidad);
    w.MSFlexGrid2_DblClick();
    w.txtEdit2->SetText("2");
    // The key is passed by reference, so it is set to 13 again before each call in case the
    // handler changed it.
    tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), ModGlobal::FmtMoneda("2", vb::Variant(-1), false));
    // An accepted quantity ends the line: the current cell moves to the code of the next row,
    // which did not exist when the grids were laid out.
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    // Directly: the data field set by the caller.
    w.txtEdit2->SetDataField("IdArticulo");
    // There is no double click here, so the data field alone tells the handler which column the
    // text belongs to. It has to be set before the key is sent.
    w.txtEdit2->SetText("1002");
    tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
    EXPECT_FALSE(w.mCampoConError);
    w.txtEdit2->SetDataField("Cantidad");
    w.txtEdit2->SetText("3");
    tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
    EXPECT_FALSE(w.mCampoConError);
    // The hidden editor hands nothing to the grid: the quantity's own section writes it.
    EXPECT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "1002");
    // An unknown code: refused in the validator's words, the editor open with it.
    EXPECT_EQ(g.Row(), 3);
    op.ExpectMsgBox(ui::vbOK, "Codigo Inexistente");
    w.MSFlexGrid2_DblClick();
    w.txtEdit2->SetText("ZZ404");
    tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
    // After the refusal the typed code stays in the open editor and the current cell does not
    // move, so the operator can correct it in place.
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_TRUE(w.txtEdit2->Visible());
    EXPECT_EQ(w.txtEdit2->Text(), "ZZ404");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
}

// Enter in the quantity works out a typed formula, so "2*3" becomes a formatted 6. An expression
// that cannot be worked out must stay exactly as typed.
TEST_F(EdicionTest, FormulaDeLaCantidad) {
    // A value the evaluator works out is formatted; its failure leaves the text as typed, for the
    // validator to refuse in its own words.
    const std::pair<const char*, QString> casos[] = {
        {"2*3", ModGlobal::FmtMoneda("6", vb::Variant(-1), false)},
        {"1E+28*10", "1E+28*10"},
        {"0^-1", "0^-1"},
    };
    for (const auto& [texto, queda] : casos) {
        SCOPED_TRACE(texto);
        FrmMvVentas w;
        Prepara(w);
        Grillas(w);
        w.MSFlexGrid2->SetTextMatrix(1, 0, "1001");
        w.MSFlexGrid2->SetCol(7);
        int doble = 32;
        w.MsflexGridEdt(w.MSFlexGrid2, w.txtEdit2, doble);
        w.txtEdit2->SetText(texto);
        int enter = 13;
        w.txtEdit2_KeyPress(enter);
        EXPECT_EQ(w.txtEdit2->Text(), queda);
        EXPECT_EQ(enter, 13);
        // Elsewhere the key filter has the key and Enter types nothing.
        w.MSFlexGrid2->SetCol(1);
        // Rebinds the already open editor to the description column without opening it again, so
        // the next key press is handled under that column's rules.
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, 1);
        w.txtEdit2->SetText(texto);
        // The variable still holds 13 from the first call, which left it alone. Here the key is
        // expected to come back as 0, and the formula must remain plain text.
        w.txtEdit2_KeyPress(enter);
        EXPECT_EQ(w.txtEdit2->Text(), texto);
        EXPECT_EQ(enter, 0);
    }
}
