// The master article service against a stand-in on 127.0.0.1 (its own thread, port 0): each
// reply and fault read into the window's outcome, and the article window's status line, boxes
// and master rows after the service answered.
#include "AltaFixture.h"
#include "articles/ServicioArticulos.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VbColor.h"
#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>

namespace altatest {
namespace {

using ServicioArticulos::Resultado;
using testenv::GtestOperator;

// A bare HTTP server: each path answers the bytes given for it (status line and body), after
// the delay given; it records the paths asked.
class ServidorPrueba {
public:
    struct Respuesta {
        QByteArray estado = "200 OK";
        QByteArray cuerpo;
        int demoraMs = 0;
    };
    ServidorPrueba() {
        hilo_.start();
        servidor_.moveToThread(&hilo_);
        QMetaObject::invokeMethod(&servidor_, [this] {
            QObject::connect(&servidor_, &QTcpServer::newConnection, &servidor_, [this] { Atiende(); });
            servidor_.listen(QHostAddress::LocalHost, 0);
            puerto_ = servidor_.serverPort();
        }, Qt::BlockingQueuedConnection);
    }
    ~ServidorPrueba() {
        QMetaObject::invokeMethod(&servidor_, [this] { servidor_.close(); }, Qt::BlockingQueuedConnection);
        hilo_.quit();
        hilo_.wait();
    }
    void Responde(const QByteArray& ruta, const Respuesta& r) {
        QMutexLocker l(&m_);
        rutas_[ruta] = r;
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/articulos/").arg(puerto_); }
    QStringList Pedidos() {
        QMutexLocker l(&m_);
        return pedidos_;
    }

private:
    void Atiende() {
        while (QTcpSocket* s = servidor_.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray pedido = s->readAll();
                const QByteArray ruta = pedido.split(' ').value(1);
                Respuesta r;
                {
                    QMutexLocker l(&m_);
                    pedidos_ << QString::fromLatin1(ruta);
                    r = rutas_.value(ruta, Respuesta{"404 Not Found", "<html>no</html>", 0});
                }
                if (r.demoraMs) QThread::msleep(static_cast<unsigned long>(r.demoraMs));
                s->write("HTTP/1.1 " + r.estado + "\r\nContent-Length: " + QByteArray::number(r.cuerpo.size()) +
                         "\r\nConnection: close\r\n\r\n" + r.cuerpo);
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }
    QThread hilo_;
    QTcpServer servidor_;
    quint16 puerto_ = 0;
    QMutex m_;
    QHash<QByteArray, Respuesta> rutas_;
    QStringList pedidos_;
};

// The replies the service may give, read into the outcome.
TEST(ServicioArticulos, LaLecturaDeLaRespuesta) {
    const QString objeto = R"({"descripcion":"Yerba [x1]","descRubro":"Almacén","descMarca":"Selva","descUnidad":"UNIDAD"})";
    const struct {
        QByteArray cuerpo;
        Resultado::Estado estado;
        const char* descripcion;
        QString error;
    } casos[] = {
        {objeto.toUtf8(), Resultado::Encontrado, "Yerba x1", ""},
        {("[" + objeto + "]").toUtf8(), Resultado::Encontrado, "Yerba x1", ""},
        {("[" + objeto + R"(,{"descripcion":"Otra"}])").toUtf8(), Resultado::Encontrado, "Yerba x1", ""},
        {"[]", Resultado::NoExiste, "", ""},
        {"", Resultado::NoExiste, "", ""},
        {"   ", Resultado::NoExiste, "", ""},
        {"{}", Resultado::NoExiste, "", ""},
        {R"({"Descripcion":"Con mayúscula"})", Resultado::NoExiste, "", ""},
        {R"({"descripcion":null})", Resultado::Fallo, "", "El servicio de artículos devolvió un valor nulo en 'descripcion'."},
        {"<html>404</html>", Resultado::Fallo, "", "La respuesta del servicio de artículos no es un objeto JSON."},
        {"{\"descripcion\":\"Caf\xe9\"}", Resultado::Encontrado, "Café", ""},   // Windows-1252
        {R"({"descripcion":"D'Ambrosio","descMarca":7})", Resultado::Encontrado, "D'Ambrosio", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuerpo.toStdString());
        const Resultado r = ServicioArticulos::LeeRespuesta(c.cuerpo);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_EQ(ServicioArticulos::LeeRespuesta(objeto.toUtf8()).descRubro, "Almacén");
    EXPECT_EQ(ServicioArticulos::LeeRespuesta(R"({"descripcion":"x","descMarca":7})").descMarca, "7");
}

// The request and its faults: the address, the encoded barcode, time, size and a closed port.
TEST(ServicioArticulos, ElPedidoYSusFallas) {
    ServidorPrueba s;
    s.Responde("/articulos/7790000000318", {"200 OK", R"({"descripcion":"Yerba"})", 0});
    s.Responde("/articulos/A%26B%2F1", {"200 OK", R"({"descripcion":"Raro"})", 0});
    s.Responde("/articulos/302", {"302 Found", R"({"descripcion":"Tal cual"})", 0});
    s.Responde("/articulos/lento", {"200 OK", "{}", 1500});
    s.Responde("/articulos/grande", {"200 OK", QByteArray(70 * 1024, 'x'), 0});
    ServicioArticulos::Limites rapido;
    rapido.totalSeg = 1;
    EXPECT_EQ(ServicioArticulos::Consulta(s.Base(), " 7790000000318 ").descripcion, "Yerba");
    EXPECT_EQ(ServicioArticulos::Consulta(s.Base(), "A&B/1").descripcion, "Raro");
    EXPECT_EQ(ServicioArticulos::Consulta(s.Base(), "302").descripcion, "Tal cual");   // the status is not read
    EXPECT_EQ(ServicioArticulos::Consulta(s.Base(), "lento", rapido).error,
              "El servicio de artículos no respondió en 1 segundos.");
    EXPECT_EQ(ServicioArticulos::Consulta(s.Base(), "grande").error, "La respuesta del servicio de artículos supera 64 KB.");
    EXPECT_EQ(ServicioArticulos::Consulta(s.Base(), "nada").error,
              "La respuesta del servicio de artículos no es un objeto JSON.");   // an HTML 404
    EXPECT_EQ(ServicioArticulos::Consulta("  ", "1").estado, Resultado::NoConfigurado);
    EXPECT_EQ(ServicioArticulos::Consulta("ftp://x/", "1").error,
              "La dirección del servicio de artículos (WSArticulos) no es válida: ftp://x/.");
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost, 0));
    const quint16 puerto = cerrado.serverPort();
    cerrado.close();
    const Resultado r = ServicioArticulos::Consulta(QStringLiteral("http://127.0.0.1:%1/articulos/").arg(puerto), "1");
    EXPECT_TRUE(r.error.startsWith("No se pudo conectar con el servicio de artículos 127.0.0.1: ")) << r.error.toStdString();
    EXPECT_EQ(s.Pedidos(), QStringList({"/articulos/7790000000318", "/articulos/A%26B%2F1", "/articulos/302",
                                        "/articulos/lento", "/articulos/grande", "/articulos/nada"}));
}

class AltaMaestraTest : public AltaTest {
protected:
    // The window with "&Mantener valores al grabar" as a new cashier has it (not ticked).
    static std::unique_ptr<FrmArtAlta> Ventana() {
        auto w = AltaTest::Ventana();
        w->ChkLimpiar->SetValue(0);
        return w;
    }
};

// The window over the service on the demo shop: a new barcode takes the reply's description and
// its rubro, brand and unit as the shop's codes; the status line says how it went.
TEST_P(AltaMaestraTest, LaVentanaConElServicio) {
    ServidorPrueba s;
    s.Responde("/articulos/7790000000318",
               {"200 OK", R"([{"descripcion":"Yerba D'Ambrosio 1 kg","descRubro":"Almacén","descMarca":"Selva, sur","descUnidad":"Unidad"}])", 0});
    s.Responde("/articulos/7790000000999", {"200 OK", "[]", 0});
    s.Responde("/articulos/7790000000319", {"200 OK", R"({"descripcion":"Sin marca","descRubro":"Infusiones"})", 0});
    Config("WSArticulos", s.Base());
    {
        SCOPED_TRACE("found");
        GtestOperator op;
        auto w = Ventana();
        ASSERT_EQ(w->ChkBaseMaestra->Value(), 1);   // ticked at load: the setting is not blank
        const QString antes = Cuentas();
        w->Caja("Codigo")->SetText("7790000000318");
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "Yerba D'Ambrosio 1 kg");
        EXPECT_EQ(w->LblProceso->Caption(), "Encontrado...");
        EXPECT_EQ(w->LblProceso->BackColor(), ui::vbGreen);
        EXPECT_EQ(w->Caja("IdRubro")->Text(), "   1");
        EXPECT_EQ(w->Caja("IdUnidad")->Text(), "UN  ");
        EXPECT_EQ(w->lblDesc[1]->Caption(), "Selva sur");   // cleaned of its comma
        EXPECT_EQ(w->TxtDesc[1]->Text(), "Selva sur");
        // Only the new brand is a new master row.
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO"), antes.split(' ')[3].toInt() + 1);
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_RUBROS"), antes.split(' ')[2].toInt());
    }
    {
        SCOPED_TRACE("no brand in the reply: no brand created");
        GtestOperator op;
        auto w = Ventana();
        const int marcas = N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO");
        w->Caja("IdTipo")->SetText("1");
        w->Caja("Codigo")->SetText("7790000000319");
        w->CampoValida(w->Caja("Codigo"));
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "Sin marca");
        EXPECT_EQ(w->Caja("IdTipo")->Text(), "1");
        EXPECT_EQ(N("SELECT COUNT(*) FROM V_TA_TIPOARTICULO"), marcas);
    }
    {
        SCOPED_TRACE("not in the base, by F7");
        GtestOperator op;
        auto w = Ventana();
        w->Caja("Codigo")->SetText("7790000000999");
        w->Caja("Descripcion")->SetText("algo");
        w->CmdMaestro_Click();
        EXPECT_EQ(w->LblProceso->Caption(), "Actualmente el codigo informado no existe en la base maestra");
        EXPECT_EQ(w->LblProceso->BackColor(), ui::vbWhite);
        EXPECT_EQ(w->Caja("Descripcion")->Text(), "");
    }
    {
        SCOPED_TRACE("the box unticked: no request");
        GtestOperator op;
        auto w = Ventana();
        w->ChkBaseMaestra->SetValue(0);
        const int pedidos = static_cast<int>(s.Pedidos().size());
        w->Caja("Codigo")->SetText("7790000000318");
        w->CmdMaestro_Click();
        EXPECT_EQ(w->LblProceso->Caption(), "Correcto.");
        EXPECT_EQ(static_cast<int>(s.Pedidos().size()), pedidos);
    }
    {
        SCOPED_TRACE("a failure: the error dialog, the label says so");
        GtestOperator op;
        op.ExpectErrorDialog(ui::vbIgnore, "no es un objeto JSON");
        auto w = Ventana();
        s.Responde("/articulos/1", {"200 OK", "<html>x</html>", 0});
        w->Caja("Codigo")->SetText("1");
        w->CmdMaestro_Click();
        EXPECT_EQ(w->LblProceso->Caption(), "NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS");
    }
    Config("WSArticulos", "");
    {
        SCOPED_TRACE("not configured");
        GtestOperator op;
        auto w = Ventana();
        w->ChkBaseMaestra->SetValue(1);
        w->Caja("Codigo")->SetText("7790000000318");
        w->CmdMaestro_Click();
        EXPECT_TRUE(w->LblProceso->Caption().startsWith("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a"));
    }
}

// The barcode's picture from the pictures host: shown as the box's own picture, not kept for
// the save, and its temporary file gone; a miss says why and leaves the box as it was.
TEST_P(AltaMaestraTest, LaImagenDelCodigoDeBarras) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    Config("RutaImagenes", carpeta.path() + "/");
    ServidorPrueba s;
    QImage roja(12, 8, QImage::Format_RGB32);
    roja.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    roja.save(&b, "PNG");
    s.Responde("/UPC/7790000000318.png", {"200 OK", png, 0});
    s.Responde("/UPC/html.png", {"200 OK", "<html>x</html>", 0});
    s.Responde("/UPC/grande.png", {"200 OK", QByteArray(6 * 1024 * 1024, 'x'), 0});
    Config("UrlImagenesUPC", s.Base().chopped(QStringLiteral("/articulos/").size()));
    const struct {
        const char* codigo;
        QString mensaje;
        bool imagen;
    } casos[] = {
        {"7790000000318", "Imagen descargada con exito...", true},
        {"404", "No se encontro la imagen para el Codigo 404", false},
        {"html", "La imagen descargada para el Codigo html no es una imagen válida.", false},
        {"grande", "La imagen descargada para el Codigo grande no es una imagen válida.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        GtestOperator op;
        auto w = Ventana();
        w->Caja("Codigo")->SetText(c.codigo);
        w->DescargarImagen();
        EXPECT_EQ(w->lblMensaje->Caption(), c.mensaje);
        EXPECT_EQ(!w->PicLogo->Picture().isNull(), c.imagen);
        EXPECT_TRUE(w->imglogo->Picture().isNull());
        EXPECT_EQ(w->Caja("RutaImagen")->Text(), "");
        EXPECT_TRUE(QDir(carpeta.path()).entryList({"TMP_*"}, QDir::Files).isEmpty());
    }
    {
        SCOPED_TRACE("a blank barcode asks for it; a cancel asks nothing of the host");
        GtestOperator op;
        op.ExpectInputBox("", "Ingrese el codigo de barras");
        auto w = Ventana();
        const auto pedidos = s.Pedidos().size();
        w->DescargarImagen();
        EXPECT_EQ(w->lblMensaje->Caption(), "para descargar la imagen debe informar el codigo de barras...");
        EXPECT_EQ(s.Pedidos().size(), pedidos);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AltaMaestraTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace altatest
