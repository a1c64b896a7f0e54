// The grid services that read or write the test database: the printed-line limit, the voucher
// action row, the vouchers generated from a voucher and the voucher picker.
#include "common/ModGlobal_Globales.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/ui/GridModel.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include <QRegularExpression>

using vouchertest::VoucherDbTest;

namespace {

// A grid whose first `usadas` rows hold a code, followed by rows whose code cell is blank.
void Lineas(ui::GridModel& g, int cols, int usadas, int enBlanco = 0) {
    // The column count must be at least 2, because blank rows also write column 1. Row 0 is the
    // heading, so usadas = 2 and enBlanco = 1 give 4 rows: heading, codes "1" and "2", then one
    // blank.
    g.SetCols(cols);
    g.SetRows(1 + usadas + enBlanco);
    g.SetTextMatrix(0, 0, "Código");
    for (int f = 1; f <= usadas; ++f) g.SetTextMatrix(f, 0, QString::number(f));
    for (int f = usadas + 1; f <= usadas + enBlanco; ++f) {
        // The code is spaces rather than an empty cell, and the next column holds text. A count
        // that tested for an empty string, or for any text in the row, would include this row and
        // break the expected totals.
        g.SetTextMatrix(f, 0, "   ");
        g.SetTextMatrix(f, 1, "algo");
    }
}

// Reads the rows back from the table, so a caller can tell a statement that was only built from
// one that was executed.
int FilasAcciones() { return testdb::Filas(ModGlobal::gDB.Get(), "SELECT ID FROM V_MV_CPTEACCIONES").size(); }

}  // namespace

class ValidaCantidadLineasCpteTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // The lookup takes one row by type and letter, so a row already in the table could decide
        // the limit instead of the rows a test inserts.
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE");
        // 10 used lines: 2 tasks, 5 articles, 3 other concepts, and rows with a blank code.
        Lineas(tareas, ColTareas::Columnas, 2, 1);
        // The two blank rows must not count: 2 + 5 + 3 codes make the 10 used lines that the cases
        // expect, whereas counting rows would give 13.
        Lineas(articulos, ColArticulos::Columnas, 5, 2);
        Lineas(otros, ColOtrosConceptos::Columnas, 3);
    }
    // The quantity goes into the SQL without quotes, so "NULL" becomes a real null and "10" a
    // number. The type and letter are quoted but not escaped, so they must not contain an
    // apostrophe.
    void Limite(const char* tc, const char* letra, const char* cantidad) {
        Sql(QString("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, CANTLINEAS) VALUES ('%1', '%2', NULL, %3)")
                .arg(tc, letra, cantidad));
    }
    ui::GridModel tareas, articulos, otros;
};

