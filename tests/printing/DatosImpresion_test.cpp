// The print data of a stored voucher on each engine, from the schema and a few rows: one whole
// invoice compared row by row, a second print by the same station and another station's rows,
// a table of the sections' edge cases, a refused row and a section ended by the generic failure,
// and a file loaded into the QR table's image column.
#include <QFile>
#include <functional>
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilCampoBinario.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "printing/EsquemaImpresion.h"
#include "support/GtestOperator.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <optional>

namespace {

// The USUARIO value of a second station, used for a row that this station's prints must leave
// alone.
const QString kOtra = QStringLiteral("OTRA|ESTACION");

// The helpers split the work: one runs a print, one reads the station's rows back as text, and one
// counts the lines of the error log. They are static because none of them needs fixture state.
class DatosImpresionTest : public EsquemaImpresionTest {
protected:
    void SetUp() override {
        EsquemaImpresionTest::SetUp();
        // The base may have skipped or failed, and its return doesn't stop this method; without
        // the check the file would be written for a test that will not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The agency picture the QR row loads.
        QFile afip(programa_ + "AFIP.PNG");
        // A fatal failure here keeps the test body from running. The file is flushed and closed
        // when `afip` goes out of scope at the end of SetUp.
        ASSERT_TRUE(afip.open(QIODevice::WriteOnly));
        afip.write("AFIP");
    }
    static void Config(const QString& clave, const QString& valor) { Sql(testdb::Configuracion(clave, valor)); }
    // The station's print rows in ID order, each "TIPO|SECCION|COLUMNA1|…|COLUMNA17|…" with the
    // columns asked (NULL as "~").
    static QStringList Filas(const QString& columnas = kColumnas, const QString& usuario = QString(),
                             const QString& condicion = QString()) {
        QStringList out;
        // `condicion` is appended to an existing WHERE, so it has to begin with " AND". An empty
        // `usuario` means the running station. ORDER BY ID gives the order of insertion, which the
        // expected lists rely on.
        QString sql = "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE USUARIO = '" +
                      (usuario.isEmpty() ? datosimpresion::UsuarioImpresion() : usuario) + "'" + condicion +
                      " ORDER BY ID";
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        // The state is tested before EOF, so a recordset that isn't open yields an empty list.
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
            QStringList campos;
            // NULL becomes "~" so that a column never written can be told from one written empty:
            // "IN|~|A1" has no SECCION, while "OC|~||Flete" has an empty COLUMNA1.
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << (vb::IsNull(rs.Fields(i).Value) ? QStringLiteral("~")
                                                          : UtilTexto().TextoCampo(rs.Fields(i).Value));
            out << campos.join('|');
        }
        return out;
    }
    static QString Genera(const QString& tc, const QString& clave, int lineas = 3) {
        // The type is passed as a variable and returned afterwards, because the call changes it:
        // "FC" comes back as "FC  ".
        QString t = tc;
        // The 13 character key is cut into 4, 8 and 1: 000100000012A gives 0001, 00000012 and A.
        ModGlobal::GeneraAuxiliarComprobantes(t, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1), "0",
                                              static_cast<int16_t>(lineas), "", "", "", "", "", "", "", false);
        return t;
    }
    static int LineasLog() {
        QFile f(ModGlobal::ArchivoErrores());
        // A log that can't be opened counts as no lines, so a print that logged nothing passes
        // even if the file was never created.
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return f.readAll().count('\n');
    }
    // The order here fixes the position of every field in the expected rows: 2 + 17 + 2 = 21
    // fields. It can serve as a default argument further up because default arguments are resolved
    // once the class is complete.
    static inline const QString kColumnas =
        "TIPO, SECCION, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA9, "
        "COLUMNA10, COLUMNA11, COLUMNA12, COLUMNA13, COLUMNA14, COLUMNA15, COLUMNA16, COLUMNA17, PIEDEPAGINA, "
        "CANTIDAD_ORIGEN";
};

