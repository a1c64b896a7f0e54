// The statement builders of what a voucher carries, as tables of cases on the statements they
// append: which application row a voucher writes and its amount, the observation rows and bond
// marks of the other concepts, the reservations of a delivery route, the task rows, the merge of a
// line's repeated lots, and the header's follow-ups; and a lot line whose quantities fall short,
// refused by the save with nothing stored.
#include "GrabacionFixture.h"
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/Conversions.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "support/Globales.h"
#include <QRegularExpression>

using vouchertest::ValidadorTest;
using voucher::CasoAplicacion;

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;
namespace T = ColTareas;

// The statements of a list, its empty elements left out.
QStringList Sentencias(const QStringList& lista) {
    // Order is kept, because the callers join the result and compare it as one text, so a
    // statement out of place fails as surely as a missing one.
    QStringList out;
    for (const QString& s : lista)
        if (!s.isEmpty()) out << s;
    return out;
}

// Type codes match whatever their padding or case: "fc" with "rm" decides like "FC  " with "RM  ".
// The pair flag comes into play late: FC with RMS and the flag set still gives VariosOrigenes,
// while RM with FC gives Par with the flag and Ninguna without it. The loan flag matters for a
// delivery note applied to another.
TEST(EligeAplicacion, FirstCaseThatHoldsDecides) {
    struct Caso {
        const char *tc, *ap;
        bool comodato, par;
        CasoAplicacion esperado;
    } casos[] = {
        {"ND  ", "NCPE", false, false, CasoAplicacion::ConciliaNCPE},
        {"FC  ", "RM  ", false, false, CasoAplicacion::Aplicacion},
        {"fc", "rm", false, true, CasoAplicacion::Aplicacion},
        {"TKFC", "NP  ", false, false, CasoAplicacion::Aplicacion},
        {"TK  ", "OT  ", false, false, CasoAplicacion::Aplicacion},
        {"FP  ", "RM  ", false, false, CasoAplicacion::Aplicacion},
        {"FC  ", "PR  ", false, false, CasoAplicacion::Aplicacion},
        {"RM  ", "NP  ", false, false, CasoAplicacion::AplicacionYCierre},
        {"RM  ", "PR  ", false, false, CasoAplicacion::AplicacionYCierre},
        {"NC  ", "FC  ", false, false, CasoAplicacion::Aplicacion},
        // A delivery note of a delivery note outside the loan return: none, and no later case.
        {"RM  ", "RM  ", false, true, CasoAplicacion::Ninguna},
        {"RM  ", "RM  ", true, false, CasoAplicacion::Aplicacion},
        {"FC  ", "RMS ", false, true, CasoAplicacion::VariosOrigenes},
        {"RM  ", "ots", false, false, CasoAplicacion::VariosOrigenes},
        {"RM  ", "FC  ", false, true, CasoAplicacion::Par},
        {"RM  ", "FC  ", false, false, CasoAplicacion::Ninguna},
        {"NC  ", "RM  ", false, false, CasoAplicacion::Ninguna},
    };
    // The cases carry no name, so the two codes are printed to tell which row failed.
    for (const Caso& c : casos)
        EXPECT_EQ(voucher::EligeAplicacion(c.tc, c.ap, c.comodato, c.par), c.esperado) << c.tc << " / " << c.ap;
}

// Outside a credit note the amount is the net times the rate, 121 * 350 = 42350, and the balance
// of 0 in those rows shows that it sets no limit there. A credit note on an invoice takes the
// lesser of the balance and the total turned into pesos: with a balance of 5000 and a total of 10
// at 350, the total gives 3500 and wins.
TEST(ImporteAplicacion, NetInTheRateAndTheCreditNoteCeiling) {
    // Amounts stay as text in the table and are parsed straight into Currency, so no
    // floating-point value comes between a case and its comparison.
    const auto cur = [](const char* t) { return vb::Currency::Parse(t); };
    struct Caso {
        const char* nombre;
        bool nc;
        const char *saldo, *total, *neto, *cotiza, *moneda, *esperado;
    } casos[] = {
        {"neto en pesos", false, "0", "146.41", "121", "1", "   1", "121"},
        {"neto en dolares a 350", false, "0", "146.41", "121", "350", "   2", "42350"},
        {"saldo menor que el total", true, "300", "500", "413.22", "1", "   1", "300"},
        {"saldo mayor que el total", true, "800", "500", "413.22", "1", "   1", "500"},
        {"saldo igual al total", true, "500", "500", "413.22", "1", "   1", "500"},
        {"techo en dolares", true, "5000", "10", "8", "350", "   2", "3500"},
    };
    for (const Caso& c : casos) {
        voucher::DatosImporteAplicacion d;
        d.NotaCreditoAFactura = c.nc;
        d.Saldo = cur(c.saldo);
        d.Total = cur(c.total);
        d.Neto = cur(c.neto);
        d.Cotiza = cur(c.cotiza);
        d.MonedaCpte = c.moneda;
        EXPECT_EQ(voucher::ImporteAplicacion(d), cur(c.esperado)) << c.nombre;
    }
}

