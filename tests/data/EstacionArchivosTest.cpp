// The station's printer files: Comanderas.cfg (910-byte records) and Printers.Fis (585-byte
// records) in the program folder, written here byte by byte.
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "platform/vb/Cp1252.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ModGlobal;

namespace {

// Tests the readers of two fixed-width station files by planting whole records as raw bytes and
// checking which record ends up in the global areas gRegComandera and gRegImpresoraFiscal.
// Comandera and Fiscal build one record each, Escribe stores them in the program folder, and the
// tests then call a reader and look at its flag and the global record. SetUp deletes both files
// and resets both records, because the folder and the globals outlive a single test.
class ArchivosEstacion : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = errorlog::CarpetaPrograma();
        QDir().mkpath(carpeta);
        QFile::remove(carpeta + "Comanderas.cfg");
        QFile::remove(carpeta + "Printers.Fis");
        gRegComandera = RegComandera();
        gRegImpresoraFiscal = RegImpresoraFiscal();
    }
    void TearDown() override {
        QFile::remove(carpeta + "Comanderas.cfg");
        QFile::remove(carpeta + "Printers.Fis");
    }
    // Opening with WriteOnly truncates, so a second call in one test replaces the file. The QFile
    // closes on return, which flushes the bytes before a reader opens the file. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void Escribe(const QString& nombre, const QByteArray& bytes) {
        QFile f(carpeta + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A field padded to its width with the given fill byte.
    static QByteArray Campo(const QString& texto, int ancho, char relleno = ' ') {
        // Converts before cutting, so the width counts bytes of the record: "Ñandú" takes 5 bytes
        // here. Cutting first also keeps the fill length below from going negative.
        QByteArray b = vb::ToCp1252(texto).left(ancho);
        b.append(QByteArray(ancho - b.size(), relleno));
        return b;
    }
    static QByteArray Comandera(const QString& estacion, const QString& nombre, const QString& puerto,
                                char relleno = ' ') {
        // Key, name and port take 254 + 150 + 5 = 409 bytes, and blanks fill the other 501. The
        // port is blank-padded whatever fill the caller asks for.
        QByteArray r = Campo(estacion, 254, relleno) + Campo(nombre, 150, relleno) + Campo(puerto, 5);
        r += QByteArray(910 - r.size(), ' ');
        return r;
    }
    static QByteArray Fiscal(const QString& estacion, const QString& modelo, const QString& puerto,
                             char relleno = ' ') {
        RegImpresoraFiscal reg;
        reg.Puerto = puerto;
        reg.LargoDatosCliente = "40";
        reg.Marca1 = "S";
        // Starts from the record's own layout and overwrites the first 404 bytes, so key and model
        // can carry a fill byte of the test's choice. Each replacement has the length it replaces,
        // which keeps the later fields in place.
        QByteArray r = reg.ABytes();
        r.replace(0, 254, Campo(estacion, 254, relleno));
        r.replace(254, 150, Campo(modelo, 150, relleno));
        return r;
    }

    QString carpeta;
    const QString estacion = EstacionImpresoras();
};

}  // namespace

TEST_F(ArchivosEstacion, RegistrosIdaYVuelta) {
    RegImpresoraFiscal reg;
    reg.Estacion = "PC|ANA";
    reg.Modelo = "Modelo Ñandú";
    reg.Reservado17 = "zz";
    const QByteArray bytes = reg.ABytes();
    ASSERT_EQ(bytes.size(), RegImpresoraFiscal::LargoRegistro);
    // Offset 583 plus 2 is 585, so this field closes the record; a wrong width in an earlier field
    // would shift it.
    EXPECT_EQ(bytes.mid(583, 2), "zz");
    const RegImpresoraFiscal leido = RegImpresoraFiscal::DesdeBytes(bytes);
    EXPECT_EQ(leido.Modelo.trimmed(), "Modelo Ñandú");
    EXPECT_EQ(RegComandera().ABytes().size(), RegComandera::LargoRegistro);
    // Reading keeps the padding of the 5-byte port, which is why the other tests trim it before
    // comparing.
    EXPECT_EQ(RegComandera::DesdeBytes(Comandera("a", "b", "COM3")).Puerto, "COM3 ");
}

