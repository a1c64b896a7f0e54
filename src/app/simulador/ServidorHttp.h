// A small HTTP/1.1 server on 127.0.0.1 for the simulator: one request per connection (each reply
// closes it), plain or TLS, a reply that may be held back a while, cut short or never sent.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace afipsim {

struct Pedido {
    QByteArray metodo;            // "GET", "POST"
    QString ruta;                 // without the query
    QHash<QByteArray, QByteArray> cabeceras;  // names in lower case
    QByteArray cuerpo;
};

struct Respuesta {
    int estado = 200;
    QByteArray tipo = "text/xml; charset=utf-8";
    QByteArray cuerpo;
    int demoraMs = 0;             // sent after this wait
    int cortaEn = -1;             // only this many bytes of the body are sent (a malformed reply)
    bool sinRespuesta = false;    // the connection is closed without a reply (a lost reply)
};

class ServidorHttp : public QObject {
    Q_OBJECT
public:
    using Manejador = std::function<Respuesta(const Pedido&)>;
    explicit ServidorHttp(Manejador manejador, QObject* parent = nullptr);
    // With certificate and key: HTTPS. False with the reason when it cannot listen.
    bool Escucha(quint16 puerto, const QString& certificado, const QString& clave, QString* error);
    quint16 Puerto() const;

private:
    void Conexion(QTcpSocket* socket);
    void Lee(QTcpSocket* socket);
    void Envia(QTcpSocket* socket, const Respuesta& r);

    Manejador manejador_;
    QTcpServer* servidor_ = nullptr;
};

}  // namespace afipsim
