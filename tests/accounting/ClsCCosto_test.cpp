// The cost-centre class over a sale's statement list: which lines it lists, the windows it opens
// (titled with the voucher), cancel, the row counter, the line-at-a-time form with its
// placeholders, the stored shares copied, and the rows of the demo shop stored with the entry.
#include "CCostoFixture.h"
#include "common/UtilTexto.h"
#include <QApplication>
#include <QSet>

namespace {

using namespace ccostotest;

// Ends at the opening parenthesis, so a test appends the values and compares whole rows. The
// column order is part of what is checked: a column moved in the builder fails every exact
// comparison.
const QString kFila = "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,"
                      "MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES (";

// A balanced entry, 1210 against 1000 + 210, in which the demo tables split only 4.1.01. The
// sequences 1 to 3 matter, since the stored cost-centre rows carry the sequence of their line.
std::vector<LineaAsiento> Venta() {
    return {{"1", "1210", "D", 1}, {"4.1.01", "1000", "H", 2}, {"2.1.05", "210", "H", 3}};
}

// Answers a window: checks its title when given, then types the keys.
void Ventana(testenv::GtestOperator& op, const QString& teclas, const QString& titulo = QString()) {
    // Queues the answer to one modal window. Several calls answer several windows in the order
    // queued, so a test lists its answers in the order of the entry lines.
    op.ExpectShowModalWith("FrmConfirmaCCosto", [teclas, titulo](QWidget* w) {
        auto* f = static_cast<FrmConfirmaCCosto*>(w);
        if (!titulo.isEmpty()) {
            EXPECT_EQ(f->LblTitulo->text(), titulo);
        }
        // The handler stands in for the modal loop, so it must show the window itself. Teclea
        // picks its target by the editor's visibility, and a window never shown would count as
        // hidden and make the check after the keys pass for nothing.
        f->show();
        Teclea(f, teclas);
        EXPECT_TRUE(f->isHidden());
        return 0;
    });
}

class ClsCCostoTest : public CCostoTest {};

TEST_F(ClsCCostoTest, ListsTheLinesOfSplitAccountsOnly) {
    // Two accounts that are split in unusual ways: 6.1.01 has an empty CC_DIST, which is enough to
    // list it, and 1.1.01 has only a row of its own in MA_CUENTASCCOSTO.
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CC_DIST) VALUES ('6.1.01', 'Vacía', '')\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE) VALUES ('1.1.01', '   1', 100)");
    struct Caso {
        const char* nombre;
        QStringList lista;
        QStringList cuentas;
    } casos[] = {
        {"no entry insert", {"UPDATE V_MV_CPTE SET ANULADA = 0 WHERE TC = 'FC'", ""}, {}},
        {"three lines, the second split", Lista(Venta()), {"4.1.01"}},
        {"CC_DIST an empty text", Lista({{"6.1.01", "10"}}), {"6.1.01"}},
        {"own split, CC_DIST null", Lista({{"1.1.01", "10"}}), {"1.1.01"}},
        {"an update naming CUENTA",
         {"UPDATE MV_ASIENTOS SET IMPORTE = (CUENTA) WHERE CUENTA = '4.1.01'", ""}, {}},
        {"values starting with a number",
         {"INSERT INTO MV_ASIENTOS (Secuencia, Cuenta, Importe) VALUES (1, '4.1.01', 5)", ""}, {}},
        {"an amount that is no number (two inserts in one element)",
         {"INSERT INTO MV_ASIENTOS (Fecha,Cuenta,Detalle,Importe) VALUES ('10/03/2024','2.1.01','x')"
          "INSERT INTO MV_ASIENTOS (Fecha,Cuenta,Detalle,Importe) VALUES ('10/03/2024','2.1.01','x',5)", ""}, {}},
    };
    for (const Caso& c : casos) {
        // A new object for each case, so no lines of the case before can be counted.
        ClsCCosto cc;
        EXPECT_EQ(cc.HayCuentasCC(c.lista), !c.cuentas.isEmpty()) << c.nombre;
        QStringList cuentas;
        // Element 0 of Lineas() is not an entry line; the lines count from 1, here and in the
        // other tests.
        for (size_t i = 1; i < cc.Lineas().size(); ++i) cuentas << cc.Lineas()[i].Cuenta;
        EXPECT_EQ(cuentas, c.cuentas) << c.nombre;
    }
}

