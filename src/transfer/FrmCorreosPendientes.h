// The mails that could not be sent: the failed rows of the send log not yet sent again, newest
// first, each one sent again on the mail form (its attachment printed anew when the file is
// gone) or discarded.
#pragma once
#include <QDialog>

class QTableWidget;
class QPushButton;

class FrmCorreosPendientes : public QDialog {
    Q_OBJECT
public:
    explicit FrmCorreosPendientes(QWidget* parent = nullptr);

    QTableWidget* Lista = nullptr;
    QPushButton* cmdReenviar = nullptr;
    QPushButton* cmdDescartar = nullptr;
    QPushButton* cmdSalir = nullptr;

    // Reads the rows again; the number listed.
    int Carga();
    // The log row's id of the line chosen (0: none).
    long IdElegido() const;
    void Reenviar();
    void Descartar();
    // Shows the window modally through the operator.
    void Mostrar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
