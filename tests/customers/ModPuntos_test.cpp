// The loyalty coupons of a stored sale on the demo shop of each engine, printed through the
// recording engine (and once through the program's own engine to a PDF file): which campaign a voucher qualifies for, the coupons' rows, barcodes and raffle
// numbers, the print calls, the action row, two counters sharing one raffle, and a registration
// the database refuses.
#include "customers/ModPuntos.h"
#include "common/MotorReportes.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Errores.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "printing/InstalaFormularios.h"
#include "printing/MotorReportesQt.h"
#include "support/MotorGrabador.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The first four characters are the branch: from 0003 the tests expect "0003" inside the barcode
// and a plain 3 in the SUCURSAL column.
const QString kCpte = QStringLiteral("000300000057B");

// Puts a recorder in place of the print engine, a counter in place of the control number source,
// and an empty campaign table under the test, so a test builds its campaign with Campania, its
// sale with Venta, calls the module and compares motor.impresiones with the rows left in the
// database.
class CuponesTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so without this
        // check the lines below would run on a shop that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        SetMotorReportes(&motor);
        // The post-increment hands out 1234567 first, then 1234568, which makes the barcodes
        // predictable. The lambda holds this, so TearDown has to replace it before the fixture is
        // destroyed.
        ModPuntos::FuenteNumeroControl() = [this] { return control++; };
        // The demo shop brings campaigns of its own; with them gone, a coupon can come only from a
        // campaign the test adds.
        Sql("DELETE FROM V_MA_PUNTOS_DET\nDELETE FROM V_MA_PUNTOS");
        Config("USA_CUPONES_DESCUENTO", "SI");
        // This value is expected back in CAJA_EMISION of the printed coupons.
        ModGlobal::gCaja = "1";
        // The campaigns' form, as the engine finds it in the program folder.
        QFile form(errorlog::CarpetaPrograma() + "CUPON.rpt");
        // The file is closed when form goes out of scope at the end of SetUp, so its content is on
        // disk before the test body runs.
        ASSERT_TRUE(form.open(QIODevice::WriteOnly));
        form.write("{}");
    }
    void TearDown() override {
        // The global engine pointer must stop pointing at motor, a member that dies with the
        // fixture.
        SetMotorReportes(nullptr);
        // Replaced by a lambda that captures nothing, so no later call can reach the control
        // member of a destroyed fixture.
        ModPuntos::FuenteNumeroControl() = [] { return 1234567u; };
        DemoEngineTest::TearDown();
    }
    // A stored voucher of `importe` on `fecha` with lines of these articles.
    void Venta(const QString& importe, const QString& fecha, const QStringList& articulos,
               const QString& id = kCpte) {
        // The amount goes in unquoted and must be a numeric literal such as 500.01, while the date
        // is quoted as yyyymmdd. TC is stored padded to four characters, although the tests call
        // the module with a plain "TK".
        Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Importe) VALUES ('TK  ', '" + id +
            "', 0, '" + fecha + "', " + importe + ")");
        // The pre-increment below numbers the lines from 1. Article codes are right-justified to
        // 25 characters, so "2001" is stored behind 21 blanks, while the campaigns' lists name it
        // without them.
        int secuencia = 0;
        for (const QString& a : articulos)
            Sql("INSERT INTO V_MV_CpteInsumos (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo) VALUES ('TK  ', '" +
                id + "', 0, " + QString::number(++secuencia) + ", '" + a.rightJustified(25) + "')");
    }
    // A campaign with one band; its ID.
    long Campania(const QString& columnas, const QString& valores, const QString& desde, const QString& hasta,
                  int cantidad) {
        // columnas and valores are pasted behind the fixed columns, so both must be empty or start
        // with a comma and must name the same number of items. The validity covers the whole of
        // 2026, and the cases test its first and last day.
        Sql("INSERT INTO V_MA_PUNTOS (DESCRIPCION, FH_DESDE, FH_HASTA, RUTA_FORMULARIO" + columnas +
            ") VALUES ('Prueba', '20260101', '20261231', 'CUPON.rpt'" + valores + ")");
        // The highest ID is that of the row just inserted, as nothing else adds campaigns
        // meanwhile.
        const long id = testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT MAX(ID) FROM V_MA_PUNTOS");
        // An empty desde leaves the campaign without a band, which is a case of its own. After the
        // ID has taken %1, the two-argument arg fills %2 and %3 together and the quantity takes
        // %4.
        if (!desde.isEmpty())
            Sql(QString("INSERT INTO V_MA_PUNTOS_DET (ID_PADRE, DESDE, HASTA, CANTIDAD) VALUES (%1, %2, %3, %4)")
                    .arg(id)
                    .arg(desde, hasta)
                    .arg(cantidad));
        return id;
    }
    long Cuenta(const QString& sql) { return testdb::Cuenta(ModGlobal::gDB.Get(), sql); }
    // Trimmed, so padded text columns compare equal to plain literals.
    QString Dato(const QString& sql) { return testdb::Valor(ModGlobal::gDB.Get(), sql).toString().trimmed(); }

    testenv::MotorGrabador motor;
    quint32 control = 1234567;
};

}  // namespace

