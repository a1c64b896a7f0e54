// What the toolbar's dispatcher and the phases of the save command share: their error answer,
// the runner of a phase's steps, the two toolbar states that header and line entry switch, and
// the lock of the controls while a save runs.
#pragma once
#include "voucher/pantalla/PasoGrabacion.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <QWidget>
#include <vector>

namespace voucher {

// The two main-toolbar states the header/line switch sets: header entry turns the first off and
// the second on; the save step turns both off while it runs and on again after it.
constexpr unsigned kEstadoBarra1 = ui::kEstado6803000C;
constexpr unsigned kEstadoBarra2 = ui::kEstado6803000A;

inline void EstadosEntradaEncabezado(ui::UtilVqToolbar& barra) {
    barra.SetEstado(kEstadoBarra1, false);
    barra.SetEstado(kEstadoBarra2, true);
}

// The free flag and both states together (the save step's lock and unlock).
inline void BotonesGrabacion(ui::UtilVqToolbar& barra, bool on) {
    barra.SetLibre(on);
    barra.SetEstado(kEstadoBarra1, on);
    barra.SetEstado(kEstadoBarra2, on);
}

// The controls the save step locks while it runs, opened again by its own way out and by an
// abort: the header frame, the tabs and the toolbar; bloqueados records which it is.
inline void ControlesGrabacion(QWidget& encabezado, QWidget& solapas, ui::UtilVqToolbar& barra, bool& bloqueados,
                               bool bloquea) {
    encabezado.setEnabled(!bloquea);
    solapas.setEnabled(!bloquea);
    BotonesGrabacion(barra, !bloquea);
    bloqueados = bloquea;
}

// The dispatcher's error answer: error 5 goes on with the next step without a message; any other
// error goes to the error dialog "UtilVq1_click" (retry, ignore, abort).
int ErrorToolbar(const vb::VbError& e);

// Runs a phase's steps under that answer. A step ends the phase by setting `siguiente` to where
// the command goes next; the answer is that place, Sigue when every step ran, Aborta on abort.
PasoGrabacion CorrePasos(const std::vector<vb::TrappedStep>& pasos, PasoGrabacion& siguiente);

// An exempt article line (a non-zero mark, "-1" as the line writes it) goes into the save with
// rate 0: on screen it keeps the rate its price without VAT is worked out with.
void SinTasaSiExenta(ui::GridModel& articulos, int fila);

// The start-up text a restarted copy gets: the password only in its protected form (a clear
// "@Password=" value is protected; a text without one gets the connection's, protected).
QString LineaDeComandoReinicio(const QString& linea, const QString& claveConexion);

}  // namespace voucher
