// The serial and lot dialog and its launchers, offscreen and driven by keys: entry and stock
// modes, the spread, the restore, the other lines' lots, the refusals and the accept's
// questions; cancel, the close box and Escape keep the line's lists.
#include "common/UtilTexto.h"
#include "TecladoLotes.h"
#include "platform/ui/GridModel.h"
#include "stock/CmnCptesStock.h"
#include "stock/FrmCargaLotesySeries.h"
#include "support/VbHelpers.h"
#include "voucher/VoucherFixture.h"
#include "cpte/ColumnasGrillas.h"
#include <QApplication>
#include <QCloseEvent>

namespace {

using lotestest::Teclas;
using lotestest::Teclea;
namespace A = ColArticulos;
// Stands between lot and serial inside one entry of a stock-mode list: a lot alone is "L1"
// followed by it, a serial alone is it followed by "S1". An entry holding nothing else is the
// blank last row of the grid.
const QString y(QChar(0x00FF));

// Article codes are stored filled to 25 characters, so the movements inserted here must carry that
// form to be found.
QString A25(const QString& c) { return UtilTexto().Rellena(c, 25); }

// Article 9301 by lot: L1 5 and L2 10 in deposit 1; 9302 by serial: S1, S2, S3.
class LotesDialogoTest : public vouchertest::VoucherDbTest {
protected:
    // The base fixture has to run first, since the insert at the end needs its database.
    void SetUp() override {
        VoucherDbTest::SetUp();
        QString sql;
        int s = 0;
        // Adds one opening-stock row to the batch. An empty lot or serial becomes NULL rather than
        // an empty text, the running counter keeps Secuencia unique within the voucher, and %5
        // puts the same quantity in both quantity columns.
        const auto mov = [&](const QString& art, const QString& lote, const QString& serie, double q) {
            const auto lit = [](const QString& v) { return v.isEmpty() ? QString("NULL") : "'" + v + "'"; };
            sql += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                           "NroLote, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase) VALUES ('SI', '000100000009A', "
                           "0, %1, '   1', '%2', %3, %4, 'UN  ', %5, %5, 'UN  ')\n")
                       .arg(++s)
                       .arg(A25(art), lit(lote), lit(serie))
                       .arg(q);
        };
        mov("9301", "L1", "", 5);
        mov("9301", "L2", "", 10);
        mov("9302", "", "S1", 1);
        mov("9302", "", "S2", 1);
        mov("9302", "", "S3", 1);
        Sql(sql);
    }
};

// What the stock mode hands back. Despite its name, series holds the quantities taken, entry by
// entry in the order of lotes; cantidad is the requested quantity, which the dialog may raise.
struct Salida {
    QString lotes, series;
    double cantidad = 0;
};

// The stock mode through its launcher, on an article grid holding the given other lines.
Salida Salidas(testenv::GtestOperator& op, const QString& art, double cantidad, const QString& lotesAnt,
               const QString& cantAnt, bool lote, bool serie, bool mostrar, const QStringList& teclas = {},
               const QList<QPair<QString, QString>>& otras = {}, const QStringList& mensajes = {}) {
    ui::GridModel g;
    g.SetCols(A::NroSerie + 1);
    // Row 0 is the header, so the other lines start at row 1. Each carries a lot list in NroLote
    // and the matching quantities in NroSerie, the same pairing as the outputs.
    g.SetRows(1 + otras.size());
    for (int i = 0; i < otras.size(); ++i) {
        g.SetTextMatrix(i + 1, A::IdArticulo, art);
        g.SetTextMatrix(i + 1, A::NroLote, otras.at(i).first);
        g.SetTextMatrix(i + 1, A::NroSerie, otras.at(i).second);
    }
    // The handler takes the place of the modal loop and has to be registered before the launcher
    // runs. It returns 0 whatever the keys did, so the tests judge acceptance by the lists that
    // come back.
    if (mostrar)
        op.ExpectShowModalWith("FrmCargaLotesySeries", [teclas](QWidget* f) {
            f->show();
            Teclea(static_cast<FrmGrillaLotes*>(f), teclas);
            f->hide();
            return 0;
        });
    // Questions answered Yes, messages OK.
    for (const QString& m : mensajes) op.ExpectMsgBox(m.contains("supera a la solicitada") ? ui::vbYes : ui::vbOK, m);
    Salida s;
    s.cantidad = cantidad;
    QString dep = "1";
    // The quantity and the deposit are passed as variables because the launcher can write to both.
    CmnCptesStock::PideSerieLote_Salidas(g, art, "x", s.cantidad, lotesAnt, cantAnt, s.lotes, s.series, lote, serie,
                                         false, dep, mostrar);
    return s;
}

}  // namespace

