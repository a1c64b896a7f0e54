// The article lookup's loading list handed to the window that opened it: the one door through
// which the lookup reaches that window (DestinoBorrador), and the loading list's grid layout.
#pragma once

class FrmConsArticulos;

namespace ui {
class GridModel;
}

// What the lookup knows of the window it hands its loading list to.
class DestinoBorrador {
public:
    virtual ~DestinoBorrador() = default;
    virtual void ObtieneBorrador(const ui::GridModel& Borrador) = 0;

protected:
    DestinoBorrador() = default;
    DestinoBorrador(const DestinoBorrador&) = default;
    DestinoBorrador& operator=(const DestinoBorrador&) = default;
};

namespace StuffBorrador {

// The loading list handed to the lookup's destination (nothing without one).
void ObtieneBorradorVentas(FrmConsArticulos& Consulta);
// The loading list laid out as the articles grid of type "IR", with no line.
void InicializaGridsBorrador(FrmConsArticulos& Consulta);

}  // namespace StuffBorrador