// Runs the module over a table of single-campaign, single-sale cases and compares three results:
// the prints recorded, the printed-coupon rows and the action row. Cases that differ in one value
// pin down one condition, for instance a total of 500 against 500.01 with a band that ends at 500.
TEST_P(CuponesTest, CampaniaQueCorresponde) {
    // With SOLO_VIGENCIA 1 a sale without lines qualifies by date and total. With 0 an article
    // must match the list: CONDICION 0 compares its rubro, CONDICION 1 its code. Article 2001
    // matches '1,2' but not '1, 2', so a blank in front of an entry is not skipped.
    struct Caso {
        const char* nombre;
        const char* config;      // USA_CUPONES_DESCUENTO (nullptr: no row)
        const char* importe;
        const char* fecha;
        const char* columnas;    // of the campaign row
        const char* valores;
        const char* desde;       // its band ("": none)
        const char* hasta;
        QStringList articulos;
        int cupones;             // printed
    } casos[] = {
        {"sin la opción", nullptr, "100", "20260601", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "0", "500", {}, 0},
        {"opción vacía", "", "100", "20260601", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "0", "500", {}, 0},
        {"opción en minúsculas", "si", "100", "20260601", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "0", "500", {}, 0},
        {"total en el desde y fecha en el primer día", "SI", "100", "20260101", ", SOLO_VIGENCIA, OPCION", ", 1, 1",
         "100", "500", {}, 1},
        {"total en el hasta y fecha en el último día", "SI", "500", "20261231", ", SOLO_VIGENCIA, OPCION", ", 1, 1",
         "100", "500", {}, 1},
        {"total fuera de la franja", "SI", "500.01", "20260601", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "100", "500",
         {}, 0},
        {"fecha fuera de la vigencia", "SI", "100", "20270101", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "0", "500", {},
         0},
        {"dada de baja", "SI", "100", "20260601", ", SOLO_VIGENCIA, OPCION, BAJA", ", 1, 1, 1", "0", "500", {}, 0},
        {"sin franjas", "SI", "100", "20260601", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "", "", {}, 0},
        {"rubro en la lista", "SI", "100", "20260601", ", CONDICION, LISTA_CONDICIONES, SOLO_VIGENCIA, OPCION",
         ", 0, '1,2', 0, 1", "0", "500", {"2001"}, 1},
        {"rubro tras un blanco", "SI", "100", "20260601", ", CONDICION, LISTA_CONDICIONES, SOLO_VIGENCIA, OPCION",
         ", 0, '1, 2', 0, 1", "0", "500", {"2001"}, 0},
        {"artículo en la lista", "SI", "100", "20260601", ", CONDICION, LISTA_CONDICIONES, SOLO_VIGENCIA, OPCION",
         ", 1, '9999,2001', 0, 1", "0", "500", {"2001"}, 1},
        {"ningún artículo de la lista", "SI", "100", "20260601",
         ", CONDICION, LISTA_CONDICIONES, SOLO_VIGENCIA, OPCION", ", 1, '9999', 0, 1", "0", "500", {"2001"}, 0},
        {"franja de cero cupones", "SI", "100", "20260601", ", SOLO_VIGENCIA, OPCION", ", 1, 1", "0", "500", {}, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The cases share one fixture and store the same voucher key again, so whatever the
        // previous case left must go first. Bands are deleted before their campaigns and lines
        // before their voucher.
        Sql("DELETE FROM V_MA_PUNTOS_DET\nDELETE FROM V_MA_PUNTOS\nDELETE FROM V_MV_PUNTOS_IMPRESOS\n"
            "DELETE FROM V_MV_CPTEACCIONES\nDELETE FROM V_MV_CpteInsumos WHERE TC = 'TK'\n"
            "DELETE FROM V_MV_CPTE WHERE TC = 'TK'");
        // A null config means that the row is absent, which is a different case from a row with an
        // empty value.
        if (k.config) Config("USA_CUPONES_DESCUENTO", k.config);
        else Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'USA_CUPONES_DESCUENTO'");
        // Recognised by its name, because a count of 0 is also what the cases that do not qualify
        // expect. Renaming that case means changing this text too.
        const bool ceroCupones = QString(k.nombre) == "franja de cero cupones";
        Campania(k.columnas, k.valores, k.desde, k.hasta, ceroCupones ? 0 : 1);
        Venta(k.importe, k.fecha, k.articulos);
        // The recorder lives as long as the fixture, so the prints of the previous case would
        // otherwise be counted again.
        motor.impresiones.clear();
        ModPuntos::ImprimeCuponesPuntos("TK", kCpte);
        EXPECT_EQ(static_cast<int>(motor.impresiones.size()), k.cupones);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_PUNTOS_IMPRESOS"), k.cupones);
        // An action row for every voucher that qualified, its count among it (0 included).
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_REG = 'CUPO' AND PERIODO = " +
                         QString::number(k.cupones)),
                  k.cupones > 0 || ceroCupones ? 1 : 0);
    }
}