TEST_F(LotesDialogoTest, ModoStockPorTeclado) {
    // The stock is spread in lot order: 7 takes the 5 of L1 and 2 of L2. Earlier choices win over
    // the spread, so 4 from L1 leaves L2 at 0, and an earlier lot without stock, L9, gets a row of
    // its own. Asking for 20 when 15 exist shows a message and returns the earlier lists
    // untouched.
    const struct {
        const char* nombre;
        const char* art;
        double cantidad;
        QString lotesAnt, cantAnt;
        bool lote, serie, mostrar;
        QString teclas;
        // A refused value leaves the editor open, which is why the keys send {Esc} before trying
        // again: 6 exceeds the 5 of L1, then 4 and 3 are accepted.
        QStringList mensajes;   // each answered Yes (questions) or OK
        QString lotes, series;
        // Equals the requested quantity except where the user agrees to exceed it: 5 + 5 against 7
        // requested, answered Yes, makes it 10.
        double cantidadFinal;
    } casos[] = {
        {"reparto", "9301", 7, "", "", true, false, false, "", {}, "|L1" + y + "|L2" + y + "|" + y + "|", "|5|2|0|", 7},
        {"sin stock suficiente, sin ver", "9301", 20, "|L1" + y + "|", "|4|", true, false, false, "",
         {"El Stock es Menor a la cantidad solicitada "}, "|L1" + y + "|", "|4|", 20},
        {"restaura lo anterior", "9301", 4, "|L1" + y + "|", "|4|", true, false, false, "", {},
         "|L1" + y + "|L2" + y + "|" + y + "|", "|4|0|0|", 4},
        {"lote que ya no esta", "9301", 3, "|L9" + y + "|", "|3|", true, false, false, "", {},
         "|L1" + y + "|L2" + y + "|L9" + y + "|" + y + "|", "|0|0|3|0|", 3},
        {"supera el stock del lote", "9301", 7, "", "", true, false, true, "6 {Enter} {Esc} 4 {Enter} 3 {F2}",
         {"La Cantidad supera a la cantidad disponible en Stock"}, "|L1" + y + "|L2" + y + "|" + y + "|", "|4|3|0|", 7},
        {"negativo y fraccion", "9301", 7, "", "", true, false, true, "-1 {Enter} {Esc} 2,5 {Enter} {Esc} 5 {F2}",
         {"La Cantidad no puede ser Menor a Cero", "No Puede Informase Cantidades que no Sean Enteras"},
         "|L1" + y + "|L2" + y + "|" + y + "|", "|5|2|0|", 7},
        {"letras ignoradas", "9301", 7, "", "", true, false, true, "4x {Enter} 3 {F2}", {},
         "|L1" + y + "|L2" + y + "|" + y + "|", "|4|3|0|", 7},
        {"supera lo pedido: ajusta", "9301", 7, "", "", true, false, true, "5 {Enter} 5 {F2}",
         {"supera a la solicitada"}, "|L1" + y + "|L2" + y + "|" + y + "|", "|5|5|0|", 10},
        {"series sin control de stock", "9302", 2, "", "", false, true, true, "0 {Enter} 1 {Down} 1 {F2}", {},
         "|" + y + "S1|" + y + "S2|" + y + "S3|" + y + "|", "|1|1|0|0|", 2},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        const Salida s = Salidas(op, c.art, c.cantidad, c.lotesAnt, c.cantAnt, c.lote, c.serie, c.mostrar, Teclas(c.teclas),
                                 {}, c.mensajes);
        EXPECT_EQ(s.lotes, c.lotes) << c.nombre;
        EXPECT_EQ(s.series, c.series) << c.nombre;
        EXPECT_DOUBLE_EQ(s.cantidad, c.cantidadFinal) << c.nombre;
    }
}

