// The query lists on both engines: the cells and image of a row of each group, what accepting
// hands back by type, the image tags, the header sort, the reading a page at a time, the bonus
// books, and the voucher list through its real caller.
#include "documents/ConsultaFixture.h"
#include "documents/frmConsultaBONOS.h"
#include "platform/ui/GridModel.h"
#include "support/GtestOperator.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QSet>

namespace {

// Adds nothing to ConsultaTest; it only gives these cases a suite name of their own. Each TEST_P
// under it runs once per value of the bool parameter set at the instantiation, so seeds and
// expectations must hold on both engines.
class ListaConsultaTest : public ConsultaTest {};

// A fresh window of `tc` and `filtro`, run once.
std::unique_ptr<FrmConsComprobantes> Abre(const char* tc, const char* filtro = "") {
    // Handed back by pointer because the window is a QObject, which can be neither copied nor
    // moved. The type and the filter go in before ConsultaCptes, since the query is run only this
    // once.
    auto d = std::make_unique<FrmConsComprobantes>();
    d->TC = tc;
    d->filtro = filtro;
    d->ConsultaCptes();
    return d;
}

}  // namespace

// Seeds vouchers for several list groups, then reads one row of each as a single string. Columns a
// voucher does not set take the helper's values, which is why most rows show 15/01/25 and 100.
TEST_P(ListaConsultaTest, LasFilasDeCadaGrupo) {
    Vale("FC", "000100000001A", "6801", "Kiosco Uno",
         {{"FechaHora_Grabacion", "'20250115 10:20:30'"}, {"COMENTARIOS", "'ref'"}, {"Observaciones", "'obs'"}, {"APROBADO", "1"}});
    // Lacks what the first invoice has: no recording time, no comment, no approval. Its row
    // therefore shows the short date, falls back to 'obs' for the reference and carries the plain
    // FC image, while the first one prefers 'ref' over 'obs'.
    Vale("FC", "000100000002A", "6801", "Kiosco Dos", {{"Observaciones", "'obs'"}});
    // The comment is stored on purpose: the expected NC row has an empty reference cell, unlike
    // the FC row, which shows the same 'ref'.
    Vale("NC", "000100000003A", "6801", "Kiosco Uno", {{"ANULADA", "1"}, {"COMENTARIOS", "'ref'"}});
    Vale("TK", "000100000004T", "", "Consumidor", {{"Importe", "55.5"}});
    // The preparation date is what this order has beyond the defaults, and its row is expected
    // with the Aprobado image.
    Vale("NP", "000100000005P", "6801", "Kiosco Uno", {{"FECHAPREPARACION", "'20250116'"}});
    Vale("RM", "000100000006R", "6801", "Kiosco Uno", {{"Observaciones", "'obs'"}});
    Linea("RM", "000100000006R", "1");
    Vale("FCC", "000100000007A", "5", "Mayorista Norte S.R.L.", {{"ANULADA", "1"}}, "C_MV_CPTE");
    // Both orders are approved, but only this one has a guarantee, a comment and a receipt. Its
    // row shows 'urgente', the receipt number and the OCG image; the next order shows two empty
    // cells and OC.
    Vale("OC", "000100000008X", "5", "Mayorista", {{"APROBADO", "1"}, {"Garantia", "1"}, {"COMENTARIOS", "'urgente'"}}, "C_MV_CPTE");
    Vale("OC", "000100000009X", "5", "Mayorista", {{"APROBADO", "1"}}, "C_MV_CPTE");
    // The receipt names the order through its origin columns, and its own number, 000100000099R,
    // becomes the sixth cell of that order's row. Type codes are padded with spaces to four
    // characters here.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdArticulo, Cantidad, TC_ORIGEN, "
        "IDCOMPROBANTE_ORIGEN) VALUES ('IR  ', '000100000099R', 0, 1, '20250120', '                     1001', 1, 'OC  ', "
        "'000100000008X')");
    // These two exist only as accounting entries, so the number in the list is put together from
    // branch, number and letter: 0001, 00000011 and A give 000100000011A. The entry carries no
    // name: account 5 gets one in its row, account 6899 leaves the cell empty.
    Sql("INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, Importe, TC, Sucursal, Numero, Letra, "
        "Detalle, Fecha) VALUES (1, 6801, '6899', 1, 12, 'NCPE', '0001', '00000011', 'A', 'diferencia', '20250115')\n"
        "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, Importe, TC, Sucursal, Numero, Letra, "
        "Detalle, Fecha) VALUES (1, 6802, '5', 1, 13, 'NCPE', '0001', '00000012', 'A', 'otra', '20250115')");
    // The insert gives no value for the first cell of the T3 row, expected as 1. That same value
    // is what accepting a T3 row hands back in the next test.
    Sql("INSERT INTO V_MV_CPTETERCEROS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, FECHAENVIADO) VALUES "
        "('FC', '000900000001A', 0, '20250110', '20250111')");
    // Both annulled and commented: the row keeps the comment in its fifth cell and shows the
    // Anulado image. The name comes straight after the number in this group, with an empty cell
    // behind it.
    Vale("PR", "000100000010X", "6801", "Kiosco Uno", {{"COMENTARIOS", "'presupuesto'"}, {"ANULADA", "1"}});

    // Rows count from 1. The expected text is the cells joined with bars, then the image tag in
    // square brackets.
    struct Caso {
        const char* tc;
        const char* filtro;
        int fila;
        const char* celdas;
    };
    // Rows come newest number first where a type has several: for FC, row 1 is 000100000002A and
    // row 2 is 000100000001A. The NCPE rows run the other way, 11 before 12.
    const Caso casos[] = {
        {"FC", "", 2, "15/01/2025 10:20:30 | 000100000001A | 0 | Kiosco Uno | ref | 100 [Aprobado]"},
        {"FC", "", 1, "15/01/25 | 000100000002A | 0 | Kiosco Dos | obs | 100 [FC]"},
        {"NC", "", 1, "15/01/25 | 000100000003A |  | Kiosco Uno |  | 100 [Anulado]"},
        {"TK", "", 1, "15/01/25 | 000100000004T |  | Consumidor |  | 55,5 [Generico]"},
        {"NP/PENDIENTES", "", 1, "15/01/25 | 000100000005P | 0 | Kiosco Uno |  | 100 [Aprobado]"},
        {"RM/PENDIENTES", "CUENTA = '6801'", 1, "15/01/25 | 000100000006R |  | Kiosco Uno | obs | 100 [Generico]"},
        {"FCC", "", 1, "15/01/25 | 000100000007A | 5 | Mayorista Norte S.R.L. |  | 100 [Anulado]"},
        {"NCPE", "", 1, "15/01/25 | 000100000011A | 6899 |  | diferencia | 12 [Generico]"},
        {"NCPE", "", 2, "15/01/25 | 000100000012A | 5 | Mayorista Norte S.R.L. | otra | 13 [Generico]"},
        {"OC", "", 1, "15/01/25 | 5 Mayorista | 000100000009X | 100 |  |  [OC]"},
        {"OC", "", 2, "15/01/25 | 5 Mayorista | 000100000008X | 100 | urgente | 000100000099R [OCG]"},
        {"T3", "", 1, "1 | 10/01/25 | 000900000001A | 0 | 11/01/2025 |  []"},
        {"PR", "", 1, "15/01/25 | 000100000010X | Kiosco Uno |  | presupuesto | 100 [Anulado]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        testenv::GtestOperator op;
        auto d = Abre(c.tc, c.filtro);
        // An assertion, because reading a row that is not there would make the next check
        // meaningless; it ends the whole test, not just this case. At least, not exactly, since a
        // list may hold more rows than the one compared.
        ASSERT_GE(d->ListView1().Count(), c.fila);
        EXPECT_EQ(Celdas(d->ListView1(), c.fila).toStdString(), c.celdas);
    }
    // The nine columns of the cash delivery notes hold neither comments nor time stamps: the
    // reference is empty, the rest filled.
    Config("UsaRemitoContado", "SI");
    testenv::GtestOperator op;
    // The same delivery note as in the table above, where the reference cell read 'obs'. The
    // setting is written after the loop so that the earlier case runs without it.
    auto d = Abre("RM/PENDIENTES");
    ASSERT_EQ(d->ListView1().Count(), 1);
    EXPECT_EQ(Celdas(d->ListView1(), 1).toStdString(), "15/01/25 | 000100000006R |  | Kiosco Uno |  | 100 [Generico]");
}