TEST_F(ValidaCantidadLineasCpteTest, LimiteDeLaConfiguracionDeImpresion) {
    struct Caso {
        const char* nombre;
        std::vector<std::array<const char*, 3>> filas;   // TC, letter, CANTLINEAS
        const char* TC;
        const char* letra;
        bool electronica;
        bool anteriores;
        // Starting value of the in/out limit. It survives only when anteriores is true: with 5
        // given and 30 in the table, 10 lines are checked against 5 and do not fit. Elsewhere a
        // given 7 is replaced by 0, which means no limit.
        int16_t limiteDado;
        // Lines about to be added on top of those in the grids. With a limit of 10 and 10 used,
        // adding 0 fits and adding 1 gives 11, which does not. The reported used count stays 10
        // either way.
        int32_t agregar;
        bool respuesta;
        int16_t limite;
        int16_t usadas;   // 99: left as it came
    } casos[] = {
        {"electrónico", {{"FC  ", "A", "3"}}, "FC", "A", true, false, 7, 1, true, 0, 99},
        {"sin fila", {{"FC  ", "B", "3"}}, "FC", "A", false, false, 7, 0, true, 0, 99},
        {"límite 0", {{"FC  ", "A", "0"}}, "FC", "A", false, false, 7, 0, true, 0, 99},
        {"límite nulo", {{"FC  ", "A", "NULL"}}, "FC", "A", false, false, 7, 0, true, 0, 99},
        {"caben justo", {{"FC  ", "A", "10"}}, "FC", "A", false, false, 0, 0, true, 10, 10},
        {"una más no cabe", {{"FC  ", "A", "10"}}, "FC", "A", false, false, 0, 1, false, 10, 10},
        {"gana el ID más bajo", {{"FC  ", "A", "9"}, {"FC  ", "A", "50"}}, "FC", "A", false, false, 0, 0, false, 9, 10},
        {"límite dado, tabla sin leer", {{"FC  ", "A", "30"}}, "FC", "A", false, true, 5, 0, false, 5, 10},
        {"el código se compara como viene", {{"FC  ", "A", "30"}}, "FC  ", "A", false, false, 0, 0, true, 30, 10},
        {"apóstrofo en el tipo", {{"FC  ", "A", "3"}}, "F'C", "'", false, false, 0, 0, true, 0, 99},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cases share the type and letter, and the lowest ID wins, so a row left by an earlier
        // case would override the current one.
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE");
        for (const auto& f : c.filas) Limite(f[0], f[1], f[2]);
        testenv::GtestOperator op;
        ClsCmnCptes cmn;
        cmn.esElectronica = c.electronica;
        int16_t limite = c.limiteDado;
        // 99 cannot be confused with the real count of 10, so finding it afterwards shows that the
        // method returned before reporting any count.
        int16_t usadas = 99;
        EXPECT_EQ(cmn.ValidaCantidadLineasCpte(c.TC, c.letra, &tareas, &articulos, &otros, limite, usadas, c.agregar,
                                               c.anteriores),
                  c.respuesta);
        EXPECT_EQ(limite, c.limite);
        EXPECT_EQ(usadas, c.usadas);
    }
    // Absent grids are not counted.
    Sql("DELETE FROM TA_CONFIG_IMP_CPTE");
    Limite("FC  ", "A", "5");
    ClsCmnCptes cmn;
    int16_t limite = 0, usadas = 0;
    // Only the articles grid is passed, so 5 used lines against a limit of 5 still fit.
    EXPECT_TRUE(cmn.ValidaCantidadLineasCpte("FC", "A", nullptr, &articulos, nullptr, limite, usadas, 0, false));
    EXPECT_EQ(usadas, 5);
}

TEST_F(ValidaCantidadLineasCpteTest, ErrorVaALaRutinaDeErroresYAbortarNoCabe) {
    Limite("FC  ", "A", "30");
    // Dropping the table forces a failed read. Merely emptying it would not do, since a missing
    // row means no limit and the answer would be true.
    Sql("DROP TABLE TA_CONFIG_IMP_CPTE");
    testenv::GtestOperator op;
    // The read fails first in the data-access object's own open, then in the check.
    op.ExpectErrorDialog(ui::vbIgnore).ExpectMsgBox(ui::vbAbort);
    ClsCmnCptes cmn;
    int16_t limite = 0, usadas = 0;
    EXPECT_FALSE(cmn.ValidaCantidadLineasCpte("FC", "A", &tareas, &articulos, &otros, limite, usadas, 0, false));
    // The last dialog shown is the check's own, after the data-access one was ignored, so its
    // title has to name the method.
    EXPECT_TRUE(op.LastSeen().title.contains("ValidaCantidadLineasCpte")) << op.LastSeen().title.toStdString();
}

class ActualizaBuchonTest : public VoucherDbTest {};

