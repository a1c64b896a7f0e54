// The work-order task choice: the tasks of the order not yet invoiced in a list with check boxes,
// all ticked at first; "OK" leaves in Whr the condition on the ids of the ticked ones, the close
// box leaves it empty.
#pragma once
#include "platform/db/Ado.h"
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;

class FrmTareasOT : public QDialog {
    Q_OBJECT
public:
    explicit FrmTareasOT(QWidget* parent = nullptr);

    ado::Recordset* rs = nullptr;   // input: the task lines, read from the first row, not closed
    QString Whr;                    // output: " and ( id = 7 or  id = 9) ", or empty

    QLabel* lblTitulo = nullptr;
    QTreeWidget* Lvw = nullptr;
    QPushButton* cmdTodo = nullptr;
    QPushButton* cmdNada = nullptr;
    QPushButton* cmdOK = nullptr;

    // Empties Whr and fills the list from rs.
    void Form_Load();
    void cmdTodo_Click();
    void cmdNada_Click();
    void cmdOK_Click();

private:
    void InicializaLvw();
    void CargaLvwTareas();
    void MarcaTodo(bool marca);
};
