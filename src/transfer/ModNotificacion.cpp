#include "transfer/ModNotificacion.h"

#include "platform/ui/Twips.h"
#include "transfer/FrmNotificacionRecepcioon.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ModNotificacion {

namespace {

// Lets the screen repaint between animation steps; nothing the operator does is taken meanwhile.
void Cede() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

Ubicacion UbicaBarraTareas(const QRect& pantalla, const QRect& disponible, double dpi) {
    Ubicacion u;
    // The strip outside the available area, as a Windows rectangle (right and bottom exclusive),
    // relative to the screen's corner.
    const int L = 0, T = 0, R = pantalla.width(), B = pantalla.height();
    const int aL = disponible.left() - pantalla.left(), aT = disponible.top() - pantalla.top();
    const int aR = aL + disponible.width(), aB = aT + disponible.height();
    int left, top, right, bottom;
    if (aB < B) {
        left = L, top = aB, right = R, bottom = B;
    } else if (aR < R) {
        left = aR, top = T, right = R, bottom = B;
    } else if (aL > L) {
        left = L, top = T, right = aL, bottom = B;
    } else if (aT > T) {
        left = L, top = T, right = R, bottom = aT;
    } else {
        return u;   // no task bar: bottom, no offset
    }
    u.barraHallada = true;
    const auto tw = [dpi](int px) { return ui::PixelsToTwips(px, dpi); };
    u.desplazamiento = tw(bottom - top);
    if (left <= 0 && top > 0) {
        u.posicion = Posicion::Abajo;
    } else if (left > 0 && top <= 0) {
        u.posicion = Posicion::Derecha;
        u.desplazamiento = tw(right - left);
    } else if (left <= 0 && top <= 0 && right < 600) {
        u.posicion = Posicion::Izquierda;
        u.desplazamiento = tw(right);
    } else if (left <= 0 && top <= 0 && right > 600) {
        u.posicion = Posicion::Arriba;
    } else {
        u.posicion = Posicion::Ninguna;
    }
    return u;
}

bool Esquina(const Ubicacion& u, double anchoPantalla, double altoPantalla, double ancho, double alto, double& left,
             double& top) {
    switch (u.posicion) {
    case Posicion::Abajo:
        left = anchoPantalla - ancho, top = altoPantalla - alto - u.desplazamiento;
        return true;
    case Posicion::Derecha:
        left = anchoPantalla - ancho - u.desplazamiento, top = altoPantalla - alto;
        return true;
    case Posicion::Izquierda:
        left = u.desplazamiento, top = altoPantalla - alto;
        return true;
    case Posicion::Arriba:
        left = anchoPantalla - ancho, top = u.desplazamiento;
        return true;
    case Posicion::Ninguna:
        break;
    }
    return false;
}

void Colapsa(double& top, double& alto, double paso, Posicion posicion) {
    if (alto < 520) return;
    alto -= paso;
    if (posicion != Posicion::Arriba) top += paso;
}

void Crece(double& top, double& alto, double paso, Posicion posicion) {
    if (alto > 1515) return;
    alto += paso;
    if (posicion != Posicion::Arriba) top -= paso;
}

void MuestraNotificacion(QWidget& ventana, int modo, int opacidad, int paso, int ancho, int alto) {
    QScreen* pantalla = QGuiApplication::primaryScreen();
    const QRect g = pantalla ? pantalla->geometry() : QRect(0, 0, 1024, 768);
    const double dpi = pantalla ? pantalla->logicalDotsPerInch() : 96.0;
    const Ubicacion u = UbicaBarraTareas(g, pantalla ? pantalla->availableGeometry() : g, dpi);
    const auto tw = [dpi](int px) { return ui::PixelsToTwips(px, dpi); };
    const auto px = [dpi](double t) { return ui::TwipsToPixels(t, dpi); };
    double left = tw(ventana.x() - g.left()), top = tw(ventana.y() - g.top());
    double w = tw(ventana.width()), h = tw(ventana.height());
    if (u.barraHallada) w = ancho, h = alto;
    ventana.setWindowOpacity(std::clamp(opacidad, 0, 255) / 255.0);
    const auto aplica = [&] { ventana.setGeometry(g.left() + px(left), g.top() + px(top), px(w), px(h)); };

    if (modo != 0) {
        for (int i = 0; i < 1001 && h >= 520; ++i) {
            Cede();
            Colapsa(top, h, paso, u.posicion);
            if (ventana.isVisible()) aplica();
        }
        if (&ventana == NotificacionCargada())
            DescargaNotificacion();
        else
            ventana.hide();
        return;
    }
    if (!Esquina(u, tw(g.width()), tw(g.height()), w, h, left, top)) {
        // Not moved: only the size given.
        ventana.resize(px(w), px(h));
    } else {
        aplica();
    }
    ventana.show();
    ventana.raise();
    for (int i = 0; i < 1001 && h <= 1515; ++i) {
        Cede();
        Crece(top, h, paso, u.posicion);
        aplica();
    }
}

}  // namespace ModNotificacion
