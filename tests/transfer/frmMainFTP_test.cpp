// The FTP window against the stand-in server, its dialogs answered by the scripted operator.
#include "transfer/frmMainFTP.h"

#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "support/GtestOperator.h"
#include "support/ServidorFtpLocal.h"
#include "support/TestEnv.h"
#include "transfer/cFTP.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testenv::ServidorFtpLocal;

namespace {

// Drives the window by calling its handlers directly, then compares three places: the widgets, the
// files in the server's folder and the stored settings, which Ajuste reads back through a new
// UtilIni each time. The first test is one long session in which each step starts from the folder
// and files the previous one left, so its steps cannot be reordered freely. The second makes a
// login fail and checks that the settings stay as they were. Dialog answers are queued before the
// handler that asks for them.
QString Ajuste(const char* clave) {
    return UtilIni().LeeAjuste(QStringLiteral("DUVIDAduvora"), QStringLiteral("Settings"), QLatin1String(clave));
}

// Compares the whole name in column 0 and returns the first match, or nullptr. The tree owns the
// item, so look it up again after a step that refills the list.
QTreeWidgetItem* Fila(frmMainFTP& w, const QString& nombre) {
    for (int i = 0; i < w.lv->topLevelItemCount(); ++i)
        if (w.lv->topLevelItem(i)->text(0) == nombre) return w.lv->topLevelItem(i);
    return nullptr;
}

// Sets both the current item and the selection. A failed ASSERT here leaves only this helper, and
// the calling test goes on.
void Elige(frmMainFTP& w, const QString& nombre) {
    QTreeWidgetItem* f = Fila(w, nombre);
    ASSERT_NE(f, nullptr) << nombre.toStdString();
    w.lv->setCurrentItem(f);
    f->setSelected(true);
}

}  // namespace

