// The report file choice on each engine, with a temporary program folder and a unit folder: one
// table of cases (registry rows, the default and its fallbacks, the delivery note's unit folder,
// the electronic form before and after the QR start date, relative paths, letter case of the
// files), each with the result, the four copies and the warnings the operator sees.
#include <QDir>
#include <QFile>
#include "common/ModGlobal_Objetos.h"
#include "common/UtilSistema.h"
#include "data/DB_Dll.h"
#include "printing/EsquemaImpresion.h"
#include "printing/ModGlobal_NombreReporte.h"
#include "support/GtestOperator.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"

namespace {

// One row of the table. Rows are brace-initialised by position, so a new field belongs at the end
// with a default, as `copias` and `avisos` have; put in the middle, it would shift the values of
// every row.
struct Caso {
    const char* que;
    QString sql;             // rows of the case; "S|" stands for the station text, "U/" for the unit folder
    QStringList archivos;    // files made: "P/…" in the program folder, "U/…" in the unit folder
    // Handed unchanged to NombreReporte as the report name, the station text and the voucher key.
    // An empty `id` is a case of its own, in which the electronic form is not chosen.
    QString nombre, pcUsuario, id;
    QString esperado;        // "P/…" or "U/…"
    QStringList copias = {}; // copies 1 to 4; empty: all four are `esperado`
    int avisos = 0;          // warnings of a missing file
};

// Columns left out are stored as empty strings, not NULL. Values are pasted between quotes without
// escaping, so an apostrophe in one would break the batch. The closing line break lets the rows of
// a case be joined with +.
QString Fila(const QString& nombre, const QString& a1, const QString& a2 = QString(), const QString& a3 = QString(),
             const QString& a4 = QString()) {
    return "INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('" + nombre + "', '" + a1 +
           "', '" + a2 + "', '" + a3 + "', '" + a4 + "')\r\n";
}
// `tc` is given padded with blanks to four characters ("FC  "), and `fecha` as yyyymmdd, a form
// that does not depend on the date settings of the session.
QString Electronico(const QString& tc, const QString& id, const QString& fecha) {
    return "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE) VALUES ('" + tc + "', '" + id +
           "', '71234567890123', '" + fecha + "')\r\n";
}
// The cases give `codigo` right-aligned in four characters ("   3") and `pdv` as the four digits
// that open the voucher key: unit 0003 goes with 000300001234A.
QString Unidad(const QString& codigo, const QString& pdv, const QString& usaefc, const QString& ruta) {
    return "INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, PDV, USAEFC, RUTA_REPORTE) VALUES ('" + codigo + "', '" + pdv +
           "', '" + usaefc + "', '" + ruta + "')\r\n";
}
// Adds the line break that the other row builders already end with, so settings can stand anywhere
// in a joined batch.
QString Ajuste(const QString& clave, const QString& valor) { return testdb::Configuracion(clave, valor) + "\r\n"; }

// Dated 15 February 2021. With no FechaInicioeFacQR setting this date gets the _SINQR form, while
// 1 March 2021 gets the plain one; a setting of 01/01/2021 turns this same voucher to the plain
// form.
const QString kEfc = Electronico("FC  ", "000300001234A", "20210215");

// The list is built once, on the first call, and still holds the short marks, because the real
// folders are known only to the fixture. Each case starts from empty tables and folders, so the
// order of the rows does not matter.
const std::vector<Caso>& Casos() {
    // First row traced: key 000300001234A leads to the unit with PDV 0003, whose usaefc is 1 and
    // whose folder is U; FC-A becomes eFC-A, and the February date adds _SINQR, giving
    // U/eFC-A_SINQR.RPT. Empty columns differ by kind of row: in a plain row with uno, dos, empty,
    // cuatro, copy 3 repeats dos, while in a station row an empty column gives the default
    // FC-B.rpt.
    static const std::vector<Caso> casos = {
        {"worked example: unit folder with backslashes, before the QR start date", kEfc + Unidad("   3", "0003", "1", "U\\"),
         {"P/FC-A.rpt", "U/eFC-A_SINQR.RPT"}, "FC-A", "", "000300001234A", "U/eFC-A_SINQR.RPT"},
        {"electronic on the QR start date gets the plain form", Electronico("FC  ", "000300001234A", "20210301") +
             Unidad("   3", "0003", "1", "U/"),
         {"P/FC-A.rpt", "U/eFC-A.RPT"}, "FC-A", "", "000300001234A", "U/eFC-A.RPT"},
        {"a missing _SINQR form warns and takes the default of the name", kEfc + Unidad("   3", "0003", "1", "U/"),
         {"P/FC-A.rpt", "U/eFC-A.RPT"}, "FC-A", "", "000300001234A", "P/FC-A.rpt", {}, 1},
        {"usaefc SI counts; the setting folder, relative to the program folder, when the unit has none",
         kEfc + Unidad("   3", "0003", "SI", "") + Ajuste("RUTA_FORMULARIOS_EFACTURA", "efactura"),
         {"P/FC-A.rpt", "P/efactura/eFC-A_SINQR.RPT"}, "FC-A", "", "000300001234A", "P/efactura/eFC-A_SINQR.RPT"},
        {"a unit without electronic vouchers falls to the setting folder", kEfc + Unidad("   3", "0003", "NO", "U/") +
             Ajuste("RUTA_FORMULARIOS_EFACTURA", "U/") + Ajuste("FechaInicioeFacQR", "01/01/2021"),
         {"P/FC-A.rpt", "U/eFC-A.RPT"}, "FC-A", "", "000300001234A", "U/eFC-A.RPT"},
        {"no unit for the point of sale and a station row found: no electronic folder",
         kEfc + Fila("S|FC-A", "FACTURA") + Ajuste("RUTA_FORMULARIOS_EFACTURA", "U/"),
         {"P/FACTURA.rpt", "P/FC-A.rpt", "U/eFC-A_SINQR.RPT"}, "FC-A", "", "000300001234A", "P/FACTURA.rpt",
         {"P/FACTURA.rpt", "P/FC-A.rpt", "P/FC-A.rpt", "P/FC-A.rpt"}},
        {"a given PcUsuario reads the plain row as a station row, which counts as found",
         kEfc + Fila("S|FC-A", "OTRO") + Fila("FC-A", "FACTURA") + Ajuste("RUTA_FORMULARIOS_EFACTURA", "U/"),
         {"P/FACTURA.rpt", "P/FC-A.rpt", "U/eFC-A_SINQR.RPT"}, "FC-A", "PC|USUARIO", "000300001234A", "P/FACTURA.rpt",
         {"P/FACTURA.rpt", "P/FC-A.rpt", "P/FC-A.rpt", "P/FC-A.rpt"}},
        {"no row and no file: the default name, warned once for the result and once per copy", "", {}, "COMANDA", "",
         "", "P/COMANDA.rpt", {}, 5},
        {"fallback by the type code", "", {"P/FC.RPT"}, "FC-A", "", "", "P/FC.RPT"},
        {"fallback of a four-letter code", "", {"P/TKFC.RPT"}, "TKFC-B", "", "", "P/TKFC.RPT"},
        {"fallback of a three-letter code", "", {"P/NCC.RPT"}, "NCC-A", "", "", "P/NCC.RPT"},
        {"the shared form of the purchase-side types",
         "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('FCC ', 1, 'Factura de compra', 'Compras')\r\n",
         {"P/CpteCompras.RPT"}, "FCC-A", "", "", "P/CpteCompras.RPT"},
        {"plain row without extension: every copy repeats it", Fila("FC-A", "FACTURA"), {"P/FACTURA.rpt"}, "FC-A", "",
         "", "P/FACTURA.rpt"},
        {"station row: each column on its own", Fila("S|FC-B", "FACTURA"), {"P/FACTURA.rpt", "P/FC-B.rpt"}, "FC-B", "",
         "", "P/FACTURA.rpt", {"P/FACTURA.rpt", "P/FC-B.rpt", "P/FC-B.rpt", "P/FC-B.rpt"}},
        {"plain row with four files", Fila("FC-B", "uno", "dos.RPT", "", "U/cuatro.rpt"),
         {"P/uno.rpt", "P/dos.RPT", "U/cuatro.rpt"}, "FC-B", "", "", "P/uno.rpt",
         {"P/uno.rpt", "P/dos.RPT", "P/dos.RPT", "U/cuatro.rpt"}},
        {"an absolute registry value with backslashes is used as stored", Fila("FC-A", "U\\Factura.RPT"),
         {"U/Factura.RPT"}, "FC-A", "", "", "U/Factura.RPT"},
        {"a relative registry value stands in the program folder", Fila("FC-A", "forms\\Factura.rpt"),
         {"P/forms/Factura.rpt"}, "FC-A", "", "", "P/forms/Factura.rpt"},
        {"a registry file that is missing warns twice and takes the default", Fila("FC-A", "U/Falta.RPT"),
         {"P/FC-A.rpt"}, "FC-A", "", "", "P/FC-A.rpt", {}, 2},
        {"LiqOPG in any case takes the PG-X row", Fila("PG-X", "LIQUIDACION", "LIQUIDACION", "", "LIQUIDACION"), {"P/LIQUIDACION.rpt"}, "liqopg", "", "",
         "P/LIQUIDACION.rpt", {"P/LIQUIDACION.rpt", "P/LIQUIDACION.rpt", "P/liqopg.rpt", "P/LIQUIDACION.rpt"}, 1},
        {"delivery note: the unit folder's RM-R.rpt whatever the registry names",
         Fila("RM-R", "REMITO") + Unidad("   7", "0009", "", "U/") +
             "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, UNEGOCIO) VALUES ('RM  ', '000900000001R', 0, "
             "'7')\r\n",
         {"P/REMITO.rpt", "U/rm-r.RPT"}, "RM-R", "", "000900000001R", "U/RM-R.rpt"},
        {"delivery note: a unit folder without the file never tries the setting",
         Unidad("   7", "0009", "", "U/vacia") + Ajuste("RUTA_FORMULARIOS_EFACTURA", "U/") +
             "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, UNEGOCIO) VALUES ('RM  ', '000900000001R', 0, "
             "'   7')\r\n",
         {"P/RM-R.rpt", "U/RM-R.rpt"}, "RM-R", "", "000900000001R", "P/RM-R.rpt"},
        {"delivery note without a unit folder: the setting folder",
         Unidad("   7", "0009", "", "") + Ajuste("RUTA_FORMULARIOS_EFACTURA", "U") +
             "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, UNEGOCIO) VALUES ('RM  ', '000900000001R', 0, "
             "'   7')\r\n",
         {"P/RM-R.rpt", "U/RM-R.rpt"}, "RM-R", "", "000900000001R", "U/RM-R.rpt"},
        {"an empty key: no electronic form", kEfc + Ajuste("RUTA_FORMULARIOS_EFACTURA", "U/"),
         {"P/FC-A.rpt", "U/eFC-A_SINQR.RPT"}, "FC-A", "", "", "P/FC-A.rpt"},
        {"files are found whatever the letter case of their names", "", {"P/fc-a.RPT"}, "FC-A", "", "", "P/FC-A.rpt"},
    };
    return casos;
}

class NombreReporteTest : public EsquemaImpresionTest {
protected:
    void SetUp() override {
        EsquemaImpresionTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested here before going on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The closing slash matters: Ruta appends file names straight to it, and Sql chops exactly
        // that one character.
        unidad_ = testenv::TempFolder("unidad") + "/";
        const UtilSistema maquina;
        // Same shape as the prefix of a station row: the mark in "S|FC-A" becomes machine|user|
        // and the stored name reads machine|user|FC-A.
        estacion_ = maquina.NombreEquipo() + '|' + maquina.NombreUsuario() + '|';
    }
    // Turns a marked path into a real one by swapping its first two characters for the folder:
    // "U/eFC-A.RPT" gives the unit folder plus "eFC-A.RPT". Text without a mark comes back as it
    // is.
    QString Ruta(const QString& r) const {
        if (r.startsWith("P/")) return programa_ + r.mid(2);
        if (r.startsWith("U/")) return unidad_ + r.mid(2);
        return r;
    }
    // Takes the batch by value because the marks are replaced in place. The replacement is plain
    // text search over the whole batch, so no name or value in a case may contain "S|", "U/" or
    // "U\" by chance.
    void Sql(QString batch) {
        batch.replace("S|", estacion_).replace("U\\", QString(unidad_).replace('/', '\\')).replace("U/", unidad_);
        // A quoted U alone stands for the unit folder without its closing slash, which tests that
        // a folder setting works without a final separator.
        batch.replace("'U'", "'" + unidad_.chopped(1) + "'");
        ModGlobal::gDB->gCnn.Execute(batch);
        // A rejected row would otherwise show up only as a puzzling wrong file name, so the batch
        // is printed with the failure.
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }
    void Crea(const QString& r) const {
        const QString ruta = Ruta(r);
        // Some cases name files in subfolders, such as P/forms/Factura.rpt, and opening a file for
        // writing does not create its folder.
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    }
    QString unidad_, estacion_;
};

TEST_P(NombreReporteTest, EachCaseGivesItsFileCopiesAndWarnings) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.que);
        // Clears the tables the cases write to, since a registry row or setting left by one case
        // could decide the next.
        ModGlobal::gDB->gCnn.Execute(
            "DELETE FROM TA_REPORTES\r\nDELETE FROM V_MV_CPTE_ELECTRONICOS\r\nDELETE FROM V_TA_UNIDADNEGOCIO\r\n"
            "DELETE FROM V_MV_CPTE\r\nDELETE FROM V_TA_CPTE\r\nDELETE FROM TA_CONFIGURACION");
        // The folders are emptied too: a P/FC-A.rpt left from an earlier case would be found
        // before P/FC.RPT and hide the fallback by type code.
        QDir(programa_).removeRecursively();
        QDir(unidad_).removeRecursively();
        QDir().mkpath(programa_);
        QDir().mkpath(unidad_);
        if (!c.sql.isEmpty()) Sql(c.sql);
        for (const QString& a : c.archivos) Crea(a);
        // Created inside the loop, after the rows and files are ready, so each case has its own
        // expected messages.
        testenv::GtestOperator op;
        // Only the opening words are given here; the full text is checked in the next test. One
        // expectation is queued per warning, so COMANDA without any file queues five: one for the
        // result and four for the copies.
        for (int i = 0; i < c.avisos; ++i) op.ExpectMsgBox(ui::vbOK, "No se encuentra el Archivo ");
        QStringList archivos;
        const QString resultado = ModGlobal::NombreReporte(c.nombre, c.pcUsuario, archivos, c.id);
        // The comparison is exact in letter case: with fc-a.RPT on disk the expected result is
        // still FC-A.rpt, the name that was looked for.
        EXPECT_EQ(resultado, Ruta(c.esperado));
        // Must stop the test on failure, because the loop below reads positions 1 to 4. Position 0
        // is not checked.
        ASSERT_EQ(archivos.size(), 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(archivos[i + 1], Ruta(c.copias.isEmpty() ? c.esperado : c.copias[i])) << "copy " << i + 1;
    }
}