// Checks the three values the window leaves for its caller: number, complement and supplier. Which
// of them are filled depends on the type; only the purchase invoice gives a supplier here.
TEST_P(ListaConsultaTest, AceptarDevuelveLoQueCadaTipoDice) {
    // Complement 2 rather than 0, so that the expected "2" can only come from the stored row.
    Vale("FC", "000100000001A", "6801", "Kiosco Uno", {}, "V_MV_CPTE", 2);
    Vale("TK", "000100000002T", "", "Consumidor");
    Vale("FCC", "000100000003A", "5", "Mayorista", {}, "C_MV_CPTE");
    // Four orders, listed newest first: row 1 is 000100000014X, row 2 is 13, row 3 is 12 and row 4
    // is 11. The numbers expected below rest on that order.
    for (const char* id : {"000100000011X", "000100000012X", "000100000013X", "000100000014X"})
        Vale("OC", id, "5", "Mayorista", {{"APROBADO", "1"}}, "C_MV_CPTE");
    Sql("INSERT INTO V_MV_CPTETERCEROS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA) VALUES ('FC', '000900000001A', 0, '20250110')");
    Vale("RM", "000100000080R", "6801", "Kiosco Uno", {{"COMPLEMENTARIO", "1"}});
    // The delivery note is linked to the invoice here, and its stock line carries complement 2.
    // That is the complement expected for RM/TRANSPORTE, not the 1 stored in the voucher's
    // COMPLEMENTARIO column.
    Sql("INSERT INTO MV_APLICACION (CUENTA, TC, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES "
        "('6801', 'FC  ', 'RM  ', '000100000001A', '000100000080R')\n"
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdArticulo, Cantidad, CUENTAPROVEEDOR, "
        "IDVIAJE, REVISADO) VALUES ('RM  ', '000100000080R', 2, 1, '20250120', '                     1001', -1, '6801', 'TTE', 0)");

    struct Caso {
        const char* tc;
        std::vector<int> tildadas;
        int fila;   // 0: none selected
        const char* numero;
        const char* complemento;
        const char* proveedor;
    };
    // Ticks win over the selection: with rows 1, 3 and 4 ticked and row 2 selected, the answer is
    // 14, 12 and 11 joined by commas, without 13. With no ticks the selected row is returned. With
    // ticks but no selected row, everything comes back empty.
    const Caso casos[] = {
        {"FC", {}, 1, "000100000001A", "2", ""},
        {"TK", {}, 1, "000100000002T", "", ""},
        {"FCC", {}, 1, "000100000003A", "", "5"},
        {"OC", {1, 3, 4}, 2, "000100000014X,000100000012X,000100000011X", "0", ""},
        {"OC", {}, 2, "000100000013X", "0", ""},
        {"OC", {1, 2}, 0, "", "", ""},
        {"T3", {}, 1, "1", "0", ""},
        {"RM/TRANSPORTE", {}, 1, "000100000080R", "2", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        testenv::GtestOperator op;
        auto d = Abre(c.tc);
        for (int i : c.tildadas) d->ListView1().SetChecked(i, true);
        // Row 0 of the grid stands for no selection, so this clears any row the query itself may
        // have left selected.
        if (c.fila > 0)
            d->ListView1().SetSelected(c.fila);
        else
            d->Lista().Grilla().SetRow(0);
        d->CmdAceptar_Click();
        EXPECT_EQ(d->NroComprobante.toStdString(), c.numero);
        EXPECT_EQ(d->IdComplemento.toStdString(), c.complemento);
        EXPECT_EQ(d->Proveedor.toStdString(), c.proveedor);
    }
}

TEST_P(ListaConsultaTest, LasImagenesYElOrden) {
    // No query is run on this window; the image list and the tag lookup have to work without one.
    FrmConsComprobantes d;
    EXPECT_EQ(d.ImageList1().size(), 11);
    // Indexes count from 1, so OCG at 11 is the last of the eleven images. Spaces around the tag
    // and its case do not matter, and an unknown or empty tag gives 8.
    const std::pair<const char*, int> tags[] = {{" fc ", 4}, {"anulado", 2}, {"OCG", 11}, {"PR", 1}, {"XX", 8}, {"", 8}};
    for (const auto& [tag, indice] : tags) EXPECT_EQ(d.ObtieneIndiceImagen(tag), indice) << tag;

    // Cells compare as text: a date of 2024 after one of 2025 when its day is higher.
    Vale("TK", "000100000001T", "", "B", {{"Fecha", "'20240210'"}});
    Vale("TK", "000100000002T", "", "A", {{"Fecha", "'20250309'"}});
    Vale("TK", "000100000003T", "", "C", {{"Fecha", "'20250309'"}});
    testenv::GtestOperator op;
    auto l = Abre("TK");
    // The first click sorts descending. As text "10/02/24" is greater than "09/03/25", so the 2024
    // date leads even though it is the older one.
    l->ListView1_ColumnClick(1);
    EXPECT_EQ(Columna(*l, 1).toStdString(), "10/02/24,09/03/25,09/03/25");
    l->ListView1_ColumnClick(4);   // another column: the order flips again
    EXPECT_EQ(Columna(*l, 4).toStdString(), "A,B,C");
    // A search runs under the same order.
    l->CmdBuscar_Click();
    EXPECT_EQ(Columna(*l, 4).toStdString(), "A,B,C");
}

// 250 invoices, some numbers with two complements: three pages, in the statement's order, with no
// row twice; and under a header sort the same rows in that sort.
TEST_P(ListaConsultaTest, LaListaSeLeePorPaginas) {
    QString lote;
    QStringList todas;
    // Every fourth number gets a second complement, so 200 numbers give 200 + 50 = 250 rows and
    // the size limit is reached exactly at the end.
    for (int n = 1; n <= 200; ++n)
        for (int complemento = 0; complemento < (n % 4 == 0 ? 2 : 1) && todas.size() < 250; ++complemento) {
            // Zero padding keeps every id at 13 characters, 8 becoming 000100000008A. The sort
            // below relies on that, both to cut the id from the complement and to compare numbers
            // as text.
            const QString id = QString("0001%1A").arg(n, 8, 10, QChar('0'));
            lote += QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Nombre, Fecha, Importe) VALUES "
                            "('FC', '%1', %2, '6801', 'Kiosco', '20250115', %3)\n")
                        .arg(id)
                        .arg(complemento)
                        .arg(n);
            todas << id + "/" + QString::number(complemento);
        }
    Sql(lote);
    ASSERT_EQ(todas.size(), 250);
    // The order expected of the statement: id descending, then complement ascending, so 200/0,
    // 200/1, 199/0. Character 13 is the slash, which is why the complement starts at 14.
    std::sort(todas.begin(), todas.end(), [](const QString& a, const QString& b) {
        return a.left(13) != b.left(13) ? a.left(13) > b.left(13) : a.mid(14) < b.mid(14);
    });
    // Builds the same "id/complement" form as the expected list, from columns 2 and 3 of the rows
    // loaded so far.
    const auto filas = [](const FrmConsComprobantes& d) {
        QStringList f;
        for (int i = 1; i <= d.ListView1().Count(); ++i) f << d.ListView1().Cell(i, 2) + "/" + d.ListView1().Cell(i, 3);
        return f;
    };
    for (bool ordenada : {false, true}) {
        SCOPED_TRACE(ordenada ? "sorted" : "statement order");
        testenv::GtestOperator op;
        FrmConsComprobantes d;
        d.TC = "FC";
        // Clicked before the query, so the sort is already in force when the first page is read.
        // Sorting only the loaded rows afterwards would not give the order checked at the end.
        if (ordenada) d.ListView1_ColumnClick(6);   // IMPORTE, descending as text
        d.ConsultaCptes();
        EXPECT_EQ(d.ListView1().Count(), 100);
        EXPECT_EQ(d.Lista().Cartel()->text(), "100 comprobantes (desplácese para ver más)");
        // A row in the middle loads nothing; only reaching the last loaded row brings the next
        // page. The counts go 100, 200, 250, and selecting row 250 adds no more. The caption drops
        // its hint to scroll once everything has been read.
        d.ListView1().SetSelected(50);
        EXPECT_EQ(d.ListView1().Count(), 100);
        d.ListView1().SetSelected(100);
        EXPECT_EQ(d.ListView1().Count(), 200);
        d.ListView1().SetSelected(200);
        EXPECT_EQ(d.ListView1().Count(), 250);
        EXPECT_EQ(d.Lista().Cartel()->text(), "250 comprobantes");
        d.ListView1().SetSelected(250);
        EXPECT_EQ(d.ListView1().Count(), 250);
        QStringList vistas = filas(d);
        // A row repeated at a page boundary would make the set smaller than the list, so 250 here
        // together with 250 rows means that none came twice and none was lost.
        EXPECT_EQ(QSet<QString>(vistas.begin(), vistas.end()).size(), 250);
        if (!ordenada) {
            EXPECT_EQ(vistas, todas);
        } else {
            QStringList importes;
            // The amounts are compared as text, descending, so "21" comes before "200". Two
            // complements of one number share their amount, so their relative order does not
            // affect this check.
            for (int i = 1; i <= d.ListView1().Count(); ++i) importes << d.ListView1().Cell(i, 6);
            QStringList esperados = importes;
            std::stable_sort(esperados.begin(), esperados.end(), [](const QString& a, const QString& b) { return a > b; });
            EXPECT_EQ(importes, esperados);
        }
    }
}

