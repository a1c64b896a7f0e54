// The FTP client against the stand-in server: the addresses it builds, one login for several
// requests, FTPS verified against the test authority, and what a refusal leaves to read.
#include "platform/net/ClienteFtp.h"

#include "support/ServidorFtpLocal.h"

#include <gtest/gtest.h>

using net::ClienteFtp;
using testenv::ServidorFtpLocal;

TEST(ClienteFtpTest, DireccionCodificaCadaTramo) {
    struct Caso {
        const char* ruta;
        const char* url;
    } casos[] = {
        {"/", "ftp://127.0.0.1:2121/%2F/"},
        {"/DOC_ONLINE/00042/202503/", "ftp://127.0.0.1:2121/%2FDOC_ONLINE/00042/202503/"},
        {"/a b/c#d?.txt", "ftp://127.0.0.1:2121/%2Fa%20b/c%23d%3F.txt"},
        {"/ñ/%x", "ftp://127.0.0.1:2121/%2F%C3%B1/%25x"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ClienteFtp::Direccion(QStringLiteral("127.0.0.1"), 2121, QString::fromUtf8(c.ruta)), QByteArray(c.url))
            << c.ruta;
}

TEST(ClienteFtpTest, OfreceFtpYFtps) {
    EXPECT_TRUE(ClienteFtp::OfreceProtocolo(QStringLiteral("ftp")));
    EXPECT_TRUE(ClienteFtp::OfreceProtocolo(QStringLiteral("FTPS")));
    EXPECT_FALSE(ClienteFtp::OfreceProtocolo(QStringLiteral("gopherx")));
}

TEST(ClienteFtpTest, UnaSesionSirveAVariosPedidosYCierraAlConectarDeNuevo) {
    ServidorFtpLocal srv;
    ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
    ClienteFtp c;
    ASSERT_TRUE(c.Conecta(QStringLiteral("127.0.0.1"), srv.Puerto(), srv.Usuario(), srv.Clave(), {}));
    EXPECT_TRUE(c.Comandos({QStringLiteral("MKD /dir uno")}));
    QByteArray datos("hola ftp");
    qsizetype dado = 0;
    EXPECT_TRUE(c.Sube(QStringLiteral("/dir uno/a.txt"), [&](char* b, qint64 max) {
        const qint64 n = std::min<qint64>(max, datos.size() - dado);
        memcpy(b, datos.constData() + dado, size_t(n));
        dado += n;
        return n;
    }));
    EXPECT_EQ(srv.Lee(QStringLiteral("dir uno/a.txt")), datos);
    EXPECT_EQ(c.Tamanio(QStringLiteral("/dir uno/a.txt")), 8);
    EXPECT_EQ(c.Tamanio(QStringLiteral("/dir uno/no.txt")), -1);
    EXPECT_TRUE(c.ExisteCarpeta(QStringLiteral("/dir uno")));
    EXPECT_FALSE(c.ExisteCarpeta(QStringLiteral("/otra")));
    QList<net::EntradaFtp> lista;
    ASSERT_TRUE(c.Lista(QStringLiteral("/"), QStringLiteral("*"), lista));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].nombre, QStringLiteral("dir uno"));
    EXPECT_TRUE(lista[0].carpeta);
    // Another login on the same object replaces the first one.
    EXPECT_TRUE(c.Conecta(QStringLiteral("127.0.0.1"), srv.Puerto(), srv.Usuario(), srv.Clave(), {}));
    EXPECT_TRUE(c.Conectado());
}

TEST(ClienteFtpTest, ClaveErradaDejaLaRespuestaSinLoEnviado) {
    ServidorFtpLocal srv;
    ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
    ClienteFtp c;
    EXPECT_FALSE(c.Conecta(QStringLiteral("127.0.0.1"), srv.Puerto(), srv.Usuario(), QStringLiteral("otra-clave"), {}));
    EXPECT_FALSE(c.Conectado());
    EXPECT_EQ(c.UltimoCodigo(), 67);
    EXPECT_TRUE(c.RespuestaDeError());
    EXPECT_TRUE(c.UltimaRespuesta().startsWith(QStringLiteral("530"))) << c.UltimaRespuesta().toStdString();
    EXPECT_FALSE(c.UltimaRespuesta().contains(QStringLiteral("otra-clave")));
    EXPECT_FALSE(c.UltimoTexto().contains(QStringLiteral("otra-clave")));
}

TEST(ClienteFtpTest, FtpsConLaAutoridadDePruebaYSinElla) {
    ServidorFtpLocal srv(ServidorFtpLocal::Modo::Ftps);
    ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
    net::OpcionesFtp tls;
    tls.tls = true;
    tls.ca = srv.Autoridad();
    ClienteFtp c;
    ASSERT_TRUE(c.Conecta(QStringLiteral("127.0.0.1"), srv.Puerto(), srv.Usuario(), srv.Clave(), tls))
        << c.UltimoTexto().toStdString();
    EXPECT_TRUE(c.Sube(QStringLiteral("/s.txt"), [n = 0](char* b, qint64) mutable {
        if (n++) return qint64(0);
        b[0] = 'x';
        return qint64(1);
    })) << c.UltimoTexto().toStdString();
    EXPECT_EQ(srv.Lee(QStringLiteral("s.txt")), QByteArray("x"));
    QList<net::EntradaFtp> lista;
    EXPECT_TRUE(c.Lista(QStringLiteral("/"), QStringLiteral("*"), lista)) << c.UltimoTexto().toStdString();
    EXPECT_EQ(lista.size(), 1);

    tls.ca.clear();   // the system's store does not know the test authority
    ClienteFtp sinAutoridad;
    EXPECT_FALSE(sinAutoridad.Conecta(QStringLiteral("127.0.0.1"), srv.Puerto(), srv.Usuario(), srv.Clave(), tls));
    EXPECT_EQ(sinAutoridad.UltimoCodigo(), 60);
    // A plain login on a server that wants TLS is refused.
    ClienteFtp plano;
    EXPECT_FALSE(plano.Conecta(QStringLiteral("127.0.0.1"), srv.Puerto(), srv.Usuario(), srv.Clave(), {}));
}
