// Places a notice window beside the task bar, shows it on top without activating it, and
// collapses and unloads it. The task bar is the part of the primary screen outside its available
// area; sizes and steps are twips, met with the screen through its resolution.
#pragma once
#include <QRect>

class QWidget;

namespace ModNotificacion {

enum class Posicion { Abajo, Derecha, Izquierda, Arriba, Ninguna };

struct Ubicacion {
    bool barraHallada = false;   // no strip: the window keeps its size
    Posicion posicion = Posicion::Abajo;
    double desplazamiento = 0;   // twips
};

// Where the task bar lies, from the screen's rectangle and its available one (pixels).
Ubicacion UbicaBarraTareas(const QRect& pantalla, const QRect& disponible, double dpi);

// The window's top-left corner in twips from the screen's top-left; false when it is not moved.
bool Esquina(const Ubicacion& u, double anchoPantalla, double altoPantalla, double ancho, double alto, double& left,
             double& top);

// One collapse (height below 520 twips ends it, at most 1001 steps): the height shrinks by the
// step and, unless the notice lies at the top, the top moves down by it (the bottom edge stays).
void Colapsa(double& top, double& alto, double paso, Posicion posicion);
// One growth (height above 1515 ends it): the reverse.
void Crece(double& top, double& alto, double paso, Posicion posicion);

// Modo 0 places and shows the window, any other collapses and unloads it. Opacidad 0 to 255.
void MuestraNotificacion(QWidget& ventana, int modo, int opacidad, int paso, int ancho, int alto);

}  // namespace ModNotificacion
