// The FTP job against the stand-in server: the command string as it is read, the command file
// with its notices, the fallback host, the retry, the folder jobs and the unsafe names.
#include "transfer/SWFTPc.h"

#include "common/UtilIni.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "support/GtestOperator.h"
#include "support/ServidorFtpLocal.h"
#include "support/TestEnv.h"
#include "transfer/FrmNotificacionRecepcioon.h"
#include "transfer/frmMainFTP.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using testenv::ServidorFtpLocal;

namespace {

// The texts of one notice, copied at the moment it is shown, since the form itself is gone once
// the job ends. The defaulted comparison lets a whole list of notices be checked at once.
struct Aviso {
    QString caption, titulo, info;
    bool operator==(const Aviso&) const = default;
};

// The setting goes to the program's own ini file and outlives the test that wrote it, which is why
// SetUp blanks the fallback host before each one.
void EnviosSWFTPc(const char* clave, const QString& valor) {
    UtilIni().Escribe(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QLatin1String(clave), valor);
}

void EscribeArchivo(const QString& ruta, const QByteArray& datos) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(datos);
}

// A missing file and an empty one both read as an empty array, so a check through this helper
// proves something only against expected content that is not empty.
QByteArray LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SWFTPcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server has to be up before anything else, because Trabajo and Cadena take its port
        // and account.
        ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
        // The slash at the end matters: file names are appended to this folder directly, and it is
        // also handed over as DirDestino.
        local = testenv::TempFolder(QStringLiteral("swftpc")) + QLatin1Char('/');
        // The hook is shared by the whole program and captures this fixture, so it must not
        // outlive it; TearDown clears it.
        SWFTPc::AlMostrarAviso() = [this](const FrmNotificacionRecepcioon& n) {
            avisos.append({n.windowTitle(), n.LblTitulo->text(), n.LblInfo->text()});
        };
        EnviosSWFTPc("FTP_SERVIDOR_ALTERNATIVO", QString());
    }
    void TearDown() override {
        SWFTPc::AlMostrarAviso() = nullptr;
        // LecturaDeLaCadena leaves a hook here that refers to its own local variable, so a later
        // job would write through a dead reference if it stayed.
        SWFTPc::AlLeerTrabajo() = nullptr;
        // The command file lives in the program folder, not in the test's temporary one, and would
        // otherwise be found by the next test.
        QFile::remove(Comandos());
    }
    QString Comandos() const { return errorlog::CarpetaPrograma() + QStringLiteral("ComandosI.txt"); }
    TrabajoFTP Trabajo(const QString& archivo, const QString& dirWeb = QStringLiteral("/")) const {
        TrabajoFTP t;
        t.Download = QStringLiteral("NO");
        t.Server = QStringLiteral("127.0.0.1");
        t.Usuario = srv.Usuario();
        t.Password = srv.Clave();
        t.Puerto = QString::number(srv.Puerto());
        t.Archivo = archivo;
        t.DirWeb = dirWeb;
        t.DirDestino = local;
        return t;
    }
    // The caller's pairs go last and each must end in ";", as an unterminated pair brings up the
    // error box and is read as empty.
    QString Cadena(const QString& pares) const {
        return QStringLiteral("DOWNLOAD=NO;PUERTO=%1;SERVER=127.0.0.1;USUARIO=%2;PASSWORD=%3;")
                   .arg(srv.Puerto())
                   .arg(srv.Usuario(), srv.Clave())
               + pares;
    }
    ServidorFtpLocal srv;
    QString local;
    QList<Aviso> avisos;
};

}  // namespace

TEST_F(SWFTPcTest, CadenaEnBlancoAbreLaVentana) {
    bool fallo = false;
    SWFTPc::EjecutaComandosFTP(QStringLiteral("   "), fallo);
    EXPECT_TRUE(fallo);
    // This check has to stop the test, because the next line dereferences the window.
    ASSERT_NE(frmMainFTP::Abierta(), nullptr);
    EXPECT_TRUE(frmMainFTP::Abierta()->isVisible());
    frmMainFTP::Cierra();
}

