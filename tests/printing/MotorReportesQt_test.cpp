// The program's report engine on each engine: small definitions written by the tests, rows of
// the print table, and what comes out (the PDF of the file destination read back with poppler's
// tools, or the prints a recording destination receives): paging, ticket height, the selection
// checked against the catalogue, images from a binary column, the no-row rule, a run of several
// prints in one file, an unwritable file, the accounting entry's call shapes and the connection
// text kept out of every message.
#include "printing/EsquemaImpresion.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/SchemaEngineFixture.h"
#include "printing/DestinosImpresion.h"
#include "printing/ErroresImpresion.h"
#include "printing/MotorReportesQt.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

namespace {

// kSeleccionFilas repeats this text inside its formula, so the two have to change together.
const QString kUsuario = QStringLiteral("CAJA1|ana");
// A connection text as the program builds it; its password must never show.
const QString kDsn = QStringLiteral("DSN=ventas; UID=sa; PWD=Secreto-123");

// The destinations of the screen, printer and e-mail, recorded.
struct DestinosGrabados : printing::DestinosImpresion {
    // Holds copies of the documents, so a test can still look at their pages after the engine has
    // gone on to another print.
    std::vector<std::pair<int, printing::Documento>> entregas;
    // Counts the ends of runs, which is how a test sees that a caller finished each print it
    // started.
    int fines = 0;
    void Entrega(int destino, const printing::Documento& d, const QString&, const QString&) override {
        entregas.emplace_back(destino, d);
    }
    void FinDeTanda() override { ++fines; }
    void MuestraNoImpresos() override {}
};

// Texts come out in the order in which the page lists its elements. Images are left out, so
// positions in the result are not positions in the page.
QStringList Textos(const printing::Pagina& p) {
    QStringList out;
    for (const printing::ElementoPagina& e : p.elementos)
        if (e.tipo == printing::ElementoPagina::Tipo::Texto) out << e.texto;
    return out;
}

QString HerramientaPdf(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // A program that cannot start, takes more than 30 seconds or ends with an error is a test
    // failure with its own error text. The empty result then lets the callers go on: Paginas gives
    // -1 and TamanoPagina an empty size.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " " << argumentos.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
QString TextoPagina(const QString& pdf, int pagina) {
    // The same number as first and last page limits the output to that page, and the final "-"
    // sends it to standard output, where HerramientaPdf reads it.
    return HerramientaPdf("pdftotext",
                       {"-layout", "-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
}
// With KR_CONSERVAR_PDF=<folder>, the PDF is kept there for looking at it.
void Conserva(const QString& pdf, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("KR_CONSERVAR_PDF");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    // QFile::copy does not overwrite, so without this a PDF kept by an earlier run would stay in
    // place.
    QFile::remove(carpeta + "/" + nombre);
    QFile::copy(pdf, carpeta + "/" + nombre);
}
int Paginas(const QString& pdf) {
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(HerramientaPdf("pdfinfo", {pdf}));
    // Not a possible page count, so a file that could not be read fails any comparison with an
    // expected number.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
// Width and height of a page in millimetres.
QSizeF TamanoPagina(const QString& pdf, int pagina) {
    const QString info = HerramientaPdf("pdfinfo", {"-f", QString::number(pagina), "-l", QString::number(pagina), pdf});
    const QRegularExpressionMatch m = QRegularExpression("size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    if (!m.hasMatch()) return QSizeF();
    // The tool reports points, 72 to the inch of 25.4 mm. An A4 width of 595.28 points gives 210
    // mm.
    return QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
}

class MotorReportesQtTest : public EsquemaImpresionTest {
protected:
    void TearDown() override {
        // The tests install objects that are local to their body and already gone by now. Both
        // pointers are cleared before the base teardown, so that nothing there can reach them.
        printing::SetDestinosImpresion(nullptr);
        SetMotorReportes(nullptr);
        EsquemaImpresionTest::TearDown();
    }
    void Formulario(const QString& nombre, const QString& json) {
        // Written into the program folder, where the engine looks for a form that is given by its
        // bare name.
        QFile f(programa_ + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
    }
    // Print rows of the station: TIPO and COLUMNA1 per row.
    static void Filas(const QString& tipo, int cuantas, const QString& usuario = kUsuario,
                      const QString& clave = "009900000001A") {
        // Builds all rows as one batch. The station goes through LiteralSQL because one test has
        // apostrophes in it; type and voucher are put in as they are. Rows are numbered from 1, so
        // Filas("IN", 3) gives Artículo 1 to Artículo 3, each with the text '10,5'.
        QString batch;
        for (int i = 1; i <= cuantas; ++i)
            batch +=
                "INSERT INTO AUX_MV_CPTE (USUARIO, TC, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, Columna1, Columna5) VALUES "
                "(" +
                ModGlobal::LiteralSQL(usuario) + ", 'FC  ', '" + tipo + "', '" + clave + "', 0, 'Artículo " +
                QString::number(i) + "', '10,5')\r\n";
        Sql(batch);
    }
    // Four lines of accounting entries of one voucher: entry 12 (two lines of letter A, one of
    // letter B) and entry 13.
    static void Asientos() {
        QString batch;
        // QString::arg fills the lowest placeholder left: the first call sets %1, the second %2,
        // and the last one %3, %4 and %5. So (12, 1, "1.1.01", "A") becomes entry 12, account
        // 1.1.01, sequence 1, letter A and side D, while any other sequence gets H.
        const auto asiento = [&batch](int numero, int secuencia, const QString& cuenta, const QString& letra) {
            batch += QString(
                         "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, "
                         "[Debe-Haber], Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle) VALUES "
                         "('20250314', 3, %1, '%3', %2, '%5', 1500.25, 2025, 'FC  ', '0099', '00000001', '%4', 'A', "
                         "'Venta contado')\r\n")
                         .arg(numero)
                         .arg(secuencia)
                         .arg(cuenta, letra, secuencia == 1 ? "D" : "H");
        };
        // Sequence 2 is inserted before sequence 1 so that a report which did not sort its rows
        // would show 4.1.01 first and fail.
        asiento(12, 2, "4.1.01", "A");
        asiento(12, 1, "1.1.01", "A");
        // Accounts 9.9.99 and 7.7.77 mark the lines that a selection by entry and by letter has to
        // leave out.
        asiento(13, 1, "9.9.99", "A");
        asiento(12, 3, "7.7.77", "B");
        Sql(batch);
    }
    static QString LineaLog() {
        QFile f(ModGlobal::ArchivoErrores());
        // A log that cannot be opened, for instance because nothing was written yet, counts as
        // empty.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // One print to the file destination, the run ended.
    void ImprimeAPdf(printing::MotorReportesQt& motor, const QString& pdf, const QString& reporte,
                     const QString& seleccion, const QStringList& formulas = {}) {
        // Destination and file name have to be set before the print, and the file is written when
        // Finaliza ends the run. Calling this twice with one engine therefore gives two separate
        // files.
        motor.SetDestino(motor.DestinoArchivo());
        motor.SetOpcion("PrintFileName", pdf);
        motor.SetOpcion("PrintFileType", "PDF");
        motor.Imprimir(reporte, {QString()}, seleccion, kDsn, formulas, {"", "", ""});
        motor.Finaliza(30);
    }
    // Returns the error so that the caller can compare number and text. Without an error the test
    // is marked as failed and goes on with an empty one; exceptions of another type pass through.
    static vb::VbError Falla(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::VbError& e) {
            return e;
        }
        ADD_FAILURE() << "no error raised";
        return vb::VbError();
    }
};

// The leading space is kept as in the selections built by the print driver.
const QString kSeleccionFilas = QStringLiteral(" {AUX_MV_CPTE.USUARIO} = 'CAJA1|ana'");

// An A4 list: a heading on every page, a line per "IN" row, totals at the foot of the last page
// and the page counter.
const QString kLista = QStringLiteral(R"({
  "formato": "kr-formulario/1",
  "parametros": { "titulo": "LISTADO" },
  "datos": { "tabla": "AUX_MV_CPTE", "orden": ["+{AUX_MV_CPTE.ID}"] },
  "bandas": {
    "encabezadoPagina": { "alto": 20, "elementos": [
      { "tipo": "texto", "texto": "ENCABEZADO {?titulo} {@Encabezado}", "x": 0, "y": 0, "ancho": 150, "alto": 6 } ] },
    "detalle": [
      { "condicion": "{AUX_MV_CPTE.TIPO} = 'IN'", "alto": 5, "elementos": [
        { "tipo": "campo", "campo": "{AUX_MV_CPTE.Columna1}", "x": 0, "y": 0, "ancho": 100, "alto": 5 },
        { "tipo": "campo", "campo": "{AUX_MV_CPTE.Columna5}", "formato": "moneda", "x": 150, "y": 0, "ancho": 40,
          "alto": 5, "alineacion": "derecha" } ] } ],
    "pieInforme": { "alPie": true, "alto": 10, "elementos": [
      { "tipo": "texto", "texto": "TOTALES", "x": 0, "y": 0, "ancho": 50, "alto": 5, "negrita": true } ] },
    "piePagina": { "alto": 8, "elementos": [
      { "tipo": "texto", "texto": "Página {#pagina} de {#paginas}", "x": 0, "y": 2, "ancho": 190, "alto": 5,
        "alineacion": "centro" } ] }
  }
})");

// Sixty lines of 5 mm take 300 mm, more than the 297 mm of an A4 page even without bands, so a
// second page is needed.
TEST_P(MotorReportesQtTest, SixtyRowsOnTwoA4PagesWithHeadingOnBothAndTotalsOnce) {
    Formulario("LISTA.rpt", kLista);
    Filas("IN", 60);
    // Rows of another station that the selection has to leave out; with them the count below would
    // be 63.
    Filas("IN", 3, "OTRA|ESTACION");
    printing::MotorReportesQt motor;
    const QString pdf = programa_ + "lista.pdf";
    // The form was saved as LISTA.rpt and is asked for as lista.RPT, so this also needs the file
    // to be found without regard to case. The empty second formula has to be ignored.
    ImprimeAPdf(motor, pdf, programa_ + "lista.RPT", kSeleccionFilas, {"Encabezado = 'ORIGINAL'", ""});
    Conserva(pdf, "lista.pdf");
    // Fatal, because the next line reads page 2.
    ASSERT_EQ(Paginas(pdf), 2);
    const QString p1 = TextoPagina(pdf, 1), p2 = TextoPagina(pdf, 2);
    EXPECT_TRUE(p1.contains("ENCABEZADO LISTADO ORIGINAL"));
    EXPECT_TRUE(p2.contains("ENCABEZADO LISTADO ORIGINAL"));
    // The space at the end tells Artículo 1 from Artículo 10 to 19.
    EXPECT_TRUE(p1.contains("Artículo 1 "));
    EXPECT_TRUE(p2.contains("Artículo 60"));
    // The column holds the text '10,5', and the money format of the definition completes the
    // second decimal.
    EXPECT_TRUE(p1.contains("10,50"));
    EXPECT_FALSE(p1.contains("TOTALES"));
    EXPECT_EQ((p1 + p2).count("TOTALES"), 1);
    // Counted over both pages together, so a row lost or repeated at the page break would show.
    EXPECT_EQ((p1 + p2).count("Artículo"), 60);
    EXPECT_TRUE(p1.contains("Página 1 de 2"));
    EXPECT_TRUE(p2.contains("Página 2 de 2"));
    // The definition names no paper size, so A4 is what the engine takes by default.
    EXPECT_NEAR(TamanoPagina(pdf, 1).width(), 210, 0.5);
}

TEST_P(MotorReportesQtTest, TicketHeightFollowsItsRows) {
    // There is no page header or footer here: the height is the sum of the three bands and the
    // margins.
    Formulario("TK.rpt", R"({
      "formato": "kr-formulario/1",
      "pagina": { "tamano": "ticket" },
      "datos": { "tabla": "AUX_MV_CPTE", "orden": ["+{AUX_MV_CPTE.ID}"] },
      "bandas": {
        "encabezadoInforme": { "alto": 10, "elementos": [ { "tipo": "texto", "texto": "TIQUE", "x": 0, "y": 0, "ancho": 74, "alto": 5 } ] },
        "detalle": { "alto": 4, "elementos": [ { "tipo": "campo", "campo": "{AUX_MV_CPTE.Columna1}", "x": 0, "y": 0, "ancho": 74, "alto": 4 } ] },
        "pieInforme": { "alto": 6, "elementos": [ { "tipo": "texto", "texto": "GRACIAS", "x": 0, "y": 0, "ancho": 74, "alto": 5 } ] }
      }
    })");
    // Two stations with 5 and 25 rows of the same form, so that only the number of rows differs
    // between the two files.
    Filas("IN", 5);
    Filas("IN", 25, "OTRA|ESTACION");
    printing::MotorReportesQt motor;
    ImprimeAPdf(motor, programa_ + "corto.pdf", "TK", kSeleccionFilas);
    ImprimeAPdf(motor, programa_ + "largo.pdf", "TK", " {AUX_MV_CPTE.USUARIO} = 'OTRA|ESTACION'");
    const QSizeF corto = TamanoPagina(programa_ + "corto.pdf", 1), largo = TamanoPagina(programa_ + "largo.pdf", 1);
    EXPECT_NEAR(corto.width(), 80, 0.1);
    // Margin 3, heading 10, five rows of 4, foot 6 and margin 3: 42 mm in all.
    EXPECT_NEAR(corto.height(), 3 + 10 + 5 * 4 + 6 + 3, 0.2);
    // The fixed parts cancel out in the difference: 25 less 5 rows, at 4 mm each, make 80 mm.
    EXPECT_NEAR(largo.height() - corto.height(), 20 * 4, 0.2);
    // However many rows it has, a ticket grows and does not break into pages.
    EXPECT_EQ(Paginas(programa_ + "largo.pdf"), 1);
    EXPECT_TRUE(TextoPagina(programa_ + "largo.pdf", 1).contains("GRACIAS"));
}

// The vouchers' selection as the print driver builds it, over the print rows joined to the
// voucher, with an apostrophe in the station's name; fields and sort checked against the catalogue.
TEST_P(MotorReportesQtTest, SelectionPicksTheVoucherAndTheStationRows) {
    // The join uses the three key columns, and each detail line shows one value of each table. A
    // wrong join would therefore appear in the text itself.
    Formulario("FC-A.rpt", R"({
      "formato": "kr-formulario/1",
      "datos": { "tabla": "AUX_MV_CPTE",
                 "uniones": [ { "tabla": "V_MV_CPTE", "tipo": "izquierda",
                                "columnas": [["TC", "TC"], ["IDCOMPROBANTE", "IDCOMPROBANTE"], ["IDCOMPLEMENTO", "IDCOMPLEMENTO"]] } ],
                 "orden": ["+{AUX_MV_CPTE.ID}"] },
      "bandas": { "detalle": { "alto": 5, "elementos": [
        { "tipo": "texto", "texto": "{AUX_MV_CPTE.Columna1} de {V_MV_CPTE.IDCOMPROBANTE}", "x": 0, "y": 0, "ancho": 100, "alto": 5 },
        { "tipo": "calculo", "expresion": "{V_MV_CPTE.Importe} * 2", "formato": "moneda", "x": 100, "y": 0, "ancho": 40, "alto": 5 } ] } }
    })");
    // Its apostrophes have to be doubled in the selection formula, and Filas has to write them
    // correctly into the rows.
    const QString estacion = "CAJA'1|o'brien";
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, Moneda, CondicionIva) VALUES "
        "('FC  ', '009900000001A', 0, 1210.5, '1', '1')\r\n"
        "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, Moneda, CondicionIva) VALUES "
        "('FC  ', '009900000002A', 0, 50, '1', '1')");
    // Two rows belong to the voucher and station asked for. The others differ in one of the two,
    // so both conditions of the selection have to work.
    Filas("IN", 2, estacion);
    Filas("IN", 1, estacion, "009900000002A");
    Filas("IN", 4, "OTRA|ESTACION");
    DestinosGrabados destinos;
    // Both objects are local to the test. The engine delivers through this pointer, so destinos
    // has to live as long as prints are made.
    printing::SetDestinosImpresion(&destinos);
    printing::MotorReportesQt motor;
    motor.SetDestino(motor.DestinoPantalla());
    const QString seleccion =
        " {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '009900000001A' AND "
        "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'CAJA''1|o''brien'";
    // The caller's sort replaces the one of the definition: "-" on the ID puts Artículo 2 before
    // Artículo 1, and the empty field is ignored. The calculated amount is 1210.5 * 2, shown as
    // 2.421,00.
    motor.Imprimir(programa_ + "fc-a.rpt", {"-{AUX_MV_CPTE.ID}", ""}, seleccion, kDsn, {}, {});
    ASSERT_EQ(destinos.entregas.size(), 1u);
    EXPECT_EQ(destinos.entregas[0].first, 0);
    // The title is the name of the file as saved, not the fc-a.rpt of the call.
    EXPECT_EQ(destinos.entregas[0].second.titulo, "FC-A.rpt");
    EXPECT_EQ(Textos(destinos.entregas[0].second.paginas.at(0)),
              QStringList({"Artículo 2 de 009900000001A", "2.421,00", "Artículo 1 de 009900000001A", "2.421,00"}));

    // Each text is the end of the message after the name of the form. The cases are an unknown
    // column, a table the form does not read, a text whose last apostrophe opens and does not
    // close, and a sort field of a table not read, which is reported with the same wording as a
    // selection.
    const struct {
        QString seleccion;
        QStringList orden;
        const char* mensaje;
    } rechazos[] = {
        {"{V_MV_CPTE.NADA} = 1",
         {},
         "no admite la selección «{V_MV_CPTE.NADA} = 1»: la tabla V_MV_CPTE no tiene la columna NADA"},
        {"{V_MV_STOCK.TC} = 'IR'",
         {},
         "no admite la selección «{V_MV_STOCK.TC} = 'IR'»: la tabla V_MV_STOCK no está entre las que lee el "
         "formulario"},
        {"{V_MV_CPTE.TC} = 'FC' OR 1 = 1 --'",
         {},
         "no admite la selección «{V_MV_CPTE.TC} = 'FC' OR 1 = 1 --'»: falta el apóstrofo de cierre de un texto"},
        {"",
         {"+{V_Mv_CpteInsumos.Id}"},
         "no admite la selección «+{V_Mv_CpteInsumos.Id}»: la tabla V_Mv_CpteInsumos no está entre las que lee el "
         "formulario"},
    };
    for (const auto& r : rechazos) {
        // The form is given by its bare name here, and the message still has to show its full
        // path.
        const vb::VbError e = Falla([&] { motor.Imprimir("FC-A.rpt", r.orden, r.seleccion, kDsn, {}, {}); });
        EXPECT_EQ(e.Number, printing::errores::kSeleccionInvalida);
        EXPECT_EQ(e.Description.toStdString(), ("El formulario " + programa_ + "FC-A.rpt ").toStdString() + r.mensaje);
    }
    // The same check on the form's own fields gives another error number, because here the
    // definition is wrong and not the caller's selection. The message names the band and the
    // position of the element, counted from 0.
    Formulario("MALA.rpt", R"({ "formato": "kr-formulario/1", "datos": { "tabla": "AUX_MV_CPTE" },
      "bandas": { "detalle": { "alto": 5, "elementos": [ { "tipo": "campo", "campo": "{AUX_MV_CPTE.COLUMNA99}" } ] } } })");
    const vb::VbError e = Falla([&] { motor.Imprimir("MALA", {}, "", kDsn, {}, {}); });
    EXPECT_EQ(e.Number, printing::errores::kDefinicionInvalida);
    EXPECT_EQ(e.Description, "El formulario " + programa_ +
                                 "MALA.rpt no se puede dibujar: bandas.detalle.elementos[0] "
                                 "la tabla AUX_MV_CPTE no tiene la columna COLUMNA99");
    // Still the one from the valid print: a rejected one must deliver nothing, not even an empty
    // page.
    EXPECT_EQ(destinos.entregas.size(), 1u);
}

TEST_P(MotorReportesQtTest, ImageFromABinaryColumnKeepsItsPixels) {
    QImage qr(29, 29, QImage::Format_Mono);
    // Fills the one-bit image with index 1, and the loop sets every second point of the diagonal
    // to 0. That pattern would not survive scaling or smoothing unnoticed.
    qr.fill(1);
    for (int i = 0; i < 29; i += 2) qr.setPixel(i, i, 0);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    qr.save(&b, "PNG");
    ado::Recordset rs;
    // The image is stored through a recordset, so its bytes go in as a value and need no SQL text.
    // The cursor and lock have to allow AddNew and Update.
    rs.Open("SELECT * FROM AUX_MV_CPTEQR", ModGlobal::gDB->gCnn, ado::adOpenKeyset, ado::adLockOptimistic);
    rs.AddNew();
    rs.Fields("TC").Value = "FC  ";
    rs.Fields("IdComprobante").Value = "009900000001A";
    rs.Fields("QR_AFIP").Value = png;
    rs.Update();
    rs.Close();
    // The first image has height 0, which leaves the height to its proportions; the second one
    // names a file that the test does not create.
    Formulario("QR.rpt", R"({ "formato": "kr-formulario/1", "datos": { "tabla": "AUX_MV_CPTEQR" },
      "bandas": { "detalle": { "alto": 40, "elementos": [
        { "tipo": "imagen", "campo": "{AUX_MV_CPTEQR.QR_AFIP}", "x": 5, "y": 2, "ancho": 30, "alto": 0 },
        { "tipo": "imagen", "archivo": "AFIP.PNG", "x": 40, "y": 2, "ancho": 20, "alto": 10 } ] } } })");
    DestinosGrabados destinos;
    printing::SetDestinosImpresion(&destinos);
    printing::MotorReportesQt motor;
    motor.SetDestino(motor.DestinoImpresora());
    // The row holds the type as 'FC  ', and the selection asks for 'FC': the padding must not keep
    // the row out.
    motor.Imprimir("QR", {}, "{AUX_MV_CPTEQR.TC} = 'FC'", kDsn, {}, {});
    ASSERT_EQ(destinos.entregas.size(), 1u);
    const std::vector<printing::ElementoPagina>& elementos = destinos.entregas[0].second.paginas.at(0).elementos;
    ASSERT_EQ(elementos.size(), 1u);  // no AFIP.PNG in the program folder: no picture
    EXPECT_EQ(elementos[0].tipo, printing::ElementoPagina::Tipo::Imagen);
    // Compared in the original one-bit format, so the engine may carry the image in another format
    // as long as every pixel is equal.
    EXPECT_EQ(elementos[0].imagen.convertToFormat(QImage::Format_Mono), qr);
    // The position is that of the page: 5 and 2 in the band become 15 and 12, 10 mm further in
    // each direction. The image is square, so a width of 30 gives a height of 30.
    EXPECT_EQ(elementos[0].rectMm, QRectF(15, 12, 30, 30));
}

