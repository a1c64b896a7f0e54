// The shipped voucher forms end to end, on the demo shop of each engine and a temporary program
// folder where the program installed them: every sample voucher of point of sale 0099 goes
// through the print data, the report file choice and the engine's file destination with the
// selection and formula items the print driver gives a sales voucher; its first page is rendered
// by poppler and must not be blank, its text must hold what the voucher is, and the electronic
// invoice's QR code must decode to the agency's payload (the form without QR shows none).
// KR_CONSERVAR_PDF=<folder> keeps the PDFs and PNGs for looking at them.
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_SQL.h"
#include "printing/InstalaFormularios.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "printing/ModGlobal_NombreReporte.h"
#include "printing/MotorReportesQt.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

namespace {

using ModGlobal::Cfg;

// A formula item as the print driver writes one: the value between apostrophes, doubled inside.
QString Item(const QString& nombre, const QString& valor) { return nombre + ModGlobal::LiteralSQL(valor); }

// The selection formula of the sales-voucher group for one voucher of this station.
QString SeleccionVentas(const QString& tc4, const QString& id) {
    return " {V_MV_CPTE.TC} = '" + tc4 + "'" + " AND " + "{V_MV_CPTE.IDCOMPROBANTE} = '" + id +
           "' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '" + datosimpresion::UsuarioImpresion() +
           "'";
}

// The formula list of a sales voucher: the company heading, VAT condition and CUIT, one empty
// item of the caller, the payment footer of an invoice and the closing empty entry.
QStringList FormulasVentas(const QString& tc) {
    QString empresa, cuit;
    ModGlobal::DatosUnidadNegocio("   1", empresa, cuit);
    const QString condicion = ModGlobal::gDB->DatosTabla("TA_CONDIVA", Cfg("CONDIVA"), "DESCRIPCION", "Codigo");
    QStringList f = {
        Item("NombreEmpresa = ", empresa),
        Item("Direccion = ", Cfg("CALLE") + " " + Cfg("NUMERO") + "  " + Cfg("PISO") + " " + Cfg("Departamento")),
        Item("Localidad= ", Cfg("LOCALIDAD")),
        Item("CodigoPostal= ", Cfg("CPOSTAL")),
        Item("Telefono= ", "Telefono:" + Cfg("TELEFONO").trimmed()),
        Item("Condicion IVA= ", "IVA:" + condicion),
        Item("CUIT= ", "CUIT:" + cuit),
        QString(),
    };
    if (tc == "FC") f << Item("PieDePagina = ", "Su pago: Efectivo        ");
    f << QString();
    return f;
}

// The items of one copy: the electronic heading, or the caption alone in the fourth place.
QStringList FormulasCopia(bool electronica, const QString& leyenda) {
    if (!electronica) return {QString(), QString(), QString(), Item("Encabezado = ", leyenda), QString()};
    QString empresa, cuit;
    ModGlobal::DatosUnidadNegocio("   1", empresa, cuit);
    const auto c = [](const char* clave) { return Cfg(clave).trimmed(); };
    return {Item("NombreEmpresa=", empresa),
            Item("Localidad=", "Ingresos Brutos: " + c("NROINGRESOSBRUTOS")),
            Item("Direccion=", "Inicio de Actividades: " + c("INICIOACTIVIDADES")),
            Item("Encabezado=", c("CALLE") + " " + c("NUMERO") + " (" + c("CPOSTAL") + ") " + c("Localidad") + " - " +
                                    c("PROVINCIA") + " Tel:" + c("TELEFONO")),
            Item("CodigoPostal=", leyenda)};
}

// A tool of poppler or zbar; its standard output, and its exit code in `codigo`.
QString Herramienta(const QString& programa, const QStringList& argumentos, int* codigo = nullptr) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) ADD_FAILURE() << programa.toStdString() << " did not finish";
    if (codigo) *codigo = p.exitCode();
    else if (p.exitCode() != 0)
        ADD_FAILURE() << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Muestra {
    QString tc, id;
    QString archivo;  // the form NombreReporte gives, under the program folder
    bool electronica;
    QStringList textos;
    QString qr;  // the JSON the code holds; empty: no code on the page
};

const QString kJsonFCA = R"({"ver":1,"fecha":"2025-03-10","cuit":30712345671,"ptoVta":99,"tipoCmp":1,"nroCmp":501,)"
                         R"("importe":88280.00,"moneda":"PES","ctz":1,"tipoDocRec":80,"nroDocRec":30685432192,)"
                         R"("tipoCodAut":"E","codAut":75104123456789})";