TEST_F(ActualizaBuchonTest, SentenciaDelAltaModificacionYBaja) {
    ModGlobal::gUsuarioLogeado = "O'Brien";
    // Machine and program names vary with where the test runs, so the expected literals are built
    // with the same helpers instead of being fixed text.
    const QString pc = ModGlobal::LiteralSQL(UtilSistema().NombreEquipo());
    const QString programa = ModGlobal::LiteralSQL(ModGlobal::NombreEjecutable());
    struct Caso {
        bool alta, modificacion;
        // Adding takes precedence over modifying: both flags set still give "A". With neither set
        // the action is a deletion, "B".
        const char* tipo;
    } casos[] = {{true, true, "A"}, {true, false, "A"}, {false, true, "M"}, {false, false, "B"}};
    ClsCmnCptes cmn;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        QString sentencia = "sin tocar";
        // The type is trimmed and padded to four characters with its case kept, so " fc " becomes
        // 'fc  '. The sixth argument, true, asks for the statement text only.
        cmn.ActualizaBuchon(" fc ", "000100000012A", "1", c.alta, c.modificacion, true, sentencia, 12.5);
        // The timestamp is matched by shape because its value changes on each run. The anchors
        // make the pattern cover the whole statement, and the escaping keeps characters such as a
        // dot or backslash in the names literal.
        const QRegularExpression forma(
            "^ INSERT INTO V_MV_CPTEACCIONES "
            "\\(TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER,NUMEROASIENTO\\) "
            "VALUES \\('fc  ','000100000012A',1,'" + QString(c.tipo) +
            "','\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d','O''Brien'," + QRegularExpression::escape(pc) + "," +
            QRegularExpression::escape(programa) + ",12.5\\)$");
        EXPECT_TRUE(forma.match(sentencia).hasMatch()) << sentencia.toStdString();
        // This list is global, so it is checked after each call to show that no fields are left
        // behind for the next statement.
        EXPECT_TRUE(ModGlobal::gCamposSQL.empty());
    }
    // Four statements were built above, yet no row may exist, because building must not execute.
    EXPECT_EQ(FilasAcciones(), 0);

    // A complement that is no whole number stays empty in the statement.
    QString sentencia;
    // The empty variant passed as the entry number comes out as 0, unlike the complement, which
    // leaves nothing between its commas.
    cmn.ActualizaBuchon("FC", "000100000012A", "uno", true, false, true, sentencia, vb::Variant());
    EXPECT_TRUE(sentencia.contains("'000100000012A',,'A'")) << sentencia.toStdString();
    EXPECT_TRUE(sentencia.endsWith(",0)")) << sentencia.toStdString();
}

TEST_F(ActualizaBuchonTest, EjecutadaAlMomento) {
    ModGlobal::gUsuarioLogeado = "O'Brien";
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    QString sentencia = "sin tocar";
    // With the sixth argument false the insert runs at once and the caller's string is not
    // written.
    cmn.ActualizaBuchon("FC", "000100000012A", "0", false, true, false, sentencia, 0);
    EXPECT_EQ(sentencia, "sin tocar");
    const QStringList filas = testdb::Filas(
        ModGlobal::gDB.Get(), "SELECT TC, IdComprobante, IdComplemento, Tipo_accion, Usuario, NUMEROASIENTO, "
                              "FECHAHORA FROM V_MV_CPTEACCIONES");
    // A fatal assertion, because the next check indexes the first row.
    ASSERT_EQ(filas.size(), 1);
    // The apostrophe is stored single, so doubling it affects only the SQL text. FECHAHORA is
    // selected last so that a prefix comparison can leave out its changing value.
    EXPECT_TRUE(filas[0].startsWith("FC  \t000100000012A\t0\tM\tO'Brien\t0\t")) << filas[0].toStdString();
    EXPECT_TRUE(ModGlobal::gCamposSQL.empty());
}

class CptesVinculadosTest : public VoucherDbTest {
protected:
    // Invoice 4A also gets a live delivery note whose amount is null, to separate a null sum from
    // a missing row.
    void SetUp() override {
        VoucherDbTest::SetUp();
        // From invoice 1A: two delivery notes (complements 0 and 1) and an annulled credit note;
        // from invoice 2A only an annulled one; nothing from 3A.
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, TCOrigen, ComprobanteOrigen, ComplementoOrigen, "
            "ANULADA, Importe) VALUES ('RM  ', '000100000005R', 0, 'FC  ', '000100000001A', 0, 0, 100.25)\n"
            "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, TCOrigen, ComprobanteOrigen, ComplementoOrigen, "
            "ANULADA, Importe) VALUES ('RM  ', '000100000006R', 0, 'FC  ', '000100000001A', 1, 0, 50)\n"
            "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, TCOrigen, ComprobanteOrigen, ComplementoOrigen, "
            "ANULADA, Importe) VALUES ('NC  ', '000100000007A', 0, 'FC  ', '000100000001A', 0, 1, 30)\n"
            "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, TCOrigen, ComprobanteOrigen, ComplementoOrigen, "
            "ANULADA, Importe) VALUES ('NC  ', '000100000008A', 0, 'FC  ', '000100000002A', 0, 1, 70)\n"
            "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, TCOrigen, ComprobanteOrigen, ComplementoOrigen, "
            "ANULADA, Importe) VALUES ('RM  ', '000100000009R', 0, 'FC  ', '000100000004A', 0, 0, NULL)");
    }
};

