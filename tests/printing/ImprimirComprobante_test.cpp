// The print driver on the demo shop against the recording report engine, on each engine: the
// selection formula, sort field, report and heading items by voucher type; the destinations,
// copies, captions and files of the copies; the error routine's answers; the accounting types;
// and the kitchen split of an order by preparation station.
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "printing/ModGlobal_DatosImpresion_Secciones.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <optional>

namespace {

using testenv::ImpresionGrabada;

// A call of the driver: its arguments as the callers pass them unless a case says otherwise.
struct Llamada {
    // The case tables fill this struct by position, so the order of the members is part of every
    // case: in {"FC", id, "", {""}, "", {""}, -1, true} the eighth value is sinFiltro. A member
    // added or moved before the last one shifts the values of the cases behind it, often without a
    // compile error.
    QString tc{}, id{}, reporte{};
    // A list with one empty field, not an empty list. The receipt case passes three fields and
    // expects exactly this shape back.
    QStringList orden{QString()};
    QString seleccion{};
    QStringList adicionales{QString()};
    // With -1 the driver takes the destination from the print settings, and a type without
    // settings comes back as 0. A value such as 4 is the caller's own choice and must come back
    // unchanged.
    int16_t destino = -1;
    bool sinFiltro = false;
    QString formulario{};
    bool esContable = false, unaCopia = false;
};

// The fixture owns the recording engine and installs it for the driver, so a test reads from motor
// what the driver asked for. The boolean parameter of each test selects the database engine.
class ImprimirComprobanteTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // An ASSERT or skip inside the base SetUp returns to here and not out of the test, so it
        // has to be asked for. GoogleTest still calls TearDown afterwards, which therefore has to
        // cope with nothing having been set.
        if (IsSkipped() || HasFatalFailure()) return;
        // The program keeps a plain pointer to a member of this fixture, so TearDown has to take
        // it back before the fixture is destroyed.
        SetMotorReportes(&motor);
        // The first table expects exactly this text as the connection of each print.
        ModGlobal::gDSN = "DSN=demo; UID=cajero; PWD=secreto";
        // The selections of OPG, PG and CBCT quote this station text literally, while those of FC
        // and OT are built with UsuarioImpresion(). Changing it here means changing those expected
        // formulas.
        ModGlobal::gPcUsuario = "PC1|CAJERO";
        // File names are appended to this text without a separator, so it has to end in one. It is
        // also the text cut out of the recorded names before they are compared.
        carpeta = errorlog::CarpetaPrograma();
        registro_.emplace("log");
    }
    void TearDown() override {
        // The engine is detached first, while motor still exists. The temporary folder goes before
        // the base teardown, the reverse of the order in SetUp.
        SetMotorReportes(nullptr);
        for (const QString& f : archivos) QFile::remove(f);
        registro_.reset();
        DemoEngineTest::TearDown();
    }
    // Empty report files in the program folder (a name may hold a folder).
    void Archivos(const QStringList& nombres) {
        // The ASSERT below leaves this helper and not the calling test, so after a file that
        // cannot be created the test goes on and reports its own failures too.
        for (const QString& n : nombres) {
            const QString ruta = carpeta + n;
            // A name such as efactura/eFC-A.RPT needs its folder first, because opening a file for
            // writing does not create folders.
            QDir().mkpath(QFileInfo(ruta).path());
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Noted once the file exists, so that TearDown removes what was really created.
            archivos << ruta;
        }
    }
    // The print settings of a type and letter for every station.
    void Configuracion(const QString& tc, const QString& letra, const QString& impresora, int copias,
                       const QString& destino) {
        // The old row goes first so that one row remains for the pair of type and letter; a case
        // can then be set up again with other values. The type is compared as given, so callers
        // pass it padded to four places, as in "FC  ". The values are put between quotes as they
        // are and must hold no apostrophe.
        Sql("DELETE FROM TA_CONFIG_IMP_CPTE WHERE TC = '" + tc + "' AND LETRA = '" + letra + "'");
        Sql("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, DESTINODEFAULT) "
            "VALUES ('" + tc + "', '" + letra + "', NULL, '" + impresora + "', " + QString::number(copias) + ", 30, '" +
            destino + "')");
    }
    // The call is taken by reference because the driver writes its sort list, selection,
    // destination and accounting flag back into it, and the tests compare those afterwards. A call
    // that is needed twice must be copied first.
    void Imprime(Llamada& l) {
        // The recorder outlives a case of a table, so what the previous case left is cleared here.
        // Without this the counts of prints and the order of calls would include earlier cases.
        motor.llamadas.clear();
        motor.impresiones.clear();
        motor.destino = 0;
        // The "0" is the complement that appears as IDCOMPLEMENTO = 0 in the expected selections.
        // The empty text after sinFiltro is the date, which the accounting test needs and so
        // passes in a call of its own.
        ModGlobal::ImprimirComprobante(l.tc, l.id, "0", l.reporte, l.orden, l.seleccion, l.adicionales, l.destino,
                                       l.sinFiltro, QString(), l.formulario, l.esContable, l.unaCopia);
    }
    // The engine's calls with the program folder left out of the file names.
    QStringList Llamadas() const {
        QStringList r = motor.llamadas;
        // Works on a copy, so motor keeps the full paths for tests that compare them.
        for (QString& s : r) s.replace(carpeta, QString());
        return r;
    }
    // Each print as "file|caption formula|sub-reports", the folder left out.
    QStringList Impresiones() const {
        // Empty formulas and sub-reports keep their place between the semicolons.
        // "FC-B.rpt|;;;Encabezado = 'ORIGINAL';|;;" therefore reads as five formulas with the
        // fourth filled, then three empty sub-reports.
        QStringList r;
        for (const ImpresionGrabada& i : motor.impresiones)
            r << QString(i.reporte).replace(carpeta, QString()) + '|' + i.formulas.join(';') + '|' +
                     i.subreportes.join(';');
        return r;
    }

    testenv::MotorGrabador motor;
    QString carpeta;
    // Full paths, as TearDown hands them to QFile::remove.
    QStringList archivos;
    // Optional so that it is built in SetUp after the base class is ready, and can be destroyed in
    // TearDown before the base is taken down.
    std::optional<testenv::CarpetaTemporalPropia> registro_;
};

