#include "support/ServidorSmtpLocal.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <csignal>

#ifndef KR_SOURCE_DIR_DEFAULT
#define KR_SOURCE_DIR_DEFAULT "."
#endif

namespace {
bool Openssl(const QStringList& args, const QString& carpeta) {
    QProcess p;
    p.setWorkingDirectory(carpeta);
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
QString Fuente() {
    const QString env = qEnvironmentVariable("KR_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(KR_SOURCE_DIR_DEFAULT) : env;
}
}  // namespace

ServidorSmtpLocal::ServidorSmtpLocal(const QString& modo, const QString& usuario, const QString& clave)
    : modo_(modo), usuario_(usuario), clave_(clave) {
    const QString d = carpeta_.path();
    QFile ext(d + QStringLiteral("/ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly)) return;
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    ext.close();
    if (!Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                  "-subj", "/CN=KR Autoridad de Prueba"},
                 d) ||
        !Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr", "-subj",
                  "/CN=127.0.0.1"},
                 d) ||
        !Openssl({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                  "srv.pem", "-days", "2", "-extfile", "ext.cnf"},
                 d)) {
        error_ = QStringLiteral("openssl no pudo hacer los certificados");
        return;
    }
    Arranca(0);
}

ServidorSmtpLocal::~ServidorSmtpLocal() { Detiene(); }

bool ServidorSmtpLocal::Arranca(int puerto) {
    const QString d = carpeta_.path();
    QStringList args{Fuente() + QStringLiteral("/tests/support/smtp_local.py"), modo_, usuario_, clave_, Buzon()};
    if (modo_ != QLatin1String("sin-tls")) args << d + QStringLiteral("/srv.pem") << d + QStringLiteral("/srv.key");
    if (puerto > 0) args << QString::number(puerto);
    proceso_ = std::make_unique<QProcess>();
    proceso_->setProcessChannelMode(QProcess::SeparateChannels);
    proceso_->start(QStringLiteral("/usr/bin/python3"), args);
    if (!proceso_->waitForStarted(10000)) {
        error_ = QStringLiteral("no arrancó python3");
        return false;
    }
    QElapsedTimer t;
    t.start();
    QByteArray salida;
    while (t.elapsed() < 15000) {
        proceso_->waitForReadyRead(200);
        salida += proceso_->readAllStandardOutput();
        const qsizetype i = salida.indexOf("PUERTO ");
        if (i >= 0 && salida.indexOf('\n', i) > 0) {
            puerto_ = salida.mid(i + 7, salida.indexOf('\n', i) - i - 7).trimmed().toInt();
            return puerto_ > 0;
        }
        if (proceso_->state() == QProcess::NotRunning) break;
    }
    error_ = QString::fromUtf8(salida + proceso_->readAllStandardError());
    return false;
}

void ServidorSmtpLocal::Detiene() {
    if (!proceso_) return;
    if (proceso_->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(proceso_->processId()), SIGTERM);
        if (!proceso_->waitForFinished(5000)) {
            proceso_->kill();
            proceso_->waitForFinished(2000);
        }
    }
    proceso_.reset();
}

bool ServidorSmtpLocal::Reinicia() {
    const int p = puerto_;
    Detiene();
    return Arranca(p);
}

int ServidorSmtpLocal::Recibidos() const {
    return int(QDir(Buzon()).entryList({QStringLiteral("m*.json")}, QDir::Files).size());
}

QJsonObject ServidorSmtpLocal::Mensaje(int n) const {
    QFile f(Buzon() + QStringLiteral("/m%1.json").arg(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray ServidorSmtpLocal::Crudo(int n) const {
    QFile f(Buzon() + QStringLiteral("/m%1.eml").arg(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString ServidorSmtpLocal::AuthLog() const {
    QFile f(Buzon() + QStringLiteral("/auth.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
