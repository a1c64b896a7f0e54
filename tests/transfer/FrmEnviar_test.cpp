// The mail form's send routine with a recording component (ports and providers, the recipients,
// the attachments, the boxes of each failure and the translation of the component's errors), the
// send log on both engines, and a voucher sent through the real component to the local server.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include <QFile>
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/VbError.h"
#include "support/DemoEngineFixture.h"
#include "support/ServidorSmtpLocal.h"
#include "transfer/FrmEnviar.h"
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records every call; answers as told.
struct Grabador : transfer::ComponenteCorreo {
    // The list belongs to the fixture, so the record can still be read after the form has
    // destroyed the component.
    QStringList* log;
    // Every answer starts as success, so a test flips just the one step that has to fail.
    bool conecta = true, crea = true, envia = true, agrega = true, adjunta = true;
    long lanza = 0;   // raised by Conectar when set
    explicit Grabador(QStringList* l) : log(l) {}
    void SetTransporte(transfer::TransporteCorreo t) override { *log << QStringLiteral("Transporte|%1").arg(int(t)); }
    // Records host, user and port joined by bars and leaves the password argument out. The record
    // is written before the throw or the answer, so refused connections show up in the list too.
    bool Conectar(QString& h, QString& u, QString& c, int32_t& p) override {
        *log << QStringLiteral("Conectar|") + h + QLatin1Char('|') + u + QLatin1Char('|') + QString::number(p);
        if (lanza) throw vb::VbError(lanza, QStringLiteral("motivo del servidor"));
        return conecta;
    }
    bool Crear() override { return crea; }
    void SetRemitente(const QString& d) override { *log << QStringLiteral("De|") + d; }
    void SetResponderA(const QString&) override {}
    bool AgregarDestinatario(const QString& d) override {
        *log << QStringLiteral("Para|") + d;
        return agrega;
    }
    void SetMotivo(const QString& a) override { *log << QStringLiteral("Asunto|") + a; }
    void SetMensajeTexto(const QString& t) override { *log << QStringLiteral("Texto|") + t; }
    void SetMensajeHTML(const QString& h) override { *log << QStringLiteral("Html|") + h; }
    // The disk is never looked at, so tests may pass paths of files that do not exist, and only
    // the flag decides the outcome.
    bool Adjuntar(const QString& r) override {
        *log << QStringLiteral("Adjunto|") + r;
        return adjunta;
    }
    bool Enviar() override { return envia; }
};