// A voucher header of the fixture.
QString Cabecera(const QString& tc, const QString& clave, const QString& extra = QString(),
                 const QString& valores = QString()) {
    // `extra` and `valores` go together: column names and their values in the same order, each
    // list starting with a comma. Some tests change the currency or the VAT condition by replacing
    // text in the result, so altering the spacing or order of these literals would turn those
    // replacements into no effect.
    return "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Importe, Moneda, CondicionIva" + extra +
           ") VALUES ('" + tc.leftJustified(4) + "', '" + clave + "', 0, '20250310', 1210.5, '1', '1'" + valores +
           ")\r\n";
}
QString Observacion(const QString& tc, const QString& clave, const QString& tipo, const QString& texto,
                    const QString& importe = "0", const QString& sinIva = "0", const QString& extra = QString(),
                    const QString& valores = QString()) {
    // `texto` is a finished SQL literal, with its own quotes and doubled apostrophes, whereas
    // `tipo` is quoted here.
    return "INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion, Importe, "
           "Importe_S_IVA" +
           extra + ") VALUES ('" + tc.leftJustified(4) + "', '" + clave + "', 0, '" + tipo + "', " + texto + ", " +
           importe + ", " + sinIva + valores + ")\r\n";
}
QString Tarea(const QString& tc, const QString& clave, int secuencia, const QString& codigo, const QString& descripcion,
              const QString& adicional, const QString& horas) {
    // `horas` holds minutes: 150 is printed as 02:30 and 90 as 01:30. Both descriptions are SQL
    // literals, so a caller can pass NULL. The prices are fixed.
    return "INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia, Descripcion, "
           "DescripcionAdicional, Horas, ValorHora, Total, ValorHora_S_IVA) VALUES ('" +
           tc.leftJustified(4) + "', '" + clave + "', 0, '" + codigo + "', " + QString::number(secuencia) + ", " +
           descripcion + ", " + adicional + ", " + horas + ", 1000, 2500, 826.45)\r\n";
}
// An article line: code, description, lot and serial lists, and further columns.
QString Linea(const QString& tc, const QString& clave, int secuencia, const QString& articulo,
              const QString& descripcion, const QString& lotes, const QString& series, const QString& extra = QString(),
              const QString& valores = QString()) {
    // Lots and serials are parallel lists between bars: '|L1|L2|' with '|3|0|' pairs L1 with 3 and
    // L2 with 0. The amounts are fixed, so each line prints 100,00, 200,00 and 82,64, the last
    // rounded from 82.6446.
    return "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, "
           "Nro_Lote, Nro_Serie, IdUnidad, Cantidad, Importe, Importe_S_IVA, Total, AlicIVA, CANTIDAD_ORIGEN" +
           extra + ") VALUES ('" + tc.leftJustified(4) + "', '" + clave + "', 0, '" + articulo + "', " +
           QString::number(secuencia) + ", " + descripcion + ", " + lotes + ", " + series +
           ", 'UN', 2, 100, 82.6446, 200, 21, 2.5" + valores + ")\r\n";
}