TEST_P(MotorReportesQtTest, NoRowsWarnsOrPrintsNothing) {
    // %1 takes either nothing or the "sinDatos" entry, so the two forms differ in that one rule.
    const QString forma = QStringLiteral(R"({ "formato": "kr-formulario/1", %1 "datos": { "tabla": "AUX_MV_CPTE" },
      "bandas": { "detalle": { "alto": 5, "elementos": [] } } })");
    Formulario("AVISA.rpt", forma.arg(""));
    Formulario("CALLA.rpt", forma.arg(R"("sinDatos": "nada",)"));
    // The table is not empty, so it is the selection that leaves the print without rows.
    Filas("IN", 1, "OTRA|ESTACION");
    DestinosGrabados destinos;
    printing::SetDestinosImpresion(&destinos);
    printing::MotorReportesQt motor;
    const vb::VbError e = Falla([&] { motor.Imprimir("AVISA", {}, kSeleccionFilas, kDsn, {}, {}); });
    EXPECT_EQ(e.Number, printing::errores::kSinDatos);
    EXPECT_EQ(e.Description, "No hay datos para imprimir el formulario " + programa_ + "AVISA.rpt");
    // The error already tells the caller, so nothing may be logged for it.
    EXPECT_TRUE(LineaLog().isEmpty());
    motor.Imprimir("calla", {}, kSeleccionFilas, kDsn, {}, {});
    EXPECT_TRUE(destinos.entregas.empty());
    // Each line of the log ends in CR LF, so one of them means exactly one entry. The quiet form
    // leaves its trace here, because its caller gets no error.
    EXPECT_EQ(LineaLog().count("\r\n"), 1);
    EXPECT_TRUE(LineaLog().contains("No hay datos para imprimir el formulario " + programa_ + "CALLA.rpt"));
}

