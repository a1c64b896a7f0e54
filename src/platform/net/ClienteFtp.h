// FTP and FTPS (explicit TLS on control and data) over libcurl: one easy handle kept for the
// life of the object, so one login serves every request until the connection is closed. Paths
// are absolute on the server ("/a/b"); names are percent-encoded segment by segment in the
// addresses. The server's replies are read from the incoming lines only: the outgoing ones (the
// password among them) are never kept. Knows nothing of the files it moves.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace net {

struct OpcionesFtp {
    bool tls = false;          // explicit TLS required on control and data, peer and host verified
    QString ca;                // PEM bundle that verifies the server; empty: the system's store
    int tiempoEsperaSeg = 60;  // connect, each server reply, and a transfer standing still
    bool pasivo = true;        // passive (EPSV, then PASV); false: active (PORT on the control address)
    bool ascii = false;        // text transfers (TYPE A)
};

// One entry of a listing as the server wrote it.
struct EntradaFtp {
    QString nombre;
    bool carpeta = false;
    qint64 tamanio = 0;
    unsigned permisos = 0;     // the Unix permission bits the listing shows
    QString fecha;             // the listing's time text: "Mmm dd hh:mm" or "Mmm dd  yyyy"
};

class ClienteFtp {
public:
    ClienteFtp();
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp&) = delete;
    ClienteFtp& operator=(const ClienteFtp&) = delete;

    // False when libcurl could not give a handle (every request then fails).
    bool Valido() const { return h_ != nullptr; }
    // Whether libcurl was built with the protocol ("ftp", "ftps").
    static bool OfreceProtocolo(const QString& protocolo);

    // Closes any connection, then logs in on the server's root. The password is used for the
    // login and the reconnects of this connection, and wiped from the object when it closes.
    bool Conecta(const QString& host, int puerto, const QString& usuario, const QString& clave,
                 const OpcionesFtp& opciones);
    void Cierra();
    bool Conectado() const { return conectado_; }
    // Passive or active, text or binary, for the following requests.
    void Modo(bool pasivo, bool ascii);

    // Whether the folder exists (the server enters it).
    bool ExisteCarpeta(const QString& carpeta);
    // Sends the commands in turn (MKD x, RNFR x…); names must not hold line breaks.
    bool Comandos(const QStringList& comandos);
    // The file's size; -1 when the server says there is no such file, -2 on any other failure.
    qint64 Tamanio(const QString& ruta);
    // Stores the file; `lee` fills at most `max` bytes and answers how many (0 at the end, -1 on
    // a local failure, which ends the request).
    bool Sube(const QString& ruta, const std::function<qint64(char* datos, qint64 max)>& lee);
    // Retrieves the file; `escribe` takes each block as it comes (false ends the request).
    bool Baja(const QString& ruta, const std::function<bool(const char* datos, qint64 n)>& escribe);
    // The entries of the folder (its Unix listing) whose names match the pattern ("*" and "?").
    bool Lista(const QString& carpeta, const QString& patron, QList<EntradaFtp>& entradas);

    // The last failure: libcurl's code and text, and whether the server answered it with an error
    // reply (4xx, 5xx), whose line is then `UltimaRespuesta`.
    int UltimoCodigo() const { return codigo_; }
    QString UltimoTexto() const { return texto_; }
    bool RespuestaDeError() const { return respuestaError_; }
    QString UltimaRespuesta() const { return respuesta_; }

    // "ftp://host:port" + the path's segments percent-encoded; a leading "/" makes the path
    // absolute on the server ("%2F"). A trailing "/" is kept (a folder).
    static QByteArray Direccion(const QString& host, int puerto, const QString& ruta);

    // What libcurl's debug callback hands over; public for the callback only.
    void AnotaLinea(const char* datos, size_t n);

private:
    void Prepara(const QString& ruta);
    bool Ejecuta();
    void Olvida();

    void* h_ = nullptr;
    bool conectado_ = false;
    QString host_;
    int puerto_ = 21;
    QByteArray usuario_, clave_;
    QByteArray ca_;
    OpcionesFtp opciones_;
    QByteArray url_;
    void* comandos_ = nullptr;   // curl_slist of the request in hand
    char detalle_[256] = {};
    int codigo_ = 0;
    QString texto_;
    bool respuestaError_ = false;
    QString respuesta_;
    QByteArray pendiente_;       // an incoming line not yet ended
};

}  // namespace net
