// The voucher's composition on the demo shop: the family mix refused on an order to the
// distribution centre, the family's mark-up base inherited by code prefix, which voucher types
// take stock out, and the article lines of quantity zero emptied.
#include "ValidadorFixture.h"
#include "common/BarraEstado.h"
#include "common/Dll_Display.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "cpte/ColumnasGrillas.h"
#include <QCoreApplication>

using vouchertest::ValidadorTest;

namespace {

namespace A = ColArticulos;

// Empties the combo first, so the entry at index 0 is the type under test whatever the list held
// before.
void EligeTipo(FrmMvVentas& w, const QString& codigo) {
    w.CmbTC->Clear();
    w.CmbTC->AddItem(voucher::EntradaTC(QStringLiteral("Tipo"), codigo));
    w.CmbTC->SetListIndex(0);
}

// Article lines with these families; the current row is the last.
void Familias(FrmMvVentas& w, const QStringList& familias) {
    ui::GridModel& g = *w.MSFlexGrid2;
    // One row more than the families: row 0 takes no line, and family i goes to row i + 1. Two
    // families give three rows, with lines at 1 and 2.
    g.SetRows(familias.size() + 1);
    for (int i = 0; i < familias.size(); ++i) {
        g.SetTextMatrix(i + 1, A::IdArticulo, "A" + QString::number(i));
        g.SetTextMatrix(i + 1, A::IdFamilia, familias[i]);
    }
    g.SetRow(familias.size());
}

// The cases start from Prepara and then set the type, flags and families that ValidaFamilia reads,
// so each one builds its own window.
class ValidaFamilia : public ValidadorTest {
protected:
    // An order to the distribution centre with the family filter on.
    static void PedidoAlCentro(FrmMvVentas& w) {
        Prepara(w);
        EligeTipo(w, "NP");
        w.mCuentaCtroDist = "CD";
        w.mNPReposicionFiltro = true;
        // The spaces are deliberate: the refusals expected below happen only if the account
        // matches mCuentaCtroDist with its padding ignored.
        w.Campo("CUENTA")->SetText(" CD ");
    }
};

// The current line's family is checked against the other lines. Codes that agree in their first
// six characters may mix, so 010101 goes with 0101019 but not with 010102. Shorter codes clash
// when they differ, as 0101 and 0102 do; letter case is ignored, and a line with no family clashes
// with nothing.
TEST_F(ValidaFamilia, MezclaEnPedidoAlCentro) {
    const QString mensaje = "La configuracion del sistema le impide mezclar Familias en la misma Nota de Pedido al "
                            "Centro de Distribucion";
    struct Caso {
        const char* nombre;
        QStringList familias;   // the current line's is the last
        bool rechaza;
        // Of the three refusals, the one whose current family has six characters expects the
        // window closed; the two whose current family is 0102 expect it still open.
        bool cartelCerrado;     // the progress window closed before the message
    } casos[] = {
        {"seis y siete con el mismo prefijo", {"010101", "0101019"}, false, false},
        {"sexto carácter distinto", {"010101", "010102"}, true, true},
        {"códigos cortos distintos", {"0101", "0102"}, true, false},
        {"el mismo código corto", {"0101", "0101"}, false, false},
        {"solo difieren en mayúsculas", {"abc", "ABC"}, false, false},
        {"línea sin familia", {"", "0101"}, false, false},
        {"el rechazo en la fila que choca", {"010101", "0101019", "0102"}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        if (c.rechaza) op.ExpectMsgBox(ui::vbOK, mensaje);
        FrmMvVentas w;
        PedidoAlCentro(w);
        Familias(w, c.familias);
        w.mCargaAutomatica = true;
        // The window has to be open before the call, otherwise VentanaCargada() would be null in
        // every case and the check on it would prove nothing.
        ModGlobal::gCartel().CartelInicio("Cargando", true);
        w.ValidaFamilia();
        EXPECT_EQ(w.mCampoConError, c.rechaza);
        EXPECT_EQ(w.mCargaCancelada, c.rechaza);
        EXPECT_EQ(ModGlobal::gCartel().VentanaCargada() == nullptr, c.cartelCerrado);
        if (c.rechaza) {
            EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly);
            EXPECT_EQ(op.LastSeen().title, QCoreApplication::applicationName());
        }
        // The progress window is reached through ModGlobal and outlives the voucher window, so it
        // is closed here to keep one case from leaking into the next.
        ModGlobal::gCartel().CartelCerrar();
        EXPECT_EQ(w.MSFlexGrid2->Rows(), c.familias.size() + 1);   // the line stays
    }
}

// Each pass undoes one of the conditions PedidoAlCentro sets: the account, the filter flag, then
// the voucher type. The families are a pair that the full set of conditions refuses, so a pass
// shows that the missing condition is necessary.
TEST_F(ValidaFamilia, SinFiltroNoSeMira) {
    testenv::GtestOperator op;
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso);
        FrmMvVentas w;
        PedidoAlCentro(w);
        if (caso == 0) w.Campo("CUENTA")->SetText("3");
        if (caso == 1) w.mNPReposicionFiltro = false;
        if (caso == 2) EligeTipo(w, "FC");
        Familias(w, {"0101", "0102"});
        w.ValidaFamilia();
        EXPECT_FALSE(w.mCampoConError);
    }
}

