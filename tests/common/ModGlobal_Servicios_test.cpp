// Small shared services: the temporary file (names, line ends, show and delete, the file
// already in use), the temporary folder, file opening, the progress bar and the combo lookup.
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include "common/ModGlobal_Servicios.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/DateTime.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// Gives a marker text when the file cannot be opened, so a missing file never compares equal to an
// empty one. The blank-text test relies on this when it expects an empty QByteArray.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// Each test gets its own temporary folder, a fixed time of day and an opener that only records
// what it is asked to open. The file that ArchivoTemporal has in use outlives the call that
// created it, so it would also outlive the test unless TearDown ends it.
class ServiciosTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldTemp = qgetenv("TEMP");
        oldTmp = qgetenv("TMP");
        carpeta = testenv::TempFolder("servicios");
        qputenv("TEMP", carpeta.toUtf8());
        qputenv("TMP", carpeta.toUtf8());
        // 09:05:07 is where the name 090507 in the tests comes from. As the clock never advances,
        // two creations in one test always fall in the same second.
        vb::SetClock([] { return vb::MakeDate(2024, 5, 2, 9, 5, 7); });
        // The lambda holds this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        SetFileOpener([this](const QString& ruta, int modo) { abiertos.push_back({ruta, modo}); });
    }
    void TearDown() override {
        QString ruta;
        // Runs while the recording opener is still installed: a file left open by the test ends up
        // in abiertos instead of being launched on the desktop.
        ArchivoTemporal(kArchivoMostrar, {}, {}, ruta);   // leave no file in use for the next test
        SetFileOpener({});
        vb::SetClock({});
        qputenv("TEMP", oldTemp);
        qputenv("TMP", oldTmp);
    }
    testenv::GtestOperator op;
    QByteArray oldTemp, oldTmp;
    QString carpeta;
    std::vector<std::pair<QString, int>> abiertos;
};

TEST_F(ServiciosTest, CarpetaTemporalTomaTmpCuandoTempEstaPuesta) {
    const QString otra = testenv::TempFolder("servicios-tmp");
    // The blanks around the value must be trimmed and the closing separator added: "  folder  "
    // comes back as "folder/".
    qputenv("TMP", ("  " + otra + "  ").toUtf8());
    EXPECT_EQ(TempFolder(), otra + "/");
    qputenv("TMP", "");   // TEMP set, TMP empty: the computer's folder (TEMP here)
    EXPECT_EQ(TempFolder(), carpeta + "/");
    qunsetenv("TEMP");
    qputenv("TMP", "");
    // With neither variable usable the folder depends on the machine, so only the closing
    // separator can be checked.
    EXPECT_TRUE(TempFolder().endsWith('/'));
}

TEST_F(ServiciosTest, CrearConNombreDelRelojYTerminacionesDeLinea) {
    QString ruta;
    // An empty path asks for a name made from the clock and the extension. The chosen path comes
    // back in the last argument, and the later calls are given it.
    ArchivoTemporal(kArchivoCrear, "primera", "htm", ruta);
    EXPECT_EQ(ruta, carpeta + "/090507.htm");
    ArchivoTemporal(kArchivoEscribir, "segunda", "htm", ruta);
    ArchivoTemporal(kArchivoMostrar, {}, "htm", ruta);
    // Every text written is followed by two carriage returns and a line feed. The comparison is on
    // raw bytes so that the doubled return is seen.
    EXPECT_EQ(ReadAll(ruta), QByteArray("primera\r\r\nsegunda\r\r\n"));
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].first, ruta);
    EXPECT_EQ(abiertos[0].second, 6);

    QString xls;
    // Here the extension brings its own dot and capitals, and the name must end in it exactly as
    // given. Deleting must also work on the file that is still open from the writes.
    ArchivoTemporal(kArchivoCrear, "a\tb", ".XLS", xls);
    ArchivoTemporal(kArchivoEscribir, "c\td", ".XLS", xls);
    ArchivoTemporal(kArchivoBorrar, {}, ".XLS", xls);
    EXPECT_TRUE(xls.endsWith(".XLS"));
    EXPECT_FALSE(QFile::exists(xls));
}

