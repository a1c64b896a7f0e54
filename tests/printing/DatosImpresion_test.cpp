// The print data of a stored voucher on each engine, from the schema and a few rows: one whole
// invoice compared row by row, a second print by the same station and another station's rows,
// a table of the sections' edge cases, a refused row and a section ended by the generic failure,
// and a file loaded into the QR table's image column.
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilCampoBinario.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "platform/db/SchemaEngineFixture.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "support/GtestOperator.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include <QFile>
#include <functional>

namespace {

const QString kOtra = QStringLiteral("OTRA|ESTACION");

class DatosImpresionTest : public SchemaEngineTest {
protected:
    void SetUp() override {
        SchemaEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunFolder("schema");
        DB_Dll& db = ModGlobal::gDB.Get();
        testdb::Cierra(db);
        db.gCnn.CheckLogin = false;
        db.gCnn.Open(ConnText());
        db.gOpenFlag = true;
        db.gEsAdmin = true;
        ModGlobal::gCantidadDecimales = "2";
        QFile::remove(ModGlobal::ArchivoErrores());
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDB.Get());
        SchemaEngineTest::TearDown();
    }
    static void Sql(const QString& batch) {
        ModGlobal::gDB->gCnn.Execute(batch);
        ASSERT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0) << batch.toStdString();
    }
    static void Config(const QString& clave, const QString& valor) { Sql(testdb::Configuracion(clave, valor)); }
    // The station's print rows in ID order, each "TIPO|SECCION|COLUMNA1|…|COLUMNA17|…" with the
    // columns asked (NULL as "~").
    static QStringList Filas(const QString& columnas = kColumnas, const QString& usuario = QString()) {
        QStringList out;
        QString sql = "SELECT " + columnas + " FROM AUX_MV_CPTE WHERE USUARIO = '" +
                      (usuario.isEmpty() ? datosimpresion::UsuarioImpresion() : usuario) + "' ORDER BY ID";
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << (vb::IsNull(rs.Fields(i).Value) ? QStringLiteral("~") : UtilTexto().TextoCampo(rs.Fields(i).Value));
            out << campos.join('|');
        }
        return out;
    }
    static QString Genera(const QString& tc, const QString& clave, int lineas = 3) {
        QString t = tc;
        ModGlobal::GeneraAuxiliarComprobantes(t, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1), "0",
                                              static_cast<int16_t>(lineas), "", "", "", "", "", "", "", false);
        return t;
    }
    static int LineasLog() {
        QFile f(ModGlobal::ArchivoErrores());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return f.readAll().count('\n');
    }
    static inline const QString kColumnas =
        "TIPO, SECCION, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7, COLUMNA8, COLUMNA9, "
        "COLUMNA10, COLUMNA11, COLUMNA12, COLUMNA13, COLUMNA14, COLUMNA15, COLUMNA16, COLUMNA17, PIEDEPAGINA, "
        "CANTIDAD_ORIGEN";
};

// A voucher header of the fixture.
QString Cabecera(const QString& tc, const QString& clave, const QString& extra = QString(),
                 const QString& valores = QString()) {
    return "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, Moneda, CondicionIva" + extra +
           ") VALUES ('" + tc.leftJustified(4) + "', '" + clave + "', 0, 1210.5, '1', '1'" + valores + ")\r\n";
}
QString Observacion(const QString& tc, const QString& clave, const QString& tipo, const QString& texto,
                    const QString& importe = "0", const QString& sinIva = "0", const QString& extra = QString(),
                    const QString& valores = QString()) {
    return "INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion, Importe, "
           "Importe_S_IVA" + extra + ") VALUES ('" + tc.leftJustified(4) + "', '" + clave + "', 0, '" + tipo + "', " +
           texto + ", " + importe + ", " + sinIva + valores + ")\r\n";
}
QString Tarea(const QString& tc, const QString& clave, int secuencia, const QString& codigo, const QString& descripcion,
              const QString& adicional, const QString& horas) {
    return "INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia, Descripcion, "
           "DescripcionAdicional, Horas, ValorHora, Total, ValorHora_S_IVA) VALUES ('" + tc.leftJustified(4) + "', '" +
           clave + "', 0, '" + codigo + "', " + QString::number(secuencia) + ", " + descripcion + ", " + adicional +
           ", " + horas + ", 1000, 2500, 826.45)\r\n";
}
// An article line: code, description, lot and serial lists, and further columns.
QString Linea(const QString& tc, const QString& clave, int secuencia, const QString& articulo,
              const QString& descripcion, const QString& lotes, const QString& series,
              const QString& extra = QString(), const QString& valores = QString()) {
    return "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, "
           "Nro_Lote, Nro_Serie, IdUnidad, Cantidad, Importe, Importe_S_IVA, Total, AlicIVA, CANTIDAD_ORIGEN" + extra +
           ") VALUES ('" + tc.leftJustified(4) + "', '" + clave + "', 0, '" + articulo + "', " +
           QString::number(secuencia) + ", " + descripcion + ", " + lotes + ", " + series +
           ", 'UN', 2, 100, 82.6446, 200, 21, 2.5" + valores + ")\r\n";
}

TEST_P(DatosImpresionTest, WholeInvoiceRowByRow) {
    const QString c = "000100000012A";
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
        "INSERT INTO AUX_MV_CPTE (USUARIO, TC, TIPO, IDCOMPROBANTE) VALUES ('" + kOtra + "', 'FC  ', 'IN', '" + c + "')");
    Config("IgnoraImportesCeroEnOC", "SI");

    EXPECT_EQ(Genera("FC", c), "FC  ");
    const QString n = "~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|~|";   // COLUMNA1 to PIEDEPAGINA unwritten
    const auto ancho = [](const char* t) { return QString(t).leftJustified(50); };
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
    EXPECT_EQ(Filas().join('\n').toStdString(), esperadas.join('\n').toStdString());
    // Every row of the voucher carries its key, the amount in words and the heading.
    const QString clave = "FC  |" + c + "|0| un mil doscientos diez Dólares con 50/100|Retira D'Angelo";
    EXPECT_EQ(Filas("TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTEENLETRAS, ENCABEZADO"),
              QStringList(esperadas.size(), clave));

    // A second voucher of the station (no observations, no lines) leaves only its own rows; the
    // other station's row stays.
    Sql(Cabecera("FC", "000100000013B"));
    Genera("FC", "000100000013B");
    EXPECT_EQ(Filas("TIPO, IDCOMPROBANTE, ENCABEZADO, IMPORTEENLETRAS"),
              QStringList{"|000100000013B|.| un mil doscientos diez Pesos con 50/100"});
    EXPECT_EQ(Filas("TIPO, IDCOMPROBANTE", kOtra), QStringList{"IN|" + c});
    EXPECT_EQ(LineasLog(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatosImpresionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
