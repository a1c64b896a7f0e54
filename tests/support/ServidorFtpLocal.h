// The stand-in FTP server for tests (tests/support/ftp_local.py over pyftpdlib, run with
// /usr/bin/python3): one user with every right on a fresh root folder, on 127.0.0.1 and a port the
// system chooses, plain FTP or FTPS with a server certificate for 127.0.0.1 issued by a test
// authority made here with openssl. Ended by its own process id when the object goes.
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <memory>

namespace testenv {

class ServidorFtpLocal {
public:
    enum class Modo { Ftp, Ftps };
    ServidorFtpLocal(Modo modo = Modo::Ftp, const QString& usuario = QStringLiteral("subidas"),
                     const QString& clave = QStringLiteral("clave-de-prueba"));
    ~ServidorFtpLocal();
    ServidorFtpLocal(const ServidorFtpLocal&) = delete;
    ServidorFtpLocal& operator=(const ServidorFtpLocal&) = delete;

    // False (with the reason in Error) when the server could not start.
    bool Listo() const { return puerto_ != 0; }
    QString Error() const { return error_; }
    int Puerto() const { return puerto_; }
    QString Usuario() const { return usuario_; }
    QString Clave() const { return clave_; }
    // The server's root folder on this machine.
    QString Raiz() const { return raiz_; }
    // The test authority's certificate (PEM), for FTP_CA.
    QString Autoridad() const { return ca_; }
    // A file under the root ("a/b.txt"), read or written directly.
    QByteArray Lee(const QString& ruta) const;
    bool Existe(const QString& ruta) const;
    void Escribe(const QString& ruta, const QByteArray& datos) const;
    // The server ended (for the reconnect cases); it does not come back.
    void Detiene();

private:
    bool Certificados(const QString& carpeta);
    std::unique_ptr<QProcess> proceso_;
    QString usuario_, clave_, raiz_, ca_, error_;
    int puerto_ = 0;
};

}  // namespace testenv
