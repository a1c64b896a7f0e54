// Finding the queue a configured printer name means, and the program's queues.
#include "printing/ColaImpresion.h"
#include "printing/ColaImpresionCups.h"
#include "common/UtilSistema.h"
#include <QTemporaryFile>

namespace printing {

// The name in `cola` is set as soon as a queue is matched, so it is also there when the queue
// refuses jobs or is stopped. It stays empty for SinServicio, SinPredeterminada and NoExiste.
EstadoImpresora ColaImpresion::Estado(const QString& nombre, QString& cola) {
    cola.clear();
    std::vector<Impresora> impresoras;
    if (!Impresoras(impresoras)) return EstadoImpresora::SinServicio;
    const QString buscado = nombre.trimmed();
    // Points into `impresoras`, so the list must not change while this is in use.
    const Impresora* hallada = nullptr;
    if (buscado.isEmpty()) {
        for (const Impresora& i : impresoras)
            if (i.predeterminada) hallada = &i;
        if (!hallada) return EstadoImpresora::SinPredeterminada;
    } else {
        // By name first: a description may repeat another queue's name.
        for (const Impresora& i : impresoras)
            if (!hallada && i.nombre.compare(buscado, Qt::CaseInsensitive) == 0) hallada = &i;
        // This pass has an effect only when the first one matched no name.
        for (const Impresora& i : impresoras)
            if (!hallada && i.descripcion.trimmed().compare(buscado, Qt::CaseInsensitive) == 0) hallada = &i;
        if (!hallada) return EstadoImpresora::NoExiste;
    }
    cola = hallada->nombre;
    // A queue that is both stopped and refusing jobs is reported as refusing them, because this
    // test comes first.
    if (!hallada->aceptaTrabajos) return EstadoImpresora::NoAceptaTrabajos;
    if (hallada->detenida) return EstadoImpresora::Detenida;
    return EstadoImpresora::Lista;
}

QString MotivoEstado(EstadoImpresora estado) {
    switch (estado) {
    case EstadoImpresora::Lista: return QString();
    case EstadoImpresora::NoExiste: return QStringLiteral("no existe en este equipo");
    case EstadoImpresora::NoAceptaTrabajos: return QStringLiteral("no acepta trabajos");
    case EstadoImpresora::Detenida: return QStringLiteral("está detenida");
    case EstadoImpresora::SinPredeterminada: return QStringLiteral("no hay una impresora predeterminada");
    case EstadoImpresora::SinServicio: return QStringLiteral("el servicio de impresión no responde");
    }
    return QString();
}

bool ImprimeDocumento(const Documento& documento, const QString& impresora, const QString& tituloTrabajo,
                      QString& motivo, QString* cola) {
    ColaImpresion& colas = Cola();
    QString nombreCola;
    const EstadoImpresora estado = colas.Estado(impresora, nombreCola);
    // Handed over before the state is checked, so a caller can name the queue in its message when
    // the print fails.
    if (cola) *cola = nombreCola;
    motivo = MotivoEstado(estado);
    if (estado != EstadoImpresora::Lista) return false;
    QTemporaryFile pdf(UtilSistema().CarpetaTemporal() + QStringLiteral("/kr-impresion-XXXXXX.pdf"));
    if (!pdf.open()) {
        motivo = pdf.errorString();
        return false;
    }
    // Closing keeps the file and its name; EscribePdf then writes to it by path. The file is
    // deleted when `pdf` goes out of scope, on the failure paths too.
    pdf.close();
    if (!EscribePdf({documento}, pdf.fileName(), motivo)) return false;
    // The server keeps its own copy of the job's file: the temporary one goes when this returns.
    return colas.EnviaPdf(nombreCola, pdf.fileName(), tituloTrabajo, motivo) != 0;
}

namespace {
// The spaces belong to the separator, and its dash is not the plain hyphen, so "FC-B.rpt" is not
// split.
const QString kSeparadorTitulo = QStringLiteral(" — ");
}

// `archivo` is written before the caption is read from the title, so it must not be the same
// string as `tituloDocumento`.
void PartesTitulo(const QString& tituloDocumento, QString& archivo, QString& leyenda) {
    // The last separator counts: "A — B — ORIGINAL" gives "A — B" and "ORIGINAL".
    const int corte = tituloDocumento.lastIndexOf(kSeparadorTitulo);
    archivo = corte < 0 ? tituloDocumento : tituloDocumento.left(corte);
    leyenda = corte < 0 ? QString() : tituloDocumento.mid(corte + kSeparadorTitulo.size());
}

QString TituloTrabajo(const QString& tituloDocumento, const QString& comprobante) {
    if (comprobante.trimmed().isEmpty()) return tituloDocumento;
    QString archivo, leyenda;
    PartesTitulo(tituloDocumento, archivo, leyenda);
    return leyenda.isEmpty() ? comprobante.trimmed() : comprobante.trimmed() + kSeparadorTitulo + leyenda;
}

namespace {
// Returns a reference to the pointer itself, so that SetColaImpresion can assign through it.
ColaImpresion*& Instalada() {
    static ColaImpresion* cola = nullptr;
    return cola;
}
}  // namespace

ColaImpresion& Cola() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static ColaImpresionCups cups;
    ColaImpresion* instalada = Instalada();
    return instalada ? *instalada : cups;
}

// The pointer is only borrowed: the object has to outlive its use here, or be replaced before it
// is destroyed.
void SetColaImpresion(ColaImpresion* cola) { Instalada() = cola; }

}  // namespace printing
