// Report definitions without a database: report files found whatever their letter case, a base
// with parameters merged, the refusals with the file, line and column they name, and the layout
// of a small fixture (a wrapping description growing its band, groups, sub-report and visible
// bands).
#include "data/ModGlobal_Errores.h"
#include "printing/ArchivoReporte.h"
#include "printing/ErroresImpresion.h"
#include "printing/Formulario.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace printing::formulario;

namespace {

// Each test gets a program folder of its own through KR_HOME, from which the lookups below take
// the program folder. Files are written there with Archivo before anything is read, so the reports
// found are the ones the test wrote.
class DefinicionesTest : public ::testing::Test {
protected:
    void SetUp() override {
        casa_ = testenv::TempFolder("programa") + "/";
        anterior_ = qgetenv("KR_HOME");
        qputenv("KR_HOME", casa_.toUtf8());
        // Makes unidad and Sub in one call; QFile creates files but not folders, so Archivo would
        // fail for names below them.
        QDir(casa_).mkpath("unidad/Sub");
    }
    void TearDown() override { qputenv("KR_HOME", anterior_); }
    // Writes a file below the program folder, replacing one of the same name. The local QFile
    // closes on return, so the contents are on disk before the next statement reads them.
    void Archivo(const QString& nombre, const QByteArray& contenido) {
        QFile f(casa_ + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nombre.toStdString();
        f.write(contenido);
    }
    QString casa_;
    QByteArray anterior_;
};

TEST_F(DefinicionesTest, ReportFilesWhateverTheirLetterCase) {
    Archivo("Asientos.rpt", "{}");
    Archivo("unidad/fc-a.RPT", "{}");
    Archivo("unidad/Sub/eFC-A_SINQR.RPT", "{}");
    // pedido is the name as asked, hallado the full path as spelled on disk. ASIENTOS must give
    // Asientos.rpt and not an upper-case copy of the request, since QString comparison tells
    // letter cases apart.
    const struct {
        QString pedido;
        QString hallado;   // empty: none
    } casos[] = {
        {"Asientos", casa_ + "Asientos.rpt"},                      // bare name: program folder + ".rpt"
        {"ASIENTOS", casa_ + "Asientos.rpt"},
        {"asientos.RPT", casa_ + "Asientos.rpt"},                  // a name without folder lives there too
        {casa_ + "unidad/FC-A.rpt", casa_ + "unidad/fc-a.RPT"},
        {casa_ + "unidad\\FC-A.rpt", casa_ + "unidad/fc-a.RPT"},   // backslashes as read from settings
        {"unidad/Sub/efc-a_sinqr.rpt", casa_ + "unidad/Sub/eFC-A_SINQR.RPT"},   // relative to the program folder
        {casa_ + "unidad/sub/eFC-A_SINQR.RPT", ""},                // the folder part as given
        {casa_ + "unidad/FC-B.rpt", ""},
        {casa_ + "unidad", ""},                                    // a folder is no report
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(printing::ArchivoReporte(c.pedido), c.hallado) << c.pedido.toStdString();
}

TEST_F(DefinicionesTest, BaseWithParametersMerged) {
    // The base sets four parameters of three JSON kinds: text, boolean and number. The report
    // below overrides two of them and the margins, and takes its table, order and bands from here.
    Archivo("base-factura-a4.rpt", R"({
      "formato": "kr-formulario/1",
      "parametros": { "titulo": "COMPROBANTE", "letra": "X", "conLogo": true, "copias": 2 },
      "pagina": { "tamano": "A4", "margenes": [5, 6, 7, 8] },
      "datos": { "tabla": "AUX_MV_CPTE", "orden": ["+{AUX_MV_CPTE.ID}"] },
      "bandas": {
        "encabezadoPagina": { "alto": 30, "elementos": [ { "tipo": "texto", "texto": "{?titulo} {?letra}", "alto": 5, "ancho": 50 } ] },
        "detalle": [ { "condicion": "{AUX_MV_CPTE.TIPO} = 'IN'", "alto": 5, "elementos": [] } ]
      }
    })");
    // In the unit's folder: its base is taken from the program folder.
    Archivo("unidad/FC-A.rpt", R"({ "formato": "kr-formulario/1", "base": "BASE-FACTURA-A4",
      "parametros": { "titulo": "FACTURA", "letra": "A" }, "pagina": { "margenes": [1, 2, 3, 4] } })");
    const Definicion d = LeeDefinicion(casa_ + "unidad/FC-A.rpt");
    // Names are looked up in upper case, though the files write titulo and conLogo. TITULO and
    // LETRA come from the report; CONLOGO and COPIAS remain from the base, true as SI and 2 as
    // text.
    EXPECT_EQ(d.parametros.value("TITULO"), "FACTURA");
    EXPECT_EQ(d.parametros.value("LETRA"), "A");
    EXPECT_EQ(d.parametros.value("CONLOGO"), "SI");
    EXPECT_EQ(d.parametros.value("COPIAS"), "2");
    EXPECT_FALSE(d.ticket);
    EXPECT_EQ(d.margenes[0], 1);
    EXPECT_EQ(d.margenes[3], 4);
    EXPECT_EQ(d.tabla, "AUX_MV_CPTE");
    EXPECT_EQ(d.orden, QStringList{"+{AUX_MV_CPTE.ID}"});
    ASSERT_EQ(d.detalle.size(), 1u);
    EXPECT_TRUE(d.detalle[0].condicion.has_value());
    EXPECT_TRUE(d.encabezadoPagina.presente);
    const QHash<QString, QString> items;
    Filas filas;
    // One row without values is enough: the header text uses parameters alone, and the detail band
    // has no elements, so whatever its condition gives adds nothing to the page.
    filas.filas.push_back({});
    const std::vector<printing::Pagina> paginas = Maqueta(d, filas, items, {});
    ASSERT_EQ(paginas.size(), 1u);
    ASSERT_EQ(paginas[0].elementos.size(), 1u);
    EXPECT_EQ(paginas[0].elementos[0].texto, "FACTURA A");
    // The element gives no x or y, so it lies at the corner of the printable area: margenes[3] = 4
    // from the left and margenes[0] = 1 from the top.
    EXPECT_EQ(paginas[0].elementos[0].rectMm.topLeft(), QPointF(4, 1));
}

TEST_F(DefinicionesTest, RefusalsNameFileLineAndColumn) {
    // Ends with a comma and the outer object still open: banda adds one detail element and closes
    // the list, the band, bandas and the whole. With a single band and element, the expected paths
    // read bandas.detalle.elementos[0].
    const QByteArray cabeza = R"({ "formato": "kr-formulario/1", "datos": { "tabla": "AUX_MV_CPTE" }, )";
    const auto banda = [&cabeza](const QByteArray& elemento) {
        return cabeza + R"("bandas": { "detalle": { "alto": 5, "elementos": [ )" + elemento + " ] } } }";
    };
    const struct {
        const char* archivo;
        // Bytes and not text, since VIEJO.RPT contains zeros; its length, 16, is passed so that
        // the array does not end at the first of them.
        QByteArray contenido;
        long numero;
        QString mensaje;   // after "<file>"
    } casos[] = {
        {"JSON.rpt", "{\n  \"formato\": \"kr-formulario/1\",\n  \"datos\": { \"tabla\": \"AUX_MV_CPTE\" }\n  \"bandas\": {}\n}",
         printing::errores::kErrorSintaxis, " tiene un error en la línea 4, columna 4: falta una «,» o el cierre «}» de un objeto"},
        {"ABIERTO.rpt", "{ \"formato\": \"kr-formulario/1\",\n \"parametros\": { \"t\": \"sin cerrar }\n}",
         printing::errores::kErrorSintaxis, " tiene un error en la línea 3, columna 2: falta cerrar un texto con comillas"},
        {"VIEJO.RPT", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0report", 16), printing::errores::kNoEsFormulario,
         " no es un formulario de este programa"},
        {"OTRO.rpt", R"({ "formato": "otro/2", "datos": {} })", printing::errores::kNoEsFormulario,
         " no es un formulario de este programa"},
        {"TIPO.rpt", banda(R"({ "tipo": "codigo_barras" })"), printing::errores::kDefinicionInvalida,
         " no se puede dibujar: bandas.detalle.elementos[0] es de un tipo desconocido «codigo_barras»"},
        {"TABLA.rpt", banda(R"({ "tipo": "campo", "campo": "{V_MV_CPTE.TC}" })"), printing::errores::kDefinicionInvalida,
         " no se puede dibujar: bandas.detalle.elementos[0] lee la tabla V_MV_CPTE, que el formulario no lee"},
        {"TEXTO.rpt", banda(R"({ "tipo": "texto", "texto": "Nº {V_MV_CPTE.NUMERO}" })"), printing::errores::kDefinicionInvalida,
         " no se puede dibujar: bandas.detalle.elementos[0] lee la tabla V_MV_CPTE, que el formulario no lee"},
        {"PARAM.rpt", banda(R"({ "tipo": "texto", "texto": "{?titulo}" })"), printing::errores::kDefinicionInvalida,
         " no se puede dibujar: bandas.detalle.elementos[0] usa el parámetro «titulo», que no está definido"},
        {"COND.rpt", banda(R"({ "tipo": "caja", "visible": "{AUX_MV_CPTE.TIPO} == 'IN'" })"), printing::errores::kDefinicionInvalida,
         " no se puede dibujar: bandas.detalle.elementos[0].visible «{AUX_MV_CPTE.TIPO} == 'IN'»: se esperaba un valor en lugar de «=»"},
        {"FORMATO.rpt", banda(R"({ "tipo": "campo", "campo": "{AUX_MV_CPTE.ID}", "formato": "hora" })"),
         printing::errores::kDefinicionInvalida, " no se puede dibujar: bandas.detalle.elementos[0].formato es un formato desconocido «hora»"},
        {"CAMPO.rpt", banda(R"({ "tipo": "campo", "campo": "AUX_MV_CPTE.ID" })"), printing::errores::kDefinicionInvalida,
         " no se puede dibujar: bandas.detalle.elementos[0] «AUX_MV_CPTE.ID» no tiene la forma {TABLA.COLUMNA}"},
        {"UNION.rpt", cabeza + R"("datos": { "tabla": "AUX_MV_CPTE", "uniones": [ { "tabla": "V_MV_CPTE", "columnas": [["TC"]] } ] } })",
         printing::errores::kDefinicionInvalida, " no se puede dibujar: datos.uniones[0].columnas[0] no es un par de columnas"},
        {"SINBASE.rpt", R"({ "formato": "kr-formulario/1", "base": "base-ticket" })", printing::errores::kFormularioNoEncontrado,
         ""},
        {"CIRCULO.rpt", R"({ "formato": "kr-formulario/1", "base": "CIRCULO.rpt" })", printing::errores::kDefinicionInvalida,
         " no se puede dibujar: base encadena demasiadas bases (¿una base se nombra a sí misma?)"},
    };
    for (const auto& c : casos) {
        Archivo(c.archivo, c.contenido);
        try {
            LeeDefinicion(casa_ + c.archivo);
            ADD_FAILURE() << "accepted: " << c.archivo;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number, c.numero) << c.archivo;
            // A missing base has its own message, naming the base with its extension added and the
            // file that asks for it; it does not use mensaje, which SINBASE.rpt leaves empty. The
            // other two forms differ in their first words.
            const QString esperado =
                c.numero == printing::errores::kFormularioNoEncontrado
                    ? "No se encuentra el Formulario base-ticket.rpt (base de " + casa_ + c.archivo + ")"
                : c.numero == printing::errores::kNoEsFormulario ? "El archivo " + casa_ + c.archivo + c.mensaje
                                                                 : "El formulario " + casa_ + c.archivo + c.mensaje;
            EXPECT_EQ(e.Description.toStdString(), esperado.toStdString()) << c.archivo;
        }
    }
}