// Follows two coupons from the campaign row to the print call. Two campaigns qualify, with bands
// of 2 and 5 coupons, so exactly two prints show that the lower ID was taken and that the bands
// were not added up.
TEST_P(CuponesTest, DosCuponesConSusFilasYSuImpresion) {
    // An apostrophe in the company name, and another in the user name, must come through both the
    // SQL and the report formulas. RefrescaCfg follows so that the module sees the changed name.
    Sql("UPDATE TA_CONFIGURACION SET Valor = 'O''Brien & Cía' WHERE Clave = 'NOMBRE'");
    ModGlobal::RefrescaCfg();
    ModGlobal::gUsuarioLogeado = "D'Angelo";
    // The printer text carries blanks around both halves; the prints must receive "Cola 1" and
    // "lpt" without them.
    const long uno = Campania(", SOLO_VIGENCIA, OPCION, IMPRESORA", ", 1, 1, ' Cola 1 | lpt '", "0", "500", 2);
    Campania(", SOLO_VIGENCIA, OPCION, IMPRESORA", ", 1, 1, 'Otra'", "0", "500", 5);   // a higher ID: ignored
    // Identities above 32767 keep their value.
    Sql("INSERT INTO V_MV_PUNTOS_IMPRESOS (ID_PADRE) VALUES (0)");
    // The ID of the row just added is the last one given out, so the two coupons must get base + 1
    // and base + 2.
    const long base = Cuenta("SELECT MAX(ID) FROM V_MV_PUNTOS_IMPRESOS");
    // Coupons already in the table are moved to parent 0 as well, so the count by campaign further
    // down finds just the new ones.
    Sql("UPDATE V_MV_PUNTOS_IMPRESOS SET ID_PADRE = 0");
    Venta("100", "20260601", {});
    ModPuntos::ImprimeCuponesPuntos("TK", kCpte);
    // Fatal on purpose: the loop below reads impresiones[0] and impresiones[1].
    ASSERT_EQ(motor.impresiones.size(), 2u);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_PUNTOS_IMPRESOS WHERE ID_PADRE = " + QString::number(uno)), 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_MA_PUNTOS"), 0);   // each print row gone after its print
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const auto& p = motor.impresiones[n];
        const long id = base + 1 + n;
        EXPECT_EQ(p.reporte, "CUPON.rpt");
        EXPECT_EQ(p.destino, motor.DestinoImpresora());
        EXPECT_EQ(p.impresora, "Cola 1");
        EXPECT_EQ(p.segundaParte, "lpt");
        // The selection ties the print to one campaign, one coupon and one user. The apostrophe of
        // D'Angelo has to arrive doubled, or it would end the quoted text early.
        EXPECT_EQ(p.seleccion, QString("{V_MA_PUNTOS.ID}=%1 and {AUX_MA_PUNTOS.ID_BARRA}=%2 and "
                                       "{AUX_MA_PUNTOS.USUARIO}='D''Angelo'")
                                   .arg(uno)
                                   .arg(id));
        EXPECT_EQ(p.formulas.value(0), "EMPRESA = 'O''Brien & Cía'");
        EXPECT_EQ(p.formulas.size(), 5);
        EXPECT_EQ(p.orden, QStringList{QString()});
        // The control number moves on by one per coupon, so the first barcode is built with
        // 1234567 and the second with 1234568, each with its own row ID.
        const QString barra = ModPuntos::CodigoBarras(id, "0003", 1234567 + n);
        EXPECT_EQ(Dato(QString("SELECT CODIGOBARRA FROM V_MV_PUNTOS_IMPRESOS WHERE ID = %1").arg(id)), barra);
        EXPECT_EQ(Dato(QString("SELECT SUCURSAL FROM V_MV_PUNTOS_IMPRESOS WHERE ID = %1").arg(id)), "3");
        EXPECT_EQ(Dato(QString("SELECT CAJA_EMISION FROM V_MV_PUNTOS_IMPRESOS WHERE ID = %1").arg(id)), "1");
        // This campaign has OPCION 1 and no raffle counter, so its coupons carry no raffle number.
        EXPECT_TRUE(Dato(QString("SELECT NUMERO_SORTEO FROM V_MV_PUNTOS_IMPRESOS WHERE ID = %1").arg(id)).isEmpty());
    }
    EXPECT_EQ(motor.llamadas.count("MuestraNoImpresos"), 2);   // each coupon a printer refused shown at once
    // One row stands for the whole voucher, not one per coupon: PERIODO holds the count 2 and
    // NUMEROASIENTO the campaign's ID.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_REG = 'CUPO' AND PERIODO = 2 AND "
                     "NUMEROASIENTO = " + QString::number(uno) + " AND TC = 'TK' AND IdComprobante = '" + kCpte +
                     "' AND Tipo_accion = 'I' AND IdComplemento = 0"),
              1);
}