// Swaps the mail component for a Grabador built anew on each request. The tests steer it through
// plantilla and sinComponente, send through a form made by Form, then read the outcome from
// llamadas and from the V_MA_EMAILMOV table.
class FrmEnviarTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before the settings and the database are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The lambda reads sinComponente and plantilla when a component is requested, not when it
        // is installed, so a test can change them between two sends. It captures this, which is
        // why TearDown has to remove it.
        transfer::SetFabricaCorreo([this]() -> std::unique_ptr<transfer::ComponenteCorreo> {
            if (sinComponente) return nullptr;
            auto g = std::make_unique<Grabador>(&llamadas);
            plantilla(*g);
            return g;
        });
        // With "Otro" the host comes from eMail_OtroServer; named providers such as Gmail bring
        // their own.
        Config(QStringLiteral("email_server"), QStringLiteral("Otro"));
        Config(QStringLiteral("eMail_OtroServer"), QStringLiteral("smtp.demo.local"));
        Config(QStringLiteral("email_usuario"), QStringLiteral("ventas@demo.local"));
        secrets::SetSecret(QStringLiteral("EMAIL_PASSWORD"), kClave);
        ModGlobal::RefrescaCfg();
    }
    void TearDown() override {
        // Drops the factory before the fixture dies, since a later call would reach a destroyed
        // object. It runs even when SetUp returned early.
        transfer::SetFabricaCorreo(nullptr);
        DemoEngineTest::TearDown();
    }
    // Carga comes first because it fills the sender and the message text itself; values set before
    // it would be overwritten. The caller gets a form ready for cmdSend_Click.
    std::unique_ptr<FrmEnviar> Form(const QString& para, const QString& de = QStringLiteral("ventas@demo.local")) {
        auto f = std::make_unique<FrmEnviar>();
        f->Carga();
        f->Campo(QStringLiteral("De"))->SetText(de);
        f->Campo(QStringLiteral("Para"))->SetText(para);
        // The apostrophes check that the subject survives being written to the log table; a later
        // test reads it back unchanged.
        f->Campo(QStringLiteral("Asunto"))->SetText(QStringLiteral("Asunto 'citado'"));
        // Accents and a CRLF are here on purpose: the plain body must keep both, while the HTML
        // body drops the accents and turns the break into a BR tag.
        f->SetTextoMensaje(QStringLiteral("Línea uno\r\nLínea dós"));
        f->TC = QStringLiteral("FC");
        f->IdComprobante = QStringLiteral("000100000077B");
        f->Cuenta = QStringLiteral("2");
        return f;
    }
    QStringList Llamadas(const QString& prefijo) const {
        QStringList r;
        for (const QString& l : llamadas)
            if (l.startsWith(prefijo + QLatin1Char('|'))) r << l.mid(prefijo.size() + 1);
        return r;
    }
    // The highest ID comes first, so this is the status of the latest logged send.
    QString Estado() const {
        return testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV ORDER BY ID DESC")).toString();
    }
    int Filas() const { return testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV")).toInt(); }
    // The apostrophe exercises quoting wherever the password travels. The log search further down
    // looks for the part before it, which needs no escaping in SQL.
    static inline const QString kClave = QStringLiteral("s3creta'ClaveSMTP");
    QStringList llamadas;
    bool sinComponente = false;
    // Defaults to a function that does nothing, because calling an empty std::function would
    // throw.
    std::function<void(Grabador&)> plantilla = [](Grabador&) {};
};

TEST_P(FrmEnviarTest, ProvidersAndPortsDecideHostPortAndTransport) {
    // conexion has the form Conectar records: host, user, port. Port 25 with hotmail becomes 587,
    // and "0" with Gmail becomes 465 under implicit TLS, yet 2525 is kept. For "Otro" an empty
    // port means 25 and "587 SMTP" is read as 587. Switching SSL off removes encryption for
    // "Otro", but Gmail on 2525 still uses STARTTLS.
    struct Caso {
        const char* proveedor;
        const char* puerto;
        const char* ssl;
        const char* conexion;
        int transporte;   // 0 implicit TLS, 1 STARTTLS, 2 none
    } casos[] = {
        {"hotmail", "25", "", "smtp-mail.outlook.com|ventas@demo.local|587", 1},
        {"Gmail", "0", "", "smtp.gmail.com|ventas@demo.local|465", 0},
        {"GMAIL", "2525", "NO", "smtp.gmail.com|ventas@demo.local|2525", 1},
        {"Otro", "", "", "smtp.demo.local|ventas@demo.local|25", 1},
        {"Otro", "587 SMTP", "no", "smtp.demo.local|ventas@demo.local|587", 2},
    };
    for (const Caso& c : casos) {
        // The list grows across sends; without this the whole-list comparisons below would also
        // see the earlier cases.
        llamadas.clear();
        Config(QStringLiteral("email_server"), QString::fromUtf8(c.proveedor));
        Config(QStringLiteral("email_puerto"), QString::fromUtf8(c.puerto));
        Config(QStringLiteral("eMail_SSL"), QString::fromUtf8(c.ssl));
        ModGlobal::RefrescaCfg();
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        // A successful send ends in this modal box, so it is scripted before the click; the
        // pending count of zero afterwards proves it was shown.
        op.ExpectShowModal(0, QStringLiteral("FrmMsgBox"));
        auto f = Form(QStringLiteral("cliente@demo.local"));
        f->cmdSend_Click();
        // Comparing the complete list also proves that the form connected exactly once.
        EXPECT_EQ(Llamadas(QStringLiteral("Conectar")), QStringList{QString::fromUtf8(c.conexion)}) << c.proveedor;
        EXPECT_EQ(Llamadas(QStringLiteral("Transporte")), QStringList{QString::number(c.transporte)}) << c.proveedor;
        EXPECT_EQ(op.PendingCount(), 0);
    }
}