// A family's own base wins when it has one, even a negative one such as -5. A base of 0 or NULL
// counts as none and the search goes on to shorter prefixes: 0201 holds 0 and ends with the 25 of
// 02, while 03011 finds nothing and gets 0.
TEST_F(ValidaFamilia, MarkUpHeredadoPorPrefijo) {
    Sql("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('0201', 'Gaseosas', 0)");
    Sql("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('03011', 'Sin base', NULL)");
    Sql("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('04', 'Negativa', -5)");
    // The doubled quote is SQL escaping, so the stored code is O'K. The lookup must escape it as
    // well to find the row, and the 12.5 comes back in the grid as 12,5.
    Sql("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('O''K', 'Apóstrofo', 12.5)");
    struct Caso {
        const char* nombre;
        const char* familia;
        const char* tipo;
        bool markUp;
        const char* esperado;   // column 89; "sin tocar" when left alone
    } casos[] = {
        {"la propia", "02", "FC", true, "25"},
        {"hereda saltando un prefijo ausente", "0101", "FC", true, "30"},
        {"hereda de su padre", "0201", "FC", true, "25"},
        {"hereda de una familia que no es la suya", "0102", "FC", true, "30"},
        {"prefijos sin base", "03011", "FC", true, "0"},
        {"negativa propia", "04", "FC", true, "-5"},
        {"familia inexistente", "99", "FC", true, "0"},
        {"con apóstrofo", "O'K", "FC", true, "12,5"},
        {"nota de crédito", "02", "NC", true, "sin tocar"},
        {"MarkUpBase apagado", "02", "FC", false, "sin tocar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        EligeTipo(w, c.tipo);
        w.mMarkUpBase = c.markUp;
        Familias(w, {c.familia});
        // A text that is no number tells a cell left alone from one written with 0, which is a
        // valid result for a family without a base.
        w.MSFlexGrid2->SetTextMatrix(1, A::MKBaseFamilia, "sin tocar");
        w.ValidaFamilia();
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::MKBaseFamilia), c.esperado);
    }
    // Orders to the centre and supplier debits keep their lines' mark-up as it is.
    for (int caso = 0; caso < 2; ++caso) {
        FrmMvVentas w;
        Prepara(w);
        EligeTipo(w, "FC");
        w.mMarkUpBase = true;
        // One flag is raised per pass, so each is shown to be enough alone. The same type and
        // family with neither flag gives 25 in the table above.
        w.mSoloNotasPedidoCD = caso == 0;
        w.mDebitosProveedores = caso == 1;
        Familias(w, {"02"});
        w.MSFlexGrid2->SetTextMatrix(1, A::MKBaseFamilia, "sin tocar");
        w.ValidaFamilia();
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::MKBaseFamilia), "sin tocar") << caso;
    }
}