TEST_F(LotesDialogoTest, OtrasLineasDelArticuloSeDescuentan) {
    testenv::GtestOperator op;
    // Another line of the grid already takes 2 of L1, so 5 - 2 = 3 remain there and the other 4 of
    // the 7 come from L2.
    const Salida s = Salidas(op, "9301", 7, "", "", true, false, false, {}, {{"|L1" + y + "|", "|2|"}});
    EXPECT_EQ(s.series, "|3|4|0|");
    QString lotes, cant;
    ui::GridModel g;
    g.SetCols(A::NroSerie + 1);
    g.SetRows(4);
    // The middle row belongs to another article and must be left out; it also checks that the
    // search goes on past a row that does not match.
    const QString filas[3][3] = {{"9301", "|L-77" + y + "|", "|4|"}, {"9999", "|X|", "|9|"}, {"9301", "|L-78" + y + "|", "|2|"}};
    for (int f = 0; f < 3; ++f) {
        g.SetTextMatrix(f + 1, A::IdArticulo, filas[f][0]);
        g.SetTextMatrix(f + 1, A::NroLote, filas[f][1]);
        g.SetTextMatrix(f + 1, A::NroSerie, filas[f][2]);
    }
    CmnCptesStock::CuentaLotesEnGrilla(g, "9301", lotes, cant);
    // The lists are joined on one shared bar, not two, so that lot n still lines up with quantity
    // n: L-77 with 4 and L-78 with 2.
    EXPECT_EQ(lotes, "|L-77" + y + "|L-78" + y + "|");
    EXPECT_EQ(cant, "|4|2|");
    // Reuses the variables filled above: with no matching line the outputs are emptied, not left
    // as they were.
    CmnCptesStock::CuentaLotesEnGrilla(g, "1234", lotes, cant);
    EXPECT_EQ(lotes + cant, "");
}

TEST_F(LotesDialogoTest, CancelarYCerrarConservanLoAnterior) {
    const QString lotesAnt = "|L1" + y + "|", cantAnt = "|4|";
    {   // Escape closes the editor (its text dropped), the second one cancels.
        testenv::GtestOperator op;
        // The typed 2 never reaches the result. Both the lots and their quantities come back as
        // they went in, which a caller relies on when it stores the outputs without asking whether
        // the user accepted.
        const Salida s = Salidas(op, "9301", 4, lotesAnt, cantAnt, true, false, true, Teclas("2 {Esc} {Esc}"));
        EXPECT_EQ(s.lotes + s.series, lotesAnt + cantAnt);
    }
    {   // The close box acts as Cancel.
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmCargaLotesySeries", [](QWidget* f) {
            f->show();
            f->close();
            EXPECT_TRUE(f->isHidden());
            return 0;
        });
        // The marks show that the outputs really are written on cancel: the serials get the
        // earlier list back and the lots their empty one.
        QString serieNvo = "?", loteNvo = "?";
        CmnCptesStock::PideSerieLote("9302", 2, "|S-1|S-2|", "", serieNvo, loteNvo, true, false, false);
        EXPECT_EQ(serieNvo, "|S-1|S-2|");
        EXPECT_EQ(loteNvo, "");
    }
    {   // Cantidad 0: nothing shown; the stock mode keeps its outputs, the default deposit is taken.
        testenv::GtestOperator op;
        QString serieNvo = "?", loteNvo = "?";
        // With quantity 0 the entry mode clears both outputs, even though an earlier serial was
        // passed in. This differs from cancel, which gives the earlier list back.
        CmnCptesStock::PideSerieLote("9302", 0, "|S-1|", "", serieNvo, loteNvo, true, false, false);
        EXPECT_EQ(serieNvo + loteNvo, "");
        ui::GridModel g;
        double q = 0;
        QString dep, l = "L", c = "C";
        // The stock mode leaves its outputs alone for the same quantity, so the marks survive, yet
        // it still fills in the empty deposit before returning.
        CmnCptesStock::PideSerieLote_Salidas(g, "9301", "x", q, "", "", l, c, true, false, false, dep, false);
        EXPECT_EQ(l + c, "LC");
        EXPECT_EQ(dep, "   1");
    }
}