TEST_P(ListaConsultaTest, LasChequerasDeBonos) {
    // Books 118 to 120 of customer 6801 (119 invoiced, 120 annulled), one of another type.
    Sql("DELETE FROM V_MV_BONOS_DETALLE\nDELETE FROM V_MV_BONOS\nSET IDENTITY_INSERT V_MV_BONOS ON\n"
        "INSERT INTO V_MV_BONOS (IDBONO, IDTIPOBONO, CUENTA, FECHACARGA, DESDE, HASTA, TOTAL, DESCRIPCIONCUENTA) VALUES "
        "(118, '   1', '6801', '20250110', 1, 10, 100, 'Kiosco Uno')\n"
        "INSERT INTO V_MV_BONOS (IDBONO, IDTIPOBONO, CUENTA, FECHACARGA, DESDE, HASTA, TOTAL, TC, IDCOMPROBANTE) VALUES "
        "(119, '   1', '6801', '20250111', 11, 20, 100, 'FC', '000100000001A')\n"
        "INSERT INTO V_MV_BONOS (IDBONO, IDTIPOBONO, CUENTA, FECHACARGA, DESDE, HASTA, TOTAL, ANULADO) VALUES "
        "(120, '   1', '6801', '20250112', 21, 30, 100, 1)\n"
        "INSERT INTO V_MV_BONOS (IDBONO, IDTIPOBONO, CUENTA, FECHACARGA, DESDE, HASTA, TOTAL) VALUES "
        "(121, '   2', '6801', '20250113', 31, 40, 100)\n"
        "SET IDENTITY_INSERT V_MV_BONOS OFF");
    // The two flags and the type are the window's inputs; the last two fields are the title and
    // the book numbers expected in list order.
    struct Caso {
        bool pendientes, facturadas;
        const char* tipo;
        const char* titulo;
        const char* libros;
    };
    // With both flags set the pending list wins; with neither, the title names both kinds. An
    // empty or blank type gives the same books as "1": pending book 121, of type 2, shows only
    // when "2" is asked for. Annulled book 120 counts as pending.
    const Caso casos[] = {
        {true, false, "", "Consulta de Chequeras de Bonos Pendientes de Facturar", "120,118"},
        {false, true, "   ", "Consulta de Chequeras de Bonos Facturados", "119"},
        {true, true, "1", "Consulta de Chequeras de Bonos Pendientes de Facturar", "120,118"},
        {false, false, "2", "Consulta de Chequeras de Bonos Pendientes y Facturados", "121"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        testenv::GtestOperator op;
        frmConsultaBONOS d;
        // The spaces around the account are deliberate: the books of 6801 must still be found.
        // Likewise the type is given as "1" while the table holds it padded to four characters.
        d.IN_Cuenta = " 6801 ";
        d.IN_idTipoBONO = c.tipo;
        d.IN_SoloChequerasPendientes = c.pendientes;
        d.IN_SoloChequerasFacturadas = c.facturadas;
        d.Form_Load();
        EXPECT_EQ(d.windowTitle(), c.titulo);
        QStringList libros;
        for (int i = 1; i <= d.ListView1().Count(); ++i) libros << d.ListView1().Cell(i, 2);
        EXPECT_EQ(libros.join(',').toStdString(), c.libros);
    }
    testenv::GtestOperator op;
    frmConsultaBONOS d;
    // No account and no type are given this time, and the list still holds just books 120 and 118.
    d.IN_SoloChequerasPendientes = true;
    d.Form_Load();
    ASSERT_EQ(d.ListView1().Count(), 2);
    // Book 120 was inserted without a customer description, so its name cell is empty; book 118
    // has one. The annulled image replaces the BONO one.
    EXPECT_EQ(Celdas(d.ListView1(), 1).toStdString(), "12/01/2025 | 120 | 6801 |  | 21 | 30 | 100 [Anulado]");
    EXPECT_EQ(Celdas(d.ListView1(), 2).toStdString(), "10/01/2025 | 118 | 6801 | Kiosco Uno | 1 | 10 | 100 [BONO]");
    // Ticked books in list order; else the selected one; else nothing.
    d.ListView1().SetChecked(1, true);
    d.ListView1().SetChecked(2, true);
    d.CmdAceptar_Click();
    EXPECT_EQ(d.OUT_NroComprobante, "120,118");
    d.ListView1().SetChecked(1, false);
    d.ListView1().SetChecked(2, false);
    d.ListView1().SetSelected(2);
    d.CmdAceptar_Click();
    EXPECT_EQ(d.OUT_NroComprobante, "118");
    // A tick alone is not enough: with no row selected, accepting gives an empty answer and also
    // wipes the "118" left by the previous one.
    d.ListView1().SetChecked(1, true);
    d.Lista().Grilla().SetRow(0);
    d.CmdAceptar_Click();
    EXPECT_EQ(d.OUT_NroComprobante, "");
}

// The invoice list of a customer through ClsCmnCptes, the operator choosing the second row.
TEST_P(ListaConsultaTest, ElegidoPorElLlamador) {
    // The two invoices of customer 21 have different complements, 0 and 1, so the number and the
    // complement returned both tell which row was taken. The third belongs to customer 22 and must
    // be kept out by the filter.
    Vale("FC", "000100000001A", "21", "Kiosco El Puente");
    Vale("FC", "000100000002A", "21", "Kiosco El Puente", {}, "V_MV_CPTE", 1);
    Vale("FC", "000100000003A", "22", "Ferreteria");
    testenv::GtestOperator op;
    // Registered before the call, because the caller opens the window itself and this function
    // plays the operator at that moment. It picks row 2, the older invoice, and accepts.
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* f) {
        auto& d = *qobject_cast<FrmConsComprobantes*>(f);
        d.show();
        EXPECT_EQ(Columna(d).toStdString(), "000100000002A,000100000001A");
        d.ListView1().SetSelected(2);
        d.CmdAceptar_Click();
        d.hide();
        return 1;
    });
    // The caller receives its answer through these references, so they have to reflect what the
    // window held when it was accepted.
    QString respuesta, complemento, proveedor;
    ClsCmnCptes cmn;
    cmn.ConsultaComprobante("FC", respuesta, "CUENTA = '21'", complemento, proveedor);
    EXPECT_EQ(respuesta, "000100000001A");
    EXPECT_EQ(complemento, "0");
}

// GoogleTest expands the parameters when the program starts, so the keyboard test written after
// this line also runs on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, ListaConsultaTest, ::testing::Bool(), testdb::NombreMotor);

// The boxes start with their placeholders, select them on focus, and Enter walks on to "Buscar".
TEST_P(ListaConsultaTest, LasCajasDeBusquedaConElTeclado) {
    testenv::GtestOperator op;
    FrmConsComprobantes d;
    d.TC = "FC";
    d.show();
    d.activateWindow();
    // Keyboard focus is only real in an active window. Without it the focus checks below would
    // fail for reasons unrelated to the boxes, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.TxtNombre->text(), "Buscar por nombre...");
    EXPECT_EQ(d.TxtNumero->text(), "Buscar por Numero...");
    d.TxtNombre->setFocus();
    // Lets the event loop run for a moment, so that a selection made in response to the focus
    // change is in place before it is read.
    QTest::qWait(20);
    EXPECT_EQ(d.TxtNombre->selectedText(), "Buscar por nombre...");
    QTest::keyClick(d.TxtNombre, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.TxtNumero);
    QTest::keyClick(d.TxtNumero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.CmdBuscar);
    EXPECT_TRUE(d.isVisible());   // Enter in a box never accepts the window
    d.hide();
}