// The warning names the candidate and the default file; a name without a file of its own nor a
// fallback names the program folder's ".rpt".
TEST_P(NombreReporteTest, WarningNamesCandidateAndDefault) {
    testenv::GtestOperator op;
    // The empty candidate gives the bare ".rpt" in the message. No COMANDA.rpt is created here,
    // yet the default name is both announced and returned.
    op.ExpectMsgBox(ui::vbOK, "No se encuentra el Archivo " + programa_ + ".rpt (COMANDA) por favor verifique la "
                              "configuración de Reportes\r\n Se tomara en su lugar el formulario " +
                                  programa_ + "COMANDA.rpt");
    EXPECT_EQ(ModGlobal::ObtieneArchivoReporte(QString(), "COMANDA"), programa_ + "COMANDA.rpt");
    // Stops here when no message was seen, as back() on an empty list is undefined.
    ASSERT_FALSE(op.Seen().empty());
    EXPECT_EQ(op.Seen().back().title, "Aviso al Operador");
}

// A QR start date that is no date goes to the error routine of the choice; ignoring it keeps the
// file chosen before.
TEST_P(NombreReporteTest, StartDateThatIsNoDateGoesToTheErrorRoutine) {
    // The electronic voucher and its unit are needed so that the choice gets as far as reading the
    // start date, which "marzo" then spoils.
    Sql(kEfc + Unidad("   3", "0003", "1", "U/") + Ajuste("FechaInicioeFacQR", "marzo"));
    // With the default file present the plain choice gives no missing-file warning, leaving the
    // error message as the only one expected.
    Crea("P/FC-A.rpt");
    testenv::GtestOperator op;
    // The answer is part of the case: Ignore lets the routine go on and return the file it already
    // had.
    op.ExpectMsgBox(ui::vbIgnore, "No coinciden los tipos");
    QStringList archivos;
    EXPECT_EQ(ModGlobal::NombreReporte("FC-A", "", archivos, "000300001234A"), programa_ + "FC-A.rpt");
    ASSERT_FALSE(op.Seen().empty());
    EXPECT_TRUE(op.Seen().back().title.contains("NombreReporte$"));
}

// Bool() runs every test above twice, with the parameter false and then true, and NombreMotor
// supplies the name each run is listed under.
INSTANTIATE_TEST_SUITE_P(Engines, NombreReporteTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