// The heading items of the demo company, as the driver builds them for a type that is not of the
// stock system.
const QStringList kEncabezado{
    "NombreEmpresa = 'Almacén La Esquina S.R.L.'", "Direccion = 'Av. Colón 1250   '", "Localidad= 'Córdoba'",
    "CodigoPostal= '5000'", "Telefono= 'Telefono:(0351) 422-5566'"};
// Kept apart from the heading because STK5 asked on an invoice has the heading without these two
// items.
const QStringList kIvaCuit{"Condicion IVA= 'IVA:Responsable Inscripto'", "CUIT= 'CUIT:30712345671'"};
const QString kPieVacio = "PieDePagina = 'Su pago:        '";

// The selection formula, sort field, report and formula list by voucher type (one copy on screen).
TEST_P(ImprimirComprobanteTest, SelectionReportAndFormulasByType) {
    // Taken from the program and not written out, because the driver puts the same text into the
    // selections of FC, OT and AutOt.
    const QString u = datosimpresion::UsuarioImpresion();
    // One set of files serves the whole table. The driver reports a form whose file it cannot
    // find, so a case expecting a print needs its file here; the empty content does not matter to
    // a recording engine.
    Archivos({"FC-B.rpt", "OT-X.rpt", "OT-X2.rpt", "OPG-X.rpt", "LiqOPG.rpt", "RETIVA.rpt", "CBCT-X.rpt",
              "RP_MV_3ros.rpt", "IR-OC.rpt", "STK5.rpt", "ParteConsumoPE.rpt", "COMANDA.rpt", "FCC-A.rpt",
              "AutOT.rpt", "PR-X.rpt"});
    Configuracion("PE  ", "X", "", 1, "Impresora");   // a kitchen order reads the settings of PE
    // The leading space belongs to the formula. When the caller brings one, it is joined with "
    // AND " in front, so "{V_MV_CPTE.CUENTA} = '22'" gives "... = '22' AND  {V_MV_CPTE.TC} ..."
    // with two spaces. The type is padded to four places, so FC is compared as 'FC  '.
    const QString fcB = " {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '009900000502B' AND "
                        "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '" + u + "'";
    // Fields left out of a case take the defaults below: destination 0, no comparison of the
    // formula list and, with an empty archivo, no print but a message box instead.
    struct Caso {
        const char* nombre;
        Llamada l;
        // Compared twice: with the text the driver leaves in the caller's variable and with the
        // one it hands to the engine. Both have to be the same.
        QString seleccion{};        // as it comes back
        // IR and PE pass "+{X.Y}" and get one empty field back, while AutOt passes an empty field
        // and gets a sort on Aux_Mv_Cpte.ID.
        QStringList orden{};        // as it comes back
        QString archivo{};          // the file printed (empty: none)
        QStringList formulas{};     // the list handed to the engine (empty: not compared)
        int16_t destino = 0;        // no print settings: destination 0
    } casos[] = {
        {"the worked case: an invoice with an empty formula",
         {"FC", "009900000502B"}, fcB, {""}, "FC-B.rpt",
         kEncabezado + kIvaCuit + QStringList{"", kPieVacio, ""}, 1},
        {"the caller's formula first, its items after the CUIT",
         {"FC", "009900000502B", "", {""}, "{V_MV_CPTE.CUENTA} = '22'", {"Saldo = '10'", "Pie = 'O''Brien'"}},
         "{V_MV_CPTE.CUENTA} = '22' AND " + fcB, {""}, "FC-B.rpt",
         kEncabezado + kIvaCuit + QStringList{"Saldo = '10'", "Pie = 'O''Brien'", kPieVacio, ""}, 1},
        {"without the voucher's filter only the type clause",
         {"FC", "009900000502B", "", {""}, "", {""}, -1, true}, " {V_MV_CPTE.TC} = 'FC  '", {""}, "FC-B.rpt", {}, 1},
        {"OT2: the files of the second form",
         {"OT", "000100000007X", "OT2"},
         " {V_MV_CPTE.TC} = 'OT  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000007X' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
         "AND {Aux_MV_CPte.USUARIO} = '" + u + "'",
         {""}, "OT-X2.rpt"},
        {"OPG drops the caller's formula", {"OPG", "000100000003X", "", {""}, "anterior"},
         "{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000003X' and {AUX_MV_CPTE.USUARIO} = "
         "'PC1|CAJERO'",
         {""}, "OPG-X.rpt"},
        {"OPG retention: the report stays as it came and has no copy file",
         {"OPG", "000100000003X", "RETIVA"},
         "{V_MV_CPTE.TC} = 'OPG ' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000003X'", {""}, ""},
        {"PG on the payment settlement", {"PG", "000100000003X", "", {""}, "anterior"},
         "{AUX_MV_CPTE.TC} = 'PG  ' AND {AUX_MV_CPTE.USUARIO} = 'PC1|CAJERO' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = "
         "'000100000003X' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         {""}, "LiqOPG.rpt"},
        {"PGFP retention resolved by name", {"PGFP", "000100000003X", "RETIVA"},
         "{V_MV_CPTE.TC} = 'PGFP' AND  {V_MV_CPTE.IDCOMPROBANTE} = '000100000003X'", {""}, "RETIVA.rpt"},
        {"PG retention without the voucher's filter", {"PG", "000100000003X", "RETIVA", {""}, "", {""}, -1, true},
         "{V_MV_CPTE.TC} = 'PG  '", {""}, "RETIVA.rpt"},
        {"a receipt: its sort list back to one empty field",
         {"CBCT", "000100000009X", "", {"+{A.B}", "+{C.D}", "+{E.F}"}},
         " {AUX_MV_CPTE.TC} = 'CBCT' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '000100000009X' AND "
         "{AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'PC1|CAJERO'",
         {""}, "CBCT-X.rpt"},
        {"T3 without the voucher's filter keeps the caller's formula",
         {"T3", "000100000007X", "", {""}, "{V_MV_CPTE.CUENTA} = '2'", {""}, -1, true}, "{V_MV_CPTE.CUENTA} = '2'",
         {""}, "RP_MV_3ros.rpt"},
        {"T3 replaces it", {"T3", "000100000007X", "", {""}, "{V_MV_CPTE.CUENTA} = '2'"},
         "({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '000100000007X' )", {""}, "RP_MV_3ros.rpt"},
        {"IR: no heading, the caller's items", {"IR", "000100000004X", "", {"+{X.Y}"}, "", {"Extra = '1'"}},
         " {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000004X' ", {""}, "IR-OC.rpt",
         {"Extra = '1'", ""}},
        {"a stock type: the stock report, no heading at all", {"PE", "000100000004X", "", {"+{X.Y}"}, "", {"Extra = '1'"}},
         " {V_MV_STOCK.TC} = 'PE' AND {V_MV_STOCK.IDCOMPROBANTE} = '000100000004X' ", {""}, "ParteConsumoPE.rpt",
         {""}, 2},   // the settings of PE send it to the printer
        {"STK5 asked on an invoice: heading without VAT condition nor CUIT", {"FC", "009900000502B", "STK5"}, fcB,
         {""}, "FC-B.rpt", kEncabezado + QStringList{"", kPieVacio, ""}, 1},
        {"PEC to the printer: the printer's code comes back", {"PEC", "000100000005X"},
         "{V_MV_CPTE.IDCOMPROBANTE} = '000100000005X' AND {V_MV_CPTE.TC} = 'PE'", {""}, "COMANDA.rpt", {}, 2},
        {"purchases", {"FCC", "000200000011A"},
         "{C_MV_CPTE.IDCOMPROBANTE} = '000200000011A' AND {C_MV_CPTE.TC} = 'FCC'", {""}, "FCC-A.rpt"},
        {"AutOt", {"AutOt", "000100000007X"},
         " {V_MV_CPTE.TC} = 'OT  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000007X' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 "
         "AND {Aux_MV_CPte.USUARIO} = '" + u + "'",
         {"+{Aux_Mv_Cpte.ID}"}, "AutOT.rpt"},
    };
    // Not const, because Imprime changes the call inside the case and the expectations read it
    // afterwards.
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        // Announced before the call, since the box comes up while the driver runs. The OPG
        // retention is the case that takes this way.
        if (c.archivo.isEmpty()) op.ExpectMsgBox(ui::vbOK, "No se encuentra el Formulario ");
        Imprime(c.l);
        // Converted to standard strings so that a failure prints the two formulas as readable
        // text.
        EXPECT_EQ(c.l.seleccion.toStdString(), c.seleccion.toStdString());
        EXPECT_EQ(c.l.orden, c.orden);
        EXPECT_EQ(c.l.destino, c.destino);
        EXPECT_FALSE(c.l.esContable);
        // An empty list means the case does not look at the formulas. The stock type PE lists one
        // empty text instead, which is not an empty list, and so it is compared.
        if (!c.formulas.isEmpty()) {
            EXPECT_EQ(motor.listaFormulas.join('\n').toStdString(), c.formulas.join('\n').toStdString());
        }
        // Fatal on purpose: front() below has no valid result on an empty list.
        ASSERT_EQ(motor.impresiones.size(), c.archivo.isEmpty() ? 0u : 1u);
        if (c.archivo.isEmpty()) continue;
        const ImpresionGrabada& i = motor.impresiones.front();
        EXPECT_EQ(QString(i.reporte).replace(carpeta, QString()).toStdString(), c.archivo.toStdString());
        // The engine must receive the same formula that came back to the caller; the sort list is
        // checked in the same way.
        EXPECT_EQ(i.seleccion.toStdString(), c.seleccion.toStdString());
        EXPECT_EQ(i.orden, c.orden);
        EXPECT_EQ(i.conexion, ModGlobal::gDSN);
    }
}

