// The QR row of the print data on each engine: a table of vouchers through a recording QR
// component (the thirteen values in order with their kinds, the logo and its mark), the payload
// the program's component writes for one voucher compared whole, a voucher printed again, and the
// mended failure: a component that fails on a later voucher leaves that voucher without a QR
// image instead of the earlier voucher's.
#include <QDir>
#include <QFile>
#include <QImage>
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "printing/EsquemaImpresion.h"
#include "platform/vb/VbError.h"
#include "printing/ComponenteQR.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "support/Motores.h"
#include "support/SchemaFixture.h"
#include "support/TestEnv.h"
#include <optional>

namespace {

// The values each voucher handed over, as "kind:value" texts; fails when told to.
struct Registro {
    // One entry per GenerarImagen call, a failed one included, since the call is recorded before
    // it raises.
    std::vector<QStringList> llamadas;
    std::vector<QString> archivos;
    int fallaEn = -1;  // the call (from 0) whose GenerarImagen raises
};

// Keeps the values it is given and writes a tiny marker file instead of an image. The factory
// makes a new object each time it is asked, so what must outlast it goes to the shared Registro.
class ComponenteGrabador : public printing::ComponenteQR {
public:
    explicit ComponenteGrabador(Registro& r) : r_(r) {}
    // Hands out the path without creating the file; GenerarImagen writes it later. The number is
    // the count of paths so far, so the first is qr0.png.
    QString crearArchivo() override {
        archivo_ = testenv::TempFolder("qr") + QStringLiteral("/qr%1.png").arg(r_.archivos.size());
        r_.archivos.push_back(archivo_);
        return archivo_;
    }
    QString GenerarImagen(const QVariantList& valores) override {
        QStringList vistos;
        for (const QVariant& v : valores) {
            // The kind is noted because toString gives 1 for a 16-bit, a 32-bit and a text value
            // alike. Kinds other than the two integers are marked t.
            const char* tipo = v.typeId() == QMetaType::Short ? "i16" : v.typeId() == QMetaType::Int ? "i32" : "t";
            vistos << QString::fromLatin1(tipo) + ':' + v.toString();
        }
        const int n = static_cast<int>(r_.llamadas.size());
        r_.llamadas.push_back(vistos);
        if (n == r_.fallaEn) throw vb::VbError(5, "el componente falló");
        QFile f(archivo_);
        // The marker carries the call number, so a stored QR0 or QR1 tells which call drew the
        // image in a row.
        if (f.open(QIODevice::WriteOnly)) f.write("QR" + QByteArray::number(n));
        return archivo_;
    }

private:
    Registro& r_;
    // Set by crearArchivo, which has to run before GenerarImagen on the same object.
    QString archivo_;
};

// Adds a known user, CUIT and agency image to the base fixture, and puts the recording component
// in place through a factory.
class FilaQRTest : public EsquemaImpresionTest {
protected:
    void SetUp() override {
        EsquemaImpresionTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it is tested
        // again before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gPcUsuario = "PC01|CAJERO";
        Escribe(programa_ + "AFIP.PNG", "AFIP");
        // The CUIT is stored with dashes and expected without them. RutaImagenes is relative: the
        // logo cases put their file in img below the program folder.
        Sql(testdb::Configuracion("CUIT", "30-71234567-1") + "\r\n" + testdb::Configuracion("RutaImagenes", "img"));
        printing::SetComponenteQR([this] { return std::make_unique<ComponenteGrabador>(r_); });
    }
    void TearDown() override {
        // The factory captures this fixture, so it is removed before the fixture is destroyed.
        printing::SetComponenteQR(nullptr);
        EsquemaImpresionTest::TearDown();
    }
    static void Escribe(const QString& ruta, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Cuts the key at its fixed places: 000300001234A gives 0003, 00001234 and A.
    static void Genera(const QString& tc, const QString& clave) {
        QString t = tc;
        ModGlobal::GeneraAuxiliarComprobantes(t, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1), "0", 3, "", "",
                                              "", "", "", "", "", false);
    }
    // The QR row of a voucher: "muestra_logo|QR_AFIP|IMG_AFIP|LOGO_EMPRESA" (NULL as "~").
    static QString FilaGuardada(const QString& tc, const QString& clave) {
        // TC is padded to four characters as CabeceraQR stores it. Usuario comes first in the text
        // and has a bar of its own, so PC01|CAJERO|NO|QR0|AFIP|~ is five columns, not six.
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
            "SELECT Usuario, muestra_logo, QR_AFIP, IMG_AFIP, LOGO_EMPRESA FROM AUX_MV_CPTEQR WHERE TC = '" +
            tc.leftJustified(4) + "' AND IdComprobante = '" + clave + "'");
        if (!rs || rs->EOF_()) return "sin fila";
        QStringList out;
        for (const char* c : {"Usuario", "muestra_logo", "QR_AFIP", "IMG_AFIP", "LOGO_EMPRESA"}) {
            const vb::Variant v = rs->Fields(c).Value;
            out << (vb::IsNull(v) ? QStringLiteral("~") : QString::fromLatin1(v.toByteArray()).trimmed());
        }
        // Moves past the first row to prove there is no second; a missing or repeated row returns
        // a text that matches no expected one.
        rs->MoveNext();
        return rs->EOF_() ? out.join('|') : "más de una fila";
    }
    // Counts line ends in the error log. A log that cannot be opened, as when nothing was written,
    // counts as 0.
    static int LineasLog() {
        QFile f(ModGlobal::ArchivoErrores());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(f.readAll().count('\n'));
    }
    Registro r_;
};

