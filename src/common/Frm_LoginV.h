// The login dialog "Introduzca contraseña": the operator picks a user of the launcher system
// and types its password; an accepted login changes the program's user and cash station.
#pragma once
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include <QDialog>

class QPushButton;

class Frm_LoginV : public QDialog {
    Q_OBJECT
public:
    explicit Frm_LoginV(QWidget* parent = nullptr);

    bool OK = false;
    bool Cancelar = false;
    QString Usuario;
    QString Clave;
    bool ConContraseña = false;
    bool NoPideContra = false;

    // Loads the dialog and shows it modally; answers the dialog's result.
    int Muestra();
    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    ui::Label* Image1;
    ui::Label* Label1;
    ui::ListBox* LstUsuarios;
    ui::Label* Label2;
    ui::TextBox* txtContrasenia;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

protected:
    void reject() override;   // no control box: Esc and the title bar do not close it

private:
    void CierraRecordset();
    ado::Recordset rs_;
};
