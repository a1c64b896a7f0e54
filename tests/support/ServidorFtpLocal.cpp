/*
 * Runs a local FTP or FTPS server as a Python child process, so that tests can transfer files
 * against a real folder on disk. The constructor does the whole start-up in order: a fresh folder,
 * certificates when the mode is FTPS, the process, the password, then a wait for the port the
 * script announces. A step that fails leaves its text in error_ where it has one. Tests then read
 * and write under raiz_ directly, without going through the protocol.
 */
#include "ServidorFtpLocal.h"

#include "TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace testenv {

namespace {

// Fails on a timeout of 30 seconds, a crash or a non-zero exit code. The channels are merged
// because openssl writes its diagnostics to standard error, and readAll would otherwise miss them.
bool Corre(const QStringList& args, QString& error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QStringLiteral("openssl ") + args.join(QLatin1Char(' ')) + QStringLiteral(": ")
                + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

}  // namespace

// The order matters: the authority signs the server's request, so its key and certificate must
// exist first, and && stops at the first command that fails, keeping its text in error_.
bool ServidorFtpLocal::Certificados(const QString& c) {
    ca_ = c + QStringLiteral("/ca.pem");
    const QString caKey = c + QStringLiteral("/ca.key"), key = c + QStringLiteral("/srv.key"),
                  csr = c + QStringLiteral("/srv.csr"), crt = c + QStringLiteral("/srv.pem"),
                  ext = c + QStringLiteral("/srv.ext");
    QFile e(ext);
    if (!e.open(QIODevice::WriteOnly)) return false;
    // The tests' server is reached by address, and a client that checks the host looks for that
    // address in subjectAltName.
    e.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    e.close();
    return Corre({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", ca_, "-days", "2",
                  "-subj", "/CN=Autoridad de prueba KR"},
                 error_)
           && Corre({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1"},
                    error_)
           && Corre({"x509", "-req", "-in", csr, "-CA", ca_, "-CAkey", caKey, "-CAcreateserial", "-out", crt, "-days",
                     "2", "-extfile", ext},
                    error_);
}

ServidorFtpLocal::ServidorFtpLocal(Modo modo, const QString& usuario, const QString& clave)
    : usuario_(usuario), clave_(clave) {
    const QString carpeta = TempFolder(QStringLiteral("ftp-") + QUuid::createUuid().toString(QUuid::Id128));
    raiz_ = carpeta + QStringLiteral("/raiz");
    QDir().mkpath(raiz_);
    QStringList args{SourceDir() + QStringLiteral("/tests/support/ftp_local.py"),
                     modo == Modo::Ftps ? QStringLiteral("ftps") : QStringLiteral("ftp"), raiz_, usuario_};
    if (modo == Modo::Ftps) {
        if (!Certificados(carpeta)) return;
        args << carpeta + QStringLiteral("/srv.pem") << carpeta + QStringLiteral("/srv.key");
    }
    proceso_ = std::make_unique<QProcess>();
    proceso_->setProcessChannelMode(QProcess::SeparateChannels);
    proceso_->setStandardErrorFile(carpeta + QStringLiteral("/servidor.log"));
    proceso_->start(QStringLiteral("/usr/bin/python3"), args);
    if (!proceso_->waitForStarted(10000)) {
        error_ = QStringLiteral("No arrancó /usr/bin/python3: ") + proceso_->errorString();
        return;
    }
    // The password goes on standard input, never among the arguments.
    proceso_->write(clave_.toUtf8() + '\n');
    // Closing the channel gives the script end of input after the password line.
    proceso_->closeWriteChannel();
    QElapsedTimer reloj;
    reloj.start();
    QByteArray salida;
    // Output may arrive in pieces, so it accumulates until a full line, the script's exit or 15
    // seconds.
    while (reloj.elapsed() < 15000 && proceso_->state() == QProcess::Running && !salida.contains('\n')) {
        proceso_->waitForReadyRead(200);
        salida += proceso_->readAllStandardOutput();
    }
    // "PUERTO 2121" and its newline give 2121: mid(7) drops the word and its space.
    if (salida.startsWith("PUERTO "))
        puerto_ = salida.mid(7).trimmed().toInt();
    else
        error_ = QStringLiteral("El servidor FTP no arrancó (¿python3-pyftpdlib?); ver ") + carpeta
                 + QStringLiteral("/servidor.log");
}

ServidorFtpLocal::~ServidorFtpLocal() { Detiene(); }

// Does nothing when the process was never created or has already ended, so the destructor can
// follow an explicit call.
void ServidorFtpLocal::Detiene() {
    if (proceso_ && proceso_->state() != QProcess::NotRunning) {
        proceso_->kill();
        proceso_->waitForFinished(5000);
    }
}

// A missing file and an empty one both give an empty array; Existe tells them apart.
QByteArray ServidorFtpLocal::Lee(const QString& ruta) const {
    QFile f(raiz_ + QLatin1Char('/') + ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ServidorFtpLocal::Existe(const QString& ruta) const { return QFileInfo::exists(raiz_ + QLatin1Char('/') + ruta); }

void ServidorFtpLocal::Escribe(const QString& ruta, const QByteArray& datos) const {
    const QString camino = raiz_ + QLatin1Char('/') + ruta;
    QDir().mkpath(QFileInfo(camino).absolutePath());
    QFile f(camino);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
}

}  // namespace testenv