TEST_P(DatosImpresionTest, WholeInvoiceRowByRow) {
    const QString c = "000100000012A";
    // The replacement turns the currency into 2, whose name is inserted next and ends up in the
    // amount in words. The data mixes doubled apostrophes, a line break in a dispatch description,
    // lots with and without bars, and a row of another station for the same voucher.
    Sql(Cabecera("FC", c, ", CodCpteAfip", ", 1").replace("'1', '1', 1", "'2', '1', 1") +
        "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('2', 'Dólares')\r\n" +
        Observacion("FC", c, "EN", "'Retira D''Angelo'") + Observacion("FC", c, "PP", "'Gracias por su compra'") +
        Observacion("FC", c, "OC", "' Flete a ''obra'' '", "100", "82.64") +
        Observacion("FC", c, "OC", "'Bonificación'", "0", "0") +
        Tarea("FC", c, 1, "   1", "'Instalación'", "'Cable ''A'''", "150") +
        Tarea("FC", c, 2, "   2", "'Revisión'", "NULL", "60") +
        Linea("FC", c, 1, "A1", "'Tornillo'", "'|L1|L2|'", "'|3|0|'") +
        Linea("FC", c, 2, "A2", "'Cable ''fino'''", "'|D5|'", "'|2|'") +
        Linea("FC", c, 3, "A3", "'Caño'", "'D7'", "''") + Linea("FC", c, 4, "A3", "'Caño'", "'D7'", "''") +
        "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('D5', '7', 'Hecho en\r\nChina')\r\n"
        "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('D7', '8', 'Brasil')\r\n"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOARTPROVEEDOR) VALUES ('A1', 'PRV-1')\r\n"
        "INSERT INTO AUX_MV_CPTE (USUARIO, TC, TIPO, IDCOMPROBANTE) VALUES ('" +
        kOtra + "', 'FC  ', 'IN', '" + c + "')");
    // With this on, the concept of amount 0 prints blanks where its amounts would be. It must be
    // set before the print reads it.
    Config("IgnoraImportesCeroEnOC", "SI");

    // The returned type is the padded form, which is also how the rows store it.
    EXPECT_EQ(Genera("FC", c), "FC  ");
    // Eighteen unwritten fields, two characters each. The footer row takes only the first 34
    // characters, which are COLUMNA1 to COLUMNA17, and puts its text in PIEDEPAGINA.
    const QString n = "~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|";  // COLUMNA1 to PIEDEPAGINA unwritten
    // COLUMNA8 and COLUMNA16 come back padded to 50 characters on article rows, so the expected
    // text is padded too.
    const auto ancho = [](const char* t) { return QString(t).leftJustified(50); };
    // L1 has serial count 3 and L2 has 0, so only L1 is listed, while the serials lose their bars
    // and read "30". D5 counts and takes its dispatch data into the line, each character of the
    // line break becoming a space. D7 has no bars: it gets an XX row of its own, once for its two
    // lines, and stays out of the ZZ row, which lists "L1 D5". The voucher's letter is A, so the
    // freight shows 82,64 in both amount columns, not 100.
    const QStringList esperadas = {
        "|~|" + n + "0",
        "3|~|" + n + "0",
        "M|Detalles de Tareas Realizadas|" + n + "0",
        "3|~|" + n + "0",
        "TA|~|1|{\\rtf1\\ansi\\deff0 Instalación\r\n Cable 'A'| |02:30|1000,00|2500,00|826,45|~|~|~|~|~|~|~|~|~|~|~|0",
        "TA|~|2|Revisión| |01:00|1000,00|2500,00|826,45|~|~|~|~|~|~|~|~|~|~|~|0",
        "3|~|" + n + "0",
        "M|Insumos - Materiales Utilizados - Productos|" + n + "0",
        "3|~|" + n + "0",
        "IN|~|A1|Tornillo|UN  |2|100,00|200,00|82,64|" + ancho("L1") + "|30|0|0|0|0||0|" + ancho("Tornillo") +
            "|21|PRV-1|2,5",
        "IN|~|A2|Cable fino|UN  |2|100,00|200,00|82,64|" + ancho("D5 /7/Orig.Hecho en  China") + "|2|0|0|0|0||0|" +
            ancho("Cable fino") + "|21||2,5",
        "IN|~|A3|Caño|UN  |2|100,00|200,00|82,64|" + ancho("D7") + "||0|0|0|0||0|" + ancho("Caño") + "|21||2,5",
        "XX|D7 - 8 Orig.Brasil|" + n + "0",
        "IN|~|A3|Caño|UN  |2|100,00|200,00|82,64|" + ancho("D7") + "||0|0|0|0||0|" + ancho("Caño") + "|21||2,5",
        "ZZ|L1 D5|" + n + "0",
        "3|~|" + n + "0",
        "M|Otros Conceptos - Observaciones - Comentarios|" + n + "0",
        "3|~|" + n + "0",
        "OC|~||Flete a obra|0|0|0|82,64|82,64|0|~|~|~|~|~|~|~|~|~|~|0",
        "OC|~||Bonificación|0|0|0|||0|~|~|~|~|~|~|~|~|~|~|0",
        "|~|" + n.left(34) + "Gracias por su compra|0",
    };
    // The rows are joined into one text so that a failure shows the differing lines.
    EXPECT_EQ(Filas().join('\n').toStdString(), esperadas.join('\n').toStdString());
    // Every row of the voucher carries its key, the amount in words and the heading.
    const QString clave = "FC  |" + c + "|0| un mil doscientos diez Dólares con 50/100|Retira D'Angelo";
    // Title and spacer rows must carry the key, the words and the heading as well, so the same
    // text is expected once per row.
    EXPECT_EQ(Filas("TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTEENLETRAS, ENCABEZADO"),
              QStringList(esperadas.size(), clave));

    // A second voucher of the station (no observations, no lines) leaves only its own rows; the
    // other station's row stays.
    Sql(Cabecera("FC", "000100000013B"));
    // The same station prints again, which has to remove the rows of the first voucher.
    Genera("FC", "000100000013B");
    // A voucher with no details still gets one row, of empty type. Without an EN observation its
    // heading is a single ".".
    EXPECT_EQ(Filas("TIPO, IDCOMPROBANTE, ENCABEZADO, IMPORTEENLETRAS"),
              QStringList{"|000100000013B|.| un mil doscientos diez Pesos con 50/100"});
    // The foreign row has the first voucher's key, so it survives only if rows are removed by
    // station and not by voucher.
    EXPECT_EQ(Filas("TIPO, IDCOMPROBANTE", kOtra), QStringList{"IN|" + c});
    // Covers both prints: neither may have logged an error.
    EXPECT_EQ(LineasLog(), 0);
}

