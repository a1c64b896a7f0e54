// A saved voucher's mail on the demo shop: the rule or the forced mail, the PDF the program's
// engine prints into a send folder of its own, the form filled from the rule and the account's
// addresses, sent at once to the local server or shown until the operator closes it.
#include "common/ModGlobal_Globales.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedOperator.h"
#include "printing/InstalaFormularios.h"
#include "printing/MotorReportesQt.h"
#include "support/DemoEngineFixture.h"
#include "support/ServidorSmtpLocal.h"
#include "support/TestEnv.h"
#include "support/TextoPdf.h"
#include "transfer/FrmCorreosPendientes.h"
#include "transfer/FrmEnviar.h"
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kClaveCorreo = QStringLiteral("clave-de-prueba'1");

class VerificaeMailTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gPcUsuario = "CAJA1|CAJERO";
        ModGlobal::gDSN = "DSN=demo; UID=cajero; PWD=cajero";
        casaAnterior_ = qgetenv("KR_HOME");
        casa_ = testenv::TempFolder("programa") + "/";
        qputenv("KR_HOME", casa_.toUtf8());
        temp_ = testenv::TempFolder("temp");
        qputenv("TEMP", temp_.toLocal8Bit());
        printing::InstalaFormularios();
        SetMotorReportes(&motor_);
        srv_ = std::make_unique<ServidorSmtpLocal>(QStringLiteral("starttls"), QStringLiteral("ventas@demo.local"), kClaveCorreo);
        ASSERT_TRUE(srv_->Iniciado()) << srv_->Error().toStdString();
        ASSERT_TRUE(UtilIni().Escribe(QStringLiteral("ZM000pr.INI"), QStringLiteral("Envios"), QStringLiteral("SMTP_CA"),
                                      srv_->Ca()));
        Config(QStringLiteral("email_server"), QStringLiteral("Otro"));
        Config(QStringLiteral("eMail_OtroServer"), QStringLiteral("127.0.0.1"));
        Config(QStringLiteral("email_puerto"), QString::number(srv_->Puerto()));
        Config(QStringLiteral("email_usuario"), QStringLiteral("ventas@demo.local"));
        secrets::SetSecret(QStringLiteral("EMAIL_PASSWORD"), kClaveCorreo);
        activadorDemo_ = testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT CODIGOACTIVADOR FROM V_MA_EMAIL")).toString();
        // The demo's rule, which the fixture turns off, fired by the invoices and tickets here.
        Sql(QStringLiteral("UPDATE V_MA_EMAIL SET BAJA = 0, CODIGOACTIVADOR = 'FC TK TKFC'"));
        ModGlobal::RefrescaCfg();
    }
    void TearDown() override {
        SetMotorReportes(nullptr);
        srv_.reset();
        qunsetenv("TEMP");
        qputenv("KR_HOME", casaAnterior_);
        DemoEngineTest::TearDown();
    }
    int Filas() const { return testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV")).toInt(); }
    void Regla(const char* sinConfirmacion) {
        Sql(QStringLiteral("UPDATE V_MA_EMAIL SET SINCONFIRMACION = %1").arg(QString::fromLatin1(sinConfirmacion)));
    }
    printing::MotorReportesQt motor_;
    std::unique_ptr<ServidorSmtpLocal> srv_;
    QByteArray casaAnterior_;
    QString casa_, temp_;
    QString activadorDemo_;   // the voucher types of the demo's own rule
};

TEST_P(VerificaeMailTest, ARuleWithoutConfirmationSendsTheVoucherPdf) {
    Regla("1");
    ui::ScriptedOperator op;
    ui::ScopedOperator scoped(op);
    op.ExpectShowModal(0, QStringLiteral("FrmMsgBox"));
    transfer::VerificaeMail(nullptr, QStringLiteral("2"), QStringLiteral("FC"), QStringLiteral("009900000501A"), false,
                            false);
    EXPECT_EQ(op.PendingCount(), 0);
    ASSERT_EQ(srv_->Recibidos(), 1);
    const QJsonObject m = srv_->Mensaje(1);
    EXPECT_EQ(m[QStringLiteral("cabeceras")].toObject()[QStringLiteral("Subject")].toString(),
              QStringLiteral("Su comprobante (FC 009900000501A)"));
    const QJsonArray adj = m[QStringLiteral("adjuntos")].toArray();
    ASSERT_EQ(adj.size(), 1);
    EXPECT_EQ(adj[0].toObject()[QStringLiteral("nombre")].toString(), QStringLiteral("21.PDF"));
    // The attachment in its send folder holds the voucher.
    const QString adjunto = testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT ADJUNTO FROM V_MA_EMAILMOV")).toString();
    EXPECT_TRUE(adjunto.startsWith(temp_ + QStringLiteral("/E-MAILS/ENVIOS/"))) << adjunto.toStdString();
    EXPECT_TRUE(testenv::TextoDePdf(adjunto).contains(QStringLiteral("0099-00000501"))) << adjunto.toStdString();
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV")).toString(),
              QStringLiteral("OK"));
    EXPECT_FALSE(srv_->Crudo(1).contains(kClaveCorreo.toUtf8()));
}