TEST_F(ClsCCostoTest, ALineReadsItsOwnValuesEvenWithCommasInTheConcept) {
    ClsCCosto cc;
    // The concept holds two commas and a quoted word. Cutting the VALUES list at every comma would
    // shift the fields after it, and the amount, currency or sequence would come from the wrong
    // place. Sequence 7 is reached by starting the save's counter at 6.
    LineaAsiento l{"4.1.01", "1500.5", "H", 7, "Venta, contado, 'especial'", "   2", "03/11/2026", 41, "2026"};
    ASSERT_TRUE(cc.HayCuentasCC(Lista({l})));
    const LineaCCosto& x = cc.Lineas()[1];
    EXPECT_EQ(x.Importe, vb::Currency::Parse("1500.5"));
    EXPECT_EQ(x.Moneda, "   2");
    EXPECT_EQ(x.Fecha, "03/11/2026");
    EXPECT_EQ(x.Secuencia, "7");
    EXPECT_EQ(x.NroAsiento, "41");
    EXPECT_EQ(x.DebeHaber, "H");
    EXPECT_EQ(x.TipoReg, "VTAS");
    EXPECT_EQ(x.TC + x.Sucursal + x.Numero + x.Letra, "FC000100001234A");
}

TEST_F(ClsCCostoTest, TheDemoSaleGetsItsRowsWithoutAWindowAndStoresThemWithTheEntry) {
    testenv::GtestOperator op;
    std::vector<LineaAsiento> venta = Venta();
    venta.push_back({"5.1.01", "200", "D", 4});
    const QStringList lista = Lista(venta);
    ClsCCosto cc;
    ASSERT_TRUE(cc.HayCuentasCC(lista));
    const QString script = cc.SCriptCCosto(true, QString());
    EXPECT_EQ(gSecuenciaCCosto, 0);
    // The values that the rows of one line share, up to the sequence; only cost centre, percentage
    // and amount differ. The month 12 comes from the date 15/12/2026.
    const QString d = "'2026',57,'H','VTAS','   1','15/12/2026',12,'4.1.01',2,";
    const QString g = "'2026',57,'D','VTAS','   1','15/12/2026',12,'5.1.01',4,";
    // Each split line gives a block that opens with a line break and lists its shares last first:
    // centre 2 with 30 % of 1000 = 300, then centre 1 with 700. The line of 2.1.05 leaves no
    // trace, not even an empty block.
    EXPECT_EQ(script, "\r\n" + kFila + d + "'   2',30,300)\r\n" + kFila + d + "'   1',70,700)\r\n" + "\r\n" + kFila +
                          g + "'   2',50,100)\r\n" + kFila + g + "'   1',50,100)\r\n");
    // In the voucher's batch, after its opening and ahead of its own statements.
    Sql("BEGIN TRANSACTION \r\r" + script + "\r\r" + lista.join("\r\n") + "\r\nCOMMIT TRANSACTION");
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(),
                            "SELECT CUENTA, CCOSTO, PORCENTAJE, IMPORTE, SECUENCIA, MES_OPERATIVO FROM MV_ASIENTOSCCOSTO "
                            "ORDER BY CUENTA, CCOSTO"),
              (QStringList{"4.1.01\t   1\t70\t700\t2\t12", "4.1.01\t   2\t30\t300\t2\t12", "5.1.01\t   1\t50\t100\t4\t12",
                           "5.1.01\t   2\t50\t100\t4\t12"}));
}

// Counts the confirmation windows built while it lives (every new window gets events in its
// constructor, which an application-wide filter sees).
class VentanasConstruidas : public QObject {
public:
    VentanasConstruidas() { qApp->installEventFilter(this); }
    ~VentanasConstruidas() override { qApp->removeEventFilter(this); }
    // One window receives many events, so the set keeps each object once and its size is the
    // number of windows. Returning false lets the event go on to its receiver; true would swallow
    // it and stall the whole application.
    bool eventFilter(QObject* o, QEvent*) override {
        if (o->inherits("FrmConfirmaCCosto")) vistas.insert(o);
        return false;
    }
    QSet<QObject*> vistas;
};

