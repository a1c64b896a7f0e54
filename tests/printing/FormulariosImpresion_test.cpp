// The forms of orders, delivery notes, quotations, receipts and accounting entries, drawn by the
// program's engine from a program folder where the program installed them, on the demo shop of
// each engine: the demo order through the print driver gives the order and one ticket per
// preparation station, each listing only its rubro's lines (read back from the PDF by poppler);
// the other forms show what their voucher is. KR_CONSERVAR_PDF=<folder> keeps each test's prints
// as one PDF there, for looking at them.
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "printing/InstalaFormularios.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "printing/ModeloPaginas.h"
#include "printing/MotorReportesQt.h"
#include "support/DemoEngineFixture.h"
#include "support/DestinosDePrueba.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <optional>

namespace {

using testenv::DestinosDePrueba;

// Each test runs against a fresh fixture that points KR_HOME at a temporary program folder,
// installs the forms there and makes its own report engine the global one. Prints go through that
// engine and end up in destinos.entregados, in the order they were delivered, where the tests read
// the page text, the title and the destination. Stored vouchers go through Imprime, which fills
// the print data before calling the driver; the entry, label and receipt tests prepare their own
// rows or items. The list grows until a test clears it, so a test that prints several cases
// empties it before each one.
class FormulariosImpresionTest : public DemoEngineTest {
protected:
    // The base fixture may skip or fail, and then nothing here is set up. KR_HOME has to be in
    // place before InstalaFormularios, which writes the forms under it, and its old value is read
    // first so that TearDown can put it back.
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gPcUsuario = "CAJA1|CAJERO";
        ModGlobal::gDSN = "DSN=demo; UID=cajero; PWD=cajero";
        temporal_.emplace("formularios");
        casaAnterior_ = qgetenv("KR_HOME");
        qputenv("KR_HOME", (testenv::TempFolder("programa") + "/").toUtf8());
        printing::InstalaFormularios();
        SetMotorReportes(&motor);
    }
    // The steps run from the prints back to the database: Conserva still needs the delivered
    // documents, the global engine pointer must be dropped before the member it points to is
    // destroyed, and the temporary folder goes before the base fixture ends.
    void TearDown() override {
        Conserva();
        SetMotorReportes(nullptr);
        qputenv("KR_HOME", casaAnterior_);
        temporal_.reset();
        DemoEngineTest::TearDown();
    }
    // A stored voucher through the print data and the driver, to its configured destination.
    void Imprime(const QString& tc, const QString& id) {
        // The print data works on this copy, so the driver below gets tc exactly as the test wrote
        // it.
        QString t = tc;
        // The 13 characters of id are cut by position into 4 of branch, 8 of number and 1 of
        // letter: 009900000001X gives 0099, 00000001 and X. A shorter id would yield short or
        // empty parts without an error.
        ModGlobal::GeneraAuxiliarComprobantes(t, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), "0", 3, "", "", "", "", "",
                                              "", "", false);
        // These four are variables of this call alone; whatever the driver leaves in them is
        // dropped on return, so each print starts from the same values.
        QStringList orden{QString()};
        QString seleccion;
        int16_t destino = -1;
        bool esContable = false;
        ModGlobal::ImprimirComprobante(tc, id, "0", "", orden, seleccion, {QString()}, destino, false, "", "",
                                       esContable, false);
    }
    // Does nothing unless the variable names a folder and something was delivered. Otherwise it
    // joins the documents still in the list, in delivery order, into one file.
    void Conserva() const {
        const QString carpeta = qEnvironmentVariable("KR_CONSERVAR_PDF");
        if (carpeta.isEmpty() || destinos.entregados.empty()) return;
        std::vector<printing::Documento> documentos;
        for (const auto& e : destinos.entregados) documentos.push_back(e.documento);
        QDir().mkpath(carpeta);
        QString error;
        // The name of a parameterized test holds a slash before the engine's suffix; left in, it
        // would be taken as a subfolder, so it becomes a hyphen.
        const QString nombre = QString(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace('/', '-');
        printing::EscribePdf(documentos, carpeta + "/" + nombre + ".pdf", error);
    }
    // Text of the first page of delivery k, or an empty string when there is no such delivery. An
    // empty string would satisfy a check that some text is absent, so the tests assert the number
    // of deliveries first.
    QString TextoDe(size_t k) const {
        return k < destinos.entregados.size() ? DestinosDePrueba::Texto(destinos.entregados[k].documento.paginas.at(0))
                                              : QString();
    }

    printing::MotorReportesQt motor;
    DestinosDePrueba destinos;
    // Optional so that SetUp decides when the folder comes to exist and TearDown can remove it
    // before the base fixture's own teardown.
    std::optional<testenv::CarpetaTemporalPropia> temporal_;
    QByteArray casaAnterior_;
};

