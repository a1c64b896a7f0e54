// "Datos Adicionales de Tareas": the work-order data of a task line. The notes are rich text
// (stored as RTF) edited with a toolbar and checked for spelling; beside them the technician
// ("Responsable", its name shown) and the estimated start and end dates. The caller sets the
// task, the line's values and the voucher's date, shows it and reads the values back however it
// was closed: Accept takes the boxes, the close box leaves the values as given.
#pragma once
#include "documents/DialogoCarga.h"
#include <functional>

class QTextCharFormat;

class QLabel;
class QTextEdit;
class QToolBar;

class FrmDatosAdicTareas : public DialogoCarga {
    Q_OBJECT
public:
    explicit FrmDatosAdicTareas(QWidget* parent = nullptr);

    QString CodigoTarea;
    QString Descripcion;
    // The notes in RTF form (plain text is taken as it is).
    QString DatosAdicionales;
    QString FechaEstInicio;
    QString FechaEstFin;
    QString IdTecnico;
    // The voucher's date: the estimated start may not be earlier.
    QString FechaInicioComprobante;

    QLabel* lblTarea = nullptr;
    QLabel* LblResponsable = nullptr;
    QTextEdit* txtRtf = nullptr;
    QToolBar* tbToolBar = nullptr;

    // Shows the dialog modally through the operator interface (its load runs first).
    void Mostrar();
    // The load: the banner, the notes and the three boxes.
    void Form_Load();
    // The technician must exist (its name shown); the dates must be dates, the start not before
    // the voucher's date, the end not before the start.
    void CampoValida(ui::TextBox* Texto) override;
    // Accept (also F2): both dates checked again (a refusal keeps the dialog open), then the
    // boxes and the notes into the values.
    void CmdAceptar_Click() override;
    // A toolbar button by its key ("Bold", "Spell Check", ...); an unknown key is "Font".
    void tbToolBar_ButtonClick(const QString& Key);

private:
    void ArmaBarra();
    // Whether every character of the selection (or the typing format, with none) has it.
    bool SeleccionTiene(const std::function<bool(const QTextCharFormat&)>& tiene) const;
    void AlternaVinetas();
};