TEST_P(FrmEnviarTest, RecipientsBodiesAttachmentsAndTheLog) {
    QTemporaryDir d;
    // These files are never created; the recorder only notes the paths.
    const QString a1 = d.filePath(QStringLiteral("a.pdf")), a2 = d.filePath(QStringLiteral("b.pdf"));
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectShowModal(0, QStringLiteral("FrmMsgBox"));
        // The closing semicolon produces a third, empty recipient, which the expected list below
        // includes.
        auto f = Form(QStringLiteral("a@demo.local;b@demo.local;"));
        f->txtAttach->SetText(a1 + QLatin1Char(';') + a2);
        f->cmdSend_Click();
        EXPECT_EQ(Llamadas(QStringLiteral("Para")),
                  (QStringList{QStringLiteral("a@demo.local"), QStringLiteral("b@demo.local"), QString()}));
        EXPECT_EQ(Llamadas(QStringLiteral("Adjunto")), (QStringList{a1, a2}));
        EXPECT_EQ(Llamadas(QStringLiteral("Texto")), QStringList{QStringLiteral("Línea uno\r\nLínea dós")});   // accents kept
        EXPECT_EQ(Llamadas(QStringLiteral("Html")),
                  QStringList{QStringLiteral("<HTML><BODY>Linea uno<BR>\nLinea dos</BODY></HTML>")});
        // Set after a successful send; the missing sender case in the next test leaves it false.
        EXPECT_TRUE(f->pSalir);
    }
    EXPECT_EQ(Estado(), QStringLiteral("OK"));
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT ASUNTO FROM V_MA_EMAILMOV")).toString(),
              QStringLiteral("Asunto 'citado'"));
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT CUENTAEMAIL FROM V_MA_EMAILMOV")).toString(),
              QStringLiteral("ventas@demo.local"));
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT TIPO FROM V_MA_EMAILMOV")).toString(), QStringLiteral("E"));
    // The remembered message.
    QString aux;
    ModGlobal::RefrescaCfg();
    // The last message is remembered under a key made of the user and the executable name, so each
    // pair has its own.
    ModGlobal::Cfg(QStringLiteral("UM_") + ModGlobal::gDB->gUsuario.trimmed() + ModGlobal::NombreEjecutable(), aux);
    EXPECT_EQ(aux, QStringLiteral("Línea uno\r\nLínea dós"));

    // Two addresses chosen in the lookup: each one added, both in the log.
    llamadas.clear();
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        // This text in the recipient box makes the send take its addresses from Destinatarios
        // instead of the box.
        auto f = Form(QStringLiteral("Seleccion Multiple"));
        // Slot 0 is a placeholder: the addresses start at index 1, and the empty entry reaches
        // neither the component nor the log.
        transfer::Destinatarios() = {QString(), QStringLiteral("x@demo.local"), QStringLiteral("y@demo.local")};
        f->cmdSend_Click();
        EXPECT_EQ(Llamadas(QStringLiteral("Para")), (QStringList{QStringLiteral("x@demo.local"), QStringLiteral("y@demo.local")}));
    }
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT PARA FROM V_MA_EMAILMOV ORDER BY ID DESC")).toString(),
              QStringLiteral("x@demo.local;y@demo.local"));
    // The list lives outside the form, so it goes back to its single empty slot to keep these
    // addresses from reaching later tests.
    transfer::Destinatarios() = {QString()};
}

