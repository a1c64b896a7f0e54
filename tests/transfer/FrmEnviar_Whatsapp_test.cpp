// The mail form's WhatsApp pane and its document upload on the demo shop of both engines, against
// the stand-in FTP server: the link and its text, the log row, the upload's name, folder and link,
// the settings it needs, and pasted pictures.
#include "transfer/FrmEnviar.h"

#include "common/UtilIni.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Conexiones.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/ServidorFtpLocal.h"
#include "support/TestEnv.h"

#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testenv::ServidorFtpLocal;

TEST(WhatsappLinkTest, NumeroYTexto) {
    struct {
        const char* escrito;
        const char* numero;
    } numeros[] = {{"+54 9 351-555 1234", "+5493515551234"}, {"351 5551234", "+5493515551234"}, {"549/351/5551234", "+5493515551234"}};
    for (const auto& n : numeros) EXPECT_EQ(FrmEnviar::NumeroWhatsapp(QString::fromUtf8(n.escrito)), QLatin1String(n.numero)) << n.escrito;
    const QString link = FrmEnviar::LinkWhatsapp(QStringLiteral("web.whatsapp.com"), QStringLiteral("+5493515551234"),
                                                 QStringLiteral("Hola & chau #1 100% +iva ñandú\r\nsegunda\rtercera\ncuarta"));
    EXPECT_TRUE(link.startsWith(QStringLiteral("https://web.whatsapp.com/send?phone=%2B5493515551234&text=Hola%20%26")));
    EXPECT_FALSE(link.contains(QLatin1Char('\n')));
    const QUrlQuery q(QUrl::fromEncoded(link.toLatin1()));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QStringLiteral("+5493515551234"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Hola & chau #1 100% +iva ñandú\nsegunda\ntercera\ncuarta"));
    EXPECT_EQ(FrmEnviar::ColorARGB(QStringLiteral("255")), QStringLiteral("#FF0000"));
    EXPECT_EQ(FrmEnviar::ColorARGB(QStringLiteral("16711680")), QStringLiteral("#0000FF"));
}

namespace {

void EnviosWhatsapp(const char* clave, const QString& valor) {
    UtilIni().Escribe(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QLatin1String(clave), valor);
}

class FrmEnviarWhatsappTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
        // The statistics database is the shop's own here.
        ModGlobal::gDBMetricas->gCnn.CheckLogin = false;
        ModGlobal::gDBMetricas->gCnn.Open(ConnText());
        ModGlobal::gDBMetricas->gOpenFlag = true;
        ModGlobal::GrabaCfgVQ(QStringLiteral("FTP_CODIGOCTA"), QStringLiteral("00042"));
        EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR", QStringLiteral("127.0.0.1"));
        EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR_INTERNO", QString());
        EnviosWhatsapp("FTP_DOCUMENTOS_EQUIPOS_INTERNOS", QString());
        EnviosWhatsapp("FTP_DOCUMENTOS_USUARIO", srv.Usuario());
        EnviosWhatsapp("FTP_DOCUMENTOS_PUERTO", QString::number(srv.Puerto()));
        EnviosWhatsapp("FTP_SERVIDOR_ALTERNATIVO", QString());
        secrets::SetSecret(QStringLiteral("FTP_DOCUMENTOS_PASSWORD"), srv.Clave());
        origen = testenv::TempFolder(QStringLiteral("whatsapp")) + QStringLiteral("/factura.pdf");
        QFile f(origen);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 demo");
    }
    void TearDown() override {
        testdb::Cierra(ModGlobal::gDBMetricas.Get());
        DemoEngineTest::TearDown();
    }
    QString Mes() const { return QDate::currentDate().toString(QStringLiteral("yyyyMM")); }
    QString Remota(const QString& nombre) const {
        return QStringLiteral("DOC_ONLINE/00042/") + Mes() + QLatin1Char('/') + nombre;
    }
    ServidorFtpLocal srv{ServidorFtpLocal::Modo::Ftp, QStringLiteral("subidas"), QStringLiteral("a;SERVER=x;b")};
    QString origen;
};

class Abridor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> vistos;
    ~Abridor() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
public slots:
    void Abre(const QUrl& u) { vistos << u; }
};

}  // namespace

