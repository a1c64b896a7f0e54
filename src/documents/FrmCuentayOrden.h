// The load filters of an invoice on behalf of a supplier ("Filtros de Carga"), in its least form:
// the dates, the article groups, families and business units (several codes each, joined by ","),
// and the supplier. F5 lists the focused box's table; F2 accepts when both dates are dates; Esc
// empties the dates and leaves (a first date that is not a date means the dialog was left).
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
    // The lookup of the box: codes of the chosen rows, trimmed (the stored group and unit codes
    // are right-aligned).
    void Consulta(ui::TextBox* caja);
    void cmdConsultar_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ui::TextBox* mCajas[6] = {};
    ui::TextBox* mUltimaCaja = nullptr;
};