TEST_P(VerificaeMailTest, TheFormShownWaitsForTheOperatorAndNoRuleSendsNothing) {
    // A rule with a null confirmation: the form is shown, the call waits until Esc.
    ui::ScriptedOperator op;
    ui::ScopedOperator scoped(op);
    QString para, asunto, adjunto;
    op.ExpectShowModalWith(QStringLiteral("FrmEnviar"), [&](QWidget* w) {
        auto* f = static_cast<FrmEnviar*>(w);
        para = f->Campo(QStringLiteral("Para"))->Text();
        asunto = f->Campo(QStringLiteral("Asunto"))->Text();
        adjunto = f->txtAttach->Text();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &esc);
        EXPECT_TRUE(f->pSalir);
        return 0;
    });
    transfer::VerificaeMail(nullptr, QStringLiteral("2"), QStringLiteral("FC"), QStringLiteral("009900000501A"), false,
                            false);
    EXPECT_EQ(op.PendingCount(), 0);
    EXPECT_EQ(asunto, QStringLiteral("Su comprobante (FC 009900000501A)"));
    EXPECT_FALSE(para.trimmed().isEmpty());
    EXPECT_TRUE(adjunto.endsWith(QStringLiteral("/21.PDF"))) << adjunto.toStdString();
    EXPECT_EQ(srv_->Recibidos(), 0);
    EXPECT_EQ(Filas(), 0);

    // No rule for the type and no forcing: nothing printed, nothing logged.
    Sql(QStringLiteral("UPDATE V_MA_EMAIL SET BAJA = 1"));
    transfer::VerificaeMail(nullptr, QStringLiteral("2"), QStringLiteral("FC"), QStringLiteral("009900000501A"), false,
                            false);
    EXPECT_EQ(Filas(), 0);

    // Forced without a rule: the subject is the type and the key; a format the engine cannot
    // write gives the PDF and a line in the error log.
    Config(QStringLiteral("eMail_formatoadjunto"), QStringLiteral("DOC"));
    ModGlobal::RefrescaCfg();
    op.ExpectShowModalWith(QStringLiteral("FrmEnviar"), [&](QWidget* w) {
        auto* f = static_cast<FrmEnviar*>(w);
        asunto = f->Campo(QStringLiteral("Asunto"))->Text();
        adjunto = f->txtAttach->Text();
        f->cmdExit_Click();
        return 0;
    });
    transfer::VerificaeMail(nullptr, QStringLiteral("2"), QStringLiteral("FC"), QStringLiteral("009900000501A"), false,
                            true);
    EXPECT_EQ(asunto, QStringLiteral("FC 009900000501A"));
    EXPECT_TRUE(adjunto.endsWith(QStringLiteral("/21.PDF"))) << adjunto.toStdString();
    QFile log(ModGlobal::ArchivoErrores());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("El formato de adjunto DOC")));
}

// The demo's rule as the demo has it: the counter's sales to the final consumer (account 1, no
// address) open no mail form; a quotation of customer 2 opens it, addressed to its contact.
TEST_P(VerificaeMailTest, TheDemosRuleLeavesTheCounterAlone) {
    Sql(QStringLiteral("UPDATE V_MA_EMAIL SET CODIGOACTIVADOR = '") + activadorDemo_ + QStringLiteral("'"));
    ui::ScriptedOperator op;
    ui::ScopedOperator scoped(op);
    for (const char* tc : {"FC", "TK", "TKFC"}) {
        SCOPED_TRACE(tc);
        transfer::VerificaeMail(nullptr, QStringLiteral("1"), QString::fromLatin1(tc), QStringLiteral("000500000001B"),
                                false, false);
        EXPECT_EQ(op.PendingCount(), 0);
    }
    QString para;
    op.ExpectShowModalWith(QStringLiteral("FrmEnviar"), [&](QWidget* w) {
        auto* f = static_cast<FrmEnviar*>(w);
        para = f->Campo(QStringLiteral("Para"))->Text();
        f->cmdExit_Click();
        return 0;
    });
    transfer::VerificaeMail(nullptr, QStringLiteral("2"), QStringLiteral("PR"), QStringLiteral("009900000001X"), false,
                            false);
    EXPECT_EQ(op.PendingCount(), 0);
    EXPECT_EQ(para, QStringLiteral("ana.pereyra@distribuidoracentro.com.ar"));
    EXPECT_EQ(Filas(), 0);
}

