// The delivery data dialog "Datos de Entrega": estimated date, two lines of the delivery place,
// driver (its name beside it) and zone, with F5 lookups on the date, the driver and the zone.
// The caller fills the boxes, shows it and reads them back with Aceptar.
#pragma once
#include "documents/DialogoCarga.h"

class QLabel;

class FrmDatosReparto : public DialogoCarga {
    Q_OBJECT
public:
    explicit FrmDatosReparto(QWidget* parent = nullptr);

    // 0 "FechaEntrega" (10), 1 "Lugar1" (100), 2 "Lugar2" (100), 3 "Chofer" (4), 4 "ZONA".
    QLabel* LblChofer = nullptr;
    // True when the operator accepted the dialog.
    bool Aceptar = false;

    // Shows the dialog modally through the operator interface (its load runs first).
    void Mostrar();
    // The load: blanks removed from the first four boxes.
    void Form_Load();
    // The driver must exist ("..." when empty, its name when found); the date must be a date.
    void CampoValida(ui::TextBox* Texto) override;
    // By the current box's Tag: the date picker, the drivers, or the zones of the customers.
    void Consultar() override;
    // Accept (also F2): a date that is no date and, with "CHOFER_OBLIGATORIO_REPARTO", a blank
    // driver keep the dialog open with a message.
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;
};
