// The work-order data of a task line: additional description, estimated start and end, the
// technician. It has only the members the voucher window sets and reads; shown, it closes at
// once as cancelled, leaving the values it was given.
#pragma once
#include <QDialog>
#include <QString>

class FrmDatosAdicTareas : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosAdicTareas(QWidget* parent = nullptr);

    QString CodigoTarea;
    QString Descripcion;
    QString DatosAdicionales;
    QString FechaEstInicio;
    QString FechaEstFin;
    QString IdTecnico;

    // Shows the dialog modally through the operator interface.
    void Mostrar();
};