// Checks how the campaign's printer text is split at the bar, then the barcode's composition on
// its own, without a sale.
TEST_P(CuponesTest, ImpresoraYCodigoDeBarras) {
    // Without a bar the whole text is the printer and the second part is empty; with the bar in
    // front, the printer is empty and the second part still counts.
    struct Caso { const char* texto; const char* nombre; const char* segunda; } impresoras[] = {
        {"A|B", "A", "B"}, {"|B", "", "B"}, {"A", "A", ""}, {"", "", ""}};
    for (const auto& k : impresoras) {
        SCOPED_TRACE(k.texto);
        Sql("DELETE FROM V_MA_PUNTOS_DET\nDELETE FROM V_MA_PUNTOS\nDELETE FROM V_MV_CPTE WHERE TC = 'TK'");
        Campania(", SOLO_VIGENCIA, OPCION, IMPRESORA", QString(", 1, 1, '%1'").arg(k.texto), "0", "500", 1);
        Venta("100", "20260601", {});
        motor.impresiones.clear();
        ModPuntos::ImprimeCuponesPuntos("TK", kCpte);
        ASSERT_EQ(motor.impresiones.size(), 1u);
        EXPECT_EQ(motor.impresiones[0].impresora, k.nombre);
        EXPECT_EQ(motor.impresiones[0].segundaParte, k.segunda);
    }
    // ID, branch and control number are joined without the branch's leading zeros, then filled
    // with zeros on the left up to 13 digits: 57, 3 and 1234567 give 5731234567, ten digits, so
    // three zeros go in front.
    EXPECT_EQ(ModPuntos::CodigoBarras(57, "0003", 1234567), "0005731234567");
    // 12345, 12 and 99999999 already make 15 digits, and none of them is cut off.
    EXPECT_EQ(ModPuntos::CodigoBarras(12345, "0012", 99999999), "123451299999999");
    // An ID beyond the range of a signed 32-bit integer must keep its digits: 4000000000, 1 and 1
    // make twelve, and one zero fills up the thirteenth.
    EXPECT_EQ(ModPuntos::CodigoBarras(4000000000LL, "0001", 1), "0400000000011");
}

