#include "ServidorImagenes.h"
#include <QAbstractHttpServer>
#include <QBuffer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QMutexLocker>
#include <QTcpServer>
#include <functional>

namespace testenv {

// Every request to one handler: the paths are the test's, not a router's.
class ServidorImagenes::Servidor : public QAbstractHttpServer {
public:
    explicit Servidor(std::function<Respuesta(const QByteArray&)> atiende) : atiende_(std::move(atiende)) {}

protected:
    bool handleRequest(const QHttpServerRequest& pedido, QTcpSocket* socket) override {
        const Respuesta r = atiende_(pedido.url().path(QUrl::FullyEncoded).toLatin1());
        if (r.demoraMs) QThread::msleep(static_cast<unsigned long>(r.demoraMs));
        QHttpServerResponder respuesta = makeResponder(pedido, socket);
        respuesta.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(r.estado));
        respuesta.writeHeader("Content-Type", r.cuerpo.startsWith("\x89PNG") ? "image/png" : "text/html");
        respuesta.writeHeader("Content-Length", QByteArray::number(r.cuerpo.size()));
        if (!r.ubicacion.isEmpty()) respuesta.writeHeader("Location", r.ubicacion);
        respuesta.writeBody(r.cuerpo);
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    std::function<Respuesta(const QByteArray&)> atiende_;
};

ServidorImagenes::ServidorImagenes() {
    Responde("/UPC/ok.png", {200, Png(12, 8)});
    Responde("/UPC/html.png", {200, "<html><body>no hay</body></html>"});
    Responde("/UPC/grande.png", {200, QByteArray(6 * 1024 * 1024, 'x')});
    Responde("/UPC/lento.png", {200, Png(12, 8), kDemoraLentaMs});
    Responde("/UPC/redirige.png", {302, "", 0, "/UPC/ok.png"});
    Responde("/UPC/error.png", {500, "error"});
    hilo_.start();
    ancla_ = new QObject;
    ancla_->moveToThread(&hilo_);
    QMetaObject::invokeMethod(ancla_, [this] {
        servidor_ = new Servidor([this](const QByteArray& ruta) {
            QMutexLocker l(&m_);
            pedidos_ << QString::fromLatin1(ruta);
            return rutas_.value(ruta, Respuesta{404, "<html>404</html>"});
        });
        puerto_ = servidor_->listen(QHostAddress::LocalHost, 0);
    }, Qt::BlockingQueuedConnection);
}

ServidorImagenes::~ServidorImagenes() {
    QMetaObject::invokeMethod(ancla_, [this] { delete servidor_; }, Qt::BlockingQueuedConnection);
    hilo_.quit();
    hilo_.wait();
    delete ancla_;
}

QString ServidorImagenes::Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(puerto_); }

void ServidorImagenes::Responde(const QByteArray& ruta, const Respuesta& r) {
    QMutexLocker l(&m_);
    rutas_[ruta] = r;
}

QStringList ServidorImagenes::Pedidos() const {
    QMutexLocker l(&m_);
    return pedidos_;
}

QByteArray ServidorImagenes::Png(int ancho, int alto, QColor color) {
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(color);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

quint16 ServidorImagenes::PuertoCerrado() {
    QTcpServer cerrado;
    if (!cerrado.listen(QHostAddress::LocalHost, 0)) return 0;
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    return puerto;
}

}  // namespace testenv