// Shared base of the tests below: Nueva gives a window and its save object the same starting
// voucher, and Linea fills one grid row by column. The tests then call a single builder and
// compare the statements it appended.
class DetalleGrabarTest : public ValidadorTest {
protected:
    // A fresh invoice 0001-00000077-B of the final consumer, no line yet.
    static void Nueva(FrmMvVentas& w, voucher::GrabacionCpte& g) {
        // The window is filled first and the save object by hand, since the builders are called
        // directly here, without the save that would otherwise lead up to them.
        grabaciontest::Cpte(w, "FC");
        w.mPIVA = 21;
        // The code is padded to four characters, as it appears in the inserted rows; several of
        // the expected UPDATE and DELETE statements carry it trimmed, as 'FC'.
        g.TC = "FC  ";
        // The key is the branch in four digits, the number in eight and the letter: 0001,
        // 00000077, B. Statements that need the parts cut them from these fixed positions.
        g.SucNroLetra = "000100000077B";
        // The list starts with one empty element, which Sentencias drops; a test that looks at the
        // raw size of the list has to count it.
        g.ListaDeSentencias = QStringList{QString()};
    }
    // Cells not named in the list are left as they are, so a case spells out just the columns it
    // depends on.
    static void Linea(ui::GridModel& grilla, int fila, std::initializer_list<std::pair<int, QString>> celdas) {
        // Rows() counts row 0 too, so writing row n needs n + 1 rows; the grid grows when it is
        // too short and is never cut.
        if (grilla.Rows() <= fila) grilla.SetRows(fila + 1);
        for (const auto& [c, t] : celdas) grilla.SetTextMatrix(fila, c, t);
    }
};