TEST_F(ArchivosEstacion, ComanderasSinArchivoONadaQueElegir) {
    bool encontrado = false;
    LeeConfigComanderas(encontrado, "");
    EXPECT_FALSE(encontrado);

    // This station with an empty printer name, another station, and a partial tail.
    Escribe("Comanderas.cfg", Comandera(estacion, "", "COM1") + Comandera("OTRA|PC", "Cocina", "COM2") +
                                  Comandera(estacion, "Cocina", "COM3").left(500));
    // The 500-byte tail already holds the full key, name and port (409 bytes), so only its short
    // length keeps it from matching.
    LeeConfigComanderas(encontrado, "");
    EXPECT_FALSE(encontrado);
}

TEST_F(ArchivosEstacion, ComanderasPrimeraDeLaEstacion) {
    // Key in other letter case and padded with NUL; two printers for this station.
    Escribe("Comanderas.cfg", Comandera("OTRA|PC", "Barra", "COM9") +
                                  Comandera(estacion.toUpper(), "Cocina", "COM3", '\0') +
                                  Comandera(estacion.toLower(), "Barra", "COM4"));
    bool encontrado = false;
    // An empty printer name asks for the station's first named record: COM9 belongs to another
    // station, and COM3 comes before COM4.
    LeeConfigComanderas(encontrado, "");
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(gRegComandera.Puerto.trimmed(), "COM3");

    encontrado = false;
    // The name is matched without regard to case, and only within this station, so the other
    // station's "Barra" on COM9 is passed over.
    LeeConfigComanderas(encontrado, "BARRA");
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(gRegComandera.Puerto.trimmed(), "COM4");

    encontrado = false;
    LeeConfigComanderas(encontrado, "Parrilla");
    EXPECT_FALSE(encontrado);
}

TEST_F(ArchivosEstacion, ImpresoraFiscalModeloYCola) {
    bool encontrado = false;
    LeeConfigImpresoraFiscal(encontrado);
    EXPECT_FALSE(encontrado);

    // 1200 bytes: two records and a 30-byte tail. The first matches the key (other case, NUL
    // padding) but has no model; the second has one.
    QByteArray bytes = Fiscal(estacion.toUpper(), "", "COM1", '\0') + Fiscal(estacion.toLower(), "EPSON TM", "USB", '\xFF');
    // 2 x 585 + 30 = 1200.
    bytes += Fiscal(estacion, "Cola", "COM7").left(30);
    ASSERT_EQ(bytes.size(), 1200);
    Escribe("Printers.Fis", bytes);
    LeeConfigImpresoraFiscal(encontrado);
    EXPECT_TRUE(encontrado);
    // The second record matches although its key and model are filled with 0xFF bytes.
    EXPECT_EQ(gRegImpresoraFiscal.Puerto.trimmed(), "USB");
    EXPECT_EQ(gRegImpresoraFiscal.LargoDatosCliente.trimmed(), "40");
    EXPECT_EQ(gRegImpresoraFiscal.Marca1, "S");
}

TEST_F(ArchivosEstacion, ImpresoraFiscalSinCoincidenciaDejaElUltimo) {
    Escribe("Printers.Fis", Fiscal("OTRA|PC", "Modelo1", "COM2") + Fiscal("OTRA|PC2", "Modelo2", "COM5"));
    bool encontrado = false;
    LeeConfigImpresoraFiscal(encontrado);
    EXPECT_FALSE(encontrado);
    // Each full record passes through the global area as it is read, so without a match the last
    // one, COM5, stays there. A caller must check the flag before using the record.
    EXPECT_EQ(gRegImpresoraFiscal.Puerto.trimmed(), "COM5");

    // A file shorter than one record holds none: the area is cleared.
    Escribe("Printers.Fis", QByteArray(100, 'x'));
    // Starting from true tells an untouched flag from one the reader set to false.
    encontrado = true;
    LeeConfigImpresoraFiscal(encontrado);
    EXPECT_TRUE(encontrado);   // left as the caller set it
    EXPECT_TRUE(gRegImpresoraFiscal.Estacion.isEmpty());
}

TEST_F(ArchivosEstacion, PuedeAbrirArchivo) {
    Escribe("Printers.Fis", "x");
    EXPECT_TRUE(PuedeAbrirArchivo(carpeta + "Printers.Fis"));
    // A folder, a missing file and an empty name all give the same false, so the caller can't tell
    // them apart.
    EXPECT_FALSE(PuedeAbrirArchivo(carpeta));
    EXPECT_FALSE(PuedeAbrirArchivo(carpeta + "no-existe.txt"));
    EXPECT_FALSE(PuedeAbrirArchivo(""));
}