// A line priced for the pro-forma rule: type, price, price without VAT and VAT rate.
QString LineaPrecio(const QString& tc, const QString& clave, const QString& importe, const QString& sinIva,
                    const QString& alicuota) {
    // The total is fixed at 200. When VAT is added at 21, a price of 100 gives 121,00 and the
    // total 242,00, while the price without VAT stays at 100,00. That takes type FP, the setting
    // on, VAT condition 1, equal prices with and without VAT, and a rate other than 0; the cases
    // below break these one at a time.
    return "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, "
           "Importe, Importe_S_IVA, Total, AlicIVA) VALUES ('" +
           tc.leftJustified(4) + "', '" + clave +
           "', 0, 'P1', 1, "
           "'Perfil', " +
           importe + ", " + sinIva + ", 200, " + alicuota + ")\r\n";
}

// The sections' edge cases: each a few rows of one voucher, the settings, and the print rows read.
TEST_P(DatosImpresionTest, SectionEdgeCases) {
    const QString k = "000100000020B";
    // This character follows each lot in the credit note case. It must not reach the ZZ row, which
    // reads "AB", and there both lots are listed although their serials are 0.
    const QString ya = QChar(0xFF);
    // Longer than the 50 characters that the lot columns keep, so both the article row and the ZZ
    // row are expected cut.
    const QString largo60 = QString("L").repeated(60);
    // One voucher with its settings and the part of the rows to compare. The two members with
    // defaults stay last so that most cases can leave them out.
    struct Caso {
        const char* nombre;
        QString tc;
        // Each case inserts its own header, because the tables are emptied before it. The last one
        // inserts a header under another key, so the print finds no voucher.
        QString filas;
        QStringList ajustes;  // "clave=valor"
        QString columnas, condicion;
        QStringList esperadas;
        // Rows taken by a section title: 0 and 1 give the title alone, 2 puts one spacer before
        // it, 3 adds one after, and 4 has two before and one after.
        int lineas = 3;
        bool maderera = false;
    } casos[] = {
        // The section-title block: the title among spacers by the rows asked.
        {"bloque de 0",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "OC", "'x'"),
         {},
         "TIPO",
         " AND TIPO IN ('M', '3')",
         {"M"},
         0},
        {"bloque de 1",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "OC", "'x'"),
         {},
         "TIPO",
         " AND TIPO IN ('M', '3')",
         {"M"},
         1},
        {"bloque de 2",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "OC", "'x'"),
         {},
         "TIPO",
         " AND TIPO IN ('M', '3')",
         {"3", "M"},
         2},
        {"bloque de 4",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "OC", "'x'"),
         {},
         "TIPO",
         " AND TIPO IN ('M', '3')",
         {"3", "3", "M", "3"},
         4},
        // The pro-forma price rule: VAT added only when every condition holds.
        {"proforma con IVA agregado",
         "FP",
         Cabecera("FP", k) + LineaPrecio("FP", k, "100", "100", "21"),
         {"RobaIvaProforma=SI"},
         "COLUMNA5, COLUMNA6, COLUMNA7",
         " AND TIPO = 'IN'",
         {"121,00|242,00|100,00"}},
        {"proforma sin el ajuste",
         "FP",
         Cabecera("FP", k) + LineaPrecio("FP", k, "100", "100", "21"),
         {"RobaIvaProforma=NO"},
         "COLUMNA5, COLUMNA6, COLUMNA7",
         " AND TIPO = 'IN'",
         {"100,00|200,00|100,00"}},
        {"proforma de otra condicion",
         "FP",
         Cabecera("FP", k).replace("'1', '1')", "'1', '2')") + LineaPrecio("FP", k, "100", "100", "21"),
         {"RobaIvaProforma=SI"},
         "COLUMNA5, COLUMNA6, COLUMNA7",
         " AND TIPO = 'IN'",
         {"100,00|200,00|100,00"}},
        {"factura no es proforma",
         "FC",
         Cabecera("FC", k) + LineaPrecio("FC", k, "100", "100", "21"),
         {"RobaIvaProforma=SI"},
         "COLUMNA5, COLUMNA6, COLUMNA7",
         " AND TIPO = 'IN'",
         {"100,00|200,00|100,00"}},
        {"proforma con precio con IVA",
         "FP",
         Cabecera("FP", k) + LineaPrecio("FP", k, "121", "100", "21"),
         {"RobaIvaProforma=SI"},
         "COLUMNA5, COLUMNA6, COLUMNA7",
         " AND TIPO = 'IN'",
         {"121,00|200,00|100,00"}},
        {"proforma sin alicuota",
         "FP",
         Cabecera("FP", k) + LineaPrecio("FP", k, "100", "100", "0"),
         {"RobaIvaProforma=SI"},
         "COLUMNA5, COLUMNA6, COLUMNA7",
         " AND TIPO = 'IN'",
         {"100,00|200,00|100,00"}},
        // The lot rule.
        {"dos lotes que cuentan",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "'|L1|L2|'", "'|1|2|'") +
             "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR) VALUES ('L1', '7')\r\n",
         {},
         "TIPO, RTRIM(COLUMNA8), SECCION",
         " AND TIPO IN ('IN', 'ZZ', 'XX')",
         {"IN|L1 L2|~", "ZZ|~|L1 L2"}},
        {"ningun lote cuenta",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "'|L1|'", "'|0|'"),
         {},
         "TIPO, RTRIM(COLUMNA8)",
         " AND TIPO IN ('IN', 'ZZ', 'XX')",
         {"IN||L1|"}},
        {"lote solo una barra",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "'|'", "''") +
             "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR) VALUES ('|', '7')\r\n",
         {},
         "TIPO, RTRIM(COLUMNA8)",
         " AND TIPO IN ('IN', 'ZZ', 'XX')",
         {"IN||"}},
        {"lote de 60 caracteres",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "'|" + largo60 + "|'", "'|1|'"),
         {},
         "TIPO, COLUMNA8, SECCION",
         " AND TIPO IN ('IN', 'ZZ')",
         {"IN|" + largo60.left(50) + "|~", "ZZ|~|" + largo60.left(50)}},
        {"lotes A, ninguno y B",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "'|A|'", "'|1|'") +
             Linea("FC", k, 2, "A2", "'x'", "''", "''") + Linea("FC", k, 3, "A3", "'x'", "'|B|'", "'|1|'"),
         {},
         "SECCION",
         " AND TIPO = 'ZZ'",
         {"A  B"}},
        {"nota de credito",
         "NC",
         Cabecera("NC", k) + Linea("NC", k, 1, "A1", "'x'", "'|A" + ya + "|B" + ya + "|'", "'|0|0|'"),
         {},
         "SECCION",
         " AND TIPO = 'ZZ'",
         {"AB"}},
        {"mismo lote en dos comprobantes",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "'D7'", "''") +
             Linea("FC", k, 2, "A1", "'x'", "'D7'", "''") +
             "INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) VALUES ('D7', 'it''s', 'Brasil')\r\n",
         {},
         "TIPO, SECCION",
         " AND TIPO = 'XX'",
         {"XX|D7 - it's Orig.Brasil"}},
        // A description of 150 characters whole, cut to 50 where the row fits it.
        {"descripcion de 150", "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'" + QString("d").repeated(150) + "'", "''", "''"), {},
         "LEN(COLUMNA2), LEN(COLUMNA16)", " AND TIPO = 'IN'", {"150|50"}},
        // Timber mode: unit and price per unit, no description or supplier code at the end.
        {"maderera",
         "FC",
         Cabecera("FC", k) + Linea("FC", k, 1, "A1", "'x'", "''", "''", ", UD_PR, IMPORTE_UD", ", 'M3', 1.5"),
         {},
         "COLUMNA16, COLUMNA17, PIEDEPAGINA",
         " AND TIPO = 'IN'",
         {"M3  |1.5|~"},
         3,
         true},
        // Captions of budgets and work orders, and the hours a work order hides.
        {"orden de trabajo",
         "OT",
         Cabecera("OT", k) + Tarea("OT", k, 1, "   1", "'t'", "NULL", "90") +
             Linea("OT", k, 1, "A1", "'x'", "''", "''"),
         {"NoMostrarImportesEnOT=SI"},
         "TIPO, SECCION, COLUMNA4, COLUMNA5",
         " AND TIPO IN ('M', 'TA')",
         {"M|Detalles de Tareas a Realizar|~|~", "TA|~|      |1000,00",
          "M|Insumos - Materiales a Utilizar - Productos|~|~"}},
        {"presupuesto",
         "PR",
         Cabecera("PR", k) + Tarea("PR", k, 1, "   1", "'t'", "'   '", "90"),
         {"NoMostrarImportesEnOT=SI"},
         "TIPO, SECCION, COLUMNA2, COLUMNA4",
         " AND TIPO IN ('M', 'TA')",
         {"M|Detalles de Tareas a Realizar|~|~", "TA|~|t|01:30"}},
        // Other concepts: the amount by letter and the zero rule.
        {"otro concepto B sin ceros",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "OC", "'x'", "121", "0", ", fechavj, NroViaje", ", '20240305', 'V1'"),
         {"IgnoraImportesCeroEnOC=si"},
         "COLUMNA6, COLUMNA7, COLUMNA12, COLUMNA13",
         " AND TIPO = 'OC'",
         {"121,00||05/03/2024|V1"}},
        {"otro concepto regla apagada",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "OC", "'x'", "121", "0"),
         {"IgnoraImportesCeroEnOC= SI"},
         "COLUMNA6, COLUMNA7",
         " AND TIPO = 'OC'",
         {"121,00|0,00"}},
        // Pending order lines of a delivery note made from an order.
        {"pendientes del pedido",
         "RM",
         Cabecera("RM", k, ", TcOrigen, ComprobanteOrigen", ", 'np', '000100000005X'") +
             Linea("NP", "000100000005X", 1, "B1", "'Pend''iente'", "'|L1|L2|'", "''", ", CANTIDADAFACTURAR", ", 1") +
             Linea("NP", "000100000005X", 2, "B2", "'Entregado'", "''", "''", ", CANTIDADAFACTURAR", ", 0"),
         {"RETAIL=SI"},
         "TIPO, SECCION, COLUMNA1, COLUMNA2, COLUMNA4, COLUMNA8, CANTIDAD_ORIGEN",
         " AND TIPO IN ('M', 'IN')",
         {"M|Insumos - Materiales Utilizados - Productos (Sin Preparación)|~|~|~|~|0", "IN|~|B1|Pendiente|0|L1L2|2"}},
        {"pedido entregado",
         "RM",
         Cabecera("RM", k, ", TcOrigen, ComprobanteOrigen", ", 'NP', '000100000005X'") +
             Linea("NP", "000100000005X", 1, "B1", "'x'", "''", "''", ", CANTIDADAFACTURAR", ", 0"),
         {"RETAIL=SI"},
         "TIPO",
         " AND TIPO IN ('M', 'IN')",
         {"M"}},
        {"sin modo retail",
         "RM",
         Cabecera("RM", k, ", TcOrigen, ComprobanteOrigen", ", 'NP', '000100000005X'") +
             Linea("NP", "000100000005X", 1, "B1", "'x'", "''", "''", ", CANTIDADAFACTURAR", ", 1"),
         {"RETAIL=NO"},
         "TIPO",
         " AND TIPO IN ('M', 'IN')",
         {}},
        {"origen que no es pedido",
         "RM",
         Cabecera("RM", k, ", TcOrigen, ComprobanteOrigen", ", 'FC', '000100000005X'") +
             Linea("FC", "000100000005X", 1, "B1", "'x'", "''", "''"),
         {"RETAIL=SI"},
         "TIPO",
         " AND TIPO IN ('M', 'IN')",
         {}},
        // Heading and footer: the first observation of each kind, apostrophes kept, long texts whole.
        {"encabezado y pie",
         "FC",
         Cabecera("FC", k) + Observacion("FC", k, "EN", "'" + QString("e").repeated(1000) + "'") +
             Observacion("FC", k, "EN", "'segundo'") + Observacion("FC", k, "PP", "'pie d''obra'"),
         {},
         "TIPO, LEN(ENCABEZADO), PIEDEPAGINA",
         "",
         {"|1000|~", "|1000|pie d'obra"}},
        {"moneda sin descripcion",
         "FC",
         Cabecera("FC", k).replace("1210.5, '1'", "1210.5, '9'"),
         {},
         "IMPORTEENLETRAS",
         "",
         {" un mil doscientos diez con 50/100"}},
        // A key that matches no voucher: the station's rows removed, none written.
        {"comprobante inexistente", "FC", Cabecera("FC", "000100000099B"), {}, "TIPO", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Settings are cleared together with the vouchers, or RETAIL or the zero rule would carry
        // over into later cases. The print table is not cleared on purpose: the print must remove
        // the station's old rows, and the last case, which expects none, depends on that.
        Sql("DELETE FROM V_MV_CPTE DELETE FROM V_MV_CPTE_OBSERV DELETE FROM V_MV_CPTETAREAS DELETE FROM "
            "V_MV_CPTEINSUMOS "
            "DELETE FROM STK_DESPACHOS DELETE FROM TA_CONFIGURACION");
        Sql(c.filas);
        // Everything after the first "=" is the value, spaces included. So
        // "IgnoraImportesCeroEnOC= SI" stores " SI", which doesn't switch the rule on, while a
        // lower case "si" does.
        for (const QString& a : c.ajustes) Config(a.section('=', 0, 0), a.section('=', 1));
        // A program-wide flag, assigned in every case so that the timber case doesn't affect those
        // after it.
        ModGlobal::gMaderera = c.maderera;
        Genera(c.tc, k, c.lineas);
        // Only the chosen columns and rows are compared, so a case doesn't break when an unrelated
        // section changes.
        EXPECT_EQ(Filas(c.columnas, QString(), c.condicion).join('\n').toStdString(),
                  c.esperadas.join('\n').toStdString());
    }
    // Checked once after the loop, so a logged error in any case fails here without naming the
    // case.
    EXPECT_EQ(LineasLog(), 0);
}

