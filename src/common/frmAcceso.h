// The connection dialog "Control de Acceso": server, database, user, password and platform of
// the main connection, the list of registered connections of BASES.TXT, registering a tested
// connection and a desktop shortcut to the program.
#pragma once
#include "common/LBM_Common.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Variant.h"
#include <QDialog>
#include <functional>

class QFrame;
class QPushButton;

class frmAcceso : public QDialog {
    Q_OBJECT
public:
    // `campos` receives the boxes when the operator accepts; it must outlive the dialog.
    explicit frmAcceso(frmAccesoCampos& campos, QWidget* parent = nullptr);
    ~frmAcceso() override;

    bool Aceptar = false;

    // Load: centre, fill the list (selecting its first entry) and put the hints in the boxes.
    void Form_Load();
    // The caller's step after the load: the current parameters into the boxes, first platform.
    void CargaCampos();

    void llenarlist();
    void DatosBase(const QString& Nombre);
    void AsignarDatosBase();
    bool ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                           const QString& Password, const QString& Proveedor);
    void MensajeInicial(ui::TextBox* ObjTxt);

    // Button handlers.
    void bcAceptar_Click();
    void bcCancelar_Click();
    void CmdRegistrar_Click();
    void CmdLineaComando_Click();

    // The dialog as shown now, or nullptr; a connection dialog asked for while this one is up
    // (the Registrar test re-entering the connection) is answered as not accepted.
    static frmAcceso* Activo();
    // How Cancel ends the program at once; another function may be installed in its place.
    static void SetFinPrograma(std::function<void()> fin);
    // Makes the data-access object build this dialog for its connection step.
    static void Registra();

    // Writes the desktop entry "Zidaz Uzuzav.desktop" into the folder; false when it cannot.
    static bool CreaAccesoDirecto(const QString& carpetaEscritorio, const QString& programa);

    // Names of the installation secrets holding the registration login.
    static QString SecretoUsuarioRegistro() { return QStringLiteral("RegistroConexionUsuario"); }
    static QString SecretoPasswordRegistro() { return QStringLiteral("RegistroConexionPassword"); }

    ui::TextBox* TxtUserId;
    ui::TextBox* TxtUserPassword;
    ui::TextBox* TxtDbName;
    ui::TextBox* TxtServidor;
    ui::ComboBox* CboPlataformaDB;
    ui::TextBox* TxtPuerto;
    ui::ListBox* lstBases;
    QPushButton* bcAceptar;
    QPushButton* bcCancelar;
    QPushButton* CmdRegistrar;
    QPushButton* CmdLineaComando;
    QFrame* framAcceso;
    ui::Label* Label1_0;
    ui::Label* Label1_1;

    // State of the dialog.
    QString RutaBases() const { return rutaBases_; }
    vb::Variant Puerto() const { return puerto_; }
    QString ServidorHallado() const { return servidorHallado_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;   // Esc is the Cancel button
    void reject() override;                          // the title bar's close box: not accepted

private:
    void Acepta();
    void AsignaACampos();
    // Wipes the password box's characters where the box keeps them, and empties it.
    void BorraClave();

    frmAccesoCampos& campos_;
    QString rutaBases_;
    QString servidorHallado_;
    QString baseHallada_;
    vb::Variant puerto_;
    bool enHint_ = false;
    bool cancelando_ = false;
};
