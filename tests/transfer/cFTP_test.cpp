// The FTP client class against the stand-in server: chunked transfers and their events, the error
// protocol, listings, the path creation, the modes and FTPS.
#include "transfer/cFTP.h"

#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "support/ServidorFtpLocal.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testenv::ServidorFtpLocal;

namespace {

// Collects the progress events of one client, as pairs of bytes done and total, for as long as the
// object lives. Declare it just before the transfer to be checked, so that earlier ones are not
// counted.
struct Eventos {
    QList<QPair<qint64, qint64>> vistos;
    QMetaObject::Connection c;
    explicit Eventos(cFTP& f) {
        // The connection has no receiver object that could end it, and the lambda holds this; the
        // handle is kept so the destructor can disconnect while the client lives on.
        c = QObject::connect(&f, &cFTP::FileTransferProgress, [this](qint64 a, qint64 t) { vistos.append({a, t}); });
    }
    ~Eventos() { QObject::disconnect(c); }
};

QString EscribeLocal(const QString& carpeta, const QString& nombre, const QByteArray& datos) {
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(datos);
    return ruta;
}

// The marker text tells a missing file from an empty one, which a plain empty array would not.
QByteArray LeeLocal(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The FTPS test changes these settings in the program's ini file, which other clients read too, so
// it has to switch TLS off again when it ends.
void EnviosFtp(const char* clave, const QString& valor) {
    UtilIni().Escribe(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QLatin1String(clave), valor);
}

class CFtpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
        local = testenv::TempFolder(QStringLiteral("cftp-local"));
        // The transfer mode and type are chosen before connecting, the same order the other tests
        // follow with their own clients.
        ftp.SetModePassive();
        ftp.SetTransferBinary();
        ASSERT_TRUE(Conecta(ftp)) << ftp.GetLastErrorMessage().toStdString();
    }
    bool Conecta(cFTP& f) {
        // The port travels as text; one that is not a number throws instead of returning false.
        return f.OpenConnection(QStringLiteral("127.0.0.1"), srv.Usuario(), srv.Clave(), QString::number(srv.Puerto()));
    }
    // Members are destroyed in reverse order, so the client goes first, while its server is still
    // running.
    ServidorFtpLocal srv;
    QString local;
    cFTP ftp;
};

}  // namespace

TEST_F(CFtpTest, SubidasEnTrozosDe255ConSusEventos) {
    struct Caso {
        int bytes;
        // One event follows each full chunk of 255 bytes and one more closes the transfer. 700
        // bytes are 255 + 255 + 190, so three events; 510 are two full chunks and an empty rest,
        // so the last pair comes twice; an empty file gives just the closing event.
        QList<QPair<qint64, qint64>> eventos;
    } casos[] = {
        {100, {{100, 100}}},
        {510, {{255, 510}, {510, 510}, {510, 510}}},
        {0, {{0, 0}}},
        {700, {{255, 700}, {510, 700}, {700, 700}}},
    };
    for (const Caso& c : casos) {
        QByteArray datos(c.bytes, 0);
        // The pattern repeats every 256 bytes, not every 255, so neighbouring chunks differ: the
        // first starts with 0 and the second with 249 (255 * 7 modulo 256). A chunk lost, repeated
        // or out of place would show in the comparison.
        for (int i = 0; i < c.bytes; ++i) datos[i] = char(i * 7);
        // Both names are variables because the upload takes them by reference; the blanks around
        // the remote one are there to be trimmed.
        QString l = EscribeLocal(local, QStringLiteral("s.bin"), datos), r = QStringLiteral("  s%1.bin ").arg(c.bytes);
        Eventos ev(ftp);
        ASSERT_TRUE(ftp.FTPUploadFile(l, r)) << ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(r, QStringLiteral("s%1.bin").arg(c.bytes));   // trimmed in the caller's variable
        EXPECT_EQ(ev.vistos, c.eventos) << c.bytes;
        EXPECT_EQ(srv.Lee(r), datos) << c.bytes;
    }
}

TEST_F(CFtpTest, FallasDeSubidaYBajada) {
    // A local file that is not there: nothing created on the server.
    QString l = local + QStringLiteral("/no-esta.txt"), r = QStringLiteral("no-esta.txt");
    EXPECT_FALSE(ftp.FTPUploadFile(l, r));
    EXPECT_FALSE(srv.Existe(QStringLiteral("no-esta.txt")));
    // A refused store leaves the server's reply alone.
    l = EscribeLocal(local, QStringLiteral("x.txt"), "abc");
    r = QStringLiteral("rechaza.txt");
    EXPECT_FALSE(ftp.FTPUploadFile(l, r));
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("550 Upload refused."));
    // A missing remote file: false, the message unchanged, no local file.
    QString destino = local + QStringLiteral("/bajado.txt"), remoto = QStringLiteral("falta.txt");
    // The size tells the two cases apart, -1 for a file that is missing and 0 for an empty one,
    // although the download answers false to both.
    EXPECT_EQ(ftp.GetFTPFileSize(remoto), -1);
    EXPECT_FALSE(ftp.FTPDownloadFile(destino, remoto));
    EXPECT_EQ(ftp.GetLastErrorMessage(), QStringLiteral("550 Upload refused."));
    EXPECT_FALSE(QFile::exists(destino));
    // An empty remote file: false, no local file.
    srv.Escribe(QStringLiteral("vacio.txt"), {});
    remoto = QStringLiteral("vacio.txt");
    EXPECT_EQ(ftp.GetFTPFileSize(remoto), 0);
    EXPECT_FALSE(ftp.FTPDownloadFile(destino, remoto));
    EXPECT_FALSE(QFile::exists(destino));
}

