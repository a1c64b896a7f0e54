// The family dialog "Seleccione la Familia a Reponer": the families of the rows of a statement
// (codes cut to six characters, each once), "Reponer TODAS las Familias", Aceptar and Cancelar.
// It stays loaded between uses and only hides when it closes, so the tick and the outputs stay.
#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
namespace ui {
class CheckBox;
}

class FrmFiltroReposicion : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltroReposicion(QWidget* parent = nullptr);

    // ---- inputs ----
    QString sql;            // a statement whose rows have an IdFamilia column
    int16_t sIndex = 0;     // the entry proposed is the one after it; output: the position chosen
    // ---- outputs ----
    bool OK = false;
    bool ReponerTodas = false;
    QString FamiliaSeleccionada;

    QLabel* Label1 = nullptr;
    QListWidget* LstFamilias = nullptr;
    ui::CheckBox* chkTodas = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // The list emptied and filled with each family of the statement's rows once (code, " - ",
    // its description), the entry after sIndex selected when there is one. No trap of its own:
    // a failure reaches the caller's.
    void CargarFamilias();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;   // Enter accepts, Esc cancels
    void closeEvent(QCloseEvent* e) override;    // the title bar's close acts as Cancelar
};