// Copies and a station ticket of one run are the pages of one file, complete when the run ends
// or when the file name changes first; a file that cannot be written is told with its reason.
TEST_P(MotorReportesQtTest, ARunOfPrintsIsOnePdf) {
    Formulario("LISTA.rpt", kLista);
    Formulario("TK.rpt",
               R"({ "formato": "kr-formulario/1", "pagina": { "tamano": "ticket" }, "datos": { "tabla": "AUX_MV_CPTE" },
      "bandas": { "detalle": { "alto": 4, "elementos": [ { "tipo": "formula", "formula": "{@Encabezado}", "x": 0, "y": 0, "ancho": 70, "alto": 4 } ] } } })");
    Filas("IN", 3);
    printing::MotorReportesQt motor;
    const QString primero = programa_ + "tanda.pdf", segundo = programa_ + "otra.pdf";
    motor.SetDestino(motor.DestinoArchivo());
    motor.SetOpcion("PrintFileName", primero);
    // This list serves the prints that bring none of their own. The first print takes ORIGINAL
    // from it, while the next two pass their own caption.
    motor.SetListaFormulas({"Encabezado = 'ORIGINAL'", ""}, false);
    motor.Imprimir("LISTA", {}, kSeleccionFilas, kDsn, {}, {});
    motor.Imprimir("LISTA", {}, kSeleccionFilas, kDsn, {"Encabezado = 'DUPLICADO'"}, {});
    // The caption is in second place here and first in the print before: a formula is found by its
    // name, not by its position.
    motor.Imprimir("TK", {}, kSeleccionFilas, kDsn, {"", "Encabezado = 'COCINA'"}, {});
    // The pages are held until the run is complete, so no half-written file can be seen.
    EXPECT_FALSE(QFile::exists(primero));
    // A new name closes the run of the first file, and it has to be complete on disk when this
    // call returns.
    motor.SetOpcion("PrintFileName", segundo);
    Conserva(primero, "tanda.pdf");
    ASSERT_EQ(Paginas(primero), 3);
    EXPECT_TRUE(TextoPagina(primero, 1).contains("ENCABEZADO LISTADO ORIGINAL"));
    EXPECT_TRUE(TextoPagina(primero, 2).contains("ENCABEZADO LISTADO DUPLICADO"));
    EXPECT_TRUE(TextoPagina(primero, 3).contains("COCINA"));
    // Pages of one file keep their own size: the ticket is 80 mm wide after two A4 pages.
    EXPECT_NEAR(TamanoPagina(primero, 3).width(), 80, 0.1);
    // Has no list of its own again, so ORIGINAL must return: neither the lists passed in between
    // nor the change of file may replace the one set before.
    motor.Imprimir("LISTA", {}, kSeleccionFilas, kDsn, {}, {});
    EXPECT_FALSE(QFile::exists(segundo));
    motor.Finaliza(30);
    EXPECT_EQ(Paginas(segundo), 1);
    EXPECT_TRUE(TextoPagina(segundo, 1).contains("ENCABEZADO LISTADO ORIGINAL"));

    // One path lies in a folder that does not exist, and the other is a folder itself.
    for (const QString& ruta : {programa_ + "no/existe/x.pdf", programa_}) {
        motor.SetOpcion("PrintFileName", ruta);
        motor.Imprimir("LISTA", {}, kSeleccionFilas, kDsn, {}, {});
        // The print itself goes through, and the error comes when the file is to be written. The
        // failed run must not stay pending, because the next pass changes the name outside Falla
        // and an error there would end the test.
        const vb::VbError e = Falla([&] { motor.Finaliza(30); });
        EXPECT_EQ(e.Number, printing::errores::kPdfNoEscrito);
        EXPECT_TRUE(e.Description.startsWith("No se puede escribir el archivo " + ruta + ": "))
            << e.Description.toStdString();
        // Something has to follow the prefix, whose own text ends in the colon and a space: the
        // reason for the failure.
        EXPECT_GT(e.Description.size(), ("No se puede escribir el archivo " + ruta + ": ").size());
    }
}

