// A local SMTP server for tests: a folder, a test authority and a certificate for 127.0.0.1 made
// with openssl, and tests/support/smtp_local.py started in one of its modes on a free port of
// 127.0.0.1; ended by its own process id. The mails received are read back from its folder.
#pragma once
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class ServidorSmtpLocal {
public:
    // "starttls", "implicito" or "sin-tls".
    ServidorSmtpLocal(const QString& modo, const QString& usuario, const QString& clave);
    ~ServidorSmtpLocal();

    bool Iniciado() const { return puerto_ > 0; }
    QString Error() const { return error_; }
    int Puerto() const { return puerto_; }
    QString Ca() const { return carpeta_.filePath(QStringLiteral("ca.pem")); }
    QString Buzon() const { return carpeta_.filePath(QStringLiteral("buzon")); }
    // Ends the server (its port is then closed) and starts it again on the same port.
    void Detiene();
    bool Reinicia();
    // The mails received so far, and the n-th (from 1) as decoded.
    int Recibidos() const;
    QJsonObject Mensaje(int n) const;
    QByteArray Crudo(int n) const;
    QString AuthLog() const;

private:
    bool Arranca(int puerto);
    QTemporaryDir carpeta_;
    QString modo_, usuario_, clave_, error_;
    std::unique_ptr<QProcess> proceso_;
    int puerto_ = 0;
};
