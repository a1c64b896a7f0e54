// The connection dialog: the registered connections fill the boxes (port after ":", the first of
// two equal names), hints, accept and cancel, the Registrar action on the fixture database
// (duplicate refused, failed login, the nested connection request) and the desktop entry.
#include "FormsFixture.h"
#include "common/LBM_Common.h"
#include "common/ModGlobal_Objetos.h"
#include "common/frmAcceso.h"
#include "platform/vb/Cp1252.h"
#include "support/Shots.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

namespace {

void EscribeBases(const QString& texto) {
    QFile f(LBM_Common::RutaBases());
    QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(vb::ToCp1252(texto));
}

QStringList Lista(const ui::ListBox& l) {
    QStringList items;
    for (int i = 0; i < l.ListCount(); ++i) items << l.List(i);
    return items;
}

class AccesoTest : public formstest::FormsDbTest {
protected:
    void SetUp() override {
        FormsDbTest::SetUp();
        QFile::remove(LBM_Common::RutaBases());
        frmAcceso::SetFinPrograma([this] { ++fines; });
    }
    void TearDown() override {
        frmAcceso::SetFinPrograma([] { std::exit(0); });
        DB_Dll::SetFabricaAcceso(nullptr);
        QFile::remove(LBM_Common::RutaBases());
        FormsDbTest::TearDown();
    }
    int fines = 0;
    testenv::GtestOperator op;
};

}  // namespace

TEST_F(AccesoTest, RegisteredEntriesFillTheBoxes) {
    EscribeBases("VENTAS / SRV01,Zureri,u,,srv01:1435\r\n"
                 "\"CASA, SA / LOCAL\",casa,,,(local)\r\n"
                 "VENTAS / SRV01,Otra,,,srv02\r\n"
                 "  ,nada,,,x\r\n");
    frmAccesoCampos campos;
    frmAcceso f(campos);
    f.Form_Load();
    EXPECT_EQ(Lista(*f.lstBases), (QStringList{"VENTAS / SRV01", "CASA, SA / LOCAL", "VENTAS / SRV01"}));
    // The first entry is selected and its values shown.
    EXPECT_EQ(f.TxtServidor->Text(), "SRV01");
    EXPECT_EQ(f.TxtPuerto->Text(), "1435");
    EXPECT_EQ(f.TxtDbName->Text(), "Zureri");
    EXPECT_EQ(f.TxtUserId->Text(), "Ingrese el usuario");   // the hint
    EXPECT_EQ(f.TxtUserPassword->Text(), "");
    testenv::Foto(f, "frmAcceso");

    // No port in the entry: the port box keeps the last one read.
    f.lstBases->SetListIndex(1, true);
    EXPECT_EQ(f.TxtServidor->Text(), "(local)");
    EXPECT_EQ(f.TxtDbName->Text(), "casa");
    EXPECT_EQ(f.TxtPuerto->Text(), "1435");
    // Two equal names: the first line wins.
    f.lstBases->SetListIndex(2, true);
    EXPECT_EQ(f.TxtDbName->Text(), "Zureri");

    // Emptied boxes show their hints at once; blanks in the password are emptied.
    f.TxtDbName->SetText("");
    EXPECT_EQ(f.TxtDbName->Text(), "ingrese el nombre de la base de datos");
    f.TxtServidor->SetText("   ");
    EXPECT_EQ(f.TxtServidor->Text(), "ingrese el nombre del servidor e instancia");
    f.TxtUserPassword->SetText("   ");
    EXPECT_EQ(f.TxtUserPassword->Text(), "");
}