// Without installed destinations only the file destination draws; the connection text reaches no
// message and no log line, whatever goes wrong.
TEST_P(MotorReportesQtTest, DestinationsAndTheConnectionText) {
    Formulario("CALLA.rpt", R"({ "formato": "kr-formulario/1", "sinDatos": "nada", "datos": { "tabla": "AUX_MV_CPTE" },
      "bandas": { "detalle": { "alto": 5, "elementos": [] } } })");
    printing::MotorReportesQt motor;
    QStringList mensajes;
    // These three deliver through the installed destinations, which this test does not set. The
    // missing destination has to be reported even though the form would print nothing.
    for (int destino : {motor.DestinoPantalla(), motor.DestinoImpresora(), motor.DestinoEmail()}) {
        motor.SetDestino(destino);
        const vb::VbError e = Falla([&] { motor.Imprimir("CALLA", {}, "", kDsn, {}, {}); });
        EXPECT_EQ(e.Number, printing::errores::kDestinoNoDisponible);
        EXPECT_EQ(e.Description, "El destino de impresión elegido todavía no está disponible");
    }
    motor.SetDestino(motor.DestinoArchivo());
    motor.SetOpcion("PrintFileName", programa_ + "x.pdf");
    // The messages are collected and searched together at the end for the password of kDsn.
    mensajes << Falla([&] { motor.Imprimir("NOESTA", {}, "", kDsn, {}, {}); }).Description;
    EXPECT_EQ(mensajes.back(), "No se encuentra el Formulario NOESTA");
    mensajes << Falla([&] { motor.Imprimir("CALLA", {}, "{AUX_MV_CPTE.X} = 1", kDsn, {}, {}); }).Description;
    // A formula called PWD, with a value that resembles the password, must not disturb the print.
    // No row exists, so the form logs its line and draws nothing.
    motor.Imprimir("CALLA", {}, kSeleccionFilas, kDsn, {"PWD = 'Secreto'"}, {});
    motor.Finaliza(30);
    // A run without pages ends without error and leaves no file behind.
    EXPECT_FALSE(QFile::exists(programa_ + "x.pdf"));
    for (const QString& texto : mensajes + QStringList{LineaLog()})
        EXPECT_FALSE(texto.contains("Secreto-123")) << texto.toStdString();
    EXPECT_EQ(LineaLog().count("\r\n"), 1);  // the empty print
}

