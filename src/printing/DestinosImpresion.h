// The seam between the report engine and the destinations it does not draw itself: the screen,
// the printer and e-mail receive each built print through the one installed implementation.
#pragma once
#include "printing/ModeloPaginas.h"
#include <QString>

namespace printing {

class DestinosImpresion {
public:
    virtual ~DestinosImpresion() = default;
    // One print of the current run for the screen (0), printer (1) or e-mail (2) destination;
    // the printer's name and second part as last set. May raise a vb::VbError (printer refused).
    virtual void Entrega(int destino, const Documento& documento, const QString& impresora,
                         const QString& segundaParte) = 0;
    virtual void FinDeTanda() = 0;         // the engine's finishing call
    virtual void MuestraNoImpresos() = 0;  // the engine's MuestraNoImpresos
};

// The destinations MotorReportesQt hands prints to; nullptr: only the file destination works and
// the others raise "El destino de impresión elegido todavía no está disponible".
void SetDestinosImpresion(DestinosImpresion* destinos);
DestinosImpresion* ObtieneDestinosImpresion();

}  // namespace printing
