// The print queues of this computer as the printer destination sees them: the list of queues,
// where one stands before a job goes to it, and sending a PDF file as one job. The program uses
// the CUPS one (ColaImpresionCups); tests install a fake or point the CUPS one at a private server.
#pragma once
#include "printing/ModeloPaginas.h"
#include <QString>
#include <vector>

namespace printing {

// One queue as the print server lists it.
struct Impresora {
    QString nombre;        // the queue's name
    QString descripcion;   // what the server shows for it ("Impresora Caja 1")
    bool aceptaTrabajos = true;
    bool detenida = false;
    bool predeterminada = false;
};

// Where a queue stands before a job is sent to it.
enum class EstadoImpresora { Lista, NoExiste, NoAceptaTrabajos, Detenida, SinPredeterminada, SinServicio };

class ColaImpresion {
public:
    virtual ~ColaImpresion() = default;
    // The server's queues; false when the print server does not answer.
    virtual bool Impresoras(std::vector<Impresora>& impresoras) = 0;
    // Sends a PDF file to the queue as one job with that title: the job's number, or 0 with the
    // server's own reason in `error`.
    virtual int EnviaPdf(const QString& cola, const QString& archivo, const QString& titulo, QString& error) = 0;

    // The state of the queue a configured printer name means: the queue of that name, else the
    // one it describes, letter case ignored; an empty name means the default queue. `cola`
    // receives the queue's own name when there is one.
    EstadoImpresora Estado(const QString& nombre, QString& cola);
};

// The operator's words for a state that stops a job ("no existe en este equipo"); empty for Lista.
QString MotivoEstado(EstadoImpresora estado);

// Draws a print to a temporary PDF and sends it, as one job titled `tituloTrabajo`, to the queue
// the printer name means, once that queue was seen to exist, accept jobs and run; false with the
// operator's words for what stopped it (a state above, or the server's own text). `cola` receives
// the queue's own name when there is one.
bool ImprimeDocumento(const Documento& documento, const QString& impresora, const QString& tituloTrabajo,
                      QString& motivo, QString* cola = nullptr);

// A job's title: the voucher and the caption of a print titled "FC-B.rpt — ORIGINAL" ("FC 0001-00000012 B
// — ORIGINAL"); the print's own title when the voucher is not known.
QString TituloTrabajo(const QString& tituloDocumento, const QString& comprobante);
// The file and the caption of a print's title ("FC-B.rpt", "ORIGINAL"); the caption may be empty.
void PartesTitulo(const QString& tituloDocumento, QString& archivo, QString& leyenda);

// The queues the program prints on: the installed ones, or the CUPS ones of this computer.
ColaImpresion& Cola();
// Installs other queues; nullptr restores the CUPS ones.
void SetColaImpresion(ColaImpresion* cola);

}  // namespace printing