TEST_F(CFtpTest, BajadaSobreUnArchivoMasLargo) {
    const QByteArray datos(600, 'z');
    srv.Escribe(QStringLiteral("d/b.txt"), datos);
    // The old local file is longer than the remote one: without truncation 1400 bytes of "a" would
    // remain after the 600 downloaded.
    QString destino = EscribeLocal(local, QStringLiteral("b.txt"), QByteArray(2000, 'a')), remoto = QStringLiteral("b.txt");
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("d")));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/d"));
    Eventos ev(ftp);
    ASSERT_TRUE(ftp.FTPDownloadFile(destino, remoto)) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(LeeLocal(destino), datos);
    // The last chunk holds the remaining 90 bytes. As 600 is no multiple of 255, the total is
    // reported only once.
    EXPECT_EQ(ev.vistos, (QList<QPair<qint64, qint64>>{{255, 600}, {510, 600}, {600, 600}}));
}

TEST_F(CFtpTest, ListadosYComandos) {
    srv.Escribe(QStringLiteral("l/Abc.txt"), "123");
    srv.Escribe(QStringLiteral("l/aBC.txt"), "12345");
    // Writing a file below "sub" is what creates the folder, so the server holds three entries in
    // "l" before names are merged.
    srv.Escribe(QStringLiteral("l/sub/x"), "1");
    QDir().mkpath(srv.Raiz() + QStringLiteral("/vacia"));
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/l")));
    cDirList* d = ftp.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(d, nullptr) << ftp.GetLastErrorMessage().toStdString();
    // Two names equal without regard to case: one entry.
    ASSERT_EQ(d->Count(), 2);
    EXPECT_TRUE(d->Item(QStringLiteral("sub")).Directory);
    // The lookup ignores case as well. Which of the two files was kept is not fixed here, so only
    // what holds for both is checked.
    const cDirItem& archivo = d->Item(QStringLiteral("ABC.TXT"));
    EXPECT_TRUE(archivo.Normal);
    EXPECT_FALSE(archivo.Directory);
    EXPECT_EQ(archivo.LastWriteTime.date().year(), QDate::currentDate().year());

    // The path is relative to "/l", so this ends in "/vacia", the current folder for the commands
    // below.
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("../vacia")));
    const QString antes = ftp.GetLastErrorMessage();
    // An empty folder gives null, yet records no error and clears the entries of the previous
    // listing. Null alone therefore does not mean that the listing failed.
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(ftp.Directory().Count(), 0);
    EXPECT_EQ(ftp.GetLastErrorMessage(), antes);

    EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("nueva")));
    EXPECT_TRUE(srv.Existe(QStringLiteral("vacia/nueva")));
    EXPECT_TRUE(ftp.RemoveFTPDirectory(QStringLiteral("nueva")));
    EXPECT_TRUE(ftp.RenameFTPFile(QStringLiteral("/l/sub/x"), QStringLiteral("/l/sub/y")));
    EXPECT_TRUE(srv.Existe(QStringLiteral("l/sub/y")));
    EXPECT_TRUE(ftp.DeleteFTPFile(QStringLiteral("/l/sub/y")));
    EXPECT_FALSE(srv.Existe(QStringLiteral("l/sub/y")));
    // The second delete of the same file must fail, and unlike the empty listing it records the
    // server's reply.
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("/l/sub/y")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("550"))) << ftp.GetLastErrorMessage().toStdString();

    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("/no/esta")));
    EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QStringLiteral("550")));
    // A refused change of folder leaves the current one as it was.
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/vacia"));
}

TEST_F(CFtpTest, ArbolConElPrimerNivelPresente) {
    QDir().mkpath(srv.Raiz() + QStringLiteral("/uno"));
    ftp.FtpCreaArbolDirectorios(QStringLiteral("uno/dos"));
    // The call leaves the client inside the deepest folder, which callers rely on to upload by
    // bare name.
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/uno/dos"));
    EXPECT_TRUE(srv.Existe(QStringLiteral("uno/dos")));
    // The creation of the first level failed and was recorded; what came later overwrote it only
    // where something else failed (the second level's first entry).
    ftp.FtpCreaArbolDirectorios(QStringLiteral("/a/b/c/d"));
    // The leading slash starts from the root, although the previous call had left the client in
    // "/uno/dos".
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/a/b/c/d"));
}

