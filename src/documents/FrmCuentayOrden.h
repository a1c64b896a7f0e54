// The load filters of an invoice on behalf of a supplier ("Filtros de Carga"): the dates, the
// article groups, families and business units (several codes each, joined by ","), and the
// supplier. A box turns cyan with its text selected on entry and white on leaving; Enter moves on.
// F5 looks up the box last visited (the calendar on a date, ticks on groups, units and the family
// tree, one supplier) and moves on; F2 accepts when both dates are dates; Esc empties the dates
// and leaves (a first date that is not a date means the dialog was left).
#pragma once
#include <QDialog>
#include <QString>

class QKeyEvent;
class QPushButton;
namespace ui {
class TextBox;
}

class FrmCuentayOrden : public QDialog {
    Q_OBJECT
public:
    explicit FrmCuentayOrden(QWidget* parent = nullptr);

    // ---- outputs ----
    QString FDesde, FHasta, Rubros, Proveedor, UNegocio, Familia;

    // Boxes by data field: FDESDE, FHASTA, RUBROS, FAMILIA, PROVEEDOR, UNEGOCIO.
    ui::TextBox* Caja(const QString& DataField) const;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdSalir = nullptr;

    void cmdAceptar_Click();
    void cmdSalir_Click();
    // The lookup of the box by its Tag, then its Enter: codes of the chosen rows, trimmed (the
    // stored group and unit codes are right-aligned). A cancelled multiple choice leaves the box,
    // a cancelled supplier empties it; errors are ignored.
    void Consulta(ui::TextBox* caja);
    // The box last visited (the lookup works on it, also while a button has the focus).
    ui::TextBox* CajaActual() const { return mUltimaCaja; }
    void cmdConsultar_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ConsultaCaja(ui::TextBox* caja, int indice);
    ui::TextBox* mCajas[6] = {};
    ui::TextBox* mUltimaCaja = nullptr;
};