// The destination, printer, copies, captions, files and sub-reports of each copy: every call the
// engine received, in order (the formula list's content left out, the table above compares it).
TEST_P(ImprimirComprobanteTest, DestinationsCopiesAndFiles) {
    // Names in the registry rows are resolved against these files. A.rpt to D.rpt exist so that
    // each copy can have a file of its own, while Z.rpt is left out for the case of the missing
    // file.
    Archivos({"FC-B.rpt", "FC-A.rpt", "efactura/eFC-A.RPT", "A.rpt", "B.rpt", "C.rpt", "D.rpt", "ND-B.rpt",
              "COMANDA_BAR2.rpt", "FCC-A.rpt", "OP-X.rpt", "OPG-X.rpt", "RETIVA.rpt", "RP_MV_3ros.rpt"});
    QFile::remove(carpeta + "ND-B.rpt");   // copy 2 of ND B falls back to it and finds nothing
    // The fields stand in the order of Configuracion's parameters, to which they are passed one by
    // one further down.
    struct Impresoras {
        QString tc, letra, impresora;
        int copias;
        // The text stored in the settings, not the number. Upper and lower case count the same:
        // "impresora" gives 2 like "Impresora", and "SELECTIVO" prints nothing like "Selectivo".
        QString destino;
    };
    struct Caso {
        const char* nombre;
        Llamada l;
        // Without a value the settings table is left as it is. The cases that use this are of
        // types without a settings row, so they expect destination 0 and one print.
        std::optional<Impresoras> config;
        // Either empty or exactly five texts, because they become the five values of one INSERT.
        // With A, B, C and D as files and five copies, the fourth file serves copies 4 and 5, and
        // both of these keep the caption TRIPLICADO.
        QStringList registro{};     // the report registry row of the type and letter: name, files 1 to 4
        // Read in pairs. With copias_efactura at "2,4" the electronic invoice prints two copies
        // although its settings row says 1. The test does not put a setting back, so it holds for
        // the cases after it until one writes it again.
        QStringList ajustes{};      // setting, value, …
        // In the ND case copy 2 names Z.rpt, which does not exist, and then falls back to
        // ND-B.rpt, which was removed: two boxes, and copies 1 and 3 still print.
        QStringList mensajes{};     // the boxes shown, in order (a part of each)
        // Left empty, the calls are not compared. With "  Caja2 |  LPT1  " and two copies the pair
        // Caja2 and LPT1 is set three times: once after SetDestino and once more before each
        // print.
        QStringList llamadas{};     // the engine's calls, "Imprimir|…" given in `impresiones`
        // Compared in every case, so an empty list states that nothing may be printed.
        QStringList impresiones{};  // file|formulas|sub-reports of each print
        int16_t destino = 1;
    };
    // The two calls that close a run. They are expected even when nothing was printed, as with
    // Selectivo.
    const QString fin = "Finaliza|30", muestra = "MuestraNoImpresos";
    // The caption goes in the fourth of the five formulas, and the three sub-reports are empty.
    // Copies after the third repeat the last caption.
    const QString original = "|;;;Encabezado = 'ORIGINAL';|;;", duplicado = "|;;;Encabezado = 'DUPLICADO';|;;",
                  triplicado = "|;;;Encabezado = 'TRIPLICADO';|;;";
    // The electronic form reuses the formula names for other content: the address goes in
    // Encabezado and the caption in CodigoPostal. The text stops after the opening quote, so a
    // case adds ORIGINAL'|;; to complete it.
    const QString electronica = "|NombreEmpresa='Almacén La Esquina S.R.L.';Localidad='Ingresos Brutos: "
                                "280-123456-7';Direccion='Inicio de Actividades: 01/06/2015';Encabezado='Av. Colón "
                                "1250 (5000) Córdoba - Córdoba Tel:(0351) 422-5566';CodigoPostal='";
    // The letter that selects settings and files is the last character of the voucher's id: B, A
    // and B here.
    const Llamada fcB{"FC", "009900000502B"}, fcA{"FC", "009900000501A"}, ndB{"ND", "000100000007B"};
    // Takes the call by value, so the shared constants keep destination -1 and the flag off for
    // the other cases.
    const auto copias = [](Llamada l, int16_t destino, bool unaCopia) {
        l.destino = destino;
        l.unaCopia = unaCopia;
        return l;
    };
    // On screen a file is not shown again when the copy before it used the same one. With three
    // copies over A, A, B the first shows A as ORIGINAL, the second is skipped, and the third
    // shows B as TRIPLICADO: the caption follows the number of the copy and not the number of
    // prints made. On the printer the same run would not be shortened, as the five copies that end
    // in D, D show.
    Caso casos[] = {
        {"no copies configured: one", fcB, Impresoras{"FC  ", "B", "", 0, "Pantalla"}, {}, {}, {},
         {"SetDestino|1", "Imprimir", fin, muestra}, {"FC-B.rpt" + original}},
        {"UnaCopia: one whatever is configured", copias(fcB, -1, true), Impresoras{"FC  ", "B", "", 3, "Impresora"}, {},
         {}, {},
         {"SetDestino|2", "SetNombreImpresora|", "SetSegundaParteImpresora|", "SetNombreImpresora|",
          "SetSegundaParteImpresora|", "Imprimir", fin, muestra},
         {"FC-B.rpt" + original}, 2},
        {"the printer: name and second part trimmed, set again for each copy", fcB,
         Impresoras{"FC  ", "B", "  Caja2 |  LPT1  ", 2, "Impresora"}, {}, {}, {},
         {"SetDestino|2", "SetNombreImpresora|Caja2", "SetSegundaParteImpresora|LPT1", "SetNombreImpresora|Caja2",
          "SetSegundaParteImpresora|LPT1", "Imprimir", "SetNombreImpresora|Caja2", "SetSegundaParteImpresora|LPT1",
          "Imprimir", fin, muestra},
         {"FC-B.rpt" + original, "FC-B.rpt" + duplicado}, 2},
        {"a printer without a bar is the name alone", fcB, Impresoras{"FC  ", "B", "Caja2", 1, "impresora"}, {}, {}, {},
         {"SetDestino|2", "SetNombreImpresora|Caja2", "SetSegundaParteImpresora|", "SetNombreImpresora|Caja2",
          "SetSegundaParteImpresora|", "Imprimir", fin, muestra},
         {"FC-B.rpt" + original}, 2},
        {"e-mail", fcB, Impresoras{"FC  ", "B", "Caja2|", 1, "E-M@ail"}, {}, {}, {},
         {"SetDestino|3", "Imprimir", fin, muestra}, {"FC-B.rpt" + original}, 3},
        {"Ninguno is the screen", fcB, Impresoras{"FC  ", "B", "", 1, "Ninguno"}, {}, {}, {},
         {"SetDestino|1", "Imprimir", fin, muestra}, {"FC-B.rpt" + original}},
        {"an unknown text: destination 0, printed", fcB, Impresoras{"FC  ", "B", "", 1, "Otra"}, {}, {}, {},
         {"SetDestino|0", "Imprimir", fin, muestra}, {"FC-B.rpt" + original}, 0},
        {"Selectivo prints nothing", fcB, Impresoras{"FC  ", "B", "", 2, "Selectivo"}, {}, {}, {},
         {"SetDestino|0", fin, muestra}, {}, 0},
        {"the caller's destination stays", copias(fcB, 4, false), Impresoras{"FC  ", "B", "", 1, "Pantalla"}, {}, {}, {},
         {"SetDestino|4", "Imprimir", fin, muestra}, {"FC-B.rpt" + original}, 4},
        {"the caller's destination and a configured Selectivo: nothing", copias(fcB, 1, false),
         Impresoras{"FC  ", "B", "", 1, "SELECTIVO"}, {}, {}, {}, {"SetDestino|1", fin, muestra}, {}, 1},
        {"the fiscal printer's destination prints nothing here", fcB,
         Impresoras{"FC  ", "B", "", 1, "Controlador Fiscal:"}, {}, {}, {}, {"SetDestino|0", fin, muestra}, {}, 0},
        {"five copies over four files", fcB, Impresoras{"FC  ", "B", "", 5, "Impresora"},
         {"FC-B", "A.rpt", "B.rpt", "C.rpt", "D.rpt"}, {}, {}, {},
         {"A.rpt" + original, "B.rpt" + duplicado, "C.rpt" + triplicado, "D.rpt" + triplicado, "D.rpt" + triplicado},
         2},
        {"on screen each run of equal files once: A, A, B", fcB, Impresoras{"FC  ", "B", "", 3, "Pantalla"},
         {"FC-B", "A.rpt", "A.rpt", "B.rpt", "B.rpt"}, {}, {}, {}, {"A.rpt" + original, "B.rpt" + triplicado}},
        {"a missing file for copy 2: its message, copies 1 and 3 printed", ndB,
         Impresoras{"ND  ", "B", "", 3, "Impresora"}, {"ND-B", "A.rpt", "Z.rpt", "C.rpt", "C.rpt"}, {},
         {"No se encuentra el Archivo", "No se encuentra el Formulario "}, {},
         {"A.rpt" + original, "C.rpt" + triplicado}, 2},
        {"an electronic invoice: copias_efactura and its heading formulas", fcA, Impresoras{"FC  ", "A", "", 1, "Impresora"},
         {}, {"copias_efactura", "2,4"}, {}, {},
         {"efactura/eFC-A.RPT" + electronica + "ORIGINAL'|;;", "efactura/eFC-A.RPT" + electronica + "DUPLICADO'|;;"},
         2},
        {"an electronic invoice with copias_efactura blank and UnaCopia", copias(fcA, -1, true),
         Impresoras{"FC  ", "A", "", 3, "Impresora"}, {}, {"copias_efactura", " "}, {}, {},
         {"efactura/eFC-A.RPT" + electronica + "ORIGINAL'|;;"}, 2},
        {"a kitchen printer: the order to it, no report", {"PEBR", "000100000005X"},
         Impresoras{"PEBR", "X", "", 1, "Comandera : Barra"}, {}, {},
         {"No se ha configurado una comandera en este equipo"}, {"SetDestino|0", fin, muestra}, {}, 0},
        {"purchases: the voucher's sub-reports", {"FCC", "000200000011A"}, std::nullopt, {}, {}, {}, {},
         {"FCC-A.rpt|;;;;|RP_CPTESER;;RP_CpteObs"}, 0},
        {"OP: its sub-report", {"OP", "000100000003X"}, std::nullopt, {}, {}, {}, {}, {"OP-X.rpt|;;;;|opSub;;"}, 0},
        {"OPG with the payments' sub-report", {"OPG", "000100000003X"}, std::nullopt, {},
         {"ImpresionPagosConSubReporte", "si"}, {}, {}, {"OPG-X.rpt|;;;;|OPGSR;;"}, 0},
        {"a retention report: the single file, no formulas", {"PGFP", "000100000003X", "RETIVA"}, std::nullopt, {}, {},
         {}, {}, {"RETIVA.rpt|;;;;|;;"}, 0},
        {"T3: the company and its address", {"T3", "000100000007X"}, std::nullopt, {}, {}, {}, {},
         {"RP_MV_3ros.rpt|Empresa='Almacén La Esquina S.R.L.';Direccion = 'Av. Colón 1250   ';Localidad= 'Córdoba';"
          "CodigoPostal= '5000';Telefono= 'Telefono:(0351) 422-5566'|;;"},
         0},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Emptied for each case, otherwise the four files registered for FC-B would also be used
        // by the later cases of that type and letter.
        Sql("DELETE FROM TA_REPORTES");
        if (c.config)
            Configuracion(c.config->tc, c.config->letra, c.config->impresora, c.config->copias, c.config->destino);
        // Joining with "', '" closes and opens the quotes between values, so FC-B, A.rpt, B.rpt,
        // C.rpt, D.rpt become 'FC-B', 'A.rpt', 'B.rpt', 'C.rpt', 'D.rpt'.
        if (!c.registro.isEmpty())
            Sql("INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('" +
                c.registro.join("', '") + "')");
        // Steps over setting and value together. The condition on k + 1 keeps an empty list out of
        // the loop.
        for (int k = 0; k + 1 < c.ajustes.size(); k += 2) Config(c.ajustes[k], c.ajustes[k + 1]);
        // Has to come after the settings are written and before the driver runs, so that the
        // refresh sees the values of this case.
        ModGlobal::RefrescaCfg();
        testenv::GtestOperator op;
        for (const QString& m : c.mensajes) op.ExpectMsgBox(ui::vbOK, m);
        Imprime(c.l);
        // The negative lookahead keeps the calls that do not begin with SetListaFormulas.
        QStringList llamadas = Llamadas().filter(QRegularExpression("^(?!SetListaFormulas)"));
        // The arguments of a print are compared through Impresiones, so here the position of the
        // call among the others is enough.
        for (QString& l : llamadas)
            if (l.startsWith("Imprimir|")) l = "Imprimir";
        if (!c.llamadas.isEmpty()) {
            EXPECT_EQ(llamadas.join('\n').toStdString(), c.llamadas.join('\n').toStdString());
        }
        // The formula list must reach the engine before anything else, also in the cases that
        // print nothing. value(0) gives an empty text when there was no call, so the check fails
        // without reading past the list.
        EXPECT_EQ(Llamadas().value(0).section('|', 0, 0), "SetListaFormulas");
        EXPECT_EQ(Impresiones().join('\n').toStdString(), c.impresiones.join('\n').toStdString());
        EXPECT_EQ(c.l.destino, c.destino);
    }
}