TEST_F(CFtpTest, ConexionesModosYTipos) {
    // Connecting again closes the first connection and starts at the root.
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/")));
    ASSERT_TRUE(Conecta(ftp));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/"));
    struct Caso {
        bool activo, ascii;
    } casos[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Caso& c : casos) {
        // A new client for each combination, so that no mode carries over from the one before.
        cFTP f;
        c.activo ? f.SetModeActive() : f.SetModePassive();
        c.ascii ? f.SetTransferASCII() : f.SetTransferBinary();
        ASSERT_TRUE(Conecta(f));
        srv.Escribe(QStringLiteral("m.txt"), "linea\r\nlinea\r\n");
        QString l = local + QStringLiteral("/m.txt"), r = QStringLiteral("m.txt");
        ASSERT_TRUE(f.FTPDownloadFile(l, r)) << f.GetLastErrorMessage().toStdString();
        // Text comes with this system's line ends; binary as stored.
        EXPECT_EQ(LeeLocal(l), c.ascii ? QByteArray("linea\nlinea\n") : QByteArray("linea\r\nlinea\r\n"));
    }
    EXPECT_THROW(ftp.OpenConnection(QStringLiteral("127.0.0.1"), srv.Usuario(), srv.Clave(), QStringLiteral("x21")),
                 vb::VbError);
    cFTP mal;
    EXPECT_FALSE(mal.OpenConnection(QStringLiteral("127.0.0.1"), srv.Usuario(), QStringLiteral("mala"),
                                    QString::number(srv.Puerto())));
    EXPECT_TRUE(mal.GetLastErrorMessage().startsWith(QStringLiteral("530"))) << mal.GetLastErrorMessage().toStdString();
    // The recorded error is the server's reply, without the command that carried the password.
    EXPECT_FALSE(mal.GetLastErrorMessage().contains(QStringLiteral("PASS")));
}

TEST(CFtpTlsTest, FtpsConYSinLaAutoridad) {
    ServidorFtpLocal srv(ServidorFtpLocal::Modo::Ftps);
    ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
    // The TLS settings are written before the client is built and connected.
    EnviosFtp("FTP_TLS", QStringLiteral("SI"));
    EnviosFtp("FTP_CA", srv.Autoridad());
    cFTP f;
    f.SetModePassive();
    ASSERT_TRUE(f.OpenConnection(QStringLiteral("127.0.0.1"), srv.Usuario(), srv.Clave(), QString::number(srv.Puerto())))
        << f.GetLastErrorMessage().toStdString();
    f.FtpCreaArbolDirectorios(QStringLiteral("DOC_ONLINE/00042"));
    const QString local = testenv::TempFolder(QStringLiteral("cftp-tls"));
    // 300 bytes take more than one chunk (255 + 45), and the bare remote name lands in the folder
    // just created.
    QString l = EscribeLocal(local, QStringLiteral("t.pdf"), QByteArray(300, 'p')), r = QStringLiteral("t.pdf");
    ASSERT_TRUE(f.FTPUploadFile(l, r)) << f.GetLastErrorMessage().toStdString();
    EXPECT_EQ(srv.Lee(QStringLiteral("DOC_ONLINE/00042/t.pdf")), QByteArray(300, 'p'));

    EnviosFtp("FTP_CA", QString());
    cFTP sin;
    EXPECT_FALSE(sin.OpenConnection(QStringLiteral("127.0.0.1"), srv.Usuario(), srv.Clave(), QString::number(srv.Puerto())));
    // The failure comes from the connection itself and not from a server reply, so the message has
    // no reply code such as 530 at its start.
    EXPECT_TRUE(sin.GetLastErrorMessage().startsWith(QStringLiteral("InternetConnect error code: 60 Message: ")))
        << sin.GetLastErrorMessage().toStdString();
    EnviosFtp("FTP_TLS", QStringLiteral("NO"));
}

TEST(CFtpFechaTest, FechasDelListado) {
    // The current date is passed in, so the results do not depend on the day the test runs.
    const QDate hoy(2026, 12, 21);
    // An entry with a time has no year and takes that of the given date; one with a year has no
    // time and becomes midnight.
    EXPECT_EQ(modFTP::FileTimeAFecha(QStringLiteral("Jan 02 10:20"), hoy), vb::MakeDate(2026, 1, 2, 10, 20));
    EXPECT_EQ(modFTP::FileTimeAFecha(QStringLiteral("Mar 15  2024"), hoy), vb::MakeDate(2024, 3, 15));
    // Text that gives no valid date, such as February 30 or hour 25, yields day zero of the Visual
    // Basic calendar instead of an error.
    for (const char* t : {"", "Foo 01 10:00", "Feb 30 2024", "Jan 01 25:00"})
        EXPECT_EQ(modFTP::FileTimeAFecha(QString::fromLatin1(t), hoy).date(), QDate(1899, 12, 30)) << t;
}