// Gives first and last page the same number to extract a single page, counted from 1, and the
// final hyphen sends the text to standard output.
QString Pdftotext(const QString& pdf, int pagina) {
    QProcess p;
    p.start("pdftotext", {"-f", QString::number(pagina), "-l", QString::number(pagina), pdf, "-"});
    // A tool that cannot start also ends up here, since the wait then returns false. ADD_FAILURE
    // marks the test failed but lets the function return its text, which the ASSERT macros do not
    // allow in a function with a return value.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) ADD_FAILURE() << "pdftotext failed on page " << pagina;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The demo order on screen: the order, then the delicatessen's and the drinks' tickets.
TEST_P(FormulariosImpresionTest, TheDemoOrderAndItsStationTickets) {
    Imprime("NP", "009900000001X");
    ASSERT_EQ(destinos.entregados.size(), 3u);
    std::vector<printing::Documento> documentos;
    for (const auto& e : destinos.entregados) {
        EXPECT_EQ(e.destino, motor.DestinoPantalla());
        // One page per document is what lets the loop below take page p + 1 of the joined PDF as
        // delivery p.
        EXPECT_EQ(e.documento.paginas.size(), 1u);
        EXPECT_DOUBLE_EQ(e.documento.paginas.at(0).tamanoMm.width(), 80);
        documentos.push_back(e.documento);
    }
    const QString pdf = testenv::TempFolder("pedido") + "/pedido.pdf";
    QString error;
    ASSERT_TRUE(printing::EscribePdf(documentos, pdf, error)) << error.toStdString();
    const QStringList todos{"Yerba mate 1 kg", "Cerveza rubia 1 l", "Agua mineral 2 l", "Queso cremoso", "Jamón cocido"};
    // The expected lines of each page, in delivery order. The yerba mate is on the order but on
    // neither ticket, so a ticket that listed the whole order would be caught.
    struct Pagina {
        QStringList con;
    } paginas[] = {
        {todos},
        {{"Queso cremoso", "Jamón cocido"}},
        {{"Cerveza rubia 1 l", "Agua mineral 2 l"}},
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const QString texto = Pdftotext(pdf, p + 1);
        for (const QString& t : {QString("NOTA DE PEDIDO X"), QString("Nº 0099-00000001"), QString("ORIGINAL"),
                                 QString("Mesa 4")})
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // Comparing the two booleans checks presence and absence at once: on page 2 the cheese
        // must appear and the beer must not.
        for (const QString& linea : todos)
            EXPECT_EQ(texto.contains(linea), paginas[p].con.contains(linea)) << linea.toStdString() << "\n"
                                                                             << texto.toStdString();
    }
}

// The delivery note without prices, the quotation with them; both say they are no invoice.
TEST_P(FormulariosImpresionTest, DeliveryNoteAndQuotation) {
    // Texts the page must hold and texts it must not; the delivery note uses the second list to
    // prove that it shows no prices.
    struct Caso {
        QString tc, id;
        QStringList con, sin;
    } casos[] = {
        {"RM", "009900000001R",
         {"REMITO", "R", "COD. 91", "Nº 0099-00000001", "Documento no válido como factura", "ORIGINAL", "Recibí conforme"},
         {"Precio", "TOTAL"}},
        {"PR", "009900000001X",
         {"PRESUPUESTO", "X", "Nº 0099-00000001", "Distribuidora del Centro S.A.", "Yerba mate 1 kg", "35.000,00",
          "43.280,00", "Documento no válido como factura"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc.toStdString());
        // Without this the second case would find two deliveries and its text would be read from
        // the first one.
        destinos.entregados.clear();
        Imprime(c.tc, c.id);
        ASSERT_EQ(destinos.entregados.size(), 1u);
        const QString texto = TextoDe(0);
        for (const QString& t : c.con) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.sin) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
    }
}

// An entry in each of its three forms, on screen.
TEST_P(FormulariosImpresionTest, TheEntryForms) {
    // Entry 57 of March 2025 balances: 9900 on the debit side of account 1.1.01 and 9900 on the
    // credit side of account 22. The third row assigns 100 percent of the debit line, sequence 1,
    // to cost center ADM, which the cost center form must show.
    Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, PERIODO, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, CUENTA, "
        "IMPORTE, CabImporte, [DEBE-HABER], Secuencia) VALUES ('20250314', 3, 2025, 57, 'FC  ', '0099', '00000502', "
        "'B', '1.1.01', 9900, 9900, 'D', 1)\n"
        "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, PERIODO, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, CUENTA, "
        "IMPORTE, CabImporte, [DEBE-HABER], Secuencia) VALUES ('20250314', 3, 2025, 57, 'FC  ', '0099', '00000502', "
        "'B', '22', 9900, 9900, 'H', 2)\n"
        "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG, "
        "Porcentaje, Importe) VALUES (2025, 3, 57, '1.1.01', 1, 'ADM ', 'VT', 100, 9900)");
    // The two flags pick the form: neither gives Asientos, cc gives AsientoCCosto and mm80 gives
    // Asientos_80mm.
    struct Caso {
        bool cc, mm80;
        QString reporte;
        QStringList con;
    } casos[] = {
        {false, false, "Asientos", {"ASIENTO CONTABLE", "Almacén La Esquina S.R.L.", "Asiento Nº 57", "1.1.01", "Caja",
                                    "Ferretería Los Álamos", "9.900,00", "Totales"}},
        {true, false, "AsientoCCosto", {"Asiento Nº 57", "Caja", "ADM", "C. Costo"}},
        {false, true, "Asientos_80mm", {"ASIENTO CONTABLE", "Asiento Nº 57", "Caja", "9.900,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.reporte.toStdString());
        destinos.entregados.clear();
        ast::ImprimeAsiento("FC", "0099", "00000502", "B", "3", "57", vb::Variant(QString("2025")), c.cc, true, c.mm80);
        ASSERT_EQ(destinos.entregados.size(), 1u);
        // The title begins with the report's name, so this shows which form the flags led to,
        // apart from what the page says.
        EXPECT_TRUE(destinos.entregados[0].documento.titulo.startsWith(c.reporte)) << destinos.entregados[0].documento.titulo.toStdString();
        const QString texto = TextoDe(0);
        for (const QString& t : c.con) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

// The scale's label with the formula items the weighing window hands over: the customer with
// its apostrophe, the order number and the barcode value framed by asterisks, on the printer.
TEST_P(FormulariosImpresionTest, TheScaleLabel) {
    // The label reads the one row every database made by the tool holds.
    Sql("IF NOT EXISTS (SELECT VERSION FROM TA_VERSION_ESQUEMA) INSERT INTO TA_VERSION_ESQUEMA (VERSION, DEMO) VALUES (1, 1)");
    motor.SetSiNo(true);
    // The engine is called directly here, without the print driver, so the test has to choose the
    // destination itself.
    motor.SetDestino(motor.DestinoImpresora());
    motor.Imprimir("V_MV_ETIQUETAS_BALANZA.rpt", {QString()}, QString(), ModGlobal::gDSN,
                   {QString(), QString(), "cliente='21 - D''Angelo, Ana'", "nroPedido='FC000500000012B'",
                    "Ean='*0300100015*'"},
                   {QString(), QString(), QString()});
    ASSERT_EQ(destinos.entregados.size(), 1u);
    const QString texto = TextoDe(0);
    // The doubled apostrophe of the item must come out as a single one, and the word Pedido is not
    // part of the item, which holds the number alone.
    for (const char* t : {"21 - D'Angelo, Ana", "Pedido FC000500000012B", "*0300100015*"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    EXPECT_EQ(destinos.entregados[0].documento.paginas.size(), 1u);
}

// A receipt of any letter takes CBCT.RPT: its applied vouchers, its means of payment and the
// report parameters; without rows it prints nothing.
TEST_P(FormulariosImpresionTest, TheReceiptForm) {
    // The same value SetUp gives gPcUsuario; the row inserted below has to belong to the user who
    // prints.
    const QString u = "CAJA1|CAJERO";
    QStringList orden{QString()};
    QString seleccion;
    int16_t destino = 0;
    bool esContable = false;
    // The amounts come as text without a thousands separator, one of them with a decimal point,
    // while the page is expected to show 9.900,00.
    const QStringList parametros{"Prm_ImporteCpte = '9900,00'", "Prm_ImporteAplicado = '9900.00'",
                                 "Prm_ImporteSaldo = '0,00'", "Prm_ImporteEnLetras = 'Nueve Mil Novecientos Pesos'",
                                 "Prm_ImporteMP = '9900,00'", "Prm_RetGanancias = '0,00'", "Prm_RetIVA = '0,00'",
                                 "Prm_RetIBrtos = '0,00'", "Prm_RetSUSS = '0,00'", "Prm_DescuentosOtorgados = '0,00'",
                                 "Prm_Concepto = 'Pago de la factura'"};
    // No row has been prepared for this receipt yet, so this call covers the case that delivers
    // nothing.
    ModGlobal::ImprimirComprobante("CBCT", "000100000009X", "0", "", orden, seleccion, parametros, destino, false, "",
                                   "", esContable, false);
    EXPECT_TRUE(destinos.entregados.empty());
    // A single row carries both halves of the receipt: the applied invoice with its date and
    // amounts, and the payment of 9900,00 through Caja.
    Sql("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO, COLUMNA1, COLUMNA2, COLUMNA9, COLUMNA3, "
        "COLUMNA11, COLUMNA4, COLUMNA8, COLUMNA10) VALUES ('" + u + "', 'CBCT', '000100000009X', 0, '1', '11/03/2025', "
        "'FC  -009900000502B', '9900,00', '9900,00', '0', 'Caja', '9900,00', '   1')");
    ModGlobal::ImprimirComprobante("CBCT", "000100000009X", "0", "", orden, seleccion, parametros, destino, false, "",
                                   "", esContable, false);
    // The list was not cleared between the two calls, so a count of one also confirms that the
    // first call added nothing.
    ASSERT_EQ(destinos.entregados.size(), 1u);
    EXPECT_TRUE(destinos.entregados[0].documento.titulo.startsWith("CBCT.RPT"));
    const QString texto = TextoDe(0);
    for (const char* t : {"RECIBO", "Nº 000100000009X", "Almacén La Esquina S.R.L.", "FC  -009900000502B", "11/03/2025", "Caja",
                             "9.900,00", "Nueve Mil Novecientos Pesos", "Pago de la factura", "ORIGINAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// Bool runs every test twice, once per database engine, and NombreMotor supplies the suffix that
// tells the two runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Engines, FormulariosImpresionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