// The accounting entry prints through the engine by its bare report names, selected on MV_ASIENTOS.
TEST_P(MotorReportesQtTest, AccountingEntryCallShapes) {
    const QString forma = QStringLiteral(R"({ "formato": "kr-formulario/1", "pagina": { "tamano": "%1" },
      "datos": { "tabla": "MV_ASIENTOS", "orden": ["+{MV_ASIENTOS.NUMERO ASIENTO}", "+{MV_ASIENTOS.Secuencia}"] },
      "bandas": {
        "encabezadoInforme": { "alto": 6, "elementos": [ { "tipo": "texto", "texto": "{@EMPRESA} asiento {MV_ASIENTOS.NUMERO ASIENTO} del {MV_ASIENTOS.Fecha}", "x": 0, "y": 0, "ancho": 70, "alto": 5 } ] },
        "detalle": { "alto": 5, "elementos": [ { "tipo": "campo", "campo": "{MV_ASIENTOS.Cuenta}", "x": 0, "y": 0, "ancho": 30, "alto": 5 },
                                               { "tipo": "campo", "campo": "{MV_ASIENTOS.Importe}", "formato": "moneda", "x": 30, "y": 0, "ancho": 30, "alto": 5 } ] } } })");
    // The same form on two papers. Its sort by entry and sequence decides the order of the
    // accounts expected below.
    Formulario("Asientos.rpt", forma.arg("A4"));
    Formulario("ASIENTOS_80MM.RPT", forma.arg("ticket"));
    Asientos();
    Sql(testdb::Configuracion("NOMBRE", "Ferretería Demo"));
    DestinosGrabados destinos;
    printing::SetDestinosImpresion(&destinos);
    printing::MotorReportesQt motor;
    // The accounting code finds the engine through this global pointer, not through a parameter.
    // TearDown clears it.
    SetMotorReportes(&motor);
    // With the year given, the entry number counts too: only the lines of entry 12 with letter A
    // are drawn, on A4 and for the screen.
    ast::ImprimeAsiento("FC", "0099", "00000001", "A", "3", "12", vb::Variant(2025), false, true, false);
    // With year 0 the entry number does not restrict the selection, so 9.9.99 of entry 13 comes
    // out as well. Letter B stays out in both calls. This one goes to the printer on the 80 mm
    // form.
    ast::ImprimeAsiento("FC", "0099", "00000001", "A", "3", "12", vb::Variant(0), false, false, true);
    ASSERT_EQ(destinos.entregas.size(), 2u);
    EXPECT_EQ(destinos.entregas[0].first, motor.DestinoPantalla());
    EXPECT_EQ(Textos(destinos.entregas[0].second.paginas.at(0)),
              QStringList({"Ferretería Demo asiento 12 del 14/03/2025", "1.1.01", "1.500,25", "4.1.01", "1.500,25"}));
    EXPECT_EQ(destinos.entregas[1].first, motor.DestinoImpresora());
    EXPECT_EQ(destinos.entregas[1].second.titulo, "ASIENTOS_80MM.RPT");
    // The first text is the heading, already compared for the other paper, so mid(1) starts at the
    // first account.
    EXPECT_EQ(Textos(destinos.entregas[1].second.paginas.at(0)).mid(1),
              QStringList({"1.1.01", "1.500,25", "4.1.01", "1.500,25", "9.9.99", "1.500,25"}));
    // Each of the two calls has to end its own run, otherwise its pages would be held back or
    // joined with the next print.
    EXPECT_EQ(destinos.fines, 2);
}

