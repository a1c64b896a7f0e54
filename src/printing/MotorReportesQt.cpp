// The program's report engine: the run state, the destinations and the file of a run.
#include "printing/MotorReportesQt.h"
#include "platform/vb/VbError.h"
#include "printing/DestinosImpresion.h"
#include "printing/ErroresImpresion.h"
#include "data/ModGlobal_Errores.h"
#include "printing/ArchivoReporte.h"
#include "printing/Formulario.h"
#include <QFileInfo>
#include <exception>

namespace printing {

namespace {

// Turns each requested print into laid-out pages and sends them to the chosen destination, raising
// failures as VbError. Imprimir reads the form and its rows and builds a Documento; screen,
// printer and e-mail prints are handed over at once, while file prints gather in tanda_.
// CompletaArchivo writes that batch as one PDF when the destination or file name changes, or when
// Finaliza ends the run. The options, printer and item list set beforehand stay in force for later
// prints.
[[noreturn]] void Lanza(long numero, const QString& descripcion) {
    throw vb::VbError(numero, descripcion, QString::fromLatin1(errores::kOrigen));
}

// The print's title: the file's name and the copy caption among the print's own items.
QString Titulo(const QString& ruta, const QStringList& formulas) {
    static const QStringList leyendas{QStringLiteral("ORIGINAL"), QStringLiteral("DUPLICADO"),
                                      QStringLiteral("TRIPLICADO"), QStringLiteral("CUADRUPLICADO")};
    const QString nombre = QFileInfo(ruta).fileName();
    // The first item whose value is a copy caption wins; the comparison ignores case, but the
    // title shows the caption as it was written.
    for (const QString& f : formulas)
        if (const auto item = formulario::LeeItem(f); item && leyendas.contains(item->second.trimmed().toUpper()))
            return nombre + QStringLiteral(" — ") + item->second.trimmed();
    return nombre;
}

}  // namespace

MotorReportesQt::MotorReportesQt() = default;
// Prints still waiting in tanda_ are not written on destruction; Finaliza must be called first to
// get the PDF.
MotorReportesQt::~MotorReportesQt() = default;

void MotorReportesQt::SetDestino(int destino) {
    // Runs before the assignment, so if the write throws, destino_ keeps its old value.
    if (destino != destino_) CompletaArchivo();
    destino_ = destino;
}

void MotorReportesQt::SetListaFormulas(const QStringList& lista, bool) { lista_ = lista; }

void MotorReportesQt::SetOpcion(const QString& nombre, const QString& valor) {
    const QString clave = nombre.trimmed().toUpper();
    if (clave == QStringLiteral("PRINTFILENAME") && valor != opciones_.value(clave)) CompletaArchivo();
    opciones_.insert(clave, valor);
}

void MotorReportesQt::Imprimir(const QString& Reporte, const QStringList& CamposOrden, const QString& Seleccion,
                               const QString&, const QStringList& Formulas, const QStringList& Subreportes) {
    const bool aArchivo = destino_ == DestinoArchivo();
    DestinosImpresion* destinos = ObtieneDestinosImpresion();
    // Checked before the form and rows are read; past this point destinos is non-null for every
    // destination but the file one.
    if (!aArchivo && !destinos)
        Lanza(errores::kDestinoNoDisponible, QStringLiteral("El destino de impresión elegido todavía no está disponible"));
    const QString ruta = ArchivoReporte(Reporte);
    if (ruta.isEmpty()) Lanza(errores::kFormularioNoEncontrado, QStringLiteral("No se encuentra el Formulario ") + Reporte);
    const formulario::Definicion definicion = formulario::LeeDefinicion(ruta);
    const formulario::Filas filas = formulario::LeeFilas(definicion, CamposOrden, Seleccion);
    if (filas.filas.empty()) {
        const QString aviso = QStringLiteral("No hay datos para imprimir el formulario ") + ruta;
        // With no rows the form decides: avisaSinDatos raises an error, otherwise a line goes to
        // the error log and the call returns with nothing delivered.
        if (definicion.avisaSinDatos) Lanza(errores::kSinDatos, aviso);
        errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                              errorlog::Linea(errorlog::ParteRutina(QStringLiteral("MotorReportesQt")), aviso, 0));
        return;
    }
    const QHash<QString, QString> items = formulario::CombinaItems(lista_, Formulas);
    Documento documento{Titulo(ruta, Formulas), formulario::Maqueta(definicion, filas, items, Subreportes)};
    if (!aArchivo) {
        destinos->Entrega(destino_, documento, impresora_, segundaParte_);
        return;
    }
    const QString archivo = opciones_.value(QStringLiteral("PRINTFILENAME")).trimmed();
    if (archivo.isEmpty())
        Lanza(errores::kPdfNoEscrito, QStringLiteral("No se puede escribir el archivo : no se indicó su nombre"));
    // One path serves the whole batch, since a new PrintFileName completes the earlier prints
    // before it is stored.
    rutaTanda_ = archivo;
    tanda_.push_back(std::move(documento));
}

void MotorReportesQt::Finaliza(int) {
    std::exception_ptr fallo;
    try {
        CompletaArchivo();
    } catch (...) {
        // The failure is held so that FinDeTanda still runs when the PDF cannot be written, and is
        // then passed on to the caller.
        fallo = std::current_exception();
    }
    if (DestinosImpresion* d = ObtieneDestinosImpresion()) d->FinDeTanda();
    if (fallo) std::rethrow_exception(fallo);
}

void MotorReportesQt::MuestraNoImpresos() {
    if (DestinosImpresion* d = ObtieneDestinosImpresion()) d->MuestraNoImpresos();
}

void MotorReportesQt::CompletaArchivo() {
    if (tanda_.empty()) return;
    std::vector<Documento> documentos;
    // Swapped out before writing, so a failed write leaves the batch empty and the next call does
    // not try the same prints again.
    documentos.swap(tanda_);
    QString error;
    if (!EscribePdf(documentos, rutaTanda_, error))
        Lanza(errores::kPdfNoEscrito, QStringLiteral("No se puede escribir el archivo ") + rutaTanda_ + QStringLiteral(": ") + error);
}

}  // namespace printing