TEST_P(FrmEnviarTest, EveryFailureHasItsBoxAndItsRow) {
    // prepara spoils one answer of the recorder, caja is text of the box and estado a fragment of
    // the logged status. The two can differ: a refused send shows one sentence and logs another.
    // The recipients case runs with mostrarAntes false and still expects its box.
    struct Caso {
        const char* nombre;
        std::function<void(Grabador&)> prepara;
        const char* caja;
        const char* estado;
        bool mostrarAntes;
    } casos[] = {
        {"sin conexion", [](Grabador& g) { g.lanza = transfer::kErrSinConexion; }, "No hay conexión a internet",
         "No hay conexión a internet. Proceso cancelado. (motivo del servidor)", true},
        {"login", [](Grabador& g) { g.lanza = transfer::kErrLogin; }, "no son correctas.", "(motivo del servidor)", true},
        {"conectar falso", [](Grabador& g) { g.conecta = false; }, "No se ha podido autenticar", "No se ha podido autenticar",
         true},
        {"crear falso", [](Grabador& g) { g.crea = false; }, "No se ha podido crear el correo", "No se ha podido crear", true},
        {"destinatario", [](Grabador& g) { g.agrega = false; }, "No se ha podido agregar los destinatarios",
         "No se ha podido agregar", false},
        {"adjunto", [](Grabador& g) { g.adjunta = false; }, "No se ha podido Adjuntar", "No se ha podido Adjuntar", true},
        {"enviar falso", [](Grabador& g) { g.envia = false; }, "El envío del Email falló",
         "No se pudo enviar el correo, verifique la configuracion de la cuenta", true},
    };
    for (const Caso& c : casos) {
        plantilla = c.prepara;
        // Taken anew for each case, so the check below demands exactly one more row per failure.
        const int antes = Filas();
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(c.caja));
        auto f = Form(QStringLiteral("cliente@demo.local"));
        f->MostrarAntes = c.mostrarAntes;
        // The recorder accepts this missing file, so only the "adjunto" case stops at it.
        f->txtAttach->SetText(QStringLiteral("/no/existe.pdf"));
        f->cmdSend_Click();
        EXPECT_EQ(op.PendingCount(), 0) << c.nombre;
        EXPECT_EQ(Filas(), antes + 1) << c.nombre;
        EXPECT_TRUE(Estado().contains(QString::fromUtf8(c.estado))) << c.nombre << ": " << Estado().toStdString();
        // The button must be usable again after a failure so the operator can retry.
        EXPECT_TRUE(f->cmdSend->isEnabled()) << c.nombre;
    }
    // With MostrarAntes false a failed send shows no box.
    plantilla = [](Grabador& g) { g.envia = false; };
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        auto f = Form(QStringLiteral("cliente@demo.local"));
        // The same refusal with this flag true expects a box in the table above.
        f->MostrarAntes = false;
        f->cmdSend_Click();
    }
    // No component at all.
    sinComponente = true;
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        // The factory returning null leads to this message instead of a send.
        op.ExpectMsgBox(ui::vbOK, QStringLiteral("No se encuentra la biblioteca ViVaver.DLL"));
        auto f = Form(QStringLiteral("cliente@demo.local"));
        f->cmdSend_Click();
    }
    // The From prompt keeps the form open and logs nothing interactively.
    sinComponente = false;
    // The recorder was still told to refuse the send; clearing that leaves the sender address as
    // the only obstacle.
    plantilla = [](Grabador&) {};
    // The stored sender is blanked as well as typing one without an at sign, so neither source
    // offers a usable address.
    Config(QStringLiteral("email_de"), QString());
    ModGlobal::RefrescaCfg();
    const int antes = Filas();
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectMsgBox(ui::vbOK, QStringLiteral("Por favor escriba el Email De"));
        auto f = Form(QStringLiteral("cliente@demo.local"), QStringLiteral("sin arroba"));
        f->MostrarAntes = true;
        f->cmdSend_Click();
        EXPECT_FALSE(f->pSalir);
        EXPECT_TRUE(f->cmdSend->isEnabled());
    }
    EXPECT_EQ(Filas(), antes);
    // The password is nowhere in the log.
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE STATUS LIKE '%s3creta%' OR "
                                               "MENSAJE LIKE '%s3creta%'"))
                  .toInt(),
              0);
}