// The complete example of the definition format's documentation draws as it says.
TEST_P(MotorReportesQtTest, TheFormatsDocumentedExampleDraws) {
    // The example is read from the documentation itself, so a change there which the engine cannot
    // draw fails here.
    QFile readme(testenv::SourceDir() + "/src/printing/formularios/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(readme.readAll());
    // The 8 is the length of the opening mark: three backticks, "json" and the line break. Without
    // a mark indexOf gives -1 and inicio becomes 7, which the check below stops.
    const qsizetype inicio = texto.indexOf("```json\n") + 8;
    ASSERT_GT(inicio, 8);
    // From the start of the JSON up to the next three backticks, so the first json block of the
    // document is the one that counts.
    Formulario("EJEMPLO.rpt", texto.mid(inicio, texto.indexOf("```", inicio) - inicio));
    Asientos();
    // Account 4.1.01 gets no row here and must still be printed, so a line without a description
    // may not be dropped.
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1.1.01', 'Caja')");
    printing::MotorReportesQt motor;
    const QString pdf = programa_ + "ejemplo.pdf";
    // Entry 12 and letter A pick two of the four lines, which is why "Venta contado" is expected
    // twice below.
    ImprimeAPdf(motor, pdf, "Ejemplo", "{MV_ASIENTOS.NUMERO ASIENTO} = 12 AND {MV_ASIENTOS.Letra} = 'A'",
                {"EMPRESA = 'Ferretería Demo'"});
    Conserva(pdf, "ejemplo.pdf");
    ASSERT_EQ(Paginas(pdf), 1);
    const QString p1 = TextoPagina(pdf, 1);
    for (const char* t : {"Ferretería Demo", "ASIENTO CONTABLE", "Asiento Nº 12", "14/03/2025", "1.1.01", "Caja",
                          "4.1.01", "Venta contado", "1.500,25", "Firma y sello", "Página 1 de 1"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(t))) << t << "\n" << p1.toStdString();
    EXPECT_EQ(p1.count("Venta contado"), 2);
}

// Runs the fixture's tests once for each value of the boolean parameter, with the engine's name in
// the name of the test.
INSTANTIATE_TEST_SUITE_P(Engines, MotorReportesQtTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