TEST_F(SWFTPcTest, LecturaDeLaCadena) {
    TrabajoFTP leido;
    SWFTPc::AlLeerTrabajo() = [&](const TrabajoFTP& t) { leido = t; };
    bool fallo = false;
    // The hook receives the job as it was read, before defaults are applied, so an empty port is
    // still seen as empty here.
    SWFTPc::EjecutaComandosFTP(QStringLiteral("download=si;PUERTO=;server=h;archivo=comandosi.txt;"), fallo);
    EXPECT_EQ(leido.Download, QStringLiteral("si"));
    EXPECT_EQ(leido.Puerto, QString());   // the job takes 21 for it
    EXPECT_EQ(leido.Server, QStringLiteral("h"));
    EXPECT_EQ(leido.Archivo, QStringLiteral("comandosi.txt"));
    EXPECT_EQ(leido.DirWeb, QString());
    // PROXYPASS first: PROXY reads from inside it, one character after its text skipped.
    SWFTPc::EjecutaComandosFTP(QStringLiteral("PROXYPASS=xyz;PROXY=p;"), fallo);
    // The five letters of PROXY match at the start of PROXYPASS, the second P is passed over as if
    // it were the "=", and the value runs up to the ";".
    EXPECT_EQ(leido.Proxy, QStringLiteral("ASS=xyz"));
    EXPECT_EQ(leido.ProxyPass, QStringLiteral("xyz"));
    // A last pair without ";": the box, without the password; Ignore reads it empty.
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbIgnore, QStringLiteral("Error "));
    SWFTPc::EjecutaComandosFTP(QStringLiteral("PASSWORD=secreta;DIRDESTINO=/tmp/x"), fallo);
    EXPECT_EQ(op.LastSeen().title, QStringLiteral("Atencion"));
    // The low three bits of a message box style hold its set of buttons; the mask drops the icon
    // and the other flags.
    EXPECT_EQ(op.LastSeen().style & 7, ui::vbAbortRetryIgnore);
    EXPECT_FALSE(op.LastSeen().prompt.contains(QStringLiteral("secreta")));
    EXPECT_TRUE(op.LastSeen().prompt.contains(QStringLiteral("\r\nArchivo:\r\nDest: \r\nimagen: \r\nDirWeb ")));
    // Only the unterminated pair is lost: the password before it, closed by its ";", is kept.
    EXPECT_EQ(leido.DirDestino, QString());
    EXPECT_EQ(leido.Password, QStringLiteral("secreta"));
}