const std::vector<Muestra>& Muestras() {
    static const std::vector<Muestra> m = {
        {"FC", "009900000501A", "efactura/eFC-A.RPT", true,
         {"Almacén La Esquina S.R.L.", "FACTURA", "COD. 01", "Nº 0099-00000501", "10/03/2025",
          "Distribuidora del Centro S.A.", "30-68543219-2", "Yerba mate 1 kg", "Lotes: L-2501", "Instalación de equipos",
          "Flete a domicilio", "74.000,00", "13.020,00", "1.260,00", "88.280,00", "ORIGINAL", "Ingresos Brutos: 280-123456-7",
          "Entregar en el depósito de 8 a 12 h", "Mercadería entregada de conformidad", "75104123456789", "20/03/2025"},
         kJsonFCA},
        {"NC", "009900000501B", "efactura/eNC-B_SINQR.RPT", true,
         {"Almacén La Esquina S.R.L.", "NOTA DE CRÉDITO", "COD. 08", "Nº 0099-00000501", "15/02/2021",
          "CONSUMIDOR FINAL", "Agua mineral 2 l", "1.380,00", "239,50", "71074123456780", "25/02/2021"},
         ""},
        {"FC", "009900000502B", "FC-B.rpt", false,
         {"Almacén La Esquina S.R.L.", "FACTURA", "COD. 06", "Nº 0099-00000502", "11/03/2025", "Cooperativa Escolar Nº 12",
          "Fideos spaghetti 500 g", "9.900,00", "1.718,18", "ORIGINAL", "Su pago: Efectivo"},
         ""},
        {"NC", "009900000502A", "NC-A.rpt", false,
         {"NOTA DE CRÉDITO", "COD. 03", "Nº 0099-00000502", "12/03/2025", "Kiosco El Puente", "Gaseosa cola 2,25 l",
          "4.000,00", "840,00", "4.840,00", "Devolución por envases dañados"},
         ""},
        {"TK", "009900000501B", "TK-B.rpt", false,
         {"Almacén La Esquina S.R.L.", "TIQUE", "Nº 0099-00000501", "12/03/2025", "Yerba mate 1 kg", "Azúcar 1 kg",
          "8.260,00"},
         ""},
        {"TKFC", "009900000501A", "TKFC-A.rpt", false,
         {"TIQUE FACTURA A", "Nº 0099-00000501", "Martínez, Jorge Alberto", "Agua mineral 2 l", "5.000,00", "6.050,00"},
         ""},
    };
    return m;
}

class FormulariosVentaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gPcUsuario = "CAJA1|CAJERO";
        ModGlobal::gDSN = "DSN=demo; UID=cajero; PWD=cajero";
        temporal_.emplace("formularios");
        casaAnterior_ = qgetenv("KR_HOME");
        casa_ = testenv::TempFolder("programa") + "/";
        qputenv("KR_HOME", casa_.toUtf8());
        salida_ = testenv::TempFolder("pdf") + "/";
        // A demo database records itself as one; the program then installs the demo logo too.
        Sql("DELETE FROM TA_VERSION_ESQUEMA\r\nINSERT INTO TA_VERSION_ESQUEMA (VERSION, DEMO) VALUES (52, 1)");
        printing::InstalaFormularios();
    }
    void TearDown() override {
        SetMotorReportes(nullptr);
        qputenv("KR_HOME", casaAnterior_);
        temporal_.reset();
        DemoEngineTest::TearDown();
    }
    // The voucher's print data and its first copy printed to a PDF with the form NombreReporte
    // gives (in `archivo`); the PDF's path, empty when the engine failed.
    QString Imprime(const QString& tipo, const QString& id, bool electronica, QString& archivo) {
        QString tc = tipo;
        ModGlobal::GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), "0", 3, "", "", "", "", "",
                                              "", "", false);
        QStringList copias;
        archivo = ModGlobal::NombreReporte(tipo + "-" + id.right(1), "", copias, id);
        const QString pdf = salida_ + tipo + "-" + id + ".pdf";
        gReportes().SetListaFormulas(FormulasVentas(tipo), false);
        gReportes().SetDestino(gReportes().DestinoArchivo());
        gReportes().SetOpcion("PrintFileName", pdf);
        gReportes().SetOpcion("PrintFileType", "PDF");
        try {
            gReportes().Imprimir(copias[1], {QString()}, SeleccionVentas(tc, id), ModGlobal::gDSN,
                                 FormulasCopia(electronica, "ORIGINAL"), {"", "", ""});
            gReportes().Finaliza(30);
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << e.Description.toStdString();
            return QString();
        }
        return pdf;
    }
    // Keeps the files in KR_CONSERVAR_PDF when it is set.
    void Conserva(const QString& ruta) const {
        const QString carpeta = qEnvironmentVariable("KR_CONSERVAR_PDF");
        if (carpeta.isEmpty()) return;
        QDir().mkpath(carpeta);
        const QString destino = carpeta + "/" + QString(GetParam() ? "pg-" : "sqlite-") + QFileInfo(ruta).fileName();
        QFile::remove(destino);
        QFile::copy(ruta, destino);
    }
    std::optional<testenv::CarpetaTemporalPropia> temporal_;
    QByteArray casaAnterior_;
    QString casa_, salida_;
};