TEST_F(ServiciosTest, DosCreacionesEnElMismoSegundoNoChocan) {
    QString primera, segunda;
    ArchivoTemporal(kArchivoCrear, "uno", "htm", primera);
    ArchivoTemporal(kArchivoCrear, "dos", "htm", segunda);   // the first is still open
    EXPECT_EQ(primera, carpeta + "/090507.htm");
    // 090507.htm is taken and still open, so the second name has to differ while keeping the time
    // as its beginning.
    EXPECT_NE(segunda, primera);
    EXPECT_TRUE(segunda.startsWith(carpeta + "/090507"));
    ArchivoTemporal(kArchivoMostrar, {}, "htm", segunda);
    // Each text must be in its own file: the second creation neither cuts short nor adds to the
    // first.
    EXPECT_EQ(ReadAll(primera), QByteArray("uno\r\r\n"));
    EXPECT_EQ(ReadAll(segunda), QByteArray("dos\r\r\n"));
}

TEST_F(ServiciosTest, TextoEnBlancoCreaArchivoVacioYRutaDadaSeReemplaza) {
    const QString dada = carpeta + "/carta.txt";
    {
        // The inner block closes the file on leaving, so the old content is on disk and the handle
        // is gone before ArchivoTemporal opens the same path.
        QFile f(dada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo contenido");
    }
    QString ruta = dada;
    // A text of blanks counts as no text: not even a line end is written. The 15 old bytes must be
    // gone too, which shows that the file is replaced and not appended to.
    ArchivoTemporal(kArchivoCrear, "   ", "txt", ruta);
    EXPECT_EQ(ruta, dada);
    ArchivoTemporal(kArchivoMostrar, {}, "txt", ruta);
    EXPECT_EQ(ReadAll(dada), QByteArray());
}

TEST_F(ServiciosTest, ElArchivoEnUsoNoSeAbreOtraVez) {
    QString ruta;
    ArchivoTemporal(kArchivoCrear, "uno", "htm", ruta);
    // Passing the path of the open file asks for that very file again, unlike an empty path, which
    // would get a fresh name.
    QString misma = ruta;
    ArchivoTemporal(kArchivoCrear, "dos", "htm", misma);   // three attempts, then gives up
    QString marca = "sin tocar";
    // A write ignores the path it receives and hands back that of the file in use, so marca tells
    // which file is open. "dos" never reaches the disk; "uno" and "tres" do.
    ArchivoTemporal(kArchivoEscribir, "tres", "htm", marca);
    EXPECT_EQ(marca, ruta);   // still the first file, still open
    ArchivoTemporal(kArchivoMostrar, {}, "htm", marca);
    EXPECT_EQ(ReadAll(ruta), QByteArray("uno\r\r\ntres\r\r\n"));
}

TEST_F(ServiciosTest, EscribirSinArchivoAbiertoNoDevuelveRuta) {
    QString ruta;
    ArchivoTemporal(kArchivoCrear, "uno", "htm", ruta);
    // Showing ends the use of the file, so the write below has nowhere to go and leaves marca as
    // it was.
    ArchivoTemporal(kArchivoMostrar, {}, "htm", ruta);
    QString marca = "sin tocar";
    ArchivoTemporal(kArchivoEscribir, "dos", "htm", marca);   // error 52: nothing shown
    EXPECT_EQ(marca, "sin tocar");
    EXPECT_EQ(ReadAll(ruta), QByteArray("uno\r\r\n"));
}

TEST_F(ServiciosTest, CarpetaInexistentePasaPorLaRutinaDeErrores) {
    QString ruta = carpeta + "/no-existe/x.htm";
    // The answer has to be queued before the call, because the message box comes up inside
    // ArchivoTemporal.
    op.ExpectMsgBox(ui::vbAbort, "(76) No se ha encontrado la ruta de acceso");
    ArchivoTemporal(kArchivoCrear, "uno", "htm", ruta);
    EXPECT_EQ(ruta, carpeta + "/no-existe/x.htm");   // left as given
    EXPECT_TRUE(op.LastSeen().title.contains("ArchivoTemporal"));
    // The error routine writes its log in the temporary folder, which SetUp pointed at this test's
    // own.
    EXPECT_TRUE(QFile::exists(carpeta + "/VQERR.LOG"));
}

TEST_F(ServiciosTest, OtraAccionNoHaceNada) {
    QString ruta = "x";
    ArchivoTemporal(9, "uno", "htm", ruta);
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
}

TEST_F(ServiciosTest, EjecutaArchivoPasaLaRutaSinComillas) {
    // The blank in the path must reach the opener without quotes around it. The flag picks the
    // window mode: true gives 6, as when a temporary file is shown, and false gives 0.
    EjecutaArchivo("/tmp/con blancos/a.pdf", true);
    EjecutaArchivo("/tmp/b.pdf", false);
    ASSERT_EQ(abiertos.size(), 2u);
    EXPECT_EQ(abiertos[0], std::make_pair(QString("/tmp/con blancos/a.pdf"), 6));
    EXPECT_EQ(abiertos[1], std::make_pair(QString("/tmp/b.pdf"), 0));
}

TEST(Servicios, ContieneComilla) {
    EXPECT_TRUE(ContieneComilla("O'Brien"));
    EXPECT_TRUE(ContieneComilla("'"));
    EXPECT_FALSE(ContieneComilla("O\"Brien"));
    EXPECT_FALSE(ContieneComilla(""));
}

TEST(Servicios, DibujaProgreso) {
    // Zero leaves the number out but keeps the sign; 42.4 is shown as 42.
    EXPECT_EQ(ProgressCaption(0, "Exportando"), "Exportando %");
    EXPECT_EQ(ProgressCaption(42.4, "Exportando"), "Exportando 42%");

    QImage imagen(200, 20, QImage::Format_RGB32);
    // 25% of 200 pixels puts the edge at x = 50. The probes at 48 and 52 stand on either side of
    // it, so a rounding of one pixel does not matter.
    DibujaProgreso(imagen, 25, ui::vbRed, "");
    const QRgb rojo = qRgb(255, 0, 0);
    const QRgb blanco = qRgb(255, 255, 255);
    EXPECT_EQ(imagen.pixel(2, 2), rojo);
    EXPECT_EQ(imagen.pixel(48, 18), rojo);
    EXPECT_EQ(imagen.pixel(52, 2), blanco);
    EXPECT_EQ(imagen.pixel(199, 19), blanco);

    // Where the bar covers the caption the ink shows inverted (not red on black is cyan).
    DibujaProgreso(imagen, 100, ui::vbRed, "MMMMMMMMMM");
    // Where the letters fall depends on the font, so the whole picture is searched until one
    // inverted pixel turns up.
    bool inverted = false;
    for (int x = 0; x < imagen.width() && !inverted; ++x)
        for (int y = 0; y < imagen.height() && !inverted; ++y) inverted = imagen.pixel(x, y) == qRgb(0, 255, 255);
    EXPECT_TRUE(inverted);

    ui::Label cuadro;   // a picture box shown as a label gets the drawing at its size
    cuadro.resize(120, 16);
    DibujaProgreso(cuadro, 50, ui::vbBlue, "Leidos");
    EXPECT_EQ(cuadro.pixmap().size(), QSize(120, 16));
}

TEST(Servicios, UbicaEnCombo) {
    ui::ComboBox combo;
    // Items carry a code in their last four characters, padded with blanks: "Tarjeta   12" ends in
    // "  12". " CHEQUE " has no code and serves the search by whole text.
    for (const char* item : {"Efectivo    1", "Cheque      2", " CHEQUE ", "Tarjeta   12"}) combo.AddItem(item);
    combo.SetListIndex(0);
    // With true the whole item is compared, ignoring case and outer blanks. "Cheque      2" at
    // index 1 therefore does not match, and " CHEQUE " at index 2 does.
    UbicaEnCombo(combo, " cheque ", true, 0);
    EXPECT_EQ(combo.ListIndex(), 2);
    UbicaEnCombo(combo, "2", false, 4);   // the last four characters, trimmed
    EXPECT_EQ(combo.ListIndex(), 1);
    UbicaEnCombo(combo, "12", false, 4);
    EXPECT_EQ(combo.ListIndex(), 3);
    UbicaEnCombo(combo, "nada", true, 0);   // no match keeps the selection
    EXPECT_EQ(combo.ListIndex(), 3);
}

}  // namespace
