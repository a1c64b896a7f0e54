/*
 * Runs FTP requests one at a time on a single libcurl handle. Each request follows the same path:
 * Prepara resets the handle and sets the shared options, the method adds its own on top, and
 * Ejecuta performs the transfer and records a failure. During the transfer libcurl calls back into
 * the small functions here, which move file data through the caller's std::function or pass reply
 * text to AnotaLinea. Credentials, mode and last reply live in the object, so the options can be
 * rebuilt for each request while the login stays open. Conecta comes first, as it fills in host
 * and credentials.
 */
#include "platform/net/ClienteFtp.h"

#include "platform/net/ClienteHttp.h"
#include "platform/net/OpcionesCurl.h"

#include <QRegularExpression>
#include <QUrl>
#include <cstring>
#include <curl/curl.h>

namespace net {

namespace {

CURL* H(void* h) { return static_cast<CURL*>(h); }

void Borra(QByteArray& b) {
    if (!b.isEmpty()) std::memset(b.data(), 0, size_t(b.size()));
    b.clear();
}

int DepuraFtp(CURL*, curl_infotype tipo, char* datos, size_t n, void* cliente) {
    // Only what the server said: the lines this side sends hold the password.
    if (tipo == CURLINFO_HEADER_IN) static_cast<ClienteFtp*>(cliente)->AnotaLinea(datos, n);
    return 0;
}

struct Lectura {
    const std::function<qint64(char*, qint64)>* lee;
};

// Returning 0 marks the end of the upload. A negative count from the caller becomes
// CURL_READFUNC_ABORT, so a local read failure is not taken for the end of the file.
size_t Lee(char* buffer, size_t tam, size_t n, void* destino) {
    const auto& lee = *static_cast<Lectura*>(destino)->lee;
    const qint64 dados = lee(buffer, qint64(tam * n));
    if (dados < 0) return CURL_READFUNC_ABORT;
    return size_t(dados);
}

struct Escritura {
    const std::function<bool(const char*, qint64)>* escribe;
};

// What a request without body would otherwise print (the size and the like).
size_t Descarta(char*, size_t tam, size_t n, void*) { return tam * n; }

size_t Escribe(char* datos, size_t tam, size_t n, void* destino) {
    const auto& escribe = *static_cast<Escritura*>(destino)->escribe;
    // libcurl treats a count other than the one it offered as a write error, so returning 0 for a
    // refused block ends the transfer.
    return escribe(datos, qint64(tam * n)) ? tam * n : 0;
}

// One line of a Unix listing: "perms links owner group size Mmm dd hh:mm|yyyy name"; false for a
// line of another shape (a total, a blank).
bool LeeLinea(const QString& linea, EntradaFtp& e) {
    static const QRegularExpression forma(QStringLiteral(
        R"(^([dlbcps-])([rwxsStT-]{9})\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+(\w{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4}))\s(.+)$)"));
    const QRegularExpressionMatch m = forma.match(linea);
    if (!m.hasMatch()) return false;
    e.carpeta = m.captured(1) == QLatin1String("d");
    unsigned bits = 0;
    const QString p = m.captured(2);
    // The nine letters map to bits 8 down to 0: "rwxr-xr-x" gives 0755. Lower case "s" and "t"
    // count as execute, capitals do not, so "rwsr-xr-T" gives 0754; the special bits themselves
    // are not kept.
    for (int i = 0; i < 9; ++i)
        if (p[i] != QLatin1Char('-') && p[i] != QLatin1Char('S') && p[i] != QLatin1Char('T')) bits |= 1u << (8 - i);
    e.permisos = bits;
    e.tamanio = m.captured(3).toLongLong();
    e.fecha = m.captured(4).simplified();
    e.nombre = m.captured(5);
    // A link is listed as "name -> target".
    if (m.captured(1) == QLatin1String("l")) {
        const qsizetype flecha = e.nombre.indexOf(QLatin1String(" -> "));
        if (flecha >= 0) e.nombre.truncate(flecha);
    }
    return true;
}

}  // namespace

ClienteFtp::ClienteFtp() {
    // Has to run before curl_easy_init, so that libcurl's global setup is done once through the
    // shared call.
    InicializaGlobal();
    h_ = curl_easy_init();
}

ClienteFtp::~ClienteFtp() {
    Olvida();
    if (h_) curl_easy_cleanup(H(h_));
}

bool ClienteFtp::OfreceProtocolo(const QString& protocolo) {
    InicializaGlobal();
    const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
    for (const char* const* p = v->protocols; p && *p; ++p)
        if (protocolo.compare(QLatin1String(*p), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QByteArray ClienteFtp::Direccion(const QString& host, int puerto, const QString& ruta) {
    QByteArray url = "ftp://" + QUrl::toAce(host) + ':' + QByteArray::number(puerto) + '/';
    // toAce gives an empty result for a host it cannot convert; the name then goes in as plain
    // UTF-8.
    if (url.startsWith("ftp://:")) url = "ftp://" + host.toUtf8() + ':' + QByteArray::number(puerto) + '/';
    QString resto = ruta;
    if (resto.startsWith(QLatin1Char('/'))) {
        url += "%2F";
        resto.remove(0, 1);
        if (resto.isEmpty()) return url + '/';   // the root folder
    }
    const QStringList partes = resto.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i) url += '/';
        url += QUrl::toPercentEncoding(partes[i]);
    }
    return url;
}

// Text may arrive in pieces, so an unfinished line waits in pendiente_ until its "\n" comes. Each
// complete, non-empty line replaces the one before, which leaves respuesta_ holding the last line
// of the exchange.
void ClienteFtp::AnotaLinea(const char* datos, size_t n) {
    pendiente_.append(datos, qsizetype(n));
    qsizetype fin;
    while ((fin = pendiente_.indexOf('\n')) >= 0) {
        const QByteArray linea = pendiente_.left(fin).trimmed();
        pendiente_.remove(0, fin + 1);
        if (!linea.isEmpty()) respuesta_ = QString::fromUtf8(linea);
    }
}

void ClienteFtp::Olvida() {
    Borra(clave_);
    Borra(usuario_);
    conectado_ = false;
}

void ClienteFtp::Cierra() {
    Olvida();
    // Cleaning the handle up is what closes its connection; the object goes on with a fresh one.
    if (h_) {
        curl_easy_cleanup(H(h_));
        h_ = curl_easy_init();
    }
}

// Only stores the choice: the next Prepara applies it, and the open connection is not touched.
void ClienteFtp::Modo(bool pasivo, bool ascii) {
    opciones_.pasivo = pasivo;
    opciones_.ascii = ascii;
}

// Must run before a request sets its own options, because the reset would wipe them. It also drops
// pointers left by the previous request, such as a freed command list or a local callback struct.
void ClienteFtp::Prepara(const QString& ruta) {
    CURL* h = H(h_);
    // A reset keeps the live connection: only the options go back to their defaults.
    curl_easy_reset(h);
    url_ = Direccion(host_, puerto_, ruta);
    // At least one second, since libcurl reads a zero here as its default wait or as no limit.
    const long espera = std::max(1, opciones_.tiempoEsperaSeg);
    curl_easy_setopt(h, CURLOPT_URL, url_.constData());
    SoloProtocolos(h, "ftp", long(CURLPROTO_FTP));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // An empty text turns the proxy off, the environment's variables included.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario_.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, clave_.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, espera);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, espera);
    // Less than one byte per second for the whole wait ends the transfer. There is no limit on
    // total time, so a large file may take as long as it needs while data flows.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, espera);
    curl_easy_setopt(h, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    // "-" lets libcurl pick the local address for active mode; passive mode is already the default
    // after the reset.
    if (!opciones_.pasivo) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, opciones_.ascii ? 1L : 0L);
    if (opciones_.tls) {
        // ALL makes the request fail if the server does not grant TLS, rather than go on in plain
        // text.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        VerificaServidor(h, ca_);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Descarta);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &Descarta);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &DepuraFtp);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    // libcurl calls the debug function only in verbose mode, so without this line respuesta_ would
    // stay empty.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    // An empty buffer tells Ejecuta that libcurl wrote no detail, and the generic text for the
    // code is used instead.
    detalle_[0] = 0;
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detalle_);
}

bool ClienteFtp::Ejecuta() {
    respuesta_.clear();
    pendiente_.clear();
    const CURLcode res = curl_easy_perform(H(h_));
    // libcurl does not copy the quote list, so it can be freed only once the transfer is over,
    // whatever its result.
    if (comandos_) {
        curl_slist_free_all(static_cast<curl_slist*>(comandos_));
        comandos_ = nullptr;
    }
    if (res == CURLE_OK) return true;
    codigo_ = int(res);
    texto_ = detalle_[0] ? QString::fromUtf8(detalle_) : QString::fromUtf8(curl_easy_strerror(res));
    const QString r = respuesta_;
    // "550 No such file" counts as an error reply. A transfer cut locally after "150 Opening" does
    // not, because the last line starts with 1.
    respuestaError_ = r.size() >= 3 && (r[0] == QLatin1Char('4') || r[0] == QLatin1Char('5')) && r[1].isDigit()
                      && r[2].isDigit();
    return false;
}

namespace {
bool SinHandle(int& codigo, QString& texto, bool& respuestaError) {
    codigo = int(CURLE_FAILED_INIT);
    texto = QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT));
    respuestaError = false;
    return false;
}
}  // namespace