TEST(FrmMainFtpTest, TrabajaSobreElServidor) {
    ServidorFtpLocal srv;
    ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
    srv.Escribe(QStringLiteral("docs/informe.txt"), QByteArray(600, 'i'));
    // A password stored in clear earlier is used and replaced by its protected form.
    UtilIni().GrabaAjuste(QStringLiteral("DUVIDAduvora"), QStringLiteral("Settings"), QStringLiteral("Password"), srv.Clave());
    testenv::GtestOperator op;
    // Built after the password is stored, because the window already shows it before any handler
    // runs.
    frmMainFTP w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_TRUE(w.optPassive->isChecked());
    EXPECT_EQ(w.txtPassword->text(), srv.Clave());
    w.txtServer->setText(QStringLiteral("127.0.0.1:%1").arg(srv.Puerto()));
    w.txtUser->setText(srv.Usuario());
    w.cmdConnect_Click();
    // Only the start of the title is compared, since a time of day follows it.
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Conectado a 127.0.0.1:%1 como subidas a la hora: ").arg(srv.Puerto())));
    EXPECT_EQ(Ajuste("Server"), QStringLiteral("127.0.0.1:%1").arg(srv.Puerto()));
    EXPECT_NE(Ajuste("Password"), srv.Clave());
    // Together with the previous check, this fails both if the password stays in clear and if
    // something else was stored.
    EXPECT_EQ(secrets::UnprotectFromBase64(Ajuste("Password")).value_or(QString()), srv.Clave());
    EXPECT_EQ(w.lv->topLevelItem(0)->text(0), QStringLiteral(".."));
    ASSERT_NE(Fila(w, QStringLiteral("docs")), nullptr);
    EXPECT_EQ(Fila(w, QStringLiteral("docs"))->text(1), QStringLiteral("< DIRECTORIO >"));

    // Nothing selected: download, rename and delete do nothing (no prompt).
    w.lv->clearSelection();
    // Clearing the selection does not clear the current item, so both are reset.
    w.lv->setCurrentItem(nullptr);
    w.cmdDownload_Click();
    w.cmdRename_Click();
    w.cmdDelete_Click();

    Elige(w, QStringLiteral("docs"));
    w.lv_DblClick();
    EXPECT_EQ(w.TxtDir->text(), QStringLiteral("/docs"));
    QTreeWidgetItem* informe = Fila(w, QStringLiteral("informe.txt"));
    ASSERT_NE(informe, nullptr);
    EXPECT_EQ(informe->text(1), QStringLiteral("600"));
    EXPECT_EQ(informe->text(3), QStringLiteral(" -  -  -  -  N  -  -  -  - "));

    const QString local = testenv::TempFolder(QStringLiteral("frmmainftp"));
    Elige(w, QStringLiteral("informe.txt"));
    // The answers are used in order: first the path to save to, then the closing message, of which
    // only the fixed beginning is given.
    op.ExpectGuardarArchivo(local + QStringLiteral("/bajado.txt")).ExpectMsgBox(ui::vbOK, QStringLiteral("Bajada completada en "));
    w.cmdDownload_Click();
    QFile bajado(local + QStringLiteral("/bajado.txt"));
    ASSERT_TRUE(bajado.open(QIODevice::ReadOnly));
    EXPECT_EQ(bajado.readAll(), QByteArray(600, 'i'));
    EXPECT_FALSE(w.pb->isVisible());

    QFile subir(local + QStringLiteral("/subo.bin"));
    subir.open(QIODevice::WriteOnly);
    subir.write("12345");
    // Closing flushes the five bytes to disk before the upload reads them.
    subir.close();
    op.ExpectElegirArchivo(subir.fileName()).ExpectMsgBox(ui::vbOK, QStringLiteral("Subida de archivos completa en "));
    w.cmdUpload_Click();
    // The upload lands in the folder on screen, docs, and not in the server's root.
    EXPECT_EQ(srv.Lee(QStringLiteral("docs/subo.bin")), QByteArray("12345"));
    // A cancelled dialog: no transfer.
    op.ExpectElegirArchivo(QString());
    w.cmdUpload_Click();

    // Finding the row also proves that the list was refreshed after the upload.
    Elige(w, QStringLiteral("subo.bin"));
    // The blanks around the typed name are trimmed, so the server ends up with nuevo.bin.
    op.ExpectInputBox(QStringLiteral("  nuevo.bin "), QStringLiteral("nuevo nombre"))
        .ExpectMsgBox(ui::vbOK, QStringLiteral("Se ha renombrado al archivo correctamente"));
    w.cmdRename_Click();
    EXPECT_TRUE(srv.Existe(QStringLiteral("docs/nuevo.bin")));

    Elige(w, QStringLiteral("nuevo.bin"));
    // The prompt joins the name to the verb without a space, and the expected text has to match
    // that.
    op.ExpectMsgBox(ui::vbYes, QStringLiteral("Esta usted seguro que desea eliminarnuevo.bin?"))
        .ExpectMsgBox(ui::vbOK, QStringLiteral("El Archivo nuevo.bin fue eliminado correctamente."));
    w.cmdDelete_Click();
    EXPECT_FALSE(srv.Existe(QStringLiteral("docs/nuevo.bin")));

    op.ExpectInputBox(QStringLiteral("carpeta"), QStringLiteral("nombre para el directorio"))
        .ExpectMsgBox(ui::vbOK, QStringLiteral("El Directorio carpeta fue creado correctamente"));
    w.cmdCreateDir_Click();
    EXPECT_TRUE(QDir(srv.Raiz() + QStringLiteral("/docs/carpeta")).exists());
    Elige(w, QStringLiteral("carpeta"));
    // A directory goes through the same handler as a file but ends with a different message.
    op.ExpectMsgBox(ui::vbYes, QStringLiteral("eliminarcarpeta?")).ExpectMsgBox(ui::vbOK, QStringLiteral("El directorio carpeta fue eliminado correctamente"));
    w.cmdDelete_Click();
    EXPECT_FALSE(QDir(srv.Raiz() + QStringLiteral("/docs/carpeta")).exists());

    // A failed delete shows the server's reply.
    op.ExpectInputBox(QStringLiteral("x"));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("El Directorio x"));
    w.cmdCreateDir_Click();
    Elige(w, QStringLiteral(".."));
    w.cmdDelete_Click();   // ".." is never deleted
    // The parent row is still selected, so the double click goes up from /docs to the root.
    w.lv_DblClick();
    EXPECT_EQ(w.TxtDir->text(), QStringLiteral("/"));

    w.cmdDisconnect_Click();
    // After a disconnection the title has no final period, unlike the one a new window shows.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("No Conectado"));
    EXPECT_EQ(w.lv->topLevelItemCount(), 0);
}

TEST(FrmMainFtpTest, ConexionFallidaNoGuardaNada) {
    ServidorFtpLocal srv;
    ASSERT_TRUE(srv.Listo()) << srv.Error().toStdString();
    // The values are read before the attempt because an earlier test may have left some stored;
    // the check is that they do not change, not that they are empty.
    const QString servidor = Ajuste("Server"), clave = Ajuste("Password");
    testenv::GtestOperator op;
    frmMainFTP w;
    w.txtServer->setText(QStringLiteral("127.0.0.1:%1").arg(srv.Puerto()));
    w.txtUser->setText(srv.Usuario());
    // Server and user are valid, so the password alone makes the login fail.
    w.txtPassword->setText(QStringLiteral("mala"));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("No se pudo conectar"));
    w.cmdConnect_Click();
    EXPECT_EQ(op.LastSeen().title, QStringLiteral("Aviso al Operador"));
    // The final period shows that the title is still the one from construction.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_EQ(Ajuste("Server"), servidor);
    EXPECT_EQ(Ajuste("Password"), clave);
}