// A line with a description gives an observation row numbered by secuencia; a line with just a
// bond gives no row but marks the bond as used by this voucher. Bond 0, a MUTUAL line, a bond
// without a type and a bond number with letters in it get no mark.
TEST_F(DetalleGrabarTest, ObservacionesYBonos) {
    // The usual column list, with IdBono. Each case adds its values from the description onwards,
    // so the fixed part also checks the padded type code and the key.
    const QString columnas =
        "INSERT INTO V_MV_CPTE_OBSERV (TC,IdComprobante,IdComplemento,Tipo_Obs,Observacion,Importe,Importe_S_IVA,IdTipoBono,"
        "IdBono,secuencia) VALUES ('FC  ','000100000077B','0','OC',";
    // The form used when work orders are being added to an automatic invoice: IdBono is gone from
    // the columns, and the value list is one shorter to match.
    const QString sinBono =
        "INSERT INTO V_MV_CPTE_OBSERV (TC,IdComprobante,IdComplemento,Tipo_Obs,Observacion,Importe,Importe_S_IVA,IdTipoBono,"
        "secuencia) VALUES ('FC  ','000100000077B','0','OC',";
    // The bond mark carries the voucher's type trimmed, while the bond type in its condition is
    // padded to four, 'B1  '. The two must not be made alike without checking what the columns
    // hold.
    const QString bono = "UPDATE V_MV_BONOS SET TC = 'FC', IDCOMPROBANTE = '000100000077B' WHERE IDTIPOBONO = ";
    struct Caso {
        const char* nombre;
        // The outer list is the grid's rows, starting at row 1; the inner one is pairs of column
        // and text.
        std::vector<std::vector<std::pair<int, QString>>> lineas;
        // Changes to the window that a case needs besides its cells; null when there are none.
        std::function<void(FrmMvVentas&)> ajuste;
        // Two conversions are easy to miss in the expected texts. A quote in a description is
        // doubled, whereas quotes in a bond number are dropped, so 7' OR '1'='1 is stored as 7 OR
        // 1=1. For a credit note of bonds the number ends at the bar: 123|10/03/2025 becomes 123.
        QStringList esperado;
    } casos[] = {
        {"flete y bono sin descripcion",
         {{{O::Detalle, "Flete"}, {O::Importe, "121"}, {O::ImporteSinIva, "100"}},
          {{O::TipoBono, "B1"}, {O::IdBono, "55"}}},
         nullptr,
         {columnas + "'Flete',121,100,NULL,NULL,1)", bono + "'B1  ' AND IDBONO = '55'"}},
        {"bono 0", {{{O::Detalle, "Vale"}, {O::TipoBono, "B1"}, {O::IdBono, "0"}}}, nullptr, {columnas + "'Vale',0,0,'B1  ','0',1)"}},
        {"mutual", {{{O::Detalle, "Mutual"}, {O::TipoBono, "MUTUAL"}, {O::IdBono, "12"}}}, nullptr,
         {columnas + "'Mutual',0,0,NULL,NULL,1)"}},
        {"ordenes de trabajo", {{{O::Detalle, "OT"}, {O::TipoBono, "B1"}, {O::IdBono, "12"}}},
         [](FrmMvVentas& w) { w.AutoFacturaAgregaOT = true; }, {sinBono + "'OT',0,0,'B1  ',1)"}},
        {"comillas y bono con letras", {{{O::Detalle, "Caja \"grande\" d'Elia"}, {O::TipoBono, "B1"}, {O::IdBono, "7' OR '1'='1"}}},
         nullptr,
         {columnas + "'Caja \"grande\" d''Elia',0,0,'B1  ','7 OR 1=1',1)"}},
        {"bono sin tipo", {{{O::Detalle, "Vale"}, {O::IdBono, "55"}}}, nullptr, {columnas + "'Vale',0,0,NULL,'55',1)"}},
        {"nota de credito de bonos: el libro, sin enlazarlo",
         {{{O::Detalle, "Bonos"}, {O::TipoBono, "BC"}, {O::IdBono, "123|10/03/2025"}}},
         [](FrmMvVentas& w) { w.mNCDeBonos = true; }, {columnas + "'Bonos',0,0,'BC  ','123',1)"}},
        {"anticipo tras dos lineas", {{{O::Detalle, "Uno"}}, {{O::Detalle, "Dos"}}},
         [](FrmMvVentas& w) {
             // An advance invoice adds a row of its own after the grid's lines and takes the next
             // sequence, 3 after two lines. Its amount goes into the description as 150,00, with a
             // decimal comma, while the row's amount columns stay at 0.
             w.mTotales->mImporteFCAnticipo = vb::Currency::FromInt(150);
             w.mFacturaAnticipo = "000200000045A";
         },
         {columnas + "'Uno',0,0,NULL,NULL,1)", columnas + "'Dos',0,0,NULL,NULL,2)",
          columnas + "'** Factura de Anticipo: 000200000045A Importe: 150,00',0,0,NULL,NULL,3)"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        voucher::GrabacionCpte g(w);
        Nueva(w, g);
        // Row 0 is skipped, so the first line of a case lands in row 1.
        for (size_t i = 0; i < c.lineas.size(); ++i)
            for (const auto& [col, t] : c.lineas[i]) Linea(*w.MSFlexGrid3, static_cast<int>(i) + 1, {{col, t}});
        // Calling an empty std::function throws, hence the test before the call.
        if (c.ajuste) c.ajuste(w);
        // The snapshot is taken here, once the cells and the adjustment are in place, so that the
        // builder works from the finished state of the window.
        w.AgregaOtrosConceptos(grabaciontest::Instantanea(w), g);
        EXPECT_EQ(Sentencias(g.ListaDeSentencias).join("\n").toStdString(), c.esperado.join("\n").toStdString());
    }
}

// One summary row can hold several source numbers separated by commas, and each becomes an
// application row for its own amount. Whether the source is also closed depends on the pair of
// types: delivery notes are closed by an invoice but not by a ticket or a pro-forma, and work
// orders by a delivery note but not by an invoice.
TEST_F(DetalleGrabarTest, AplicacionesDeVariosOrigenes) {
    // Two demo delivery notes and a work order; the third number names no voucher (applied for 0).
    const auto fila = [](const QString& tc, const QString& id, const char* importe) {
        // The id here is the two-letter type followed by the key, so RM009900000021R splits into
        // RM, branch 0099 from position 2, number 00000021 from position 6 and letter R at
        // position 14. The whole key is the id without its first two characters.
        return "INSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,"
               "LETRA_ORIGEN,IMPORTE,IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN) VALUES ('1','" + tc.leftJustified(4) +
               "','0001','00000077','B','" + id.left(2) + "  ','" + id.mid(2, 4) + "','" + id.mid(6, 8) + "','" +
               id.mid(14, 1) + "'," + importe + ",'000100000077B','" + id.mid(2) + "')";
    };
    const auto fin = [](const QString& id) {
        // The closing time changes with each run, so the expected text has '@' in its place; the
        // same mark is put into the real statements before they are compared.
        return "UPDATE V_MV_CPTE SET FechaFinalizacion = '@', finalizada = 1 where tc = '" + id.left(2) +
               "' and idcomprobante = '" + id.mid(2) + "'";
    };
    // The list as it stands in the description cell. Statements are expected in this order, each
    // closing straight after the application of the same source.
    const QString tres = "009900000021R,009900000022R,009900000099R";
    struct Caso {
        const char *nombre, *tc, *caption;
        std::vector<std::pair<QString, QString>> filas;   // column 0 and column 4 of the other concepts
        // The last case starts with a summary row whose list is empty and goes on with an ordinary
        // line. Neither adds a statement, and neither stops the search, since the second summary
        // row in row 3 is still applied.
        QStringList esperado;
    } casos[] = {
        {"three notes on an invoice", "FC", "RMS", {{tres, "RMS"}},
         {fila("FC", "RM009900000021R", "3790"), fin("RM009900000021R"), fila("FC", "RM009900000022R", "6950"),
          fin("RM009900000022R"), fila("FC", "RM009900000099R", "0"), fin("RM009900000099R")}},
        {"on a ticket", "TK", "RMS", {{tres, "RMS"}},
         {fila("TK", "RM009900000021R", "3790"), fila("TK", "RM009900000022R", "6950"), fila("TK", "RM009900000099R", "0")}},
        {"on a pro-forma", "FP", "rms", {{"009900000021R", "RMS"}}, {fila("FP", "RM009900000021R", "3790")}},
        {"work orders on a note", "RM", "OTS", {{"009900000023X", "OTS"}},
         {fila("RM", "OT009900000023X", "34160"), fin("OT009900000023X")}},
        {"quotations on a note", "RM", "PRS", {{"009900000002X", "PRS"}},
         {fila("RM", "PR009900000002X", "11200"), fin("PR009900000002X")}},
        {"work orders on an invoice", "FC", "OTS", {{"009900000023X", "OTS"}}, {fila("FC", "OT009900000023X", "34160")}},
        {"an empty list, ordinary rows and a second summary row", "TK", "RMS",
         {{"", "RMS"}, {"Flete", ""}, {"009900000022R", "RMS"}},
         {fila("TK", "RM009900000022R", "6950")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        voucher::GrabacionCpte g(w);
        Nueva(w, g);
        // The caption and column 4 of the summary row carry the same plural code. The pro-forma
        // case writes the caption in lower case against RMS in the row, and its source is applied
        // all the same.
        w.lblTC->SetCaption(c.caption);
        for (size_t i = 0; i < c.filas.size(); ++i)
            Linea(*w.MSFlexGrid3, static_cast<int>(i) + 1, {{O::Detalle, c.filas[i].first}, {O::TipoBono, c.filas[i].second}});
        // The type is passed by the case, while g.TC keeps the "FC  " set by Nueva. The expected
        // TK, FP and RM rows therefore show that the builder follows its argument and not the
        // field.
        g.AplicaComprobantesOrigen(grabaciontest::Instantanea(w), g.ListaDeSentencias, c.tc, g.SucNroLetra);
        QString hecho = Sentencias(g.ListaDeSentencias).join("\n");
        // Just the date between the quotes is replaced; the rest of the closing statement is still
        // compared in full.
        hecho.replace(QRegularExpression("FechaFinalizacion = '[^']*'"), "FechaFinalizacion = '@'");
        EXPECT_EQ(hecho.toStdString(), c.esperado.join("\n").toStdString());
    }
}

// With a route, each article line with a quantity is reserved, by lot when it carries lots.
// Without one nothing is reserved, yet an applied order still has its own reservations deleted, as
// the last case shows.
TEST_F(DetalleGrabarTest, ReservasDeLaRuta) {
    // The start shared by the reservations: deposit '   1' padded to four, no preparation, then
    // the voucher's type and key.
    const QString cols = "insert into V_MV_RESERVAS (IDDEPOSITO,IDPREPARACION, TC,IDCOMPROBANTE,IDARTICULO,IDUNIDAD,CANTIDAD,"
                         "nrolote,idunidadbase,cantidadud,equiv_udbase)  Values( '   1', null,'FC  ','000100000077B',";
    // The article code is right-aligned to 25 characters, 21 spaces before 1001. A code written
    // without them would not equal the padded form in a comparison.
    const QString a = "'" + QString(21, ' ') + "1001','UN  ',";
    const QString lote = "'";
    struct Caso {
        const char* nombre;
        bool ruta;
        QString apTc, apClave;
        std::vector<std::vector<std::pair<int, QString>>> lineas;
        // Repeated lots are merged before they are reserved: L1, L2, L1 with 2, 5, 1 gives 3 for
        // L1 and 5 for L2, which add up to the line's 8. These inserts travel as one list element,
        // each preceded by a line break, unlike the plain line, which is an element without any.
        QStringList esperado;
    } casos[] = {
        {"A 3 y B 0", true, "RM  ", "000100000001R",
         {{{A::IdArticulo, "1001"}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"}, {A::Cantidad, "3"}, {A::CantidadBase, "3"},
           {A::Coeficiente, "1"}},
          {{A::IdArticulo, "1002"}, {A::Cantidad, "0"}}},
         {cols + a + "3,null,'UN  ',3,1)"}},
        {"lotes L1 L2 L1", true, "FC  ", "",
         {{{A::IdArticulo, "1001"}, {A::IdUnidad, "UN"}, {A::Cantidad, "8"}, {A::PideLote, "1"}, {A::NroLote, "|L1|L2|L1|"},
           {A::NroSerie, "|2|5|1|"}}},
         {"\r\n" + cols + a + "3," + lote + "L1','    ',0,0)\r\n" + cols + a + "5," + lote + "L2','    ',0,0)"}},
        {"lotes que suman 0", true, "FC  ", "",
         {{{A::IdArticulo, "1001"}, {A::Cantidad, "0"}, {A::Perecedero, "1"}, {A::NroLote, "|L1|"}, {A::NroSerie, "|0|"}}},
         {}},
        {"sin ruta ni pedido", false, "FC  ", "", {{{A::IdArticulo, "1001"}, {A::Cantidad, "3"}}}, {}},
        {"pedido sin ruta", false, "NP  ", "000100000010X", {{{A::IdArticulo, "1001"}, {A::Cantidad, "3"}}},
         {"DELETE FROM V_MV_RESERVAS where tc='NP  ' and idcomprobante='000100000010X'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        voucher::GrabacionCpte g(w);
        Nueva(w, g);
        // This check box alone turns the route on or off for the builder; the applied voucher is
        // set separately below, so the cases can combine the two freely.
        w.ChkReparto->SetValue(c.ruta);
        for (size_t i = 0; i < c.lineas.size(); ++i)
            for (const auto& [col, t] : c.lineas[i]) Linea(*w.MSFlexGrid2, static_cast<int>(i) + 1, {{col, t}});
        g.AP_TC = c.apTc;
        g.AP_SucNroLetra = c.apClave;
        w.GeneraReservas(grabaciontest::Instantanea(w), g, g.ListaDeSentencias);
        QStringList out = g.ListaDeSentencias;
        out.removeAll(QString());
        EXPECT_EQ(out.join("\n").toStdString(), c.esperado.join("\n").toStdString());
        // The lot statement of quantities adding up to 0 is there, empty.
        if (QString(c.nombre) == "lotes que suman 0") {
            // One element is the empty one that Nueva starts the list with, the other is the empty
            // statement the builder added. Were it not added, the size would be 1.
            EXPECT_EQ(g.ListaDeSentencias.size(), 2);
        }
    }
}

// A delivery note taking over an order in a route: the order's reservations move to it.
TEST_F(DetalleGrabarTest, ReservasDelPedidoPasanAlRemito) {
    // The stored reservation differs on purpose from what the grid would give: deposit 2,
    // preparation 7, article 1001 and a quantity of 2.5. These values can reach the result only
    // from the order's own row.
    Sql("INSERT INTO V_MV_RESERVAS (IDDEPOSITO, IDPREPARACION, TC, IDCOMPROBANTE, IDARTICULO, IDUNIDAD, CANTIDAD, NROLOTE, "
        "IDUNIDADBASE, CANTIDADUD, EQUIV_UDBASE) VALUES ('   2', 7, 'NP  ', '000100000010X', '" + QString(21, ' ') +
        "1001', 'UN  ', 2.5, NULL, 'UN  ', 2.5, 1)");
    FrmMvVentas w;
    voucher::GrabacionCpte g(w);
    Nueva(w, g);
    w.ChkReparto->SetValue(true);
    // The line asks for 9 of another article, and no reservation of 1002 is expected: what moves
    // is the order's reservation, not the grid.
    Linea(*w.MSFlexGrid2, 1, {{A::IdArticulo, "1002"}, {A::Cantidad, "9"}});
    // The invoice set by Nueva is turned into a delivery note, key letter included, since type and
    // key go into the moved row.
    g.TC = "RM  ";
    g.SucNroLetra = "000100000077R";
    g.AP_TC = "NP  ";
    g.AP_SucNroLetra = "000100000010X";
    w.GeneraReservas(grabaciontest::Instantanea(w), g, g.ListaDeSentencias);
    // The insert comes before the delete and holds plain values, read from the table while the
    // statement was built. Apart from the type and the key the row is carried over unchanged, its
    // null lot as well.
    EXPECT_EQ(Sentencias(g.ListaDeSentencias).join("\n").toStdString(),
              ("insert into V_MV_RESERVAS (IDDEPOSITO,IDPREPARACION, TC,IDCOMPROBANTE,IDARTICULO,IDUNIDAD,CANTIDAD,nrolote,"
               "idunidadbase,cantidadud,equiv_udbase)  Values( '   2',7,'RM  ','000100000077R','" +
               QString(21, ' ') + "1001','UN  ',2.5,NULL,'UN  ',2.5,1)\n"
               "DELETE FROM V_MV_RESERVAS where tc='NP  ' and idcomprobante='000100000010X'")
                  .toStdString());
}

TEST_F(DetalleGrabarTest, FilasDeTareas) {
    const QString cols = "INSERT INTO V_MV_CPTETAREAS (TC,IdComprobante,IdComplemento,IdTarea,Descripcion,DescripcionAdicional,"
                         "Horas,ValorHora,ValorHora_S_IVA,Total,Exento,AlicIVA,Secuencia) VALUES ('FC  ','000100000077B','0',";
    FrmMvVentas w;
    voucher::GrabacionCpte g(w);
    Nueva(w, g);
    ui::GridModel& t = *w.MSFlexGrid1;
    Linea(t, 1, {{T::IdTarea, "12"}, {T::Descripcion, " Mano de obra "}, {T::Cantidad, "1:30"}, {T::Importe, "1000"},
                 {T::Total, "1500"}, {T::Exento, "0"}, {T::TasaIva, "0"}});
    Linea(t, 2, {{T::Descripcion, "sin codigo"}});
    // The exempt mark -1 is stored as '1', and the rate typed with a comma, 10,5, is written with
    // a point, as SQL needs.
    Linea(t, 3, {{T::IdTarea, "3"}, {T::Cantidad, "2"}, {T::Exento, "-1"}, {T::TasaIva, "10,5"}});
    // A code alone is enough: amounts and time become 0, the exempt mark '0' and the rate 21, as
    // for the line that states 0.
    Linea(t, 4, {{T::IdTarea, "4"}});
    // The work order the tasks come from. Each saved task is followed by an UPDATE that writes
    // this invoice's key into the same task of that order.
    g.AP_TC = "OT  ";
    g.AP_SucNroLetra = "000100000005X";
    w.Actualiza_Tareas(grabaciontest::Instantanea(w), g, g.ListaDeSentencias);
    const QString marca = "UPDATE V_MV_CPTETAREAS SET NROFACTURA = '000100000077B'  WHERE  TC = 'OT  ' AND IDCOMPROBANTE = "
                          "'000100000005X' AND IDTAREA = ";
    EXPECT_EQ(Sentencias(g.ListaDeSentencias).join("\n").toStdString(),
              QStringList({cols + "'  12','Mano de obra','',90,1000,0,1500,'0',21,1)", marca + "'  12'",
                           cols + "'   3','','',120,0,0,0,'1',10.5,3)", marca + "'   3'",
                           cols + "'   4','','',0,0,0,0,'0',21,4)", marca + "'   4'"})
                  .join("\n")
                  .toStdString());
}

// Lots and quantities are two parallel lists between bars, matched by position. The merge keeps
// the first appearance of each lot, and its spelling, and adds the later quantities to it: L1, L2,
// L1 with 2, 3, 5 gives 7 and 3. A missing quantity counts as 0. Without lots the result is a lone
// bar if the line asks for a lot, and empty otherwise.
TEST_F(DetalleGrabarTest, AgruparLotes) {
    struct Caso {
        const char *nombre, *pideLote, *lotes, *cantidades, *lotesNvo, *cantidadesNvo;
    } casos[] = {
        {"repetido", "1", "|L1|L2|L1|", "|2|3|5|", "|L1|L2|", "|7|3|"},
        {"sin cantidad suma 0", "1", "|L1|L1|", "|4|", "|L1|", "|4|"},
        {"mayusculas y minusculas", "0", "|A|a|", "|1|1|", "|A|", "|2|"},
        {"fraccion con punto", "1", "|L1|L1|", "|1.5|2|", "|L1|", "|3.5|"},
        {"pide lote sin lotes", "1", "", "", "|", "|"},
        {"nada que agrupar", "0", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas w;
        voucher::GrabacionCpte g(w);
        Nueva(w, g);
        // The quantities of the lots live in the NroSerie column, beside the lots in NroLote.
        Linea(*w.MSFlexGrid2, 1, {{A::PideLote, c.pideLote}, {A::NroLote, c.lotes}, {A::NroSerie, c.cantidades},
                                  {A::Perecedero, "0"}, {A::PideTalle, "0"}});
        // Both outputs start with a text no case expects, so the case that ends with empty lists
        // proves that the method overwrites them.
        QString lotes = "x", cantidades = "x";
        w.AgruparLotes(*w.MSFlexGrid2, lotes, cantidades, 1);
        EXPECT_EQ(lotes.toStdString(), c.lotesNvo);
        EXPECT_EQ(cantidades.toStdString(), c.cantidadesNvo);
    }
}

// The header's follow-ups that need no trip: the automatic-billing counters, the closing of the
// applied order (never in timber mode) and the trip of the command line, last.
TEST_F(DetalleGrabarTest, SeguimientosDeLaCabecera) {
    struct Caso {
        const char* nombre;
        QString programa, apTc;
        bool parciales, finaliza, maderera;
        QString viaje;
        // Each text is the start of a statement, not all of it, because the closing of an order
        // goes on with the date of the run.
        QStringList esperado;
    } casos[] = {
        {"facturacion automatica", "V_FACTURACIONAUTOMATICA", "", false, false, false, "",
         {"UPDATE MA_CUENTAS_AUTOCPTES SET FECHAULTMOV = '15/03/2024' WHERE CUENTA = '1'",
          "UPDATE MA_CUENTAS_AUTOCPTESDET SET NROULTIMACUOTA = NROULTIMACUOTA + 1 WHERE CUENTA = '1' AND CUOTAS > 0"}},
        {"pedido con pendientes cerrado", "KR_V_MV_VENTAS", "NP  ", true, true, false, "",
         {"UPDATE V_MV_CPTE SET FINALIZADA = 1, FECHAFINALIZACION = '"}},
        {"pedido sin pendientes", "KR_V_MV_VENTAS", "NP", false, true, false, "", {}},
        {"maderera", "KR_V_MV_VENTAS", "NP", true, true, true, "", {}},
        {"viaje de la linea de comandos", "KR_V_MV_VENTAS", "", false, false, false, "000100000077X",
         {"INSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,"
          "IMPORTE,IDCOMPROBANTE,IDCOMPROBANTE_ORIGEN,IDCOMPLEMENTO_ORIGEN) VALUES ('1','VJ','0001','00000077','X','FC  ','0001',"
          "'00000077','B',0,'000100000077B','000100000077X','0')"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The automatic-billing counters are tied to this program name; under the other one the
        // same window writes none of them.
        grabaciontest::NombrePrograma n(c.programa);
        FrmMvVentas w;
        voucher::GrabacionCpte g(w);
        Nueva(w, g);
        w.mCantidadesParciales = c.parciales;
        // Closing the order takes both flags: with mFinalizarPedido set but no partial quantities,
        // the third case expects no statement.
        w.mFinalizarPedido = c.finaliza;
        ModGlobal::gMaderera = c.maderera;
        w.mViaje = c.viaje;
        // The order's key is passed in all the cases; an empty type is what says that no order is
        // applied.
        w.SeguimientosCabecera(w.LeeCpteAGrabar(), g.ListaDeSentencias, g.TC, g.SucNroLetra, "000100000010X", c.apTc, false);
        // The timber flag is global and is put back before the checks, because a failing ASSERT
        // leaves the test at once and would hand the flag on to the tests that follow.
        ModGlobal::gMaderera = false;
        const QStringList hechas = Sentencias(g.ListaDeSentencias);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(hechas.size(), c.esperado.size()) << hechas.join("\n").toStdString();
        for (int i = 0; i < hechas.size(); ++i) EXPECT_TRUE(hechas[i].startsWith(c.esperado[i])) << hechas[i].toStdString();
        // This condition picks the one case that closes an order, whose statement is then checked
        // at its end and in its date. The type arrives as "NP  " and is written trimmed.
        if (c.parciales && c.finaliza && !c.maderera) {
            EXPECT_TRUE(hechas[0].endsWith("' WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000010X'")) << hechas[0].toStdString();
            // "ION = '" is seven characters long, so adding 7 lands on the first character of the
            // date; the 14 from there must read as a date, whatever the moment of the run.
            EXPECT_TRUE(vb::IsDate(hechas[0].mid(hechas[0].indexOf("ION = '") + 7, 14))) << hechas[0].toStdString();
        }
    }
}

// A pro-forma invoice being invoiced: its entry, stock and applications go, but those that tie it to
// an invoice; and the deletions of a voucher saved again, by work mode.
TEST_F(DetalleGrabarTest, BorradosDeProformaYDeCpteGrabadoDeNuevo) {
    FrmMvVentas w;
    voucher::GrabacionCpte g(w);
    Nueva(w, g);
    // The key 000100000012X is used whole for the stock and cut into 0001, 00000012 and X for the
    // entry and the applications. Applications are deleted from both ends, with the pro-forma as
    // the applying voucher and as the origin, and both leave out the other side when it is FC.
    w.GeneraScriptFP(g.ListaDeSentencias, "FP  ", "000100000012X", "FC", g.SucNroLetra);
    EXPECT_EQ(Sentencias(g.ListaDeSentencias).join("\n").toStdString(),
              "DELETE FROM MV_ASIENTOS WHERE TC = 'FP  ' AND SUCURSAL = '0001' AND NUMERO = '00000012' AND LETRA = 'X'\n"
              "DELETE FROM V_MV_STOCK WHERE TC = 'FP  ' AND IDCOMPROBANTE = '000100000012X'\n"
              "DELETE FROM MV_APLICACION WHERE TC = 'FP  ' AND SUCURSAL = '0001' AND NUMERO = '00000012' AND LETRA = 'X' "
              "AND TCO_ORIGEN <> 'FC'\n"
              "DELETE FROM MV_APLICACION WHERE TCO_ORIGEN = 'FP  ' AND SUCURSAL_ORIGEN = '0001' AND NUMERO_ORIGEN = '00000012' "
              "AND LETRA_ORIGEN = 'X' AND TC <> 'FC'");
    const QString cpte = " WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000077B'\r\n";
    // The deletions common to both work modes, ending with the voucher's own row after those that
    // hang from it. The text opens with a line break, so it can follow another statement directly.
    const QString propios = "\r\nDELETE FROM MV_APLICACION WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000077' AND "
                            "LETRA = 'B'\r\nDELETE FROM V_MV_CPTE_OBSERV" + cpte + "DELETE FROM V_MV_CPTETAREAS" + cpte +
                            "DELETE FROM V_MV_CPTEINSUMOS" + cpte + "DELETE FROM V_MV_CPTE" + cpte;
    // A text already in the batch shows where the deletions go: they are put in front of it, so
    // they run before whatever the batch was going to store.
    QString lote = "resto";
    w.mModificacionPedidos = true;
    w.SqlEliminaCpte(grabaciontest::Instantanea(w), lote);
    EXPECT_EQ(lote.toStdString(), (propios + "resto").toStdString());
    // The call rewrote the batch, so it is set again for the second mode.
    lote = "resto";
    w.mModificacionPedidos = false;
    // Saving an invoice again also deletes its reservations, stock and accounting entry, ahead of
    // the common part; in order mode these three are left alone.
    w.mModificacionFacturas = true;
    w.SqlEliminaCpte(grabaciontest::Instantanea(w), lote);
    EXPECT_EQ(lote.toStdString(), ("DELETE FROM V_MV_RESERVAS WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000077B'\r\n"
                                   "DELETE FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE = '000100000077B'\r\n"
                                   "DELETE FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0001' AND NUMERO = '00000077' AND "
                                   "LETRA = 'B'" + propios + "resto")
                                      .toStdString());
}

// A lot line whose quantity list is shorter than its lot list: the save's error dialog, nothing
// stored.
TEST_F(DetalleGrabarTest, LoteSinCantidadNoSeGraba) {
    testenv::GtestOperator op;
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    // Any row left with this key would spoil the count of 0 at the end, so it is removed before
    // the save.
    Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante = '000100000077B'");
    FrmMvVentas w;
    grabaciontest::Cpte(w, "FC");
    grabaciontest::Detalle(w, "0", QString(), QString(), QString());
    // Row 2 is left with two quantities, fewer than its lots. The merge of lots counts a missing
    // quantity as 0, but the save must refuse the line.
    w.MSFlexGrid2->SetTextMatrix(2, A::NroSerie, "|2|5|");
    // The dialog is announced before the save, which runs through to its end within the one call
    // below.
    op.ExpectMsgBox(ui::vbAbort, "menos cantidades que lotes");
    w.ActualizarDatos();
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(grabaciontest::Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '000100000077B'"), QStringList{"0"});
    // The refusal must also leave no transaction open, or later work on the same connection would
    // fall inside it.
    EXPECT_EQ(grabaciontest::TranCount(), 0);
}

// The stock builder refuses (no business unit): the save ends before its batch, nothing stored.
TEST_F(DetalleGrabarTest, StockRechazadoNoSeGraba) {
    testenv::GtestOperator op;
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante = '000100000077B'");
    FrmMvVentas w;
    grabaciontest::Cpte(w, "FC");
    grabaciontest::Detalle(w, "0", QString(), "RM", "009900000001R");
    {
        // The inner block limits the life of the guard to the save, so the emptied business unit
        // does not reach the queries below it.
        testenv::GlobalesGuardados guarda;
        ModGlobal::gUNegocio.clear();
        op.ExpectMsgBox(ui::vbOK, "UNIDAD DE NEGOCIO");
        w.ActualizarDatos();
    }
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(grabaciontest::Filas("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '000100000077B'"), QStringList{"0"});
    // The article lines are counted apart from the header, as either could have been stored
    // without the other.
    EXPECT_EQ(grabaciontest::Filas("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '000100000077B'"),
              QStringList{"0"});
    EXPECT_EQ(grabaciontest::TranCount(), 0);
}

}  // namespace