TEST_P(FrmEnviarTest, TheLoadTakesTheAccountAndTheRememberedMessage) {
    // No account of the user or the settings: the default sender account with its own secret.
    Config(QStringLiteral("email_usuario"), QString());
    ModGlobal::RefrescaCfg();
    ASSERT_TRUE(UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("Envios"),
                                  QStringLiteral("CORREO_DEFECTO_DIRECCION"), QStringLiteral("avisos@demo.local")));
    ASSERT_TRUE(UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("Envios"),
                                  QStringLiteral("CORREO_DEFECTO_SERVIDOR"), QStringLiteral("smtp.defecto.local")));
    secrets::SetSecret(QStringLiteral("EMAIL_DEFECTO_PASSWORD"), QStringLiteral("otra"));
    Config(QStringLiteral("Nombre"), QStringLiteral("Comercio Demo"));
    ModGlobal::RefrescaCfg();
    // Built without Form, which would overwrite the sender and the text that this test wants to
    // see as Carga leaves them.
    FrmEnviar f;
    f.Carga();
    EXPECT_EQ(f.mUsuarioMail, QStringLiteral("avisos@demo.local"));
    // The server from the INI file replaces the smtp.demo.local set up by the fixture, along with
    // the address.
    EXPECT_EQ(f.mServidorOtro, QStringLiteral("smtp.defecto.local"));
    EXPECT_EQ(f.mProveedorMail, QStringLiteral("Otro"));
    EXPECT_TRUE(f.CuentaConClave());
    // With no remembered message, the text is two line breaks followed by the business name from
    // the settings.
    EXPECT_EQ(f.TextoMensaje(), QStringLiteral("\r\n\r\nComercio Demo"));
    EXPECT_EQ(f.Campo(QStringLiteral("De"))->Text(), QStringLiteral("ventas@demo.local"));   // email_de of the demo
}

TEST_P(FrmEnviarTest, AForcedVoucherMailGoesToTheServerAndAFailedOneIsSentAgain) {
    // Removes the recorder so that the form uses the real component.
    transfer::SetFabricaCorreo(nullptr);
    // The server expects the same user and password that SetUp stored, so the login can succeed.
    ServidorSmtpLocal srv(QStringLiteral("starttls"), QStringLiteral("ventas@demo.local"), kClave);
    ASSERT_TRUE(srv.Iniciado()) << srv.Error().toStdString();
    ASSERT_TRUE(UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("Envios"), QStringLiteral("SMTP_CA"), srv.Ca()));
    Config(QStringLiteral("eMail_OtroServer"), QStringLiteral("127.0.0.1"));
    // The port is known only once the server has started, so the setting is written after that
    // check.
    Config(QStringLiteral("email_puerto"), QString::number(srv.Puerto()));
    ModGlobal::RefrescaCfg();
    QTemporaryDir d;
    const QString pdf = d.filePath(QStringLiteral("21.PDF"));
    {
        // The real component reads the attachment, so here the file has to exist; a header and an
        // end mark are enough.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    // First with the server stopped: the failure row with the connection's reason.
    srv.Detiene();
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectMsgBox(ui::vbOK, QStringLiteral("No hay conexión a internet"));
        auto f = Form(QStringLiteral("cliente@demo.local"));
        f->txtAttach->SetText(pdf);
        f->MostrarAntes = true;
        f->cmdSend_Click();
    }
    // Only the beginning is compared, because the reason in parentheses comes from the connection.
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("No hay conexión a internet. Proceso cancelado. ("))) << Estado().toStdString();
    // Keeps the row of the failed send, which the second form names as the one being sent again.
    const long id = testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT MAX(ID) FROM V_MA_EMAILMOV")).toLongLong();
    // Sent again once the server runs: an OK row and the failed one marked.
    ASSERT_TRUE(srv.Reinicia()) << srv.Error().toStdString();
    {
        // The port setting is not rewritten, so the server has to come back on the port it had.
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectShowModal(0, QStringLiteral("FrmMsgBox"));
        auto f = Form(QStringLiteral("cliente@demo.local"));
        f->txtAttach->SetText(pdf);
        // Links this send to the failed row: success adds a new OK row and sets REENVIADO to 1 on
        // the old one.
        f->mIdReenvio = id;
        f->MostrarAntes = true;
        f->cmdSend_Click();
    }
    EXPECT_EQ(Estado(), QStringLiteral("OK"));
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT REENVIADO FROM V_MA_EMAILMOV WHERE ID = ") + QString::number(id)).toInt(), 1);
    // Exactly one message, as the first attempt met a stopped server. It is an ASSERT because the
    // lines below read message 1.
    ASSERT_EQ(srv.Recibidos(), 1);
    EXPECT_EQ(srv.Mensaje(1)[QStringLiteral("adjuntos")].toArray().size(), 1);
    EXPECT_FALSE(srv.Crudo(1).contains(kClave.toUtf8()));
}