TEST_F(ClsCCostoTest, AWindowIsBuiltOnlyForASplitTheOperatorMustSee) {
    std::vector<LineaAsiento> venta = Venta();
    venta.push_back({"5.1.01", "200", "D", 4});
    for (const bool pide : {false, true}) {
        // The flag reads the other way round from its name: 0 makes the window ask. Only the
        // accounts' own splits are changed, so 4.1.01 asks while 5.1.01, which goes by a
        // distribution table with its own flag, still does not. That is why one window is expected
        // and not two.
        if (pide) Sql("UPDATE MA_CUENTASCCOSTO SET PIDECONFIRMACION = 0");
        testenv::GtestOperator op;
        if (pide) Ventana(op, "{F2}", "FC 0001-00001234 A");
        const VentanasConstruidas ventanas;
        ClsCCosto cc;
        ASSERT_TRUE(cc.HayCuentasCC(Lista(venta)));
        // Four rows in both passes: accepting the proposal with F2 stores the same number of rows
        // as taking it without a window.
        EXPECT_EQ(cc.SCriptCCosto(true, QString()).count("INSERT INTO MV_ASIENTOSCCOSTO"), 4);
        EXPECT_EQ(ventanas.vistas.size(), pide ? 1 : 0) << (pide ? "own split asks" : "demo flags");
    }
}

TEST_F(ClsCCostoTest, WithTheFlagOffTheWindowAsksAndCancelGivesCancelado) {
    // Both tables are changed, because an account's own split and a distribution table each carry
    // a flag. From here on 4.1.01 and 5.1.01 both open a window.
    Sql("UPDATE MA_CUENTASCCOSTO SET PIDECONFIRMACION = 0\nUPDATE MA_CUENTAS_CCDIST SET PIDECONFIRMACION = 0");
    {
        testenv::GtestOperator op;
        Ventana(op, "{F2}", "FC 0001-00001234 A");
        ClsCCosto cc;
        ASSERT_TRUE(cc.HayCuentasCC(Lista(Venta())));
        EXPECT_EQ(cc.SCriptCCosto(true, QString()).count("INSERT INTO MV_ASIENTOSCCOSTO"), 2);
    }
    {
        testenv::GtestOperator op;
        // The first window is accepted and the second cancelled. The result is the bare word
        // CANCELADO, with the rows of the accepted window dropped, so a caller must test for that
        // word before it puts the script into a batch.
        Ventana(op, "{F2}");
        Ventana(op, "{Esc}");
        std::vector<LineaAsiento> venta = Venta();
        venta.push_back({"5.1.01", "200", "D", 4});
        ClsCCosto cc;
        ASSERT_TRUE(cc.HayCuentasCC(Lista(venta)));
        EXPECT_EQ(cc.SCriptCCosto(true, QString()), "CANCELADO");
        EXPECT_EQ(gSecuenciaCCosto, 0);
    }
    {
        // The close box of a window is a cancel too.
        testenv::GtestOperator op;
        op.ExpectShowModalWith("FrmConfirmaCCosto", [](QWidget* w) {
            w->show();
            w->close();
            return 0;
        });
        ClsCCosto cc;
        ASSERT_TRUE(cc.HayCuentasCC(Lista(Venta())));
        EXPECT_EQ(cc.SCriptCCosto(true, QString()), "CANCELADO");
    }
}

TEST_F(ClsCCostoTest, TheCounterRunsOverAllWindowsAndIsZeroAfter) {
    // Two accounts of the sale get splits that ask: 4.1.01 over three centres (50, 25, 25) and
    // 2.1.05 over two (60, 40). The third centre has to exist in TA_CCOSTO first.
    Sql("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('   3', 'Reparto')\n"
        "DELETE FROM MA_CUENTASCCOSTO\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('4.1.01', '   1', 50, 0)\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('4.1.01', '   2', 25, 0)\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('4.1.01', '   3', 25, 0)\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('2.1.05', '   1', 60, 0)\n"
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, PIDECONFIRMACION) VALUES ('2.1.05', '   2', 40, 0)");
    testenv::GtestOperator op;
    Ventana(op, "{F2}");
    op.ExpectShowModalWith("FrmConfirmaCCosto", [](QWidget* w) {
        EXPECT_EQ(gSecuenciaCCosto, 3);   // the first window's rows
        w->show();
        Teclea(static_cast<FrmConfirmaCCosto*>(w), "{F2}");
        return 0;
    });
    ClsCCosto cc;
    ASSERT_TRUE(cc.HayCuentasCC(Lista(Venta())));
    // Three rows from the first window and two from the second. The counter reaches 3 between them
    // and must be back at 0 at the end, or the next voucher would start from a leftover value.
    EXPECT_EQ(cc.SCriptCCosto(true, QString()).count("INSERT INTO"), 5);
    EXPECT_EQ(gSecuenciaCCosto, 0);
    QString pendiente = "X @@@@8888 @@@@9999";
    // The placeholder @@@@8888 becomes 0 here and @@@@9999 the entry number given. The text is
    // changed in place as well as returned, which the next check confirms.
    EXPECT_EQ(cc.ActualizaHayCuentasCC2(pendiente, "57"), "X 0 57");
    EXPECT_EQ(pendiente, "X 0 57");
}