// What the program installed: the forms, the electronic ones, the agency picture and the logo;
// an existing file, whatever its letter case, is never replaced.
TEST_P(FormulariosVentaTest, ProgramFolderHoldsTheShippedFiles) {
    for (const char* f : {"FC-A.rpt", "ND-B.rpt", "TKFC-B.rpt", "base-factura-a4.rpt", "efactura/eNC-A_SINQR.RPT",
                          "efactura/eFC-B.RPT", "AFIP.PNG", "imagenes/logo.jpg"})
        EXPECT_TRUE(QFile::exists(casa_ + f)) << f;
    QFile::remove(casa_ + "FC-A.rpt");
    QFile propio(casa_ + "fc-a.RPT");
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.write("del comercio");
    propio.close();
    printing::InstalaFormularios();
    EXPECT_FALSE(QFile::exists(casa_ + "FC-A.rpt"));
    QFile leido(casa_ + "fc-a.RPT");
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), "del comercio");
}

TEST_P(FormulariosVentaTest, EachSampleVoucherPrintsAsTheVoucherItIs) {
    printing::MotorReportesQt motor;
    SetMotorReportes(&motor);
    for (const Muestra& m : Muestras()) {
        SCOPED_TRACE((m.tc + " " + m.id).toStdString());
        QString archivo;
        const QString pdf = Imprime(m.tc, m.id, m.electronica, archivo);
        EXPECT_EQ(archivo, casa_ + m.archivo);
        if (pdf.isEmpty()) continue;
        const QString base = pdf.chopped(4);
        Conserva(pdf);

        Herramienta("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, base});
        const QString png = base + ".png";
        Conserva(png);
        QImage pagina(png);
        ASSERT_FALSE(pagina.isNull());
        qint64 marcados = 0;
        const QImage rgb = pagina.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                if (rgb.pixel(x, y) != qRgb(255, 255, 255)) ++marcados;
        EXPECT_GT(marcados * 100, qint64(rgb.width()) * rgb.height()) << "the page is blank";

        const QString texto = Herramienta("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
        for (const QString& t : m.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();

        int codigo = 0;
        const QString leidos = Herramienta("zbarimg", {"--raw", "-q", png}, &codigo);
        const QStringList codigos = leidos.split('\n', Qt::SkipEmptyParts);
        if (m.qr.isEmpty()) {
            EXPECT_TRUE(codigos.isEmpty()) << leidos.toStdString();
            continue;
        }
        ASSERT_EQ(codigos.size(), 1) << leidos.toStdString();
        const QString prefijo = "https://www.afip.gob.ar/fe/qr/?p=";
        ASSERT_TRUE(codigos[0].startsWith(prefijo)) << codigos[0].toStdString();
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(codigos[0].mid(prefijo.size()).toLatin1())), m.qr);
    }
}

// An invoice A and a ticket-invoice A of customer 2, who bears the perceptions, print their
// perception lines between the VAT and the total: 9392,71 net + 1972,47 VAT + 234,82 gross-income
// perception = 11 600 on the invoice; 5000 + 1050 + 100 VAT perception + 125 gross-income
// perception = 6275 on the ticket.
TEST_P(FormulariosVentaTest, TheLetterAFormsPrintThePerceptions) {
    printing::MotorReportesQt motor;
    SetMotorReportes(&motor);
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIva, IDCOND_CPRA_VTA, "
        "idmotivocpravta, ClasePrecio, IdLista, IdDeposito, Importe, Importe_S_IVA, ImporteInsumos, AlicIva, ImporteIVA, "
        "NetoGravado, RETIBR_Importe, Moneda, Cotizacion, USUARIO, UNEGOCIO, SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', "
        "'000100000090A', 0, '20250314', '2', 'Distribuidora del Centro S.A.', '   1', '   2', '   1', 1, '   1', '   1', "
        "11600, 9392.71, 9392.71, 21, 1972.47, 9392.71, 234.82, '   1', 1, 'admin', '   1', '0001', '00000090', 'A', 0)\n"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, IdUnidadBase, "
        "Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Total, TotalFinal, Exento, IdLista, AlicIVA, "
        "Secuencia, IdDeposito) VALUES ('FC  ', '000100000090A', 0, '                     1001', 'Yerba mate 1 kg', 'UN  ', "
        "'UN  ', 4, 1, 1, 2100, 2348.1775, 2348.1775, 9392.71, 11600, 0, '   1', 21, 1, '   1')\n"
        "UPDATE V_MV_CPTE SET RETIVA_Importe = 100, RETIBR_Importe = 125, Importe = 6275 WHERE TC = 'TKFC' AND "
        "IdComprobante = '009900000501A'");
    for (auto [tc, id, iibb, textos] :
         {std::tuple{"FC", "000100000090A", "234,82", QStringList{"1.972,47", "9.392,71", "11.600,00"}},
          std::tuple{"TKFC", "009900000501A", "125,00", QStringList{"Percepción IVA", "100,00", "6.275,00"}}}) {
        SCOPED_TRACE(tc);
        QString archivo;
        const QString pdf = Imprime(tc, id, false, archivo);
        if (pdf.isEmpty()) continue;
        Conserva(pdf);
        const QString texto = Herramienta("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
        for (const QString& t : textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // The gross-income perception on its own line, its amount beside its caption.
        EXPECT_TRUE(texto.contains(QRegularExpression(QString("Percepción IIBB +") + iibb))) << texto.toStdString();
    }
}

// An invoice of 90 lines: every page has the heading and its page number, the totals come once,
// on the last page.
TEST_P(FormulariosVentaTest, LongInvoiceRepeatsItsHeadingAndTotalsOnce) {
    const QString id = "009900000502B";
    QString lineas;
    for (int i = 2; i <= 91; ++i)
        lineas += "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, "
                  "Cantidad, Importe, Importe_S_IVA, Total, AlicIVA, Secuencia) VALUES ('FC  ', '" +
                  id + "', 0, '                     1004', 'Fideos línea " + QString::number(i) +
                  "', 'UN  ', 1, 990, 818.18, 990, 21, " + QString::number(i) + ")\r\n";
    Sql(lineas);
    printing::MotorReportesQt motor;
    SetMotorReportes(&motor);
    QString tc = "FC";
    ModGlobal::GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), "0", 3, "", "", "", "", "",
                                          "", "", false);
    QStringList copias;
    ModGlobal::NombreReporte("FC-B", "", copias, id);
    const QString pdf = salida_ + "largo.pdf";
    motor.SetListaFormulas(FormulasVentas("FC"), false);
    motor.SetDestino(motor.DestinoArchivo());
    motor.SetOpcion("PrintFileName", pdf);
    motor.Imprimir(copias[1], {QString()}, SeleccionVentas(tc, id), ModGlobal::gDSN, FormulasCopia(false, "ORIGINAL"),
                   {"", "", ""});
    motor.Finaliza(30);
    Conserva(pdf);
    const QString info = Herramienta("pdfinfo", {pdf});
    const int paginas = info.section("Pages:", 1).trimmed().section('\n', 0, 0).toInt();
    ASSERT_GE(paginas, 3) << info.toStdString();
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE(p);
        const QString texto = Herramienta("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        EXPECT_TRUE(texto.contains("Nº 0099-00000502"));
        EXPECT_TRUE(texto.contains("Cooperativa Escolar Nº 12"));
        EXPECT_TRUE(texto.contains(QString("Página %1 de %2").arg(p).arg(paginas)));
        EXPECT_EQ(texto.contains("TOTAL"), p == paginas);
        EXPECT_EQ(texto.contains("Son: "), p == paginas);
    }
    const QString todo = Herramienta("pdftotext", {pdf, "-"});
    EXPECT_TRUE(todo.contains("Fideos línea 2\n") && todo.contains("Fideos línea 91\n"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FormulariosVentaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
