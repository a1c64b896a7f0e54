// The stand-in of the pictures host and the master article service for tests: a Qt HTTP server
// on 127.0.0.1, port 0, in a thread of its own, stopped when it goes. Each path answers what was
// set for it (status, body, a delay, a redirect), anything else a 404; every path asked is kept.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <utility>

class QObject;

namespace testenv {

class ServidorImagenes {
public:
    struct Respuesta {
        Respuesta(int e = 200, QByteArray c = {}, int d = 0, QByteArray u = {})
            : estado(e), cuerpo(std::move(c)), demoraMs(d), ubicacion(std::move(u)) {}
        int estado;
        QByteArray cuerpo;
        int demoraMs;
        QByteArray ubicacion;   // a Location header (a redirect)
    };

    // Listens at once; the canned picture answers (Imagenes) are there from the start.
    ServidorImagenes();
    ~ServidorImagenes();
    ServidorImagenes(const ServidorImagenes&) = delete;
    ServidorImagenes& operator=(const ServidorImagenes&) = delete;

    quint16 Puerto() const { return puerto_; }
    // "http://127.0.0.1:<port>", as UrlImagenesUPC takes it.
    QString Base() const;
    // Base() + "/articulos/", as WSArticulos takes it.
    QString BaseArticulos() const { return Base() + QStringLiteral("/articulos/"); }
    // The answer of one path as the request line has it (percent-encoded).
    void Responde(const QByteArray& ruta, const Respuesta& r);
    // The paths asked, in order.
    QStringList Pedidos() const;

    // A PNG of the size and colour given.
    static QByteArray Png(int ancho, int alto, QColor color = Qt::red);
    // A port of 127.0.0.1 nobody listens on: a host that cannot be reached.
    static quint16 PuertoCerrado();

    // The canned answers under /UPC/, by barcode: "ok" (a 12 x 8 PNG), "html" (a page), "grande"
    // (6 MB), "lento" (1.5 s, past a test limit of 1 s), "redirige" (302 to ok's picture), "error"
    // (500); any other barcode is a 404.
    static constexpr int kDemoraLentaMs = 1500;

private:
    class Servidor;
    QThread hilo_;
    QObject* ancla_ = nullptr;      // lives in the thread: the server is made and deleted there
    Servidor* servidor_ = nullptr;
    quint16 puerto_ = 0;
    mutable QMutex m_;
    QHash<QByteArray, Respuesta> rutas_;
    QStringList pedidos_;
};

}  // namespace testenv