// importe, moneda, numeroDoc and cotizacion enter the statement as given, so callers write NULL or
// add their own quotes. A cotizacion of 0 stands for a voucher stored without a rate. The closing
// line break lets several statements join into one batch.
QString CabeceraQR(const QString& tc, const QString& clave, const QString& fecha, const QString& importe,
                 const QString& moneda, const QString& doc, const QString& numeroDoc, const QString& cotizacion = "0") {
    return "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Importe, Moneda, Cotizacion, DOCUMENTOTIPO, "
           "DOCUMENTONUMERO, CondicionIva) VALUES ('" +
           tc.leftJustified(4) + "', '" + clave + "', 0, '" + fecha + "', " + importe + ", " + moneda + ", " +
           cotizacion + ", '" + doc + "', " + numeroDoc + ", '   1')\r\n";
}

struct CasoQR {
    const char* que;
    QString sql;                // the voucher and what it needs
    QString tc, clave;
    // Settings as name=value parted by semicolons; the bare word logo writes the logo file
    // instead.
    QString ajustes;            // further settings
    QStringList esperados;      // the thirteen values
    QString fila;               // the stored row
};

// The cases take the first three: the 16-bit 1, the date 20250310 with dashes and the CUIT without
// its separators.
const QStringList kLocal = {"i16:1", "t:2025-03-10", "t:30712345671", "i32:3", "i32:1", "i32:1234"};