// Rows by hand: a wrapping description grows its band and pushes the next row down; a group
// per section with header and footer; a sub-report band only when named; a hidden element.
TEST_F(DefinicionesTest, LayoutOfASmallFixture) {
    // No pagina is given, so the positions below include default margins of 10 mm at the left and
    // top. The heights that add up are 6 for the group header, 5 for an ordinary row and 4 for the
    // group footer.
    Archivo("LINEAS.rpt", R"({
      "formato": "kr-formulario/1",
      "datos": { "tabla": "T" },
      "bandas": {
        "grupo": { "campo": "{T.SECCION}",
                   "encabezado": { "alto": 6, "elementos": [ { "tipo": "campo", "campo": "{T.SECCION}", "x": 0, "y": 0, "ancho": 50, "alto": 5, "negrita": true } ] },
                   "pie": { "alto": 4, "elementos": [ { "tipo": "linea", "x": 0, "y": 1, "ancho": 190, "alto": 0 } ] } },
        "detalle": { "alto": 5, "elementos": [
          { "tipo": "campo", "campo": "{T.DESCRIPCION}", "x": 10, "y": 0, "ancho": 40, "alto": 5, "crece": true },
          { "tipo": "campo", "campo": "{T.IMPORTE}", "x": 150, "y": 0, "ancho": 40, "alto": 5, "alineacion": "derecha",
            "visible": "{T.IMPORTE} <> ''" } ] },
        "pieInforme": { "subinforme": "Observaciones", "alto": 5, "elementos": [ { "tipo": "texto", "texto": "OBS", "x": 0, "y": 0, "ancho": 20, "alto": 5 } ] }
      }
    })");
    const Definicion d = LeeDefinicion(casa_ + "LINEAS.rpt");
    Filas filas;
    filas.indice = {{"T.SECCION", 0}, {"T.DESCRIPCION", 1}, {"T.IMPORTE", 2}};
    const QString larga = "Cable unipolar de cobre electrolítico recocido, aislación de PVC antillama, rollo de cien metros";
    // The first two rows form one group although SECCION differs in case and a trailing blank;
    // splitting them would add a footer and a header to the nine elements. The empty IMPORTE fails
    // the visible condition, so the second row gives one element, not two.
    filas.filas = {{vb::Variant("Artículos"), vb::Variant("Tornillo"), vb::Variant("10")},
                   {vb::Variant("artículos "), vb::Variant(larga), vb::Variant("")},
                   {vb::Variant("Tareas"), vb::Variant("Instalación"), vb::Variant("20")}};
    const QHash<QString, QString> items;
    const auto textos = [](const printing::Pagina& p) {
        std::vector<std::pair<QString, QRectF>> out;
        for (const printing::ElementoPagina& e : p.elementos) out.emplace_back(e.texto, e.rectMm);
        return out;
    };
    // The last argument holds sub-report names. With all of them empty the pieInforme band stays
    // out, and the page ends with the line of the last group footer.
    const std::vector<printing::Pagina> sin = Maqueta(d, filas, items, {"", "", ""});
    ASSERT_EQ(sin.size(), 1u);
    const auto e = textos(sin[0]);
    // Artículos header, Tornillo, 10, Larga (wrapped), footer line, Tareas header, Instalación, 20, footer line.
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].first, "Artículos");
    // x is the margin 10 plus 10; y is the margin 10 plus the header's 6. The next row then starts
    // at 16 + 5 = 21, the base of the sums below.
    EXPECT_EQ(e[1].second, QRectF(20, 16, 40, 5));
    EXPECT_EQ(e[3].first, larga);
    EXPECT_TRUE(sin[0].elementos[3].ajusta);
    // The exact height depends on the font metrics, so it is held to a range here and the measured
    // value is used for the positions that follow.
    const double alto = e[3].second.height();
    EXPECT_GT(alto, 15);    // several lines of 9 points in 40 mm
    EXPECT_LT(alto, 40);
    EXPECT_EQ(sin[0].elementos[4].tipo, printing::ElementoPagina::Tipo::Linea);
    EXPECT_DOUBLE_EQ(e[4].second.y(), 21 + alto + 1);   // the group's footer right below the grown row
    EXPECT_EQ(e[5].first, "Tareas");
    // The footer band takes its full 4 mm, not just the 1 mm down to its line, before the next
    // header starts.
    EXPECT_DOUBLE_EQ(e[5].second.y(), 21 + alto + 4);
    EXPECT_EQ(e[7].first, "20");

    // The name matches Observaciones whatever its case. The band follows the last group footer, so
    // OBS is the last element of the page.
    const std::vector<printing::Pagina> con = Maqueta(d, filas, items, {"observaciones", "", ""});
    EXPECT_EQ(textos(con[0]).back().first, "OBS");
}

}  // namespace
