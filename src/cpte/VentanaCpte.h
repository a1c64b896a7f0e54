// The voucher window as the libraries below it see it: the voucher type, the header boxes by data
// field, the grid models, the key of the voucher on screen, and the calls back into the window
// that their procedures make. The window implements it; the libraries below the voucher window
// receive it and never include voucher/. Pure virtual members only.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>

namespace ui {
class GridModel;
class TextBox;
}  // namespace ui

// The window's grids by the number the procedures give them (MSFlexGrid1 to MSFlexGrid4).
enum class GrillaCpte { Servicios = 1, Articulos = 2, OtrosConceptos = 3, Control = 4 };

// The key of the voucher on screen as the header holds it.
struct ClaveCpteEnPantalla {
    QString TC;         // base voucher code (FNTC)
    QString Sucursal;   // texts of the header boxes SUCURSAL, NUMERO and LETRA, trimmed
    QString Numero;
    QString Letra;
};

class VentanaCpte {
public:
    virtual ~VentanaCpte() = default;

    // Base code of the chosen voucher type; sets the window's variant flags of that type.
    virtual QString FNTC() = 0;
    // Header box by data field, letter case and surrounding blanks ignored; nullptr when none.
    virtual ui::TextBox* Campo(const QString& DataField) const = 0;
    virtual ui::GridModel* Grilla(GrillaCpte grilla) const = 0;
    virtual ClaveCpteEnPantalla ClaveEnPantalla() = 0;

    // The window's field validator on a box; CampoConError tells whether it refused the value.
    virtual void CampoValida(ui::TextBox* Texto) = 0;
    virtual bool CampoConError() const = 0;
    // The card surcharge accepted in the totals window becomes a line of the voucher.
    virtual void AgregoRegargo(vb::Currency& ImporteTJT) = 0;

protected:
    VentanaCpte() = default;
    VentanaCpte(const VentanaCpte&) = default;
    VentanaCpte& operator=(const VentanaCpte&) = default;
};
