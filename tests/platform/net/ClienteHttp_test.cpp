// The HTTP client: which addresses it takes, what it sends and returns, and how a silent server
// or an oversized reply ends. A one-shot responder on a thread stands in for the server.
#include "platform/net/ClienteHttp.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using net::DireccionNoPermitida;

namespace {

// Listens on a free port; when given a reply, answers the first request with it on a thread and
// keeps what it received. Without one it never accepts (a server that does not answer).
class Respondedor {
public:
    explicit Respondedor(QByteArray respuesta = {}, in_addr_t direccion = htonl(INADDR_LOOPBACK), int esperaMs = 3000)
        : esperaMs_(esperaMs) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = direccion;
        socklen_t largo = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
            ADD_FAILURE() << "cannot listen";
        puerto_ = ntohs(a.sin_port);
        if (!respuesta.isEmpty()) hilo_ = std::thread([this, respuesta] { Atiende(respuesta); });
    }
    ~Respondedor() {
        if (hilo_.joinable()) hilo_.join();
        ::close(fd_);
    }
    int Puerto() const { return puerto_; }
    // What the first request carried (waits for the responder to end).
    QByteArray Pedido() {
        if (hilo_.joinable()) hilo_.join();
        return pedido_;
    }
    bool Atendio() {
        Pedido();
        return atendio_;
    }

private:
    void Atiende(const QByteArray& respuesta) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, esperaMs_) != 1) return;
        const int c = ::accept(fd_, nullptr, nullptr);
        atendio_ = true;
        char buf[65536];
        for (;;) {
            const qsizetype fin = pedido_.indexOf("\r\n\r\n");
            if (fin >= 0) {
                const qsizetype i = pedido_.toLower().indexOf("content-length:");
                const int largo = i < 0 ? 0 : pedido_.mid(i + 15, pedido_.indexOf("\r\n", i) - i - 15).trimmed().toInt();
                if (pedido_.size() >= fin + 4 + largo) break;
            }
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            pedido_.append(buf, n);
        }
        for (qsizetype hecho = 0; hecho < respuesta.size();) {
            const ssize_t n = ::send(c, respuesta.constData() + hecho, size_t(respuesta.size() - hecho), MSG_NOSIGNAL);
            if (n <= 0) break;
            hecho += n;
        }
        ::close(c);
    }
    int esperaMs_;
    int fd_ = -1;
    int puerto_ = 0;
    std::thread hilo_;
    QByteArray pedido_;
    bool atendio_ = false;
};

QByteArray Http(int estado, const QByteArray& cuerpo) {
    return "HTTP/1.1 " + QByteArray::number(estado) + " X\r\nContent-Type: text/xml\r\nContent-Length: "
           + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
}

QString Local(int puerto, const char* ruta = "/ws") {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(puerto).arg(QLatin1String(ruta));
}

}  // namespace

TEST(ClienteHttp, OnlyHttpsOrPlainHttpToThisMachineIsAllowed) {
    const struct {
        const char* url;
        bool permitida;
    } casos[] = {
        {"https://wsaahomo.afip.gov.ar/ws/services/LoginCms", true},
        {"HTTPS://servicios1.afip.gov.ar:443/wsfev1/service.asmx", true},
        {"http://127.0.0.1:8080/ws/services/LoginCms", true},
        {"http://localhost/wsfev1/service.asmx", true},
        {"http://LOCALHOST:1/x", true},
        {"http://wsaahomo.afip.gov.ar/ws/services/LoginCms", false},
        {"http://127.0.0.2:8080/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost@example.com/", false},
        {"https://user:pw@example.com/", false},
        {"http://[::1]:8080/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"127.0.0.1:8080", false},
        {"", false},
        {" https://example.com/", false},
        {"https://example.com/\\@127.0.0.1", false},
    };
    for (const auto& c : casos) {
        const QString url = QString::fromLatin1(c.url);
        EXPECT_EQ(DireccionNoPermitida(url), c.permitida ? QString() : "Dirección no permitida: " + url) << c.url;
    }
}

TEST(ClienteHttp, RefusedAddressIsNeverConnectedTo) {
    // Listening on every address, so 127.0.0.2 would reach it if a connection were tried.
    Respondedor servidor(Http(200, "x"), htonl(INADDR_ANY), 300);
    const QString url = QStringLiteral("http://127.0.0.2:%1/ws").arg(servidor.Puerto());
    const auto r = net::Post(url, "cuerpo", {}, {});
    EXPECT_EQ(r.error, "Dirección no permitida: " + url);
    EXPECT_EQ(r.estado, 0);
    EXPECT_FALSE(servidor.Atendio());
}

TEST(ClienteHttp, PostsTheBodyWithItsHeadersAndReturnsStatusAndReplyIgnoringTheEnvironmentsProxy) {
    // A proxy in the environment that would fail every request if curl used it.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"})
        qputenv(v, "http://127.0.0.1:9");
    Respondedor servidor(Http(500, "<fault/>"));
    const auto r = net::Post(Local(servidor.Puerto()), "<pedido>ñ</pedido>",
                             {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"\""}}, {});
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"}) qunsetenv(v);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.estado, 500);
    EXPECT_EQ(r.cuerpo, "<fault/>");
    EXPECT_FALSE(r.tiempoAgotado);
    const QByteArray pedido = servidor.Pedido();
    EXPECT_TRUE(pedido.startsWith("POST /ws HTTP/1.1\r\n")) << pedido.constData();
    EXPECT_TRUE(pedido.contains("\r\nContent-Type: text/xml; charset=utf-8\r\n"));
    EXPECT_TRUE(pedido.contains("\r\nSOAPAction: \"\"\r\n"));
    EXPECT_FALSE(pedido.contains("Expect:"));
    EXPECT_TRUE(pedido.endsWith("\r\n\r\n<pedido>ñ</pedido>"));
}