std::vector<CasoQR> CasosQR() {
    // Puts the thirteen values in order: 3 common ones, the 4 in siete, currency and rate, and the
    // 4 in resto.
    const auto valores = [](const QStringList& siete, const QString& moneda, const QString& ctz,
                            const QStringList& resto) { return kLocal.mid(0, 3) + siete + QStringList{moneda, ctz} + resto; };
    const QString kCae = "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE) VALUES ('FC  ', '000300001234A', "
                         "'71234567890123')\r\n";
    // Amounts are hundredths in 15 digits, with any minus sign in front: 1210.5 becomes
    // 000000000121050 and -50 becomes -000000000005000. Rates are millionths in 19 digits: 1000.5
    // becomes 0000000001000500000. Local currency and a missing quotation give the 16-bit number 1
    // instead of a text. In the third case the stored 1000.5 must win over 1050.25, the last
    // quotation of that day.
    return {
        {"local currency without code, one decimal, CAE, CUIT and document with separators",
         CabeceraQR("FC", "000300001234A", "20250310", "1210.5", "NULL", "  80", "'20-12345678/ 6'") + kCae, "FC",
         "000300001234A", "",
         valores({"i32:3", "i32:1", "i32:1234", "t:000000000121050"}, "t:PES", "i16:1",
                 {"i16:80", "t:20123456786", "t:E", "t:71234567890123"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
        {"currency 0 is local; a voucher without CAE; a delivery note has no agency type; the document's digits",
         CabeceraQR("RM", "000300001234R", "20250310", "100", "'0'", "  96", "'30.123.456'"), "RM", "000300001234R", "",
         valores({"i32:3", "i32:0", "i32:1234", "t:000000000010000"}, "t:PES", "i16:1",
                 {"i16:99", "t:30123456", "t:E", "t:"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
        {"currency 2: its agency code and the rate stored with the voucher, not the day's last quotation",
         CabeceraQR("FC", "000300001234A", "20250310", "-50", "'2'", "  80", "'20123456786'", "1000.5") +
             "INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION, CODIGO_AFIP) VALUES ('   2', 'Euro', '060')\r\n"
             "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('20250310 09:00', 1000.5)\r\n"
             "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('20250310 18:00', 1050.25)\r\n"
             "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('20250311 08:00', 2000)\r\n"
             "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('20250310 12:00', 1020)\r\n",
         "FC", "000300001234A", "",
         valores({"i32:3", "i32:1", "i32:1234", "t:-000000000005000"}, "t:060", "t:0000000001000500000",
                 {"i16:80", "t:20123456786", "t:E", "t:"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
        {"currency 2 stored without a rate: the last quotation of the voucher's day; DOL without a code; no document "
         "number is 99 and 0",
         CabeceraQR("FC", "000300001234A", "20250310", "-50", "'2'", "  80", "NULL") +
             "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('20250310 09:00', 1000.5)\r\n"
             "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('20250310 12:00', 1020)\r\n",
         "FC", "000300001234A", "",
         valores({"i32:3", "i32:1", "i32:1234", "t:-000000000005000"}, "t:DOL", "t:0000000001020000000",
                 {"i16:99", "t:0", "t:E", "t:"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
        {"currency 2 without a quotation that day: rate 1, DOL",
         CabeceraQR("FC", "000300001234A", "20250310", "1", "'2'", "  80", "NULL"), "FC", "000300001234A", "",
         valores({"i32:3", "i32:1", "i32:1234", "t:000000000000100"}, "t:DOL", "i16:1", {"i16:99", "t:0", "t:E", "t:"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
        {"logo at the left and a readable logo",
         CabeceraQR("FC", "000300001234A", "20250310", "1", "'1'", "  80", "NULL"), "FC", "000300001234A",
         "PrintLogo_FC_NC_ND=SI;FORMULARIOS_LOGO_IZQUIERDA=SI;logo",
         valores({"i32:3", "i32:1", "i32:1234", "t:000000000000100"}, "t:PES", "i16:1", {"i16:99", "t:0", "t:E", "t:"}),
         "PC01|CAJERO|IZ|QR0|AFIP|LOGO"},
        {"logo centred but no logo file: NO and no logo",
         CabeceraQR("FC", "000300001234A", "20250310", "1", "'1'", "  80", "NULL"), "FC", "000300001234A",
         "PrintLogo_FC_NC_ND=SI;FORMULARIOS_LOGO_IZQUIERDA=NO",
         valores({"i32:3", "i32:1", "i32:1234", "t:000000000000100"}, "t:PES", "i16:1", {"i16:99", "t:0", "t:E", "t:"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
        {"no logo asked and a readable logo: NO and no logo",
         CabeceraQR("FC", "000300001234A", "20250310", "1", "'1'", "  80", "NULL"), "FC", "000300001234A", "logo",
         valores({"i32:3", "i32:1", "i32:1234", "t:000000000000100"}, "t:PES", "i16:1", {"i16:99", "t:0", "t:E", "t:"}),
         "PC01|CAJERO|NO|QR0|AFIP|~"},
    };
}

TEST_P(FilaQRTest, ValuesInOrderWithTheirKindsAndTheRow) {
    for (const CasoQR& c : CasosQR()) {
        SCOPED_TRACE(c.que);
        // Assigned in place, so the reference the factory hands out stays good; the count starts
        // over and each case expects QR0.
        r_ = Registro{};
        // The cases reuse the same keys in one database, so leftovers of the previous one must go.
        // CUIT and RutaImagenes do not match the patterns and stay.
        ModGlobal::gDB->gCnn.Execute(
            "DELETE FROM V_MV_CPTE\r\nDELETE FROM V_MV_CPTE_ELECTRONICOS\r\nDELETE FROM TA_COTIZACION\r\n"
            "DELETE FROM TA_MONEDAS\r\n"
            "DELETE FROM AUX_MV_CPTEQR\r\nDELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'PrintLogo%' OR CLAVE LIKE "
            "'FORMULARIOS%'");
        QFile::remove(programa_ + "img/logo.jpg");
        Sql(c.sql);
        for (const QString& a : c.ajustes.split(';', Qt::SkipEmptyParts)) {
            if (a == "logo") {
                Escribe(programa_ + "img/logo.jpg", "LOGO");
                continue;
            }
            Sql(testdb::Configuracion(a.section('=', 0, 0), a.section('=', 1)));
        }
        Genera(c.tc, c.clave);
        ASSERT_EQ(r_.llamadas.size(), 1u);
        EXPECT_EQ(r_.llamadas[0].join(' '), c.esperados.join(' '));
        EXPECT_EQ(FilaGuardada(c.tc, c.clave), c.fila);
        // The image file is gone once the row is saved.
        EXPECT_FALSE(QFile::exists(r_.archivos[0]));
    }
    // Checked once for all the cases: missing codes, rates, documents or logo files are ordinary
    // input and log nothing.
    EXPECT_EQ(LineasLog(), 0);
}

// Printed again, from another station, the voucher keeps one QR row: the last one.
TEST_P(FilaQRTest, PrintedAgainReplacesItsRow) {
    Sql(CabeceraQR("FC", "000300001234A", "20250310", "1", "'1'", "  80", "NULL"));
    Genera("FC", "000300001234A");
    ModGlobal::gPcUsuario = "PC02|OTRO";
    // The second drawing is call 1, so its marker is QR1. A row left from PC01 would make
    // FilaGuardada answer that there is more than one.
    Genera("FC", "000300001234A");
    EXPECT_EQ(FilaGuardada("FC", "000300001234A"), "PC02|OTRO|NO|QR1|AFIP|~");
}

// A component that fails on the second voucher leaves that voucher's QR NULL (never the first
// voucher's image), still writes its row and notes the failure once.
TEST_P(FilaQRTest, FailingComponentLeavesNoStaleImage) {
    Sql(CabeceraQR("FC", "000300001234A", "20250310", "1", "'1'", "  80", "NULL") +
        CabeceraQR("FC", "000300001235A", "20250310", "2", "'1'", "  80", "NULL"));
    // Call 0, for 1234, draws; call 1, for 1235, raises.
    r_.fallaEn = 1;
    Genera("FC", "000300001234A");
    Genera("FC", "000300001235A");
    EXPECT_EQ(FilaGuardada("FC", "000300001234A"), "PC01|CAJERO|NO|QR0|AFIP|~");
    EXPECT_EQ(FilaGuardada("FC", "000300001235A"), "PC01|CAJERO|NO|~|AFIP|~");
    EXPECT_EQ(LineasLog(), 1);
    // The file drawn for the first voucher must have been deleted; for the second none was
    // written, since the component raises before opening it.
    for (const QString& a : r_.archivos) EXPECT_FALSE(QFile::exists(a)) << a.toStdString();
}

// A value that cannot be computed (a point of sale that is no number) gives no QR, never the
// previous voucher's values: the component is not asked to draw.
TEST_P(FilaQRTest, ValueThatCannotBeComputedGivesNoImage) {
    Sql(CabeceraQR("FC", "000300001234A", "20250310", "1", "'1'", "  80", "NULL") +
        CabeceraQR("FC", "00X300001234A", "20250310", "1", "'1'", "  80", "NULL"));
    Genera("FC", "000300001234A");
    Genera("FC", "00X300001234A");
    // The one call belongs to the first voucher. The second stops at 00X3, before drawing, yet its
    // row is still saved with user, mark and agency image.
    EXPECT_EQ(r_.llamadas.size(), 1u);
    EXPECT_EQ(FilaGuardada("FC", "00X300001234A"), "PC01|CAJERO|NO|~|AFIP|~");
    EXPECT_EQ(LineasLog(), 1);
}

// Bool gives each TEST_P above a false and a true run, one per engine, and NombreMotor names them.
INSTANTIATE_TEST_SUITE_P(Engines, FilaQRTest, ::testing::Bool(), testdb::NombreMotor);

// The payload of the program's component for one voucher, whole, and the number forms of its
// amount and rate.
TEST(ComponenteQR, PayloadTextWhole) {
    const QVariantList valores = {QVariant::fromValue(short(1)), "2025-03-10", "30712345671", 99, 1, 501, "000000008828000",
                                  "PES", QVariant::fromValue(short(1)), QVariant::fromValue(short(80)), "30685432192", "E", "75104123456789"};
    // Text that holds a number, such as the CUIT or the CAE, is written without quotes; the amount
    // keeps two decimals, 000000008828000 giving 88280.00.
    const QString json = R"({"ver":1,"fecha":"2025-03-10","cuit":30712345671,"ptoVta":99,"tipoCmp":1,"nroCmp":501,)"
                         R"("importe":88280.00,"moneda":"PES","ctz":1,"tipoDocRec":80,"nroDocRec":30685432192,)"
                         R"("tipoCodAut":"E","codAut":75104123456789})";
    EXPECT_EQ(printing::TextoQR(valores), "https://www.afip.gob.ar/fe/qr/?p=" + json.toUtf8().toBase64());

    struct Numero {
        QVariant importe, ctz;
        const char* texto;
    };
    // The amount is divided by 100 and keeps both decimals: -5000 gives -50.00 and 1 gives 0.01.
    // The rate is divided by 1000000 and loses its trailing zeros: 1020000000 gives 1020,
    // 350250000 gives 350.25 and 125 gives 0.000125.
    for (const Numero& n : {Numero{"-000000000005000", "0000000001020000000", R"("importe":-50.00,"moneda":"PES","ctz":1020,)"},
                            Numero{"000000000121050", "0000000000350250000", R"("importe":1210.50,"moneda":"PES","ctz":350.25,)"},
                            Numero{"000000000000001", "0000000000000000125", R"("importe":0.01,"moneda":"PES","ctz":0.000125,)"}}) {
        QVariantList v = valores;
        v[6] = n.importe;
        v[8] = n.ctz;
        const QString decodificado =
            QString::fromUtf8(QByteArray::fromBase64(printing::TextoQR(v).section("?p=", 1).toLatin1()));
        // Each fragment runs up to the comma after ctz, so extra digits in the rate would not
        // pass.
        EXPECT_TRUE(decodificado.contains(QString::fromLatin1(n.texto))) << decodificado.toStdString();
    }
    // The image: a PNG of 8-pixel modules with a quiet zone of 4.
    const QByteArray png = printing::ImagenQR(printing::TextoQR(valores).toUtf8());
    QImage imagen;
    ASSERT_TRUE(imagen.loadFromData(png, "PNG"));
    EXPECT_EQ(imagen.width() % 8, 0);
    // The margin is 4 times 8 = 32 pixels, so 31 is its last white pixel and 32 the first of the
    // corner pattern, which is dark in a QR code.
    EXPECT_EQ(imagen.pixel(31, 31), qRgb(255, 255, 255));
    EXPECT_EQ(imagen.pixel(32, 32), qRgb(0, 0, 0));
}

}  // namespace