TEST_F(LotesDialogoTest, ModoIngresoPorTeclado) {
    // One row per unit, and a serial left blank comes back as "-". {Enter} copies the value down
    // to the rows below, while {Down} only moves on. Earlier serials fill the rows in order: with
    // too few the first one is repeated, as S-1 in the third row, and with too many the rest are
    // dropped.
    const struct {
        const char* nombre;
        // A fraction is rounded half to even on the row count, header included: 2.5 gives 3.5, so
        // 4 rows and three units, while 1.5 gives 2.5, so 2 rows and a single unit.
        double cantidad;
        bool serie, lote;
        QString serieAnt;
        QString teclas;
        QString series, lotes;
    } casos[] = {
        {"nada tecleado", 3, true, false, "", "{F2}", "|-|-|-|", ""},
        {"lote repetido hacia abajo", 3, false, true, "", "L-77 {Enter} {F2}", "", "|L-77|L-77|L-77|"},
        {"anteriores y relleno", 3, true, false, "|S-1|S-2|", "{F2}", "|S-1|S-2|S-1|", ""},
        {"solo las primeras", 2, true, false, "|A|B|C|D|", "{F2}", "|A|B|", ""},
        {"F2 con el editor abierto", 2, true, false, "", "S-9 {Down} S-8 {F2}", "|S-9|S-8|", ""},
        {"serie y lote", 2, true, true, "", "X {Enter} {F2}", "|X|X|", ""},
        {"filas por la mitad a par", 2.5, true, false, "", "{F2}", "|-|-|-|", ""},
        {"una y media", 1.5, true, false, "", "{F2}", "|-|", ""},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        const QStringList teclas = Teclas(c.teclas);
        op.ExpectShowModalWith("FrmCargaLotesySeries", [teclas](QWidget* f) {
            f->show();
            Teclea(static_cast<FrmGrillaLotes*>(f), teclas);
            f->hide();
            return 0;
        });
        QString serieNvo, loteNvo;
        // In this mode the two lists are separate, serials in one and lots in the other. With both
        // flags on, the value typed first lands in the serials and the lot list stays empty.
        CmnCptesStock::PideSerieLote("9302", c.cantidad, c.serieAnt, "", serieNvo, loteNvo, c.serie, c.lote, false);
        EXPECT_EQ(serieNvo, c.series) << c.nombre;
        EXPECT_EQ(loteNvo, c.lotes) << c.nombre;
    }
}

TEST_F(LotesDialogoTest, ComparaElTotalACuatroDecimales) {
    testenv::GtestOperator op;
    FrmCargaLotesySeries frm;
    frm.EsConsultaDeSerieLote = true;
    frm.EsSerie = true;
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3, so a plain comparison would
    // report an excess; rounding the total to four decimals makes the two equal.
    frm.Cantidad = 0.3;
    frm.Deposito = "   1";
    frm.Articulo = "9399";
    frm.CargaDatos();
    ui::GridModel& g = *frm.MSFlexGrid1;
    // Set after CargaDatos, so that these rows replace whatever it loaded: a header and two lines,
    // without the blank last row, hence no closing "0" in the expected list.
    g.SetRows(3);
    g.SetTextMatrix(1, 3, "0,1");
    g.SetTextMatrix(2, 3, "0,2");
    EXPECT_TRUE(frm.ValidaCantidadCantidadPedida());
    frm.CmdAceptar_Click();
    // The quantities come back as the text in the cells, decimal comma included, and not as
    // reformatted numbers.
    EXPECT_EQ(frm.Series, "|0,1|0,2|");
    EXPECT_TRUE(frm.Acepto());
}

// On the demo shop: 40 of the milk, kept in lots L-2501 (30) and L-2502 (50).
TEST_F(LotesDialogoTest, LecheDelComercioDeDemostracion) {
    const QString esperadoLotes = "|L-2501" + y + "|L-2502" + y + "|" + y + "|";
    {
        testenv::GtestOperator op;
        // The first lot is used up before the second is touched: 30 from L-2501, then the 10 still
        // needed out of the 50 in L-2502.
        const Salida s = Salidas(op, "1007", 40, "", "", true, false, false);
        EXPECT_EQ(s.lotes, esperadoLotes);
        EXPECT_EQ(s.series, "|30|10|0|");
    }
    {
        testenv::GtestOperator op;
        // 35 is more than the 30 in L-2501 and is refused; after {Esc} the accepted 30 and 10 add
        // up to the 40 requested, so no question about the total appears and the quantity stays as
        // it was.
        const Salida s = Salidas(op, "1007", 40, "", "", true, false, true, Teclas("35 {Enter} {Esc} 30 {Enter} 10 {F2}"), {},
                                 {"La Cantidad supera a la cantidad disponible en Stock"});
        EXPECT_EQ(s.lotes, esperadoLotes);
        EXPECT_EQ(s.series, "|30|10|0|");
        EXPECT_DOUBLE_EQ(s.cantidad, 40);
    }
}
