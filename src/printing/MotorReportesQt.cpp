// The program's report engine: the run state, the destinations and the file of a run.
#include "printing/MotorReportesQt.h"
#include "platform/vb/VbError.h"
#include "printing/DestinosImpresion.h"
#include "printing/ErroresImpresion.h"

namespace printing {

MotorReportesQt::MotorReportesQt() = default;
MotorReportesQt::~MotorReportesQt() = default;

void MotorReportesQt::SetDestino(int destino) {
    if (destino != destino_) CompletaArchivo();
    destino_ = destino;
}

void MotorReportesQt::SetListaFormulas(const QStringList& lista, bool) { lista_ = lista; }

void MotorReportesQt::SetOpcion(const QString& nombre, const QString& valor) {
    const QString clave = nombre.trimmed().toUpper();
    if (clave == QStringLiteral("PRINTFILENAME") && valor != opciones_.value(clave)) CompletaArchivo();
    opciones_.insert(clave, valor);
}

void MotorReportesQt::Imprimir(const QString&, const QStringList&, const QString&, const QString&, const QStringList&,
                               const QStringList&) {
    throw vb::VbError(errores::kDestinoNoDisponible,
                      QStringLiteral("El destino de impresión elegido todavía no está disponible"), errores::kOrigen);
}

void MotorReportesQt::Finaliza(int) {
    CompletaArchivo();
    if (DestinosImpresion* d = ObtieneDestinosImpresion()) d->FinDeTanda();
}

void MotorReportesQt::MuestraNoImpresos() {
    if (DestinosImpresion* d = ObtieneDestinosImpresion()) d->MuestraNoImpresos();
}

void MotorReportesQt::CompletaArchivo() {
    if (tanda_.empty()) return;
    std::vector<Documento> documentos;
    documentos.swap(tanda_);
    QString error;
    if (!EscribePdf(documentos, rutaTanda_, error))
        throw vb::VbError(errores::kPdfNoEscrito,
                          QStringLiteral("No se puede escribir el archivo ") + rutaTanda_ + QStringLiteral(": ") + error,
                          errores::kOrigen);
}

}  // namespace printing
