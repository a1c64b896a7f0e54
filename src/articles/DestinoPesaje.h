// What the weighing window needs of the voucher it weighs into: the voucher window as the
// business libraries see it, one more article row (the new last row current), and a cell of
// that row committed through the voucher's own cell editor and Enter, so that the voucher
// validates and prices a weighed line exactly as a typed one. Pure virtual members only.
#pragma once
#include <QString>

class VentanaCpte;

class DestinoPesaje {
public:
    virtual ~DestinoPesaje() = default;
    virtual VentanaCpte& Ventana() = 0;
    virtual void AgregaFilaArticulos() = 0;
    virtual void ConfirmaCelda(int Columna, const QString& DataField, const QString& Texto) = 0;

protected:
    DestinoPesaje() = default;
    DestinoPesaje(const DestinoPesaje&) = default;
    DestinoPesaje& operator=(const DestinoPesaje&) = default;
};
