// SMTP over libcurl: a login check and the send of one message (text and HTML bodies, files
// attached), with TLS from the first byte, STARTTLS required, or no TLS only when asked for.
// Certificates and host names are always verified; nothing of a message and never the password
// is logged. Knows nothing of vouchers or settings: the caller gives the account and limits.
#pragma once
#include <QString>
#include <QStringList>

namespace net {

enum class SeguridadSmtp {
    TlsImplicito,   // smtps://: TLS from the first byte
    StartTls,       // smtp:// with STARTTLS required; a server without it is never sent the login
    SinTls,         // smtp:// in the clear
};

struct CuentaSmtp {
    QString host;
    int puerto = 25;
    QString usuario;
    QString clave;   // wiped by the caller when done
    SeguridadSmtp seguridad = SeguridadSmtp::StartTls;
    QString ca;                // PEM bundle that verifies the server; empty: the system's store
    int tiempoEsperaSeg = 30;  // one whole send
    int conexionSeg = 5;       // reaching the server
};

enum class FalloSmtp {
    Ninguno,
    SinConexion,    // not reached: no route, name not resolved, connect time-out
    Login,          // the user or the password refused
    FaltanDatos,    // no host or no user
    Certificado,    // the server's certificate did not verify
    SinStartTls,    // STARTTLS required and not offered
    Destinatario,   // every recipient refused
    Otro,
};

struct ResultadoSmtp {
    FalloSmtp fallo = FalloSmtp::Ninguno;
    QString detalle;          // curl's text, or the server's reply where there is one
    QStringList rechazados;   // recipients the server refused (each "address: reply")
    bool Ok() const { return fallo == FalloSmtp::Ninguno; }
};

struct MensajeSmtp {
    QString de, responderA;
    QStringList para;
    QString asunto;
    QString texto;   // plain-text body, sent as it is (line breaks as CR LF)
    QString html;
    QStringList adjuntos;   // paths of readable files
};

// EHLO, TLS and the login on one connection, which is then closed.
ResultadoSmtp ConectaSmtp(const CuentaSmtp& cuenta);
// Connects again and sends; Ok when the server accepted the message for at least one recipient.
ResultadoSmtp EnviaSmtp(const CuentaSmtp& cuenta, const MensajeSmtp& mensaje);

// The Subject header's value: the text as it is when plain ASCII, else RFC 2047 UTF-8 words.
QByteArray EncabezadoCodificado(const QString& texto);

}  // namespace net
