// The customs data of an imported lot, "Información del Despacho": dispatch number, origin (a
// code of V_TA_ORIGEN, its description beside it) and customs office; for a perishable lot
// (Aduana "PERECEDERO", any letter case) only the expiry date, in the dispatch box. The caller
// sets the three values, shows it and reads them back however it was closed: Cancel empties
// them, the close box leaves them as given.
#pragma once
#include "documents/DialogoCarga.h"

namespace ui {
class Label;
}
class QLabel;

class FrmDespacho : public DialogoCarga {
    Q_OBJECT
public:
    explicit FrmDespacho(QWidget* parent = nullptr);

    QString Despacho;
    QString Origen;
    QString Aduana;

    QLabel* LblDesc = nullptr;

    // Shows the dialog modally through the operator interface (its load runs first).
    void Mostrar();
    // The load: the values into the boxes, then the normal or the perishable mode.
    void Form_Load();
    // Values to boxes (trimmed) with the origin's description; boxes to values (trimmed).
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    bool Perecedero() const { return mPerecedero; }

    // Only the origin is looked up: found, its description shows; unknown, the label empties
    // (no refusal).
    void CampoValida(ui::TextBox* Texto) override;
    // The origin lookup, whichever box had the focus; then that box's Enter.
    void Consultar() override;
    void CmdAceptar_Click() override;
    void CmdCancelar_Click() override;

private:
    void MuestraOrigen(const QString& codigo);
    bool mPerecedero = false;
    QLabel* mRotulos[3] = {};
};