TEST_P(FrmEnviarWhatsappTest, SubidaDelDocumentoYSuLink) {
    testenv::GtestOperator op;
    FrmEnviar f;
    QString nombre, ext = QStringLiteral(".pdf");
    f.uploadAdjuntoWeb(origen, nombre, ext, false);
    EXPECT_EQ(nombre, QStringLiteral("DOCUMENTO_TMP"));
    EXPECT_EQ(ext, QStringLiteral("pdf"));
    const QString prefijo = QStringLiteral("http://127.0.0.1/Clientes/00042/") + Mes() + QStringLiteral("/DOCUMENTO_TMP_");
    ASSERT_TRUE(f.mLinkDocumento.startsWith(prefijo)) << f.mLinkDocumento.toStdString();
    const QString subido = f.mLinkDocumento.section(QLatin1Char('/'), -1);
    EXPECT_TRUE(subido.endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(srv.Lee(Remota(subido)), QByteArray("%PDF-1.4 demo"));
    EXPECT_FALSE(QFile::exists(errorlog::CarpetaPrograma() + subido));   // the local copy is gone
    QFile lista(errorlog::CarpetaPrograma() + QStringLiteral("ComandosI.txt"));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    EXPECT_EQ(lista.readAll().trimmed(), subido.toUtf8());

    // A kept name overwrites the remote file.
    srv.Escribe(Remota(QStringLiteral("fijo.pdf")), "viejo y mas largo");
    nombre = QStringLiteral("fijo");
    ext = QStringLiteral("pdf");
    f.uploadAdjuntoWeb(origen, nombre, ext, true);
    EXPECT_EQ(srv.Lee(Remota(QStringLiteral("fijo.pdf"))), QByteArray("%PDF-1.4 demo"));

    // This computer among the internal machines: the internal server, the link on the public one.
    EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR", QStringLiteral("publico.invalid"));
    EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR_INTERNO", QStringLiteral("127.0.0.1"));
    EnviosWhatsapp("FTP_DOCUMENTOS_EQUIPOS_INTERNOS", QStringLiteral("OTRA, ") + UtilSistema().NombreEquipo().toLower());
    nombre = QStringLiteral("interno");
    f.uploadAdjuntoWeb(origen, nombre, ext, true);
    EXPECT_EQ(f.mLinkDocumento, QStringLiteral("http://publico.invalid/Clientes/00042/") + Mes() + QStringLiteral("/interno.pdf"));
    EXPECT_TRUE(srv.Existe(Remota(QStringLiteral("interno.pdf"))));

    // A wrong password: no link, the copy removed.
    EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR", QStringLiteral("127.0.0.1"));
    EnviosWhatsapp("FTP_DOCUMENTOS_EQUIPOS_INTERNOS", QString());
    secrets::SetSecret(QStringLiteral("FTP_DOCUMENTOS_PASSWORD"), QStringLiteral("otra"));
    nombre = QStringLiteral("mala");
    f.uploadAdjuntoWeb(origen, nombre, ext, true);
    EXPECT_EQ(f.mLinkDocumento, QString());
    EXPECT_FALSE(QFile::exists(errorlog::CarpetaPrograma() + QStringLiteral("mala.pdf")));

    // No customer code: the box, nothing copied, the link unchanged.
    f.mLinkDocumento = QStringLiteral("antes");
    ModGlobal::GrabaCfgVQ(QStringLiteral("FTP_CODIGOCTA"), QStringLiteral(" "));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("Debe configurar el codigo de cliente!"));
    f.uploadAdjuntoWeb(origen, nombre, ext, true);
    EXPECT_EQ(f.mLinkDocumento, QStringLiteral("antes"));
}

TEST_P(FrmEnviarWhatsappTest, FaltanAjustes) {
    testenv::GtestOperator op;
    FrmEnviar f;
    QString nombre = QStringLiteral("x"), ext = QStringLiteral("pdf");
    EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR", QString());
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("Falta configurar FTP_DOCUMENTOS_SERVIDOR en la sección [Envios] de ZM000pr.INI"));
    f.uploadAdjuntoWeb(origen, nombre, ext, true);
    EnviosWhatsapp("FTP_DOCUMENTOS_SERVIDOR", QStringLiteral("127.0.0.1"));
    secrets::SetSecret(QStringLiteral("FTP_DOCUMENTOS_PASSWORD"), QString());
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("Falta la clave FTP_DOCUMENTOS_PASSWORD"));
    // An empty secret is no secret.
    f.uploadAdjuntoWeb(origen, nombre, ext, true);
    EXPECT_FALSE(QFile::exists(errorlog::CarpetaPrograma() + QStringLiteral("x.pdf")));
}

