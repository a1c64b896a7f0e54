/*
 * Runs a loopback HTTP server driven by Qt signals. Escucha opens the port, Conexion hooks up each
 * accepted socket, Lee collects bytes until the headers and the declared body are complete, and
 * Envia writes the handler's reply and closes. What is known of a connection (buffer, whether 100
 * Continue was sent, whether it was answered) lives in dynamic properties of its socket. The
 * handler is called synchronously from Lee, so a slow one holds up the other connections.
 */
#include "app/simulador/ServidorHttp.h"
#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace afipsim {

namespace {

// Limit for the declared body, 4194304 bytes; the headers have their own limit in Lee.
constexpr int kMaxPedido = 4 * 1024 * 1024;
const char* const kBuffer = "kr_pedido";

QByteArray Razon(int estado) {
    switch (estado) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

ServidorHttp::ServidorHttp(Manejador manejador, QObject* parent) : QObject(parent), manejador_(std::move(manejador)) {}

// An empty certificate path selects plain HTTP. The error pointer is written without a test, so it
// must not be null.
bool ServidorHttp::Escucha(quint16 puerto, const QString& certificado, const QString& clave, QString* error) {
    if (!certificado.isEmpty()) {
        QFile fc(certificado), fk(clave);
        if (!fc.open(QIODevice::ReadOnly) || !fk.open(QIODevice::ReadOnly)) {
            *error = "No se pudo leer " + (fc.isOpen() ? clave : certificado);
            return false;
        }
        QSslCertificate cert(fc.readAll(), QSsl::Pem);
        // Only an elliptic-curve key in PEM form is accepted; an RSA key comes out null and is
        // refused below.
        QSslKey key(fk.readAll(), QSsl::Ec, QSsl::Pem);
        if (cert.isNull() || key.isNull()) {
            *error = "El certificado o la clave del servidor no son válidos: " + certificado;
            return false;
        }
        auto* ssl = new QSslServer(this);
        QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
        cfg.setLocalCertificate(cert);
        cfg.setPrivateKey(key);
        // Clients are not asked for a certificate of their own.
        cfg.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(cfg);
        connect(ssl, &QSslServer::errorOccurred, this, [](QSslSocket*, QAbstractSocket::SocketError) {});
        servidor_ = ssl;
    } else {
        servidor_ = new QTcpServer(this);
    }
    // Unlike newConnection, this signal comes once the socket is in the pending queue, which for
    // TLS is after the handshake. The loop empties the queue in case several are waiting.
    connect(servidor_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = servidor_->nextPendingConnection()) Conexion(s);
    });
    // Port 0 lets the system choose a free one, which Puerto then reports.
    if (!servidor_->listen(QHostAddress::LocalHost, puerto)) {
        *error = servidor_->errorString();
        return false;
    }
    return true;
}

quint16 ServidorHttp::Puerto() const { return servidor_ ? servidor_->serverPort() : 0; }

void ServidorHttp::Conexion(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Lee(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes may have arrived before readyRead was connected, and if no more follow no signal would
    // announce them.
    if (socket->bytesAvailable() > 0) Lee(socket);
}

// Gathers the request; once whole it goes to the handler. "Expect: 100-continue" is answered at
// once, so a client never waits for it.
void ServidorHttp::Lee(QTcpSocket* socket) {
    // Once a reply is under way, further bytes are read and dropped, so the handler runs at most
    // once per connection.
    if (socket->property("kr_atendido").toBool()) {
        socket->readAll();
        return;
    }
    // Each arrival is added to the buffer and the request is parsed again from its start.
    QByteArray datos = socket->property(kBuffer).toByteArray() + socket->readAll();
    socket->setProperty(kBuffer, datos);
    const qsizetype finCabecera = datos.indexOf("\r\n\r\n");
    if (finCabecera < 0) {
        if (datos.size() > 64 * 1024) Envia(socket, {400, "text/plain", "Cabecera demasiado larga"});
        return;
    }
    Pedido p;
    const QList<QByteArray> lineas = datos.left(finCabecera).split('\n');
    const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
    if (primera.size() < 3) return Envia(socket, {400, "text/plain", "Pedido mal formado"});
    p.metodo = primera[0];
    p.ruta = QString::fromUtf8(primera[1].split('?').first());
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const qsizetype dos = lineas[i].indexOf(':');
        // A line without a name before the colon is skipped, and a repeated header keeps its last
        // value. Only the first colon splits, so a Host value keeps its port.
        if (dos > 0) p.cabeceras.insert(lineas[i].left(dos).trimmed().toLower(), lineas[i].mid(dos + 1).trimmed());
    }
    bool ok = true;
    // A missing Content-Length counts as 0 and gives an empty body; one that is not a number fails
    // the test below.
    const qlonglong largo = p.cabeceras.value("content-length", "0").toLongLong(&ok);
    if (!ok || largo < 0 || largo > kMaxPedido)
        return Envia(socket, {413, "text/plain", "Pedido demasiado grande"});
    const qsizetype tiene = datos.size() - finCabecera - 4;
    if (tiene < largo) {
        // The property keeps the interim reply to one per connection, as Lee passes here again
        // with each incomplete arrival.
        if (p.cabeceras.value("expect").toLower() == "100-continue" && !socket->property("kr_continue").toBool()) {
            socket->setProperty("kr_continue", true);
            socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    }
    // Bytes beyond the declared length are ignored.
    p.cuerpo = datos.mid(finCabecera + 4, largo);
    socket->setProperty(kBuffer, QVariant());
    Envia(socket, manejador_(p));
}

void ServidorHttp::Envia(QTcpSocket* socket, const Respuesta& r) {
    socket->setProperty("kr_atendido", true);
    // The client may hang up during the delay, which deletes the socket. The reply is captured by
    // value because the caller's object is gone by then.
    QPointer<QTcpSocket> destino(socket);
    auto envia = [destino, r] {
        if (!destino) return;
        if (r.sinRespuesta) {
            destino->abort();
            return;
        }
        // Content-Length below counts the cut body: with cortaEn 100 of 400 bytes the client gets
        // a complete HTTP message whose content is broken, not a stalled read.
        const QByteArray cuerpo = r.cortaEn >= 0 ? r.cuerpo.left(r.cortaEn) : r.cuerpo;
        QByteArray salida = "HTTP/1.1 " + QByteArray::number(r.estado) + ' ' + Razon(r.estado) + "\r\n";
        salida += "Content-Type: " + r.tipo + "\r\n";
        salida += "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\n";
        salida += "Connection: close\r\n\r\n";
        salida += cuerpo;
        destino->write(salida);
        // Closes only after the bytes still waiting have been written.
        destino->disconnectFromHost();
    };
    if (r.demoraMs > 0)
        QTimer::singleShot(r.demoraMs, socket, envia);
    else
        envia();
}

}  // namespace afipsim
