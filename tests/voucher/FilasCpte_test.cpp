// The article lines a save writes: each case is one grid line, checked as the INSERT's column
// list and values and then run on the demo shop and read back; and the pending-quantity
// statements of the origin order or quotation, run on stored origin lines.
#include "LineasFixture.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "cpte/ColumnasGrillas.h"
#include <map>

namespace {

namespace A = ColArticulos;
using Celdas = std::map<int, QString>;

// The columns and the values of an INSERT built by the row helper, in order.
struct Insert {
    QStringList columnas, valores;
    // A missing column gives a marker text instead of an invalid index, so the comparison fails
    // showing that text and the test goes on to its other checks.
    QString Valor(const QString& columna) const {
        const int i = static_cast<int>(columnas.indexOf(columna));
        return i < 0 ? QStringLiteral("<sin columna>") : valores.at(i);
    }
};

// Cuts the statement by position, with no SQL parser: the column names lie between the first
// parenthesis and ") VALUES (", the values from there to the last character. It therefore needs a
// single INSERT that ends exactly at its closing parenthesis and column names with no spaces
// around the commas. The values keep their quotes, which lets the cases tell '2,5' as text from
// 2.5 as a number.
Insert Analiza(const QString& sql) {
    Insert out;
    const int abre = static_cast<int>(sql.indexOf('(')), valores = static_cast<int>(sql.indexOf(") VALUES ("));
    out.columnas = sql.mid(abre + 1, valores - abre - 1).split(',');
    // The separator ") VALUES (" is 10 characters long, so the values start at valores + 10;
    // taking 11 off the length also drops the closing parenthesis.
    const QString v = sql.mid(valores + 10, sql.size() - valores - 11);
    QString actual;
    bool enTexto = false;
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        // Each apostrophe flips the state, so a comma inside a literal does not split it: '2,5'
        // stays one value. A doubled apostrophe flips twice and leaves the state as it was, and
        // both characters stay in the value.
        if (c == '\'') enTexto = !enTexto;
        if (c == ',' && !enTexto) {
            out.valores << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    // No comma follows the last value, so it is added here; without this the list would be one
    // short of the columns.
    out.valores << actual;
    return out;
}

// The tests compare this list joined by commas, so the order counts as much as the names. A column
// added to every INSERT must be entered here at the same place, and one written only for some
// lines belongs in the case that expects it.
const QStringList kColumnasComunes{"TC", "IdComprobante", "IdComplemento", "IdArticulo", "Descripcion", "Nro_Lote",
                                   "Nro_Serie", "IdUnidad", "IdUnidadBase", "Cantidad", "CantidadUD", "EQUIV_UDBASE",
                                   "Costo", "Importe", "Importe_S_IVA", "Impuestos", "ITC", "Total", "Exento", "IdLista",
                                   "PorcDto", "ImporteDto", "AlicIVA", "TotalFinal", "IdCaja", "Presentacion", "PrecioOld",
                                   "CANTIDAD_ORIGEN", "Secuencia", "IdDeposito", "CANTIDADPREPARADA", "CANTIDADAFACTURAR",
                                   "CANTIDADPREPARADAUD", "StockAct", "CANT_BL", "CANT_KG", "CANT_M3"};

// The common columns with `extra` put in after the column named by each pair's first text.
QStringList ColumnasCon(std::initializer_list<std::pair<const char*, QStringList>> extra) {
    QStringList out = kColumnasComunes;
    for (const auto& [despues, columnas] : extra) {
        // The position is looked up by name for each pair, so columns put in by an earlier pair do
        // not shift a later one. A name that is not in the list gives -1 + 1 = 0 and the extras
        // land at the front.
        int i = static_cast<int>(out.indexOf(despues)) + 1;
        for (const QString& c : columnas) out.insert(i++, c);
    }
    return out;
}

// Each test fills a sale window's grid with Carga, has the save step build its statements with
// Construye, and then checks the text, runs it, or both.
class FilasCpteTest : public vouchertest::LineasTest {
protected:
    void SetUp() override {
        LineasTest::SetUp();
        ModGlobal::gLenDescripcion = 100;
        ModGlobal::gCaja = "1";
        ModGlobal::gUnidadBL.clear();
    }
    // The timber setting is a global that outlives the test. It is cleared here too because a
    // failed ASSERT leaves the test before its own reset.
    void TearDown() override {
        ModGlobal::gMaderera = false;
        LineasTest::TearDown();
    }
    // The window with one type chosen and the lines given (row 1 on), the header list "1".
    static void Carga(FrmMvVentas& w, const QString& tc, const std::vector<Celdas>& lineas) {
        PreparaVenta(w);
        PoneTipo(w, tc);
        ui::GridModel& g = *w.MSFlexGrid2;
        // Row 0 holds the captions, so the grid needs one row more than the lines, and line i goes
        // to row i + 1. An empty Celdas leaves a blank row in the middle of the grid.
        g.SetRows(static_cast<int>(lineas.size()) + 1);
        for (int i = 0; i < static_cast<int>(lineas.size()); ++i)
            for (const auto& [c, t] : lineas[static_cast<size_t>(i)]) g.SetTextMatrix(i + 1, c, t);
    }
    // Builds the statements for the window as loaded and returns them without running them. The
    // voucher saved is always FC 000100009999A, whatever type the window has, so a test that runs
    // two batches must delete the first one's rows. apId and apTc name the origin voucher; left
    // out, there is none.
    static QStringList Construye(FrmMvVentas& w, const QString& condIva = "5", const QString& apId = QString(),
                                 const QString& apTc = QString(), vb::Currency* porIva = nullptr) {
        QStringList lista{QString()};
        // The rate starts at 99, which no line here uses, so a caller can tell a rate that was
        // written, 0 included, from one left untouched.
        vb::Currency proporcional, iva = vb::Currency::FromInt(99);
        voucher::GrabacionCpte g(w);
        g.TC = "FC";
        g.SucNroLetra = "000100009999A";
        g.CondIVA = condIva;
        g.CondVta = "1";
        g.AP_SucNroLetra = apId;
        g.AP_TC = apTc;
        // The window is read into cpte first, header and then grids, and the statements come from
        // that copy. Anything a test changes in the window must be set before this call.
        voucher::CpteAGrabar cpte = w.LeeCpteAGrabar();
        w.LeeGrillasCpte(cpte);
        w.ActualizaInsumosComprobante(cpte, g, lista, proporcional, iva);
        if (porIva) *porIva = iva;
        return lista;
    }
};

// The base line, 2 x 100 = 200 net and 242 with VAT at 21 %. The spaces around the description and
// the decimal comma in the cost are there on purpose: the INSERT must hold 'Yerba 1 kg' and 60.5.
Celdas Yerba() {
    return {{A::IdArticulo, "1001"}, {A::Descripcion, " Yerba 1 kg "}, {A::IdUnidad, "UN"}, {A::IdDeposito, "1"},
            {A::Cantidad, "2"},      {A::Coeficiente, "1"},            {A::Importe, "100"},  {A::ImporteSinIva, "100"},
            {A::Total, "200"},       {A::TotalMostrado, "242"}, {A::Exento, "0"},                 {A::AlicIva, "21"},  {A::Costo, "60,5"},
            {A::CantKG, "2"},        {A::Presentacion, "Paquete"},     {A::StockDisponible, "120"}};
}
// Takes the base by value, so each case changes its own copy; a cell the base lacks is added.
Celdas Con(Celdas base, const Celdas& cambios) {
    for (const auto& [c, t] : cambios) base[c] = t;
    return base;
}

}  // namespace

TEST_F(FilasCpteTest, UnaFilaPorLineaConSusColumnasEnOrden) {
    // columnas is the whole expected list, in order, while valores names just the values that
    // matter to the case. ajuste, when there is one, sets window flags or globals that no cell can
    // carry.
    struct Caso {
        const char* nombre;
        Celdas celdas;
        QString condIva;
        std::function<void(FrmMvVentas&)> ajuste;
        QStringList columnas;
        std::map<QString, QString> valores;
    };
    // Two cases need working out. Lots |L1|L2|L1| with quantities |2|3|5| are grouped by lot: L1
    // holds 2 + 5 = 7 and L2 holds 3, in order of first appearance. With a description width of 0
    // the cut falls at 100 characters: "Pala 'ancha' " takes 13, leaving 87 of the x, so the
    // apostrophes are counted before they are doubled.
    const std::vector<Caso> casos{
        {"linea comun", Yerba(), "5", nullptr, kColumnasComunes,
         {{"TC", "'FC  '"}, {"IdComprobante", "'000100009999A'"}, {"IdArticulo", "'                     1001'"},
          {"Descripcion", "'Yerba 1 kg'"}, {"Nro_Lote", "''"}, {"Nro_Serie", "''"}, {"IdUnidad", "'UN  '"},
          {"IdUnidadBase", "NULL"}, {"Cantidad", "2"}, {"EQUIV_UDBASE", "1"}, {"Costo", "60.5"}, {"Importe", "100"},
          {"Exento", "0"}, {"IdLista", "'   1'"}, {"AlicIVA", "21"}, {"TotalFinal", "242"}, {"IdCaja", "'   1'"},
          {"Presentacion", "'Paquete'"}, {"Secuencia", "1"}, {"IdDeposito", "'   1'"}, {"CANT_KG", "2"}}},
        {"madera", Con(Yerba(), {{A::Espesor, "2"}, {A::Ancho, "6"}, {A::Largo, "3,05"}, {A::UdPr, "P2"}, {A::ImporteUd, "8,5"}}),
         "5", [](FrmMvVentas&) { ModGlobal::gMaderera = true; },
         ColumnasCon({{"PrecioOld", {"Espesor", "Ancho", "UD_PR", "IMPORTE_UD"}}}),
         {{"EQUIV_UDBASE", "3.05"}, {"CantidadUD", "3.05"}, {"UD_PR", "'P2  '"}, {"IMPORTE_UD", "8.5"}, {"Espesor", "2"}}},
        {"lotes repetidos, agrupados", Con(Yerba(), {{A::NroLote, "|L1|L2|L1|"}, {A::NroSerie, "|2|3|5|"}, {A::PideLote, "1"}}),
         "5", nullptr, kColumnasComunes, {{"Nro_Lote", "'|L1|L2|'"}, {"Nro_Serie", "'|7|3|'"}}},
        {"devolucion en comodato", Con(Yerba(), {{A::Cantidad, "3"}}), "5",
         [](FrmMvVentas& w) { w.mDevolucionComodato = true; }, kColumnasComunes, {{"Cantidad", "-3"}}},
        {"responsable no inscripto, origen del lote y cantidad controlada",
         Con(Yerba(), {{A::AlicIvaRec, "10,5"}, {A::LoteOrigen, "I"}, {A::PideEquivalencia, "-1"}, {A::CantBL, "2,5"},
                       {A::CantidadEquiv, "4"}, {A::Cantidad, "10"}}),
         "2", nullptr, ColumnasCon({{"Nro_Lote", {"IdOrigen"}}, {"AlicIVA", {"AlicIVARec"}}, {"PrecioOld", {"ControladoPor"}}}),
         {{"IdOrigen", "'I   '"}, {"AlicIVARec", "10.5"}, {"ControladoPor", "'2,5'"}, {"EQUIV_UDBASE", "2.5"}, {"CANT_BL", "2.5"}}},
        {"exenta de tasa 0", Con(Yerba(), {{A::Exento, "-1"}, {A::AlicIva, "0"}}), "2", nullptr, kColumnasComunes,
         {{"Exento", "1"}, {"AlicIVA", "0"}}},
        {"sin marca de tasa 0 toma la general", Con(Yerba(), {{A::AlicIva, "0"}, {A::IdLista, "3"}}), "5", nullptr,
         kColumnasComunes, {{"AlicIVA", "21"}, {"Exento", "0"}, {"IdLista", "'   3'"}}},
        {"descripcion con apostrofo y ancho 0", Con(Yerba(), {{A::Descripcion, "Pala 'ancha' " + QString(120, 'x')}}), "5",
         [](FrmMvVentas&) { ModGlobal::gLenDescripcion = 0; }, kColumnasComunes,
         {{"Descripcion", "'Pala ''ancha'' " + QString(87, 'x') + "'"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        Carga(w, "FC", {c.celdas});
        // Runs after the grid is loaded and before Construye reads the window and the globals.
        if (c.ajuste) c.ajuste(w);
        vb::Currency porIva;
        const QStringList lista = Construye(w, c.condIva, QString(), QString(), &porIva);
        // One line gives three elements, with the INSERT in the middle; at(1) below relies on
        // this.
        ASSERT_EQ(lista.size(), 3) << lista.join("\n").toStdString();
        const Insert ins = Analiza(lista.at(1));
        EXPECT_TRUE(lista.at(1).startsWith("INSERT INTO V_MV_CPTEINSUMOS ("));
        EXPECT_EQ(ins.columnas.join(',').toStdString(), c.columnas.join(',').toStdString());
        for (const auto& [col, valor] : c.valores) EXPECT_EQ(ins.Valor(col).toStdString(), valor.toStdString()) << col.toStdString();
        // The rate handed back must be the one written in the row: 21 for the taxed lines and 0
        // for the exempt one, never the starting 99.
        EXPECT_EQ(porIva, UtilTexto().TextoACurrency(ins.Valor("AlicIVA")));
        // Every case writes the same voucher number and sequence 1, so the previous case's row
        // goes first. Running the batch then shows that the database accepts the columns and
        // literals, which comparing text cannot.
        Sql("DELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '000100009999A'");
        Sql(lista.join("\r\n"));
        // Puts back the globals an ajuste may have changed, or the next case would get the timber
        // columns or the other description width.
        ModGlobal::gMaderera = false;
        ModGlobal::gLenDescripcion = 100;
    }
}

TEST_F(FilasCpteTest, LineaVaciaDejaHuecoYLasFilasSeLeen) {
    FrmMvVentas w;
    // The blank row sits between two articles. Secuencia follows the grid row and not the count of
    // rows written, so the stored lines are 1 and 3.
    Carga(w, "FC", {Yerba(), Celdas{}, Con(Yerba(), {{A::IdArticulo, "1002"}, {A::Exento, "-1"}, {A::AlicIva, "0"}})});
    // Ticking the box does not make the first line exempt: it is still read back below as not
    // exempt and at 21.
    w.ChkInsumosExentos->SetValue(1);
    vb::Currency porIva;
    const QStringList lista = Construye(w, "5", QString(), QString(), &porIva);
    ASSERT_EQ(lista.size(), 5);   // the first empty element, then two INSERTs each followed by one
    // The rate returned matches the last line written, the exempt one at 0, and not the 21 of the
    // first.
    EXPECT_EQ(porIva, vb::Currency());
    Sql(lista.join("\r\n"));
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(), "SELECT Secuencia, LTRIM(IdArticulo), Exento, AlicIVA, Cantidad FROM V_MV_CPTEINSUMOS "
                                                  "WHERE IdComprobante = '000100009999A' ORDER BY Secuencia")
                  .join('\n')
                  .toStdString(),
              "1\t1001\tfalse\t21\t2\n3\t1002\ttrue\t0\t2");

    // A grid with only its caption row writes nothing and leaves the rate as it was.
    FrmMvVentas vacia;
    Carga(vacia, "FC", {});
    // Starts at 0, so finding 99 afterwards shows that the rate passed through the save step
    // unchanged.
    vb::Currency sinFilas;
    EXPECT_EQ(Construye(vacia, "5", QString(), QString(), &sinFilas), QStringList{QString()});
    EXPECT_EQ(sinFilas, vb::Currency::FromInt(99));
}

// The blocks below share the stored rows and run in order: the last one expects the quantity that
// the quotation block left. Both quotation lines hold article 1001, so only their sequences, 3 and
// 4, tell them apart.
TEST_F(FilasCpteTest, CantidadesPendientesDelOrigen) {
    // An order with two lines of the same article and a quotation line, stored.
    Sql("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADAFACTURAR, "
        "CANTIDADAFACTURARUD) VALUES ('NP  ', '000100000050X', 0, '                     1001', 1, 10, 10, 10)\r\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADAFACTURAR, "
        "CANTIDADAFACTURARUD) VALUES ('NP  ', '000100000050X', 0, '                     1002', 2, 1, 1, 1)\r\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADPREPARADA) "
        "VALUES ('PR  ', '000100000060X', 0, '                     1001', 3, 5, 1)\r\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADPREPARADA) "
        "VALUES ('PR  ', '000100000060X', 0, '                     1001', 4, 5, 1)");
    // Reads the lines back as one text, with tabs between columns and | between rows, in sequence
    // order.
    const auto pendiente = [](const QString& columnas, const QString& donde) {
        return testdb::Filas(ModGlobal::gDB.Get(), "SELECT " + columnas + " FROM V_MV_CPTEINSUMOS WHERE " + donde + " ORDER BY Secuencia")
            .join('|')
            .toStdString();
    };
    {
        // Billing prepared orders: 2,5 of 10 leaves 7,5; 1,5 of 1 ends at 0.
        FrmMvVentas w;
        Carga(w, "FC", {Con(Yerba(), {{A::Cantidad, "2,5"}, {A::Coeficiente, "2,5"}}),
                        Con(Yerba(), {{A::IdArticulo, "1002"}, {A::Cantidad, "1,5"}, {A::Coeficiente, "1,5"}})});
        w.mFacturaNPPreparadas = true;
        const QStringList lista = Construye(w, "5", "000100000050X", "NP  ");
        // The first empty element, then five for each of the two lines: the two of a plain line
        // and three more for the origin order, 11 in all.
        ASSERT_EQ(lista.size(), 1 + 2 * (2 + 3)) << lista.join("\n").toStdString();
        // The order's line is found by voucher and article, with no sequence. Both pending columns
        // drop by 2.5; the one in units does not drop by 2,5 x 2,5 = 6,25.
        EXPECT_EQ(lista.at(2).toStdString(),
                  "UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR=CANTIDADAFACTURAR - 2.5,CANTIDADAFACTURARUD=CANTIDADAFACTURARUD - "
                  "2.5,RECEPCION = -999  WHERE  TC='NP  ' AND IDCOMPROBANTE='000100000050X' AND IDarticulo='                     1001'");
        Sql(lista.join("\r\n"));
        // The UPDATE subtracts with no lower limit, and 1 - 1,5 would be -0,5; this checks that
        // the column stands at 0 once the whole batch has run.
        EXPECT_EQ(pendiente("CANTIDADAFACTURAR, CANTIDADAFACTURARUD, RECEPCION", "TC = 'NP' AND IdComprobante = '000100000050X'"), "7.5\t7.5\t-999|0\t0\t-999");
    }
    {
        // A quotation line by its sequence; an order saved from a quotation writes none.
        FrmMvVentas w;
        Carga(w, "FC", {Con(Yerba(), {{A::Cantidad, "2"}, {A::SecuenciaOrigen, "4"}})});
        const QStringList lista = Construye(w, "5", "000100000060X", "PR  ");
        // One element more than a plain line: the UPDATE of the quotation.
        ASSERT_EQ(lista.size(), 4);
        // The block before stored its lines under the same voucher number.
        Sql("DELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '000100009999A'");
        Sql(lista.join("\r\n"));
        // The 2 invoiced are added to the prepared quantity of sequence 4, 1 + 2 = 3. Sequence 3
        // has the same article and stays at 1.
        EXPECT_EQ(pendiente("Secuencia, CANTIDADPREPARADA, CANTIDADAFACTURAR", "TC = 'PR' AND IdComprobante = '000100000060X'"), "3\t1\t0|4\t3\t0");
        FrmMvVentas np;
        Carga(np, "NP", {Con(Yerba(), {{A::SecuenciaOrigen, "4"}})});
        // Three elements are the INSERT alone. Construye passes FC here as well, so it is the
        // window's type that leaves the UPDATE out.
        EXPECT_EQ(Construye(np, "5", "000100000060X", "PR  ").size(), 3);
    }
    {
        // An article code with an apostrophe stays inside its literal and touches no other line.
        FrmMvVentas w;
        // Sequence 3 does exist in the quotation, so a match on the sequence alone would change
        // it. If the quote closed the literal, the OR would hold for every row.
        Carga(w, "FC", {Con(Yerba(), {{A::IdArticulo, "1001' OR 'a'='a"}, {A::SecuenciaOrigen, "3"}})});
        const QStringList lista = Construye(w, "5", "000100000060X", "PR  ");
        ASSERT_EQ(lista.size(), 4);
        Sql("DELETE FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '000100009999A'");
        Sql(lista.join("\r\n"));
        // Nothing moved: sequence 3 keeps its 1, and sequence 4 keeps the 3 from the block before.
        EXPECT_EQ(pendiente("Secuencia, CANTIDADPREPARADA", "TC = 'PR' AND IdComprobante = '000100000060X'"), "3\t1|4\t3");
        // The code is stored with its apostrophes removed, not doubled as in the description.
        EXPECT_EQ(pendiente("LTRIM(RTRIM(IdArticulo))", "IdComprobante = '000100009999A'"), "1001 OR a=a");
    }
}