// A refused article row is left out with the database's box and one line in the log, the rows
// after it are written; the generic failure inside the task section ends that section alone.
TEST_P(DatosImpresionTest, FailuresLeaveTheirRowOutAndATrace) {
    const QString k = "000100000030B";
    // Two tasks show that a failure ends the whole section, and three articles show that a refused
    // row in the middle doesn't stop the one after it.
    Sql(Cabecera("FC", k) + Tarea("FC", k, 1, "   1", "'t1'", "NULL", "60") +
        Tarea("FC", k, 2, "   2", "'t2'", "NULL", "60") + Linea("FC", k, 1, "B1", "'x'", "''", "''") +
        Linea("FC", k, 2, "B2", "'x'", "''", "''") + Linea("FC", k, 3, "B3", "'x'", "''", "''"));
#ifdef KR_FAULT_INJECTION
    // The first task's row raises E_FAIL: no task row, the title stays, the articles follow.
    datosimpresion::AntesDePaso() = [](const QString& seccion, const QString& paso) {
        // The hook throws at the first task row. The exception leaves the section's loop, so the
        // second task is never tried.
        if (seccion == "tareas" && paso == "fila") throw vb::VbError(ado::E_FAIL, "Error no especificado");
    };
    Genera("FC", k);
    // Removed straight after the print, or the second half of the test would fail in the task
    // section as well.
    datosimpresion::AntesDePaso() = nullptr;
    // The task title was written before the failure and stays; no TA row follows it, and the
    // article section is complete.
    EXPECT_EQ(Filas("TIPO, SECCION, COLUMNA1", QString(), " AND TIPO IN ('M', 'IN', 'TA')"),
              (QStringList{"M|Detalles de Tareas Realizadas|~", "M|Insumos - Materiales Utilizados - Productos|~",
                           "IN|~|B1", "IN|~|B2", "IN|~|B3"}));
    // One line for two tasks, because the section ended at the first.
    EXPECT_EQ(LineasLog(), 1);
    {
        // The inner block closes the log before it is deleted below.
        QFile log(ModGlobal::ArchivoErrores());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The entry names the section that failed, not just the routine.
        EXPECT_TRUE(log.readAll().contains("GeneraAuxiliarComprobantes (tareas)"));
    }
    // Starts the count again, so the last check sees only what the refused article logs.
    QFile::remove(ModGlobal::ArchivoErrores());
#endif

    // The second article row refused by the database.
    Sql("CREATE TABLE RECHAZOS (N int NOT NULL)\r\nGO\r\nCREATE TRIGGER TR_RECHAZO ON AUX_MV_CPTE AFTER INSERT AS "
        "INSERT INTO RECHAZOS (N) SELECT NULL FROM AUX_MV_CPTE WHERE COLUMNA1 = 'B2'");
    {
        // The trigger puts NULL into a NOT NULL column as soon as the print table holds a row with
        // COLUMNA1 = 'B2', which makes the database undo that insert. It looks at the whole table,
        // so it depends on the print having removed the B2 row of an earlier print first. Once B2
        // is undone, B3 finds no such row and goes in.
        testenv::GtestOperator op;
        // The expected box is recognised by "NULL" in the database's message and answered with OK;
        // it has to be registered before the print that raises it.
        op.ExpectMsgBox(ui::vbOK, "NULL");
        Genera("FC", k);
    }
    // B2 alone is absent. Task rows are left out of this query, since the refusal concerns the
    // articles.
    EXPECT_EQ(Filas("TIPO, SECCION, COLUMNA1", QString(), " AND TIPO IN ('M', 'IN')"),
              (QStringList{"M|Detalles de Tareas Realizadas|~", "M|Insumos - Materiales Utilizados - Productos|~",
                           "IN|~|B1", "IN|~|B3"}));
    EXPECT_EQ(LineasLog(), 1);
}