TEST_P(VerificaeMailTest, TwoSendFoldersInOneSecondAreTwoFolders) {
    const QString a = FrmEnviar::CarpetaEnvio(), b = FrmEnviar::CarpetaEnvio();
    EXPECT_NE(a, b);
    EXPECT_TRUE(QDir(a).exists());
    EXPECT_TRUE(QDir(b).exists());
    EXPECT_EQ(QFile::permissions(a.chopped(1)) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// A voucher's mail that failed for want of the server is listed as not sent, goes out from the
// list once the server runs (its PDF printed again, the folder having been removed) and the row
// is marked; a discarded one leaves the list without being sent.
TEST_P(VerificaeMailTest, AMailNotSentIsListedSentAgainOrDiscarded) {
    Regla("1");
    srv_->Detiene();
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectMsgBox(ui::vbOK, QStringLiteral("No hay conexión a internet. Proceso cancelado."));
        transfer::VerificaeMail(nullptr, QStringLiteral("2"), QStringLiteral("FC"), QStringLiteral("009900000501A"),
                                false, false);
    }
    ASSERT_EQ(Filas(), 1);
    const long id = testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT ID FROM V_MA_EMAILMOV")).toLongLong();
    EXPECT_TRUE(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV"))
                    .toString()
                    .startsWith(QStringLiteral("No hay conexión a internet. Proceso cancelado. (")));
    ASSERT_TRUE(QDir(temp_ + QStringLiteral("/E-MAILS")).removeRecursively());

    ASSERT_TRUE(srv_->Reinicia()) << srv_->Error().toStdString();
    FrmCorreosPendientes lista;
    ASSERT_EQ(lista.Carga(), 1);
    EXPECT_TRUE(lista.Lista->item(0, 1)->text().startsWith(QStringLiteral("FC 0099-00000501 A")));
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        QString adjunto;
        op.ExpectShowModalWith(QStringLiteral("FrmEnviar"), [&](QWidget* w) {
            auto* f = static_cast<FrmEnviar*>(w);
            EXPECT_EQ(f->windowModality(), Qt::WindowModal);   // the list cannot be used meanwhile
            adjunto = f->txtAttach->Text();
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QCoreApplication::sendEvent(f, &f2);
            return 0;
        });
        op.ExpectShowModal(0, QStringLiteral("FrmMsgBox"));
        lista.Reenviar();
        EXPECT_EQ(op.PendingCount(), 0);
        EXPECT_TRUE(adjunto.endsWith(QStringLiteral("/21.PDF"))) << adjunto.toStdString();
        EXPECT_TRUE(QFile::exists(adjunto));
    }
    ASSERT_EQ(srv_->Recibidos(), 1);
    EXPECT_EQ(srv_->Mensaje(1)[QStringLiteral("adjuntos")].toArray().size(), 1);
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT REENVIADO FROM V_MA_EMAILMOV WHERE ID = ") +
                                                      QString::number(id))
                  .toInt(),
              1);
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV WHERE ID > ") +
                                                      QString::number(id))
                  .toString(),
              QStringLiteral("OK"));
    EXPECT_EQ(lista.Lista->rowCount(), 0);

    // Discarded.
    Sql(QStringLiteral("INSERT INTO V_MA_EMAILMOV (DE, PARA, ASUNTO, FECHAHORA, TC, IDCOMPROBANTE, STATUS, CUENTA, "
                       "CUENTAEMAIL, TIPO) VALUES ('a@b.c', 'rechaza@demo.local', 'x', GETDATE(), 'FC', '009900000501A', "
                       "'No se pudo enviar', '2', 'ventas@demo.local', 'E')"));
    ASSERT_EQ(lista.Carga(), 1);
    {
        ui::ScriptedOperator op;
        ui::ScopedOperator scoped(op);
        op.ExpectMsgBox(ui::vbYes, QStringLiteral("rechaza@demo.local"));
        lista.Descartar();
    }
    EXPECT_EQ(lista.Carga(), 0);
    EXPECT_EQ(srv_->Recibidos(), 1);
    // The password is in no row of the log nor of the settings.
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE VALOR LIKE "
                                                                 "'%clave-de-prueba%' OR VALORAUX LIKE '%clave-de-prueba%'"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Engines, VerificaeMailTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