bool ClienteFtp::Conecta(const QString& host, int puerto, const QString& usuario, const QString& clave,
                         const OpcionesFtp& opciones) {
    // Comes before the new credentials are stored, as closing clears them.
    Cierra();
    if (!h_) return SinHandle(codigo_, texto_, respuestaError_);
    host_ = host.trimmed();
    puerto_ = puerto;
    usuario_ = usuario.toUtf8();
    clave_ = clave.toUtf8();
    opciones_ = opciones;
    ca_ = opciones.ca.toUtf8();
    Prepara(QStringLiteral("/"));
    curl_easy_setopt(H(h_), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(H(h_), CURLOPT_FRESH_CONNECT, 1L);
    conectado_ = Ejecuta();
    // Drops the credentials after a failed login but leaves the code, text and last reply for the
    // caller to read.
    if (!conectado_) Olvida();
    return conectado_;
}

bool ClienteFtp::ExisteCarpeta(const QString& carpeta) {
    if (!h_) return SinHandle(codigo_, texto_, respuestaError_);
    // The final slash makes libcurl enter the whole path as a folder; without it the last segment
    // would be taken for a file. An empty path becomes "/".
    Prepara(carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/'));
    curl_easy_setopt(H(h_), CURLOPT_NOBODY, 1L);
    return Ejecuta();
}

// All commands are checked before anything is sent, so one bad name stops the whole list. Once
// running, a command the server refuses ends the request, and those before it stay done.
bool ClienteFtp::Comandos(const QStringList& comandos) {
    if (!h_) return SinHandle(codigo_, texto_, respuestaError_);
    Prepara(QStringLiteral("/"));
    curl_slist* lista = nullptr;
    for (const QString& c : comandos) {
        // A line break would end the command and start another of the name's making.
        if (c.contains(QLatin1Char('\r')) || c.contains(QLatin1Char('\n')) || c.contains(QChar(0))) {
            // The list is not yet in comandos_, so Ejecuta would not free it.
            curl_slist_free_all(lista);
            codigo_ = int(CURLE_QUOTE_ERROR);
            texto_ = QStringLiteral("Nombre no permitido");
            respuestaError_ = false;
            return false;
        }
        lista = curl_slist_append(lista, c.toUtf8().constData());
    }
    comandos_ = lista;
    curl_easy_setopt(H(h_), CURLOPT_QUOTE, lista);
    curl_easy_setopt(H(h_), CURLOPT_NOBODY, 1L);
    return Ejecuta();
}

qint64 ClienteFtp::Tamanio(const QString& ruta) {
    if (!h_) {
        SinHandle(codigo_, texto_, respuestaError_);
        return -2;
    }
    Prepara(ruta);
    curl_easy_setopt(H(h_), CURLOPT_NOBODY, 1L);
    // The size is the stored one: servers refuse SIZE in text mode.
    curl_easy_setopt(H(h_), CURLOPT_TRANSFERTEXT, 0L);
    if (!Ejecuta()) return codigo_ == int(CURLE_REMOTE_FILE_NOT_FOUND) ? -1 : -2;
    // Stays negative when the server gives no size, which is reported as -2 rather than as an
    // empty file.
    curl_off_t largo = -1;
    curl_easy_getinfo(H(h_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &largo);
    return largo < 0 ? -2 : qint64(largo);
}

bool ClienteFtp::Sube(const QString& ruta, const std::function<qint64(char*, qint64)>& lee) {
    if (!h_) return SinHandle(codigo_, texto_, respuestaError_);
    Prepara(ruta);
    // The struct and the caller's function are held by address only; both outlive the transfer
    // because Ejecuta returns after it ends.
    Lectura l{&lee};
    curl_easy_setopt(H(h_), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(H(h_), CURLOPT_READFUNCTION, &Lee);
    curl_easy_setopt(H(h_), CURLOPT_READDATA, &l);
    return Ejecuta();
}

bool ClienteFtp::Baja(const QString& ruta, const std::function<bool(const char*, qint64)>& escribe) {
    if (!h_) return SinHandle(codigo_, texto_, respuestaError_);
    Prepara(ruta);
    Escritura e{&escribe};
    curl_easy_setopt(H(h_), CURLOPT_WRITEFUNCTION, &Escribe);
    curl_easy_setopt(H(h_), CURLOPT_WRITEDATA, &e);
    return Ejecuta();
}

// The output list is emptied first, so a failed call leaves no old entries. Lines LeeLinea cannot
// read are skipped, and a folder with no matches still returns true.
bool ClienteFtp::Lista(const QString& carpeta, const QString& patron, QList<EntradaFtp>& entradas) {
    entradas.clear();
    if (!h_) return SinHandle(codigo_, texto_, respuestaError_);
    Prepara(carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/'));
    QByteArray texto;
    // Kept as a named std::function because Escritura stores its address and the transfer calls it
    // later.
    const std::function<bool(const char*, qint64)> junta = [&](const char* d, qint64 n) {
        texto.append(d, n);
        return true;
    };
    Escritura e{&junta};
    curl_easy_setopt(H(h_), CURLOPT_WRITEFUNCTION, &Escribe);
    curl_easy_setopt(H(h_), CURLOPT_WRITEDATA, &e);
    if (!Ejecuta()) return false;
    // "*" and "?" over the whole name, "/" included (a name the server lists is taken as it is).
    QString expresion;
    for (const QChar c : patron.isEmpty() ? QStringLiteral("*") : patron)
        expresion += c == QLatin1Char('*') ? QStringLiteral(".*")
                     : c == QLatin1Char('?') ? QStringLiteral(".")
                                             : QRegularExpression::escape(QString(c));
    // The pattern must cover the whole name, ignoring case: "*.t?t" becomes ".*\.t.t", which
    // accepts "A.TXT" but not "a.txt.bak".
    const QRegularExpression filtro(QRegularExpression::anchoredPattern(expresion), QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& linea : texto.split('\n')) {
        EntradaFtp entrada;
        if (LeeLinea(QString::fromUtf8(linea).remove(QLatin1Char('\r')), entrada) && filtro.match(entrada.nombre).hasMatch())
            entradas.append(entrada);
    }
    return true;
}

}  // namespace net