// The program named VU_VAZEZADO prints the copies of the fiscal printer's destination.
TEST_P(ImprimirComprobanteTest, TheFiscalDestinationPrintsInItsSiblingProgram) {
    Archivos({"FC-B.rpt"});
    Configuracion("FC  ", "B", "", 1, "Controlador Fiscal:");
    // The application name is shared by the whole test process. It is put back before the
    // expectation, so that a failure cannot leave it changed for the tests that follow.
    const QString nombre = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("VU_VAZEZADO");
    Llamada l{"FC", "009900000502B"};
    Imprime(l);
    QCoreApplication::setApplicationName(nombre);
    // The same settings print nothing under the usual name, as the table of destinations shows.
    EXPECT_EQ(motor.impresiones.size(), 1u);
}

// The error routine: retry sends the failing print again (once), ignore goes on with the next
// copy, abort prints no more; every way out shows the refused copies.
TEST_P(ImprimirComprobanteTest, TheErrorRoutinesAnswers) {
    Archivos({"FC-B.rpt"});
    // Three copies, so that something remains to be printed after the first one fails.
    Configuracion("FC  ", "B", "Caja2", 3, "Impresora");
    struct Caso {
        const char* nombre;
        int respuesta;
        // The recorder counts the refused print as well. Retry gives the failed one, its
        // repetition and copies 2 and 3, which makes 4; ignore gives the failed one and two more,
        // 3; abort stops at the failed one, 1.
        int impresiones;            // prints the engine was asked for
        // Abort leaves without Finaliza, so its last calls go from the refused print straight to
        // MuestraNoImpresos.
        QStringList ultimas;        // the engine's last calls
    } casos[] = {
        {"retry", ui::vbRetry, 4, {"Imprimir|", "Finaliza|30", "MuestraNoImpresos"}},
        {"ignore", ui::vbIgnore, 3, {"Imprimir|", "Finaliza|30", "MuestraNoImpresos"}},
        {"abort", ui::vbAbort, 1, {"SetSegundaParteImpresora|", "Imprimir|", "MuestraNoImpresos"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        int vez = 0;
        // Only the first print of a case fails, which lets a retry succeed. The function refers to
        // the local vez, so each case installs a new one before it prints.
        motor.alImprimir = [&vez](const ImpresionGrabada&) {
            if (++vez == 1) throw vb::VbError(20003, "No se pudo imprimir FC-B.rpt (ORIGINAL) en la impresora 'Caja2'");
        };
        testenv::GtestOperator op;
        // The operator answers the box with the button of the case, and the text must be the one
        // of the error raised above.
        op.ExpectMsgBox(c.respuesta, "No se pudo imprimir FC-B.rpt (ORIGINAL) en la impresora 'Caja2'");
        Llamada l{"FC", "009900000502B"};
        Imprime(l);
        EXPECT_EQ(op.LastSeen().title.contains("ImprimirComprobante"), true);
        EXPECT_EQ(static_cast<int>(motor.impresiones.size()), c.impresiones);
        // Takes as many calls from the end as the case lists, since the beginning of the run is
        // the same for the three answers.
        QStringList ultimas = Llamadas().mid(Llamadas().size() - c.ultimas.size());
        for (QString& u : ultimas)
            if (u.startsWith("Imprimir|")) u = "Imprimir|";
        EXPECT_EQ(ultimas, c.ultimas);
    }
}

// An accounting type prints its entries of the date on screen instead of a report.
TEST_P(ImprimirComprobanteTest, AnAccountingTypePrintsItsEntries) {
    // The voucher's id is put together from this row: branch 0001, number 00000008 and letter X
    // give 000100000008X.
    Sql("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, PERIODO, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, CUENTA, "
        "IMPORTE, [DEBE-HABER], Secuencia) VALUES ('20250314', 3, 2025, 57, 'RN  ', '0001', '00000008', 'X', '1', 10, "
        "'D', 1)");
    struct Caso {
        const char* nombre;
        QString tc, formulario;
        // Passed to the driver as day/month/year, while the row holds the same day as 20250314.
        QString fecha;
        QStringList reportes;
    } casos[] = {
        {"RN on its date", "RN", "", "14/03/2025", {"Asientos"}},
        {"with the cost centres", "RN", "Asientos con Centro de Costo", "14/03/2025", {"AsientoCCosto"}},
        {"another date: nothing", "RN", "", "15/03/2025", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // This test does not go through Imprime, which passes an empty date, so it has to clear
        // the recorder itself.
        motor.impresiones.clear();
        motor.llamadas.clear();
        QStringList orden{QString()};
        QString seleccion;
        int16_t destino = -1;
        bool esContable = false;
        ModGlobal::ImprimirComprobante(c.tc, "000100000008X", "0", "", orden, seleccion, {QString()}, destino, false,
                                       c.fecha, c.formulario, esContable, false);
        // The driver tells its caller that the type is an accounting one even when the date has no
        // entries and nothing is printed.
        EXPECT_TRUE(esContable);
        QStringList reportes;
        // These names are expected bare, without folder or extension, so the program folder is not
        // cut from them.
        for (const ImpresionGrabada& i : motor.impresiones) reportes << i.reporte;
        EXPECT_EQ(reportes, c.reportes);
        // The accounting way must leave before the driver prepares a voucher report, so no formula
        // list is sent and the destination stays at -1.
        EXPECT_TRUE(motor.llamadas.filter("SetListaFormulas").isEmpty());
        EXPECT_EQ(destino, -1);
    }
}

// The kitchen split of the demo order (yerba of rubro 1, beer and water of rubro 2, cheese and ham
// of rubro 3, business unit 1): each station ticket as "printer|caption|article codes" (codes
// sorted: the lines come in the order the engine returns them), after its copy.
TEST_P(ImprimirComprobanteTest, TheKitchenSplitByStation) {
    Archivos({"NP-X.rpt"});
    // The selection of the whole order. The loop below uses it twice: a print with exactly this
    // text is a copy, and any other must begin with it and add the articles of a station.
    const QString orden = " {V_MV_CPTE.TC} = 'NP  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '009900000001X' AND "
                          "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '" +
                          datosimpresion::UsuarioImpresion() + "'";
    struct Caso {
        const char* nombre;
        // Read in threes. The third text is "rubros|units", where an empty side does not restrict:
        // "3|" takes rubro 3 of any unit, "|1" takes all lines of unit 1, and "2|1" needs both.
        // Spaces and empty places are ignored, so " 3 , ,2 | 1 ," means rubros 3 and 2 of unit 1.
        // Without a bar, or with both sides blank, the station gets no ticket.
        QStringList estaciones;   // key, Valor, ValorAux, …
        int copias = 1;
        QString destino = "Pantalla";
        // Written in sorted order, because the tickets found are sorted before the comparison. Two
        // stations and two copies make four tickets.
        QStringList tickets{};
    } casos[] = {
        {"no station", {}},
        {"empty, bar-less and blank lists", {"NPS_IMPRESION_A", "", "", "NPS_IMPRESION_B", "", "3",
                                             "NPS_IMPRESION_C", "", " , | , "}},
        {"rubros only", {"NPS_IMPRESION_FIAMBRERIA", "", "3|"}, 1, "Pantalla", {"|ORIGINAL|3001 3002"}},
        {"units only: every line of a listed unit", {"NPS_IMPRESION_TODO", "", "|1"}, 1, "Pantalla",
         {"|ORIGINAL|1001 2001 2003 3001 3002"}},
        {"units only: another unit", {"NPS_IMPRESION_OTRA", "", "|2"}},
        {"both lists", {"NPS_IMPRESION_BEBIDAS", "", "2|1", "NPS_IMPRESION_OTRA", "", "2|5"}, 1, "Pantalla",
         {"|ORIGINAL|2001 2003"}},
        {"padded codes and empty places", {"NPS_IMPRESION_X", "", " 3 , ,2 | 1 ,"}, 1, "Pantalla",
         {"|ORIGINAL|2001 2003 3001 3002"}},
        {"no line of the station's rubros", {"NPS_IMPRESION_LIMPIEZA", "", "4|"}},
        {"the underscores of the key are not wildcards", {"NPSXIMPRESIONXBEBIDAS", "", "2|"}},
        {"two copies: each ticket twice, with the copy's caption",
         {"NPS_IMPRESION_FIAMBRERIA", "Cocina | LPT2", "3|", "NPS_IMPRESION_BEBIDAS", " Barra ", "2|"}, 2,
         "Impresora",
         {"Barra|DUPLICADO|2001 2003", "Barra|ORIGINAL|2001 2003", "Cocina|DUPLICADO|3001 3002",
          "Cocina|ORIGINAL|3001 3002"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The pattern also covers NPSXIMPRESIONXBEBIDAS, the key that imitates the underscores, so
        // no station of an earlier case is left.
        Sql("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS%'");
        for (int k = 0; k + 2 < c.estaciones.size(); k += 3)
            Sql(testdb::Configuracion(c.estaciones[k], c.estaciones[k + 1], testdb::Escritura::ComoElPrograma,
                                      c.estaciones[k + 2], "IMPRESION"));
        Configuracion("NP  ", "X", "Caja2", c.copias, c.destino);
        Llamada l{"NP", "009900000001X"};
        Imprime(l);
        QStringList tickets;
        int copias = 0;
        for (const ImpresionGrabada& i : motor.impresiones) {
            // An exact match is a copy of the order. It is counted apart and has to go to the
            // printer of the settings, whatever the stations have.
            if (i.seleccion == orden) {
                ++copias;
                EXPECT_EQ(i.impresora, c.destino == "Impresora" ? "Caja2" : "");
                continue;
            }
            // A ticket may narrow the voucher's selection but not replace it, otherwise it could
            // bring in lines of another order or station.
            ASSERT_TRUE(i.seleccion.startsWith(orden + " AND ({AUX_MV_CPTE.TIPO} = 'IN' AND ({AUX_MV_CPTE.COLUMNA1} = '"))
                << i.seleccion.toStdString();
            QStringList codigos;
            // Each article of a ticket is one comparison of COLUMNA1 in the formula, and the group
            // captures the code between the quotes.
            const QRegularExpression codigo("COLUMNA1\\} = '([^']*)'");
            for (auto m = codigo.globalMatch(i.seleccion); m.hasNext();) codigos << m.next().captured(1);
            codigos.sort();
            // A station ticket is drawn with the form of the copy it follows, without sub-reports.
            EXPECT_EQ(i.reporte, carpeta + "NP-X.rpt");
            EXPECT_EQ(i.subreportes, (QStringList{"", "", ""}));
            // The caption is the fourth formula. Cutting at the apostrophes, "Encabezado =
            // 'DUPLICADO'" gives DUPLICADO as its second piece.
            tickets << i.impresora + '|' + i.formulas.value(3).section('\'', 1, 1) + '|' + codigos.join(' ');
        }
        tickets.sort();
        EXPECT_EQ(copias, c.copias);
        EXPECT_EQ(tickets.join('\n').toStdString(), c.tickets.join('\n').toStdString());
    }
    // One ticket's selection whole.
    Sql("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS%'");
    // Rubro 1 holds one line of the order, the yerba with code 1001, so the complete formula can
    // be written out below.
    Sql(testdb::Configuracion("NPS_IMPRESION_ALMACEN", QString(), testdb::Escritura::ComoElPrograma, "1|",
                              "IMPRESION"));
    Configuracion("NP  ", "X", "", 1, "Pantalla");
    Llamada l{"NP", "009900000001X"};
    Imprime(l);
    // One copy and its ticket; the ticket comes second, which is why index 1 is read next.
    ASSERT_EQ(motor.impresiones.size(), 2u);
    EXPECT_EQ(motor.impresiones[1].seleccion.toStdString(),
              (orden + " AND ({AUX_MV_CPTE.TIPO} = 'IN' AND ({AUX_MV_CPTE.COLUMNA1} = '1001'))").toStdString());
    // The ticket keeps the five places of the formulas but fills the caption alone.
    EXPECT_EQ(motor.impresiones[1].formulas, (QStringList{"", "", "", "Encabezado = 'ORIGINAL'", ""}));
}

// Runs each test of the fixture once with false and once with true, named after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, ImprimirComprobanteTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