TEST_F(AccesoTest, AcceptHandsTheBoxesBackAndCancelEndsTheProgram) {
    frmAcceso::Registra();
    DB_Dll db;
    db.gServidor = "(local)";
    db.gDbName = base;
    db.gUsuario = "nadie";
    op.ExpectShowModalWith("frmAcceso", [](QWidget* w) {
        auto& f = static_cast<frmAcceso&>(*w);
        EXPECT_EQ(f.TxtServidor->Text(), "(local)");    // the caller's values over the list's
        EXPECT_EQ(f.TxtUserId->Text(), "nadie");
        EXPECT_EQ(f.CboPlataformaDB->Text(), "SQL Server");
        f.TxtUserId->SetText("cajero");
        f.TxtUserPassword->SetText(formstest::kClaveCajero);
        f.bcAceptar->click();
        return f.result();
    });
    db.OpenServerADODB(true, ado::adUseClient, QString(), true, true);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gUsuario, "cajero");
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
    EXPECT_EQ(fines, 0);

    frmAccesoCampos campos;
    {
        frmAcceso f(campos);
        f.Form_Load();
        f.bcCancelar->click();
        EXPECT_FALSE(f.Aceptar);
        EXPECT_EQ(fines, 1);
    }
    {
        frmAcceso f(campos);
        f.Form_Load();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &esc);
        EXPECT_EQ(fines, 2);
        f.close();   // the title bar: not accepted, the program goes on
        EXPECT_EQ(fines, 2);
        EXPECT_FALSE(campos.Aceptar);
    }
}

TEST_F(AccesoTest, RegistrarTestsThenAppends) {
    frmAccesoCampos campos;
    frmAcceso f(campos);
    f.Form_Load();
    f.TxtDbName->SetText(base);
    f.TxtServidor->SetText(" (local) ");
    f.TxtUserId->SetText("cajero");
    f.TxtUserPassword->SetText(formstest::kClaveCajero);
    f.TxtPuerto->SetText("");
    f.CmdRegistrar_Click();
    const QList<BaseRegistrada> bases = LBM_Common::LeeBases(LBM_Common::RutaBases());
    ASSERT_EQ(bases.size(), 1);
    EXPECT_EQ(bases[0].Nombre, base.toUpper() + " / (LOCAL)");
    EXPECT_EQ(bases[0].Base, base);
    EXPECT_EQ(bases[0].Servidor, "(local)");
    EXPECT_EQ(f.Puerto().toDouble(), 1433.0);
    // The list is read anew and its first entry shown, without user or password.
    EXPECT_EQ(Lista(*f.lstBases), QStringList{bases[0].Nombre});
    EXPECT_EQ(f.TxtUserId->Text(), "");
    EXPECT_EQ(f.TxtUserPassword->Text(), "");
    EXPECT_EQ(ModGlobal::gDB->gCnn.State(), ado::adStateClosed);

    // The same database and server again.
    f.TxtServidor->SetText("(LOCAL):1500");
    op.ExpectMsgBox(ui::vbOK, "La conexion que intenta registrar ya existe ");
    f.CmdRegistrar_Click();
    EXPECT_EQ(op.LastSeen().title, "Atencion");
    EXPECT_EQ(LBM_Common::LeeBases(LBM_Common::RutaBases()).size(), 1);
}

TEST_F(AccesoTest, RegistrarWithAWrongLoginWritesNothing) {
    frmAcceso::Registra();
    frmAccesoCampos campos;
    frmAcceso f(campos);
    f.Form_Load();
    f.TxtDbName->SetText(base);
    f.TxtServidor->SetText("(local)");
    f.TxtUserId->SetText("cajero");
    f.TxtUserPassword->SetText("equivocada");
    // The open asks whether to try again; the nested connection dialog is answered as not
    // accepted while this one is up.
    op.ExpectMsgBox(ui::vbYes, "Desea Intentarlo Nuevamente");
    op.ExpectShowModal(0, "frmAcceso");
    op.ExpectMsgBox(ui::vbOK, "NO SE PUDO CONECTAR AL SERVIDOR (local) VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO");
    f.CmdRegistrar_Click();
    EXPECT_EQ(op.LastSeen().title, "AVISO AL OPERADOR");
    EXPECT_FALSE(QFile::exists(LBM_Common::RutaBases()));
    EXPECT_EQ(f.TxtUserPassword->Text(), "equivocada");   // the boxes keep their values
}

TEST_F(AccesoTest, DesktopEntry) {
    const QString carpeta = testenv::TempFolder("escritorio");
    ASSERT_TRUE(frmAcceso::CreaAccesoDirecto(carpeta, "/opt/kr ventas/KR_V_MV_VENTAS"));
    QFile f(carpeta + "/Zidaz Uzuzav.desktop");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(texto.contains("\nExec=\"/opt/kr ventas/KR_V_MV_VENTAS\"\n"));
    EXPECT_TRUE(texto.contains("\nType=Application\n"));
    EXPECT_FALSE(frmAcceso::CreaAccesoDirecto("", "/x"));
}