// "Agregar": two files chosen are appended after what the box held; a cancel adds nothing and
// says nothing.
TEST_P(FrmEnviarTest, AddedAttachmentsAndACancel) {
    ui::ScriptedOperator op;
    ui::ScopedOperator scoped(op);
    auto f = Form(QString());
    f->txtAttach->SetText(QStringLiteral("/tmp/primero.pdf"));
    // The folder name has a space to show that paths are joined with semicolons alone, without
    // quotes.
    op.ExpectElegirArchivos({QStringLiteral("/tmp/carpeta x/a.pdf"), QStringLiteral("/tmp/carpeta x/b.jpg")},
                            QStringLiteral("Select File Attachment(s)"));
    f->cmdBrowse_Click();
    EXPECT_EQ(f->txtAttach->Text(), QStringLiteral("/tmp/primero.pdf;/tmp/carpeta x/a.pdf;/tmp/carpeta x/b.jpg"));
    // An empty choice stands for the operator cancelling the dialog.
    op.ExpectElegirArchivos({});
    f->cmdBrowse_Click();
    EXPECT_EQ(f->txtAttach->Text(), QStringLiteral("/tmp/primero.pdf;/tmp/carpeta x/a.pdf;/tmp/carpeta x/b.jpg"));
    EXPECT_EQ(op.PendingCount(), 0);
}

// A document printed to the e-mail destination opens the form with its PDF and its title.
TEST_P(FrmEnviarTest, ADocumentPrintedToMailOpensTheForm) {
    QTemporaryDir d;
    // The PDF is created below the TEMP folder, so this has to be set before the call.
    qputenv("TEMP", d.path().toLocal8Bit());
    ui::ScriptedOperator op;
    ui::ScopedOperator scoped(op);
    QString adjunto, asunto, para;
    // Runs in place of showing the window. The texts are copied out here, while the form is surely
    // alive, and checked after the call returns.
    op.ExpectShowModalWith(QStringLiteral("FrmEnviar"), [&](QWidget* w) {
        auto* f = static_cast<FrmEnviar*>(w);
        adjunto = f->txtAttach->Text();
        asunto = f->Campo(QStringLiteral("Asunto"))->Text();
        para = f->Campo(QStringLiteral("Para"))->Text();
        // Leaves through the exit button, so nothing is sent.
        f->cmdExit_Click();
        return 0;
    });
    transfer::EnviaDocumentoPorCorreo(
        [](const QString& ruta) {
            QFile f(ruta);
            return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
        },
        QStringLiteral("CBCT.RPT — ORIGINAL"));
    // Later tests must not inherit a folder that is deleted together with d.
    qunsetenv("TEMP");
    EXPECT_TRUE(adjunto.startsWith(d.path() + QStringLiteral("/E-MAILS/ENVIOS/"))) << adjunto.toStdString();
    // The file name comes from the title: "CBCT.RPT — ORIGINAL" gives CBCT.PDF, while the subject
    // keeps the whole title. Whatever lies between ENVIOS and the name is left open.
    EXPECT_TRUE(adjunto.endsWith(QStringLiteral("/CBCT.PDF"))) << adjunto.toStdString();
    EXPECT_EQ(asunto, QStringLiteral("CBCT.RPT — ORIGINAL"));
    EXPECT_TRUE(para.isEmpty());
}

// Bool supplies false and true, so each test above runs once per database engine, with NombreMotor
// labelling the runs.
INSTANTIATE_TEST_SUITE_P(Engines, FrmEnviarTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