// A raffle stops before CUPON_HASTA: from 40000 with the limit at 40009, a band of ten coupons
// yields nine, 40000 to 40008. The values above 32767 also show that the counter is not held in 16
// bits.
TEST_P(CuponesTest, SorteoConTope) {
    const long id =
        Campania(", SOLO_VIGENCIA, OPCION, CUPON_PROXIMO, CUPON_HASTA", ", 1, 2, 40000, 40009", "0", "500", 10);
    Venta("100", "20260601", {});
    ModPuntos::ImprimeCuponesPuntos("TK", kCpte);
    EXPECT_EQ(motor.impresiones.size(), 9u);
    // Sorted by ID, the order of registration, so the comparison also proves that the numbers were
    // given out in ascending order.
    const QStringList numeros = testdb::Filas(ModGlobal::gDB.Get(), "SELECT NUMERO_SORTEO FROM V_MV_PUNTOS_IMPRESOS ORDER BY ID");
    QStringList esperados;
    for (int n = 40000; n < 40009; ++n) esperados << QString::number(n);
    EXPECT_EQ(numeros, esperados);
    // The counter now equals the limit, the state in which the next voucher gets nothing.
    EXPECT_EQ(Dato("SELECT CUPON_PROXIMO FROM V_MA_PUNTOS WHERE ID = " + QString::number(id)), "40009");
    // The next voucher: no coupon, no action row.
    Venta("100", "20260601", {}, "000300000058B");
    ModPuntos::ImprimeCuponesPuntos("TK", "000300000058B");
    EXPECT_EQ(motor.impresiones.size(), 9u);
    // Still the one row of the first voucher: an exhausted raffle is not recorded like a band of
    // zero coupons.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_REG = 'CUPO'"), 1);
}

#ifdef KR_FAULT_INJECTION
// When a coupon's insert is refused, the counter's update before it must be undone too, or a
// raffle number would be lost. Nothing may be printed for a coupon that has no row.
TEST_P(CuponesTest, RegistroRechazado) {
    testenv::GtestOperator op;
    const long id =
        Campania(", SOLO_VIGENCIA, OPCION, CUPON_PROXIMO, CUPON_HASTA", ", 1, 2, 1, 100", "0", "500", 2);
    Venta("100", "20260601", {});
    // Removes entries of earlier tests, so the text found in the log at the end comes from this
    // refusal.
    QFile::remove(ModGlobal::ArchivoErrores());
    op.ExpectMsgBox(ui::vbOK, QString("No se pudo registrar el cupón de la campaña %1: ").arg(id));
    // The raffle counter's update, then the coupon's insert, which the database refuses.
    ado::testing::Arm(ModGlobal::gDB->gCnn, {3, 547});
    ModPuntos::ImprimeCuponesPuntos("TK", kCpte);
    // No longer armed means that the refusal really took place and the checks below do not
    // describe an ordinary run.
    EXPECT_FALSE(ado::testing::Armed(ModGlobal::gDB->gCnn));
    EXPECT_TRUE(motor.impresiones.empty());
    // Back at its starting value 1, although the update itself had succeeded before the insert was
    // refused.
    EXPECT_EQ(Dato("SELECT CUPON_PROXIMO FROM V_MA_PUNTOS WHERE ID = " + QString::number(id)), "1");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_PUNTOS_IMPRESOS"), 0);
    // The module must not leave its transaction open on the shared connection after the failure.
    EXPECT_EQ(Cuenta("SELECT @@TRANCOUNT"), 0);
    QFile log(ModGlobal::ArchivoErrores());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("RegistraCuponImpreso"));
}
#endif