class EsEgresoStock : public ValidadorTest {};

// The answer depends on the code passed in and, for invoices, on the voucher applied. An FC over a
// remito takes no stock out when DescargaStockRemitos is SI, but does when it is NO or blank. With
// NC on screen the applied remito is disregarded, so TK still returns true. The TKFC case shows
// that spaces and letter case do not matter.
TEST_F(EsEgresoStock, PorTipoYAplicado) {
    struct Caso {
        const char* nombre;
        const char* tipoEnPantalla;
        const char* aplicado;   // AP_NUMERO
        const char* lblTC;
        const char* descarga;   // DescargaStockRemitos
        const char* codigo;
        bool sale;
    } casos[] = {
        {"remito", "FC", "", "", "", "RM", true},
        {"FC con remito y descarga por remitos", "FC", "00000012", "RM", "SI", "FC", false},
        {"FC con remito, ajuste NO", "FC", "00000012", "RM", "NO", "FC", true},
        {"FC con remito, ajuste en blanco", "FC", "00000012", "RM", "", "FC", true},
        {"FC con orden de trabajo", "FC", "00000012", "OT", "", "FC", false},
        {"FC con pedido", "FC", "00000012", "NP", "SI", "FC", true},
        {"clave aplicada en blanco", "FC", "", "RM", "SI", "FC", true},
        {"TK en pantalla NC: sin aplicado", "NC", "00000012", "RM", "SI", "TK", true},
        {"TKFC con remito", "TKFC", "00000012", "rm ", "si", " tkfc ", false},
        {"NC", "FC", "", "", "", "NC", false},
        {"NCFP", "FC", "", "", "", "NCFP", false},
        {"ND", "FC", "", "", "", "ND", true},
        {"FP", "FC", "", "", "", "FP", true},
        {"NP", "FC", "", "", "", "NP", false},
        {"PR", "FC", "", "", "", "PR", true},
        {"OT", "FC", "", "", "", "OT", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Written for every case, blanks included, so that an SI from an earlier case does not
        // carry over.
        Config("DescargaStockRemitos", c.descarga);
        FrmMvVentas w;
        EligeTipo(w, c.tipoEnPantalla);
        // On for the whole table: it bears on an FC applied to an OT, which returns false, while
        // the code OT itself still returns true.
        w.mOTSinDescargaStock = true;
        w.Campo("AP_NUMERO")->SetText(c.aplicado);
        w.lblTC->SetCaption(c.lblTC);
        QString codigo = c.codigo;
        EXPECT_EQ(w.EsEgresoStock(codigo), c.sale);
    }
}

class LimpiarGrid : public ValidadorTest {};

TEST_F(LimpiarGrid, VaciaLasLineasSinCantidad) {
    FrmMvVentas w;
    Prepara(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    // Row 1 has quantity 0 but is kept for its "*" article, and row 2 is kept because 0,5, with a
    // decimal comma, is not zero. Row 3 is the one to be emptied; row 4 is the blank line where
    // the cursor must end.
    const char* lineas[][2] = {{"*", "0"}, {"1001", "0,5"}, {"1002", "0"}, {"", "0"}};
    // Refills the columns the checks read and puts the cursor on row 1. It does not touch UMCB4 or
    // IdUnidad, so a value set there by one run stays for the next unless cleared.
    const auto llena = [&] {
        g.SetRows(5);
        for (int r = 1; r <= 4; ++r) {
            g.SetTextMatrix(r, A::IdArticulo, lineas[r - 1][0]);
            g.SetTextMatrix(r, A::Cantidad, lineas[r - 1][1]);
            for (int c : {A::Descripcion, A::Importe, A::Total, A::IdFamilia}) g.SetTextMatrix(r, c, "x");
        }
        g.SetCurrentCell(1, A::Descripcion);
    };
    llena();
    int salidas = 0;
    int entradasConBandera = 0;
    // Counts just the entries made while mActualizandoGrilla is raised, which separates the moves
    // of LimpiarGrid from the test's own. Connected after the first fill, so that fill's moves are
    // not counted.
    QObject::connect(&g, &ui::GridModel::EnterCell, [&] { entradasConBandera += w.mActualizandoGrilla ? 1 : 0; });
    QObject::connect(&g, &ui::GridModel::LeaveCell, [&] { ++salidas; });
    w.LimpiarGrid();
    EXPECT_FALSE(w.mActualizandoGrilla);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), A::Cantidad);
    EXPECT_EQ(entradasConBandera, 1);   // the last row entered through the model, its handlers told
    EXPECT_GT(salidas, 0);
    for (int r : {1, 2}) {
        EXPECT_EQ(g.TextMatrix(r, A::IdArticulo), lineas[r - 1][0]) << r;
        EXPECT_EQ(g.TextMatrix(r, A::Descripcion), "x") << r;
    }
    for (int c : {A::IdArticulo, A::Descripcion, A::Importe, A::Total}) EXPECT_EQ(g.TextMatrix(3, c), "") << c;
    // Emptying is partial: the quantity stays at 0 and the family code keeps its value.
    EXPECT_EQ(g.TextMatrix(3, A::Cantidad), "0");
    EXPECT_EQ(g.TextMatrix(3, A::IdFamilia), "x");
    EXPECT_EQ(g.Rows(), 5);   // no row removed
    // The panels and the detail label after the short path, kept as the reference that the two
    // later runs must reproduce.
    const QStringList vista = {w.StatB->Panel(2)->Text(), w.StatB->Panel(3)->Text(), w.StatB->Panel(4)->Text(),
                               w.LBLDetalle->Caption()};

    // A line sold in packages and kilos before the last: each row is entered in turn, as its box
    // (PideBLKG) opens on entering it; the window shows the same as without it.
    llena();
    g.SetTextMatrix(2, A::UMCB4, "KG");
    g.SetTextMatrix(2, A::IdUnidad, "UN");
    entradasConBandera = 0;
    w.LimpiarGrid();
    // One entry for each of rows 1 to 4, against the single entry of the first run.
    EXPECT_EQ(entradasConBandera, 4);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_FALSE(w.mActualizandoGrilla);
    EXPECT_EQ((QStringList{w.StatB->Panel(2)->Text(), w.StatB->Panel(3)->Text(), w.StatB->Panel(4)->Text(),
                           w.LBLDetalle->Caption()}),
              vista);

    // Already on the last line's quantity (as after typing it, or after the last save): the first
    // line and the last are entered, not every line, and the window shows the same.
    llena();
    // Removes the KG left by the previous run, which would otherwise send this one through every
    // row again.
    g.SetTextMatrix(2, A::UMCB4, "");
    // This is the very cell where LimpiarGrid finishes, unlike the earlier runs, which start on
    // row 1.
    g.SetCurrentCell(4, A::Cantidad);
    // Blanked after the cursor is placed, so the panel can match the reference only if LimpiarGrid
    // fills it again.
    w.StatB->Panel(2)->SetText(QString());
    entradasConBandera = 0;
    w.LimpiarGrid();
    EXPECT_EQ(entradasConBandera, 2);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), A::Cantidad);
    for (int c : {A::IdArticulo, A::Descripcion, A::Importe, A::Total}) EXPECT_EQ(g.TextMatrix(3, c), "") << c;
    EXPECT_EQ((QStringList{w.StatB->Panel(2)->Text(), w.StatB->Panel(3)->Text(), w.StatB->Panel(4)->Text(),
                           w.LBLDetalle->Caption()}),
              vista);
}

}  // namespace