TEST_P(FrmEnviarWhatsappTest, ComprobanteAWhatsappYEnvio) {
    testenv::GtestOperator op;
    FrmEnviar f;
    f.TC = QStringLiteral("FC  ");
    f.IdComprobante = QStringLiteral("000500000001A");
    f.archAdjunto = origen + QLatin1Char(';');
    f.Cuenta = QStringLiteral("2");
    f.Campo(QStringLiteral("Asunto"))->SetText(QStringLiteral(" Su comprobante FC 0005-00000001 "));
    f.optMetodoEnvio_Click(1);
    EXPECT_TRUE(f.frameWhatsapp->isVisibleTo(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Formulario Envio de Whatsapp"));
    const QString subido = f.mLinkDocumento.section(QLatin1Char('/'), -1);
    EXPECT_TRUE(subido.startsWith(QStringLiteral("FC___000500000001A_")) || subido.startsWith(QStringLiteral("FC__000500000001A_")))
        << subido.toStdString();
    EXPECT_TRUE(subido.endsWith(QStringLiteral(".PDF")));
    EXPECT_FALSE(subido.contains(QLatin1Char(' ')));
    EXPECT_TRUE(srv.Existe(Remota(subido)));
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(),
              QStringLiteral("Su comprobante FC 0005-00000001\nLink del documento : ") + f.mLinkDocumento);

    // F2: the two boxes, then the browser on the link and the log row.
    Abridor abridor;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &abridor, "Abre");
    f.txtParaWhatsapp->SetText(QStringLiteral("  "));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("Debe informar el número de contacto"));
    f.cmdEnviarWhatsapp_Click();
    f.txtParaWhatsapp->SetText(QStringLiteral("+54 9 351-555 1234"));
    const QString mensaje = f.txtMensajeWhatsapp->toPlainText();
    f.txtMensajeWhatsapp->setPlainText(QStringLiteral(" "));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("Debe informar el mensaje a enviar"));
    f.cmdEnviarWhatsapp_Click();
    EXPECT_TRUE(abridor.vistos.isEmpty());
    f.txtMensajeWhatsapp->setPlainText(mensaje);
    f.cmdEnviarWhatsapp_Click();
    ASSERT_EQ(abridor.vistos.size(), 1);
    const QUrl u = abridor.vistos[0];
    EXPECT_EQ(u.host(), QStringLiteral("web.whatsapp.com"));
    EXPECT_EQ(QUrlQuery(u).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), mensaje);
    EXPECT_TRUE(f.pSalir);
    ASSERT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE CuentaEmail = 'Whatsapp'")), 1);
    const auto campo = [](const char* c) {
        return testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT ") + QLatin1String(c)
                                                       + QStringLiteral(" FROM V_MA_EMAILMOV WHERE CuentaEmail = 'Whatsapp'"))
            .toString()
            .trimmed();
    };
    EXPECT_EQ(campo("De"), QStringLiteral("cajero"));
    EXPECT_EQ(campo("Usuario"), QStringLiteral("cajero"));
    EXPECT_EQ(campo("Adjunto"), QString());
    EXPECT_EQ(campo("Para"), QStringLiteral("+5493515551234"));
    EXPECT_EQ(campo("Asunto"), QStringLiteral("Enviado Via Whatsapp"));
    EXPECT_EQ(campo("Mensaje"), mensaje);
}

TEST_P(FrmEnviarWhatsappTest, ImagenesPegadas) {
    testenv::GtestOperator op;
    FrmEnviar f;
    QImage grande(2400, 1200, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(grande);
    f.txtMensajeWhatsapp->setPlainText(QStringLiteral("Hola"));
    f.cmdPegar_Click();
    ASSERT_FALSE(f.mLinkDocumento.isEmpty());
    const QString primero = f.mLinkDocumento;
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(), QStringLiteral("Hola\nLink del documento : ") + primero);
    const QString miniatura = f.txtRutaImagen->Text();
    const QImage m(miniatura);
    EXPECT_EQ(m.size(), QSize(1100, 550));
    EXPECT_TRUE(srv.Existe(Remota(primero.section(QLatin1Char('/'), -1))));
    // A second paste at once: another file and a second link.
    f.cmdPegar_Click();
    EXPECT_NE(f.txtRutaImagen->Text(), miniatura);
    EXPECT_NE(f.mLinkDocumento, primero);
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText().count(QStringLiteral("Link del documento : ")), 2);
    EXPECT_NE(FrmEnviar::SelloImagen(), FrmEnviar::SelloImagen());
    // Text on the clipboard is no picture.
    QGuiApplication::clipboard()->setText(QStringLiteral("no soy una imagen"));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("Imagen no válida"));
    f.cmdPegar_Click();
    EXPECT_FALSE(f.frmEspera->isVisible());
}

TEST_P(FrmEnviarWhatsappTest, ContactosDeLaCuenta) {
    testenv::GtestOperator op;
    FrmEnviar f;
    f.Cuenta = QStringLiteral("2");
    // The contact with a mobile number, then the one with only a telephone.
    for (const auto& [nombre, numero] : {std::pair{"Pereyra, Ana", "+54 9 351 555-1234"}, std::pair{"Quiroga, Luis", "0351-4998877"}}) {
        QStringList listados;
        op.ExpectShowModalWith("Lib_FrmCons3", [&, n = QString::fromUtf8(nombre)](QWidget* w) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(w);
            for (int i = 1; i <= d.ListView1().Count(); ++i) {
                listados << d.ListView1().Cell(i, 1).trimmed();
                if (d.ListView1().Cell(i, 1).trimmed() == n) d.ListView1().SetSelected(i);
            }
            d.CmdAceptar_Click();
            return d.result();
        });
        f.cmdConsultarContacto_Click();
        EXPECT_EQ(listados, (QStringList{"Pereyra, Ana", "Quiroga, Luis"}));
        EXPECT_EQ(f.txtParaWhatsapp->Text(), QString::fromUtf8(numero)) << nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmEnviarWhatsappTest, ::testing::Bool(), testdb::NombreMotor);

#include "FrmEnviar_Whatsapp_test.moc"