// The Boolean parameter selects the database engine, so each test of the suite runs once on either
// one, with NombreMotor supplying the name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, CuponesTest, ::testing::Bool(), testdb::NombreMotor);

namespace {
// Adds nothing to the base fixture, whose second connection, segunda, plays the other counter; the
// class gives these tests a suite name of their own.
class CuponesDosCajasTest : public TwoStationTest {};
}  // namespace

// Two counters registering coupons of one raffle interleaved: every number once, consecutive.
TEST_P(CuponesDosCajasTest, CadaNumeroUnaVez) {
    // No band is needed, because the test calls RegistraCuponImpreso directly and skips the choice
    // of a campaign.
    Sql("DELETE FROM V_MA_PUNTOS_DET\nDELETE FROM V_MA_PUNTOS\n"
        "INSERT INTO V_MA_PUNTOS (DESCRIPCION, OPCION, CUPON_PROXIMO, CUPON_HASTA) VALUES ('S', 2, 100, 1000)");
    const long id = testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT MAX(ID) FROM V_MA_PUNTOS");
    for (int n = 0; n < 6; ++n) {
        // Even turns use the module's default connection, odd turns the second one. The calls
        // alternate in a single thread, so each must see the counter value the other connection
        // has just committed.
        const ModPuntos::Registro r = n % 2 == 0 ? ModPuntos::RegistraCuponImpreso(id, "0001", 2)
                                                 : ModPuntos::RegistraCuponImpreso(id, "0002", 2, *segunda);
        // A positive Id marks success; otherwise Motivo tells why. The check is not fatal, so the
        // remaining turns still run.
        EXPECT_GT(r.Id, 0) << r.Motivo.toStdString();
    }
    QStringList numeros;
    numeros = testdb::Filas(ModGlobal::gDB.Get(), "SELECT NUMERO_SORTEO FROM V_MV_PUNTOS_IMPRESOS ORDER BY NUMERO_SORTEO");
    EXPECT_EQ(numeros, (QStringList{"100", "101", "102", "103", "104", "105"}));
    // Six coupons from 100 on use up 100 to 105 and leave 106 as the next number.
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT CUPON_PROXIMO FROM V_MA_PUNTOS WHERE ID = " +
                                                      QString::number(id)).toLongLong(),
              106);
}

INSTANTIATE_TEST_SUITE_P(Engines, CuponesDosCajasTest, ::testing::Bool(), testdb::NombreMotor);