TEST_F(ClsCCostoTest, OneLineAtATimeReadsNineItemsAndLeavesTheRest) {
    ModGlobal::gPeriodo = 2024;
    ClsCCosto cc;
    // Nine items divided by bars: account, amount, side, currency, date, type, branch, number,
    // letter. The call takes them off the front of the text, so a caller can go on with what is
    // left, here X. The empty currency gives "   1", and the entry number and sequence, not known
    // yet, get placeholders.
    QString linea = "4.1.01|1500.50|D||10/05/2024|FC|0001|00000123|A|X";
    ASSERT_TRUE(cc.HayCuentasCC2(linea, nullptr, QString()));
    EXPECT_EQ(linea, "X");
    const LineaCCosto& l = cc.Lineas()[1];
    EXPECT_EQ(l.Importe, vb::Currency::Parse("1500.5"));
    EXPECT_EQ(l.Moneda, "   1");
    EXPECT_EQ(l.NroAsiento, "@@@@9999");
    EXPECT_EQ(l.Secuencia, "@@@@8888");
    EXPECT_EQ(l.TipoReg, "VTAS");
    EXPECT_EQ(l.Periodo, "2024");
    // The entry number of a script built earlier.
    QString otra = "4.1.01|10|D|2|10/05/2024|ZZ|0001|00000123|A|";
    // The third argument holds a row already built for the same voucher. Its entry number 88 is
    // taken over in place of the placeholder, so all the rows agree on one entry.
    ASSERT_TRUE(cc.HayCuentasCC2(otra, nullptr,
                                 "\r" + ccosto::FilaCCosto("2024", "88", "D", "VTAS", "   1", "10/05/2024", "5",
                                                           "4.1.01", "@@@@8888", "1", 50, 5) + "\r"));
    EXPECT_EQ(cc.Lineas()[1].NroAsiento, "88");
    EXPECT_EQ(cc.Lineas()[1].Moneda, "   2");
    EXPECT_EQ(cc.Lineas()[1].TipoReg, "    ");   // a type without sub-journal
    QString ajena = "2.1.05|10|D||10/05/2024|FC|0001|00000123|A|";
    // For an account without a split only the first item is taken off and the other eight stay in
    // the text. A caller must not assume that a false answer leaves the text whole, nor that it
    // has consumed the line.
    EXPECT_FALSE(cc.HayCuentasCC2(ajena, nullptr, QString()));
    EXPECT_EQ(ajena, "10|D||10/05/2024|FC|0001|00000123|A|");
}

TEST_F(ClsCCostoTest, StoredSharesAreCopiedAndWrittenAgainLastFirst) {
    const auto fila = [](int sec, const char* cc, const char* pct, const char* imp) {
        return QString("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, "
                       "CCOSTO, TIPO_REG, [DEBE-HABER], Moneda, Fecha, Porcentaje, Importe) VALUES (2026, 12, 40, "
                       "'4.1.01', %1, '%2', 'VTAS', 'H', '   1', '15/12/2026', %3, %4)\n")
            .arg(sec).arg(cc, pct, imp);
    };
    // One line of 1000 over three centres, all with sequence 2, the middle one with 0 % and no
    // amount.
    Sql(fila(2, "   1", "50", "500") + fila(2, "   2", "0", "0") + fila(2, "   3", "50", "500"));
    ClsCCosto cc;
    // The stored rows have sequence 2, so asking for 3 finds nothing while the last argument is
    // false. With true, as in the next call, the same sequence finds all three: it no longer
    // narrows the search.
    EXPECT_EQ(cc.LeeCCosto("2026", "12", "40", "4.1.01", "3", "VTAS", "FC", "0001", "00001234", "A", "", "", false), "");
    const QString copia =
        cc.LeeCCosto("2026", "12", "40", "4.1.01", "3", "VTAS", "FC", "0001", "00001234", "A", "57", "", true);
    EXPECT_EQ(copia.count("INSERT INTO"), 3);
    // The copies carry the new entry number 57 in place of the stored 40, and a placeholder for
    // the sequence. The 0 % share is still among them; it is dropped only when SCriptCCosto2
    // writes the rows.
    EXPECT_EQ(copia.count("'2026',57,'H','VTAS','   1','15/12/2026',12,'4.1.01',@@@@8888,"), 3);
    ASSERT_EQ(cc.Lineas().size(), 4u);
    EXPECT_EQ(cc.Lineas()[1].CCosto, "   1");
    // Sequence = the share's position; the share of 0 % is left out.
    const QString filas = cc.SCriptCCosto2();
    const QStringList partes = filas.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(partes.size(), 2);
    EXPECT_TRUE(partes[0].endsWith("'4.1.01',3,'   3',50,500)")) << partes[0].toStdString();
    EXPECT_TRUE(partes[1].endsWith("'4.1.01',1,'   1',50,500)")) << partes[1].toStdString();
}

