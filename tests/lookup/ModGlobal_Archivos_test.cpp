// Tests of the file existence test, the file copy and the list membership test.
#include "lookup/ModGlobal_Archivos.h"
#include "support/TestEnv.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Returns the path even when the open fails, so a test can create and name a file in one
// expression. WriteOnly truncates, so a second call on the same path replaces the old bytes.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

// An unreadable file and an empty one both come back as an empty array.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The i / 7 term keeps the bytes from repeating every 256, so a block copied twice or out of order
// changes the result: byte 0 is 0, while byte 32768 is 4681 & 0xFF = 73.
QByteArray Pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

TEST(ExisteArchivo, FileFolderAndMissing) {
    const QString dir = testenv::TempFolder("existe");
    const QString file = WriteFile(dir + "/foto con blanco.jpg", "x");
    const QString empty = WriteFile(dir + "/vacio.txt", "");
    EXPECT_TRUE(ModGlobal::ExisteArchivo(file));
    // Quotes around the path are ignored, blanks inside it are kept.
    EXPECT_TRUE(ModGlobal::ExisteArchivo("\"" + file + "\""));
    EXPECT_TRUE(ModGlobal::ExisteArchivo(empty));
    EXPECT_FALSE(ModGlobal::ExisteArchivo(dir));
    EXPECT_FALSE(ModGlobal::ExisteArchivo(dir + "/falta.jpg"));
    EXPECT_FALSE(ModGlobal::ExisteArchivo(""));
    EXPECT_FALSE(ModGlobal::ExisteArchivo("\"\""));
    // A wildcard is no file name, even though the folder holds a .jpg that it would match.
    EXPECT_FALSE(ModGlobal::ExisteArchivo(dir + "/*.jpg"));
    const QString locked = WriteFile(dir + "/bloqueado.txt", "x");
    // Without read permission the file is there but cannot be opened for reading, which counts as
    // not existing.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (geteuid() != 0) {  // root reads anything
        EXPECT_FALSE(ModGlobal::ExisteArchivo(locked));
    }
}

TEST(CopiaArchivo, CopiesByteForByte) {
    const QString dir = testenv::TempFolder("copia");
    // The sizes sit on both sides of 32768, and the last one, 70536, is two such blocks plus a
    // remainder of 5000.
    for (int size : {0, 1, 100, 16384, 32767, 32768, 32769, 65536 + 5000}) {
        const QByteArray bytes = Pattern(size);
        const QString from = WriteFile(dir + QString("/origen%1.bin").arg(size), bytes);
        const QString to = dir + QString("/destino%1.bin").arg(size);
        // At 200000 bytes the old content is longer than the largest source, so a tail left behind
        // would break the comparison.
        WriteFile(to, QByteArray(200000, 'z'));  // an existing destination is replaced
        ASSERT_TRUE(ModGlobal::CopiaArchivo(from, to)) << size;
        EXPECT_EQ(ReadFile(to), bytes) << size;
    }
}

TEST(CopiaArchivo, FailuresReportFalse) {
    const QString dir = testenv::TempFolder("copia-mal");
    EXPECT_FALSE(ModGlobal::CopiaArchivo(dir + "/falta.jpg", dir + "/nuevo.jpg"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/nuevo.jpg"));
    EXPECT_FALSE(ModGlobal::CopiaArchivo(dir, dir + "/nuevo.jpg"));
    const QString from = WriteFile(dir + "/a.bin", "abc");
    EXPECT_FALSE(ModGlobal::CopiaArchivo(from, dir + "/no/existe/b.bin"));

    // Onto itself: the file keeps its bytes.
    EXPECT_TRUE(ModGlobal::CopiaArchivo(from, dir + "/./a.bin"));
    // The "/./" makes the two paths differ as text, so comparing strings would not reveal that
    // opening the destination for writing empties the source.
    EXPECT_EQ(ReadFile(from), "abc");

    // 512 MiB or more is refused (a sparse file: nothing is really written).
    QFile big(dir + "/grande.bin");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(512) * 1024 * 1024));
    big.close();
    EXPECT_FALSE(ModGlobal::CopiaArchivo(big.fileName(), dir + "/grande2.bin"));
}

// Whole entries are compared: "TKF" lies between "TK" and "TKFC" and matches neither. The list may
// be loose arguments, none at all, or a QStringList.
TEST(ValorEnLista, TextComparedWithoutCase) {
    EXPECT_TRUE(ModGlobal::ValorEnLista("tk", "FC-C", "FC-R", "TK", "TKFC", "NC"));
    EXPECT_FALSE(ModGlobal::ValorEnLista("TKF", "FC-C", "FC-R", "TK", "TKFC", "NC"));
    EXPECT_FALSE(ModGlobal::ValorEnLista("T", "FC-C", "TK"));
    EXPECT_FALSE(ModGlobal::ValorEnLista("TK"));
    EXPECT_TRUE(ModGlobal::ValorEnLista("nc", QStringList{"FC", "NC"}));
    EXPECT_FALSE(ModGlobal::ValorEnLista("nc", QStringList{}));
}

TEST(VectorCargado, ElementosComoTextoSinMayusculas) {
    const QVariantList tipos = {"FC", "NC", "ND", "TK", "TKFC"};
    EXPECT_TRUE(ModGlobal::VectorCargado(QStringLiteral("tkfc"), tipos));
    EXPECT_FALSE(ModGlobal::VectorCargado(QStringLiteral("TKF"), tipos));
    EXPECT_FALSE(ModGlobal::VectorCargado(QStringLiteral("FC "), tipos));   // blanks count
    EXPECT_TRUE(ModGlobal::VectorCargado(5, {1, "5", 7}));                 // numbers read as text
    EXPECT_FALSE(ModGlobal::VectorCargado(QStringLiteral("FC"), {}));
    // A value without text (Null) is no error: it is simply not found.
    EXPECT_FALSE(ModGlobal::VectorCargado(vb::Null(), tipos));
    // A Null element ahead of the match makes the answer false, although "FC" is in the list.
    EXPECT_FALSE(ModGlobal::VectorCargado(QStringLiteral("FC"), {vb::Null(), "FC"}));
}

}  // namespace