namespace {

// The demo shop's raffle printed by the program's engine: each coupon the module hands over is
// drawn to a PDF file with the rows as they are at that moment.
class CuponRealTest : public DemoEngineTest {
protected:
    // Runs an external program for at most 60 seconds and returns its standard output as UTF-8
    // text. ADD_FAILURE is used because the ASSERT macros cannot appear in a function that returns
    // a value.
    static QString Herramienta(const QString& programa, const QStringList& argumentos) {
        QProcess p;
        p.start(programa, argumentos);
        if (!p.waitForFinished(60000)) ADD_FAILURE() << programa.toStdString() << " did not finish";
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

}  // namespace

TEST_P(CuponRealTest, SorteoDeLaDemoImpreso) {
    // CuponesTest writes a bare {} under this name in the program folder; it is removed so that
    // the form installed next is the one drawn.
    QFile::remove(errorlog::CarpetaPrograma() + "CUPON.rpt");
    printing::InstalaFormularios();
    Config("USA_CUPONES_DESCUENTO", "SI");
    ModGlobal::gCaja = "1";
    const QString id = "000300000099B";
    // The demo shop's own campaigns stay in place here, and this sale has to qualify for the
    // raffle and earn two coupons.
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Importe) VALUES ('TK  ', '" + id +
        "', 0, '20261215', 6000)\nINSERT INTO V_MV_CpteInsumos (TC, IdComprobante, IdComplemento, Secuencia, "
        "IdArticulo) VALUES ('TK  ', '" + id + "', 0, 1, '                     2001')");
    // The process number in the name keeps test processes running side by side out of each other's
    // files.
    const QString carpeta = QDir::tempPath() + "/kr-cupones-" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(carpeta);
    printing::MotorReportesQt qt;
    testenv::MotorGrabador motor;
    QStringList pdfs;
    // Drawing has to happen inside the print call: the coupon's row in AUX_MA_PUNTOS is deleted
    // after its print, so a replay of the recorded calls later would find no data.
    motor.alImprimir = [&](const testenv::ImpresionGrabada& p) {
        const QString pdf = carpeta + QString("/cupon%1.pdf").arg(pdfs.size() + 1);
        qt.SetDestino(qt.DestinoArchivo());
        qt.SetOpcion("PrintFileName", pdf);
        qt.SetOpcion("PrintFileType", "PDF");
        // An error of the real engine becomes a test failure here and does not travel up through
        // the module, which would treat it as its own print error.
        try {
            qt.Imprimir(p.reporte, p.orden, p.seleccion, p.conexion, p.formulas, p.subreportes);
            qt.Finaliza(1);
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << e.Description.toStdString();
        }
        pdfs << pdf;
    };
    SetMotorReportes(&motor);
    ModPuntos::ImprimeCuponesPuntos("TK", id);
    // Both engines are local variables, so the global pointer is cleared before any check can
    // leave the test.
    SetMotorReportes(nullptr);
    // Read just to explain a wrong number of PDFs in the failure message.
    QFile log(ModGlobal::ArchivoErrores());
    log.open(QIODevice::ReadOnly);
    ASSERT_EQ(pdfs.size(), 2) << log.readAll().toStdString() << motor.impresiones.size();
    // Raffle order is also print order, so barras[n] belongs to pdfs[n].
    const QStringList barras =
        testdb::Filas(ModGlobal::gDB.Get(), "SELECT CODIGOBARRA FROM V_MV_PUNTOS_IMPRESOS ORDER BY NUMERO_SORTEO");
    ASSERT_EQ(barras.size(), 2);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        // The PDF's text with its ligatures undone ("ﬁ" is two letters).
        const QString texto = Herramienta("pdftotext", {"-layout", pdfs[n], "-"}).normalized(QString::NormalizationForm_KC);
        EXPECT_TRUE(texto.contains("Almacén La Esquina S.R.L.")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Sorteo de fin de año")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString("Número de sorteo: %1").arg(n + 1))) << texto.toStdString();
        const QString base = carpeta + QString("/cupon%1").arg(n + 1);
        // With -singlefile the image is called base.png, without a page number, which is the name
        // the next line reads.
        Herramienta("pdftoppm", {"-r", "300", "-png", "-singlefile", pdfs[n], base});
        // Reads the bars back from the drawn image, so the check covers the printed symbol and not
        // merely the text beside it; --raw leaves out the symbology prefix.
        EXPECT_EQ(Herramienta("zbarimg", {"--raw", "-q", base + ".png"}).trimmed(), barras[n].trimmed());
    }
    QDir(carpeta).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Engines, CuponRealTest, ::testing::Bool(), testdb::NombreMotor);