TEST(FilaCCosto, OneShapeForEveryRow) {
    // The code 7 is right-aligned to four characters, as the tables store numeric codes. An
    // unaligned code would not join TA_CCOSTO.
    EXPECT_EQ(ccosto::FilaCCosto("2026", "57", "D", "VTAS", "   1", "15/12/2026", "12", "4.1.01", "3", "7",
                                 vb::Variant(33.3333), vb::Variant(33.3333)),
              kFila + "'2026',57,'D','VTAS','   1','15/12/2026',12,'4.1.01',3,'   7',33.3333,33.3333)");
    // Apostrophes are doubled inside the literals, and a null percentage or amount is written as
    // 0, so the VALUES list never has a gap.
    EXPECT_EQ(ccosto::FilaCCosto("2026", "1", "H", "V'R", "   1", "01/01/2026", "1", "O'Hara", "1", "1", vb::Null(),
                                 vb::Null()),
              kFila + "'2026',1,'H','V''R','   1','01/01/2026',1,'O''Hara',1,'   1',0,0)");
    // A code of letters is left-aligned, as the codes' stored form has it.
    EXPECT_TRUE(ccosto::FilaCCosto("2026", "1", "H", "VTAS", "   1", "01/01/2026", "1", "4.1.01", "1", "AB", 1, 1)
                    .endsWith(",'AB  ',1,1)"));
    EXPECT_EQ(ccosto::MesDeFecha("15/12/2026"), "12");
    // Positions count from 1, and names match without regard to case or surrounding blanks. An
    // unknown name gets the last position, not 0, so the answer alone does not prove that the name
    // is there.
    EXPECT_EQ(ccosto::PosicionCampo("A, B ,C", "b", ","), 2);
    EXPECT_EQ(ccosto::PosicionCampo("A,B,C", "C", ","), 3);   // the last item is not compared
    EXPECT_EQ(ccosto::PosicionCampo("A,B,C", "Z", ","), 3);
    EXPECT_EQ(ccosto::PosicionCampo("", "A", ","), 0);
    // Commas inside quotes do not cut, and doubled apostrophes stay as written. The last item
    // keeps the closing parenthesis, which the caller has to allow for.
    EXPECT_EQ(ccosto::ElementoValores("'a,b', 'O''H, x' ,3)", 2), "'O''H, x'");
    EXPECT_EQ(ccosto::ElementoValores("'a,b', 'O''H, x' ,3)", 3), "3)");
    EXPECT_EQ(ccosto::ElementoValores("'a'", 2), "");
    // One list cut once answers its items asked in any order, and a list of names each name.
    const ccosto::ListaValores valores("'a,b', 'O''H, x' ,3)");
    for (const auto& [n, item] : std::initializer_list<std::pair<int, const char*>>{
             {3, "3)"}, {1, "'a,b'"}, {4, ""}, {2, "'O''H, x'"}, {0, ""}})
        EXPECT_EQ(valores.Elemento(n), item) << n;
    // The trailing comma adds no fourth name: the unknown Z still answers 3.
    const ccosto::ListaCampos campos(" A, B ,C,", ",");
    for (const auto& [nombre, posicion] : std::initializer_list<std::pair<const char*, int>>{{"c", 3}, {"a", 1}, {"Z", 3}})
        EXPECT_EQ(campos.Posicion(QString(nombre)), posicion) << nombre;
}

}  // namespace