TEST(ClienteHttp, ProxyOfTheSettingCarriesTheRequest) {
    Respondedor proxy(Http(200, "por el proxy"));
    net::OpcionesHttp o;
    o.proxy = QStringLiteral("http://127.0.0.1:%1").arg(proxy.Puerto());
    const auto r = net::Post(QStringLiteral("http://localhost:9/ws"), "x", {}, o);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.cuerpo, "por el proxy");
    EXPECT_TRUE(proxy.Pedido().startsWith("POST http://localhost:9/ws HTTP/1.1\r\n")) << proxy.Pedido().constData();
}

TEST(ClienteHttp, ReplyBodyIsKeptOnlyJustPastTheLimit) {
    Respondedor servidor(Http(200, QByteArray(3 * 1024 * 1024, 'a')));
    const auto r = net::Post(Local(servidor.Puerto()), "x", {}, {});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.cuerpo.size(), net::kMaxCuerpo + 1);
}

TEST(ClienteHttp, ServerThatDoesNotAnswerEndsAtTheTimeLimit) {
    Respondedor mudo;  // the kernel takes the connection; nobody ever answers
    net::OpcionesHttp o;
    o.tiempoEsperaSeg = 1;
    QElapsedTimer reloj;
    reloj.start();
    const auto r = net::Post(Local(mudo.Puerto()), "x", {}, o);
    EXPECT_LT(reloj.elapsed(), 2500);
    EXPECT_TRUE(r.tiempoAgotado);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.estado, 0);
}

TEST(ClienteHttp, ClosedPortIsAnErrorWithoutReply) {
    int puerto;
    { puerto = Respondedor().Puerto(); }   // free again once closed
    const auto r = net::Post(Local(puerto), "x", {}, {});
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(r.tiempoAgotado);
    EXPECT_FALSE(r.certificadoServidor);
    EXPECT_EQ(r.estado, 0);
}

TEST(ClienteHttp, MultipartPostCarriesEachPartWithTheSameSafety) {
    const QList<net::ParteMultipart> partes{{"user", "u1", {}, {}},
                                            {"file", "<a>ñ</a>", "pedido.xml", "text/xml"}};
    // A refused address is never connected to.
    Respondedor lejos(Http(200, "x"), htonl(INADDR_ANY), 300);
    const QString url = QStringLiteral("http://127.0.0.2:%1/ws").arg(lejos.Puerto());
    EXPECT_EQ(net::PostMultipart(url, partes, {}).error, "Dirección no permitida: " + url);
    EXPECT_FALSE(lejos.Atendio());

    qputenv("http_proxy", "http://127.0.0.1:9");
    Respondedor servidor(Http(200, "<ok/>"));
    const auto r = net::PostMultipart(Local(servidor.Puerto()), partes, {});
    qunsetenv("http_proxy");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.cuerpo, "<ok/>");
    const QByteArray pedido = servidor.Pedido();
    EXPECT_TRUE(pedido.contains("\r\nContent-Type: multipart/form-data; boundary=")) << pedido.constData();
    EXPECT_FALSE(pedido.contains("Expect:"));
    EXPECT_TRUE(pedido.contains("Content-Disposition: form-data; name=\"user\"\r\n\r\nu1\r\n"));
    EXPECT_TRUE(pedido.contains("Content-Disposition: form-data; name=\"file\"; filename=\"pedido.xml\"\r\n"
                                "Content-Type: text/xml\r\n\r\n<a>ñ</a>\r\n"));
}