TEST_F(CptesVinculadosTest, GeneradosDesdeUnComprobante) {
    ClsCmnCptes cmn;
    struct Caso {
        const char* numero;
        const char* complemento;
        bool anulados;
        bool relacionado;
    } casos[] = {
        {"000100000001A", "0", false, true},  {"000100000001A", "1", false, true},
        {" 000100000001A ", "2", false, false}, {"000100000002A", "0", false, false},
        {"000100000002A", "0", true, true},    {"000100000003A", "0", true, false},
        {"0001'00000001A", "0", true, false},
    };
    // The complement and the annulled flag both narrow the search: 1A has no row for complement 2,
    // and 2A is related only when annulled vouchers count. A number with an apostrophe must give
    // false rather than a broken query.
    for (const Caso& c : casos)
        EXPECT_EQ(cmn.EstaRelacionadoAOtroComprobante(" FC", c.numero, c.complemento, c.anulados), c.relacionado)
            << c.numero << " " << c.complemento << " " << c.anulados;
    // The sum spans both complements and skips the annulled credit note: 100.25 + 50 = 150.25,
    // without the 30.
    EXPECT_EQ(cmn.ObtieneImporteCptesAsociados("FC", "000100000001A"), vb::Currency::Parse("150.25"));
    EXPECT_EQ(cmn.ObtieneImporteCptesAsociados("FC", "000100000002A"), vb::Currency());
    EXPECT_EQ(cmn.ObtieneImporteCptesAsociados("FC", "000100000003A"), vb::Currency());
    // One live row matches here, but its amount is null, and the result must still be zero.
    EXPECT_EQ(cmn.ObtieneImporteCptesAsociados("FC", "000100000004A"), vb::Currency());
    EXPECT_EQ(cmn.ObtieneImporteCptesAsociados("F'C", "000100000001A"), vb::Currency());
}

TEST_F(CptesVinculadosTest, ConsultaComprobanteAceptadaYCancelada) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    // Non-empty starting values show whether the call really overwrites all three outputs.
    QString respuesta = "anterior", complemento = "anterior", proveedor = "anterior";
    // The callback plays the user: it checks what the caller put in the dialog, fills in the
    // selection and returns the dialog's result code.
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* form) {
        auto* d = qobject_cast<FrmConsComprobantes*>(form);
        EXPECT_NE(d, nullptr);
        // EXPECT_NE does not stop the callback, so this return prevents a null dereference. The
        // value 0 equals QDialog::Rejected.
        if (!d) return 0;
        EXPECT_EQ(d->TC, "FC/ANTICIPOS");
        EXPECT_EQ(d->filtro, " (Anticipo = 1) ");
        // The caller's old "anterior" must not reach the dialog as a preselected number.
        EXPECT_EQ(d->NroComprobante, "");
        d->NroComprobante = "000100000001A";
        d->IdComplemento = "0";
        d->Proveedor = "P-12";
        return static_cast<int>(QDialog::Accepted);
    });
    cmn.ConsultaComprobante("FC/ANTICIPOS", respuesta, " (Anticipo = 1) ", complemento, proveedor);
    EXPECT_EQ(respuesta, "000100000001A");
    EXPECT_EQ(complemento, "0");
    EXPECT_EQ(proveedor, "P-12");

    // A fresh dialog: cancelled, it hands back nothing.
    op.ExpectShowModalWith("FrmConsComprobantes", [](QWidget* form) {
        auto* d = qobject_cast<FrmConsComprobantes*>(form);
        // The null test comes first, so a failed cast fails the expectation instead of crashing.
        EXPECT_TRUE(d && d->NroComprobante.isEmpty() && d->filtro.isEmpty());
        return static_cast<int>(QDialog::Rejected);
    });
    cmn.ConsultaComprobante("NP", respuesta, QString(), complemento, proveedor);
    // The outputs still held the accepted selection, so cancelling clears them. A caller that
    // wants to keep its earlier values must save them before the call.
    EXPECT_EQ(respuesta, "");
    EXPECT_EQ(complemento, "");
    EXPECT_EQ(proveedor, "");
}