TEST_F(SWFTPcTest, ArchivoDeComandosConSusAvisos) {
    EscribeArchivo(local + QStringLiteral("uno.pdf"), "1111");
    EscribeArchivo(local + QStringLiteral("dos.bmp"), "22");
    // The blank line counts towards the total but gets no notice, while the final line end adds no
    // line: hence "1 de 3" followed by "3 de 3".
    EscribeArchivo(Comandos(), "uno.pdf\n\ndos.bmp\n");
    bool fallo = false;
    // Lower-case key and value; four levels without a leading "/".
    SWFTPc::EjecutaComandosFTP(Cadena(QStringLiteral("archivo=comandosi.txt;DIRWEB=DOC_ONLINE/00042/2026/12;DIRDESTINO=")
                                      + local + QStringLiteral(";")),
                               fallo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(srv.Lee(QStringLiteral("DOC_ONLINE/00042/2026/12/uno.pdf")), QByteArray("1111"));
    EXPECT_EQ(srv.Lee(QStringLiteral("DOC_ONLINE/00042/2026/12/dos.bmp")), QByteArray("22"));
    EXPECT_EQ(avisos, (QList<Aviso>{{"||FTP Subiendo||", "Subiendo 1 de 3", "Subiendo uno.pdf"},
                                    {"||FTP Subiendo||", "Subiendo 3 de 3", "Subiendo dos.bmp"}}));
    EXPECT_EQ(NotificacionCargada(), nullptr);   // closed at the end
    EXPECT_TRUE(QFile::exists(Comandos()));      // left in place

    // An empty command file: no notice, nothing sent.
    avisos.clear();
    EscribeArchivo(Comandos(), "");
    // This entry takes the filled job directly and skips the reading of the string. The flag is
    // false from the run above, so finding it true shows that this run set it.
    SWFTPc::EjecutaTrabajoFTP(Trabajo(QStringLiteral("ComandosI.txt")), fallo);
    EXPECT_TRUE(fallo);
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(SWFTPcTest, ReintentoYServidorAlternativo) {
    EscribeArchivo(local + QStringLiteral("rechaza.pdf"), "r");
    EscribeArchivo(local + QStringLiteral("bien.pdf"), "b");
    EscribeArchivo(Comandos(), "rechaza.pdf\nbien.pdf\n");
    EnviosSWFTPc("FTP_SERVIDOR_ALTERNATIVO", QStringLiteral("127.0.0.1"));
    TrabajoFTP t = Trabajo(QStringLiteral("ComandosI.txt"));
    t.Server.clear();   // refused: the fallback host serves the job and its reconnect
    // Starting from true shows that the job itself clears the flag.
    bool fallo = true;
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_FALSE(fallo);   // only because the second line went
    EXPECT_FALSE(srv.Existe(QStringLiteral("rechaza.pdf")));
    EXPECT_TRUE(srv.Existe(QStringLiteral("bien.pdf")));
    // Two lines give three notices: the first try of rechaza.pdf, its retry, and bien.pdf. The
    // size is asserted because the entries are indexed next.
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_EQ(avisos[0].info, QStringLiteral("Subiendo rechaza.pdf"));
    EXPECT_EQ(avisos[1].info, QStringLiteral("** REINTENTANDO  rechaza.pdf"));   // after "** FALLO  "
    EXPECT_EQ(avisos[2].titulo, QStringLiteral("Subiendo 2 de 2"));

    // Only the refused line: nothing reached the server.
    EscribeArchivo(Comandos(), "rechaza.pdf\n");
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_TRUE(fallo);
}

TEST_F(SWFTPcTest, TrabajosDeCarpetaYNombresInseguros) {
    EscribeArchivo(local + QStringLiteral("a.txt"), "a");
    EscribeArchivo(local + QStringLiteral(".oculto"), "o");
    srv.Escribe(QStringLiteral("queda.txt"), "q");
    TrabajoFTP t = Trabajo(QStringLiteral("TODOS"));
    t.Download = QStringLiteral("BORRAR");   // uploads every file, deletes nothing
    bool fallo = false;
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_EQ(srv.Lee(QStringLiteral("a.txt")), QByteArray("a"));
    EXPECT_EQ(srv.Lee(QStringLiteral(".oculto")), QByteArray("o"));
    EXPECT_TRUE(srv.Existe(QStringLiteral("queda.txt")));
    EXPECT_TRUE(fallo);   // no mode but the command file clears it

    // Downloading every file: a listed "../x" is skipped and logged.
    const QString bajadas = testenv::TempFolder(QStringLiteral("swftpc-bajadas")) + QStringLiteral("/dentro/");
    srv.Escribe(QStringLiteral("rem/r1.txt"), "r1");
    srv.Escribe(QStringLiteral("rem/.listado_extra"), "../x\n");
    t = Trabajo(QStringLiteral("todos"), QStringLiteral("rem"));
    t.Download = QStringLiteral("SI");
    // The "dentro" folder does not exist yet. The job creates it, closed to group and others, and
    // a "../x" written through it would land in its parent, where the check below looks.
    t.DirDestino = bajadas;
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_EQ(LeeArchivo(bajadas + QStringLiteral("r1.txt")), QByteArray("r1"));
    EXPECT_FALSE(QFile::exists(bajadas + QStringLiteral("../x")));
    EXPECT_EQ(QFile(bajadas).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(LeeArchivo(ModGlobal::ArchivoErrores()).contains("../x"));

    // One file up, then deleted.
    t = Trabajo(QStringLiteral("a.txt"), QStringLiteral("uno"));
    // The local a.txt is still there from the start of the test, and the job creates the remote
    // folder "uno" itself.
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_TRUE(srv.Existe(QStringLiteral("uno/a.txt")));
    t.Download = QStringLiteral("borrar");
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_FALSE(srv.Existe(QStringLiteral("uno/a.txt")));
}

TEST_F(SWFTPcTest, PuertoQueNoEsNumero) {
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbAbort, QStringLiteral("Error No coinciden los tipos"));
    TrabajoFTP t = Trabajo(QStringLiteral("a.txt"));
    t.Puerto = QStringLiteral("21a");
    // Set in the job directly, since a ";" would end the value in a command string. Hiding the
    // password only up to its first ";" would leave the rest visible in the box.
    t.Password = QStringLiteral("no;SERVER=otro");
    bool fallo = false;
    SWFTPc::EjecutaTrabajoFTP(t, fallo);
    EXPECT_TRUE(fallo);
    EXPECT_FALSE(op.LastSeen().prompt.contains(QStringLiteral("SERVER=otro")));
}
