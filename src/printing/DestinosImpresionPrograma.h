// The program's screen, printer and e-mail destinations of the report engine. The screen opens one
// preview window per print run; the printer sends each print, checked first, to its CUPS queue and
// raises the refusal for the print driver's error routine, keeping the print; the kept prints open
// in the preview, with the printer and the reason, at MuestraNoImpresos and at the end of the run.
// E-mail is not sent in this version: its prints open in the preview with a line that says so.
#pragma once
#include "printing/DestinosImpresion.h"
#include "printing/FrmVistaPrevia.h"
#include <QPointer>
#include <QString>
#include <vector>

namespace printing {

// The error number of a print a printer did not take.
inline constexpr long kErrorImpresoraNoImprimio = 31050;

class DestinosImpresionPrograma : public DestinosImpresion {
public:
    DestinosImpresionPrograma();
    ~DestinosImpresionPrograma() override;
    DestinosImpresionPrograma(const DestinosImpresionPrograma&) = delete;
    DestinosImpresionPrograma& operator=(const DestinosImpresionPrograma&) = delete;

    void Entrega(int destino, const Documento& documento, const QString& impresora,
                 const QString& segundaParte) override;
    // Shows the prints a printer refused, then ends the run: the next print opens a new window.
    void FinDeTanda() override;
    void MuestraNoImpresos() override;

    // The preview window of the run under way; nullptr while there is none.
    FrmVistaPrevia* VentanaDeTanda() const { return ventana_; }
    // Prints refused and not yet shown.
    int CantidadNoImpresos() const { return static_cast<int>(noImpresos_.size()); }

private:
    struct NoImpreso {
        Documento documento;
        QString impresora;
        QString motivo;
        QString comprobante;
    };
    FrmVistaPrevia& Ventana();
    void EnviaAImpresora(const Documento& documento, const QString& impresora);

    std::vector<NoImpreso> noImpresos_;
    QPointer<FrmVistaPrevia> ventana_;
    std::vector<QPointer<FrmVistaPrevia>> abiertas_;   // every window opened, closed at the end
};

// What the operator is told when a printer did not take a print titled "FC-B.rpt — ORIGINAL".
QString MensajeNoImpreso(const QString& tituloDocumento, const QString& impresora, const QString& motivo);
// The line a refused print carries in the preview.
QString AvisoNoImpreso(const QString& impresora, const QString& motivo);
// The line of a print meant for e-mail.
QString AvisoCorreo();
// The voucher whose print rows this station wrote last ("FC 0001-00000012 B"); empty when there
// are none or the database cannot be read.
QString ComprobanteEnImpresion();

}  // namespace printing