// A file of 2 KB loaded into the QR table's image column reads back byte for byte; a missing
// file raises 53.
TEST_P(DatosImpresionTest, FileIntoBinaryField) {
    // 7 and 256 share no factor, so the 2048 bytes hold each value eight times, zero and line
    // breaks included. A load that stopped at a zero or converted text would not compare equal.
    QByteArray bytes;
    for (int i = 0; i < 2048; ++i) bytes.append(static_cast<char>(i * 7 % 256));
    const QString ruta = testenv::TempFolder("qr") + "/qr.png";
    {
        // The block closes the file, so its content is on disk before it is loaded.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString sql = "SELECT * FROM AUX_MV_CPTEQR WHERE TC = 'FC  ' AND IdComprobante = '000100000001A'";
    // The row is added through the recordset, so it needs a cursor and lock type that allow
    // updates. The query is there for its columns; no existing row is needed.
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic);
    rs.AddNew();
    rs.SetValue("TC", "FC  ");
    rs.SetValue("IdComprobante", "000100000001A");
    // Fills the column of the row being added; nothing is stored until Update.
    UtilCampoBinario().CargaArchivo(rs, "QR_AFIP", ruta);
    // The failed load happens while the new row is still pending, to show that it doesn't spoil
    // the row or the picture already loaded.
    try {
        UtilCampoBinario().CargaImagen(rs, "LOGO_EMPRESA", ruta + ".falta");
        // Not fatal, so the row is still saved and checked if no error is raised.
        ADD_FAILURE() << "a missing file loaded";
    } catch (const vb::VbError& e) {
        // 53 is the VB run-time error for a file not found; the message must also give the full
        // path.
        EXPECT_EQ(e.Number, 53);
        EXPECT_EQ(e.Description, "No se encuentra el archivo " + ruta + ".falta");
    }
    // Saves the row after the caught error, with one picture loaded and the other column
    // untouched.
    rs.Update();
    db.CierraRecordset(rs);
    // Reads through a new query, so the bytes come from the database and not from the recordset
    // that wrote them. It has no WHERE and takes the first row, so the table must hold no other.
    ado::RecordsetPtr leido = db.gCnn.Execute("SELECT QR_AFIP, LOGO_EMPRESA FROM AUX_MV_CPTEQR");
    // Fatal, because reading a field with no current row would raise an error instead of a plain
    // failure.
    ASSERT_FALSE(leido->EOF_());
    EXPECT_EQ(leido->Fields("QR_AFIP").Value.toByteArray(), bytes);
    // The column whose file was missing stays NULL and is not stored as an empty picture.
    EXPECT_TRUE(vb::IsNull(leido->Fields("LOGO_EMPRESA").Value));
}

// The same parameter as the other suites: each test runs once per engine, and NombreMotor gives
// the run its name.
INSTANTIATE_TEST_SUITE_P(Engines, DatosImpresionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
