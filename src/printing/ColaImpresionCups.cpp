// CUPS's queues through its IPP requests: the list with each queue's description, state and
// whether it accepts jobs, the default queue, and one job per PDF file. The list is asked of the
// server alone (no network discovery), so what it holds is what the server's queues are.
#include "printing/ColaImpresionCups.h"
#include <cups/cups.h>
#include <memory>

namespace printing {

namespace {

struct CierraConexion {
    void operator()(http_t* http) const { httpClose(http); }
};
using Conexion = std::unique_ptr<http_t, CierraConexion>;

// A connection to the server, or none when it does not answer within the limit.
Conexion Conecta(const QString& servidor) {
    QByteArray host;
    int puerto = 0;
    if (servidor.isEmpty()) {
        host = cupsServer();
        puerto = ippPort();
    } else {
        const int dosPuntos = servidor.lastIndexOf(QLatin1Char(':'));
        host = (dosPuntos > 0 ? servidor.left(dosPuntos) : servidor).toUtf8();
        puerto = dosPuntos > 0 ? servidor.mid(dosPuntos + 1).toInt() : 631;
    }
    const int milisegundos = ColaImpresionCups::kLimiteSegundos * 1000;
    Conexion http(httpConnect2(host.constData(), puerto, nullptr, AF_UNSPEC, cupsEncryption(), 1, milisegundos,
                               nullptr));
    // libcups gives up on an answer a second after this timeout: the whole request stays within
    // the limit.
    if (http) httpSetTimeout(http.get(), ColaImpresionCups::kLimiteSegundos - 1, nullptr, nullptr);
    return http;
}

}  // namespace

bool ColaImpresionCups::Impresoras(std::vector<Impresora>& impresoras) {
    impresoras.clear();
    Conexion http = Conecta(servidor_);
    if (!http) return false;
    ipp_t* pedido = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const atributos[] = {"printer-name", "printer-info", "printer-state",
                                            "printer-is-accepting-jobs"};
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, atributos);
    ipp_t* respuesta = cupsDoRequest(http.get(), pedido, "/");
    if (!respuesta) return false;
    // A server without queues answers "not found".
    const bool respondio = ippGetStatusCode(respuesta) <= IPP_STATUS_OK_EVENTS_COMPLETE ||
                           ippGetStatusCode(respuesta) == IPP_STATUS_ERROR_NOT_FOUND;
    ipp_attribute_t* atributo = ippFirstAttribute(respuesta);
    while (atributo) {
        while (atributo && ippGetGroupTag(atributo) != IPP_TAG_PRINTER) atributo = ippNextAttribute(respuesta);
        if (!atributo) break;
        Impresora impresora;
        for (; atributo && ippGetGroupTag(atributo) == IPP_TAG_PRINTER; atributo = ippNextAttribute(respuesta)) {
            const char* nombre = ippGetName(atributo);
            if (!nombre) continue;
            const QByteArray n(nombre);
            if (n == "printer-name") impresora.nombre = QString::fromUtf8(ippGetString(atributo, 0, nullptr));
            else if (n == "printer-info")
                impresora.descripcion = QString::fromUtf8(ippGetString(atributo, 0, nullptr));
            else if (n == "printer-state") impresora.detenida = ippGetInteger(atributo, 0) == IPP_PSTATE_STOPPED;
            else if (n == "printer-is-accepting-jobs") impresora.aceptaTrabajos = ippGetBoolean(atributo, 0);
        }
        if (!impresora.nombre.isEmpty()) impresoras.push_back(impresora);
    }
    ippDelete(respuesta);
    if (!respondio) return false;
    // The default as CUPS gives it (LPDEST, PRINTER, then the server's own).
    if (const char* defecto = cupsGetDefault2(http.get())) {
        for (Impresora& i : impresoras)
            i.predeterminada = i.nombre.compare(QString::fromUtf8(defecto), Qt::CaseInsensitive) == 0;
    }
    return true;
}

int ColaImpresionCups::EnviaPdf(const QString& cola, const QString& archivo, const QString& titulo, QString& error) {
    error.clear();
    Conexion http = Conecta(servidor_);
    if (!http) {
        error = MotivoEstado(EstadoImpresora::SinServicio);
        return 0;
    }
    // One Print-Job request with the file as its document.
    char uri[HTTP_MAX_URI];
    const QByteArray nombre = cola.toUtf8();
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     nombre.constData());
    ipp_t* pedido = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titulo.toUtf8().constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    const QByteArray recurso = "/printers/" + nombre;
    ipp_t* respuesta =
        cupsDoFileRequest(http.get(), pedido, recurso.constData(), archivo.toLocal8Bit().constData());
    int trabajo = 0;
    if (respuesta && ippGetStatusCode(respuesta) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        if (ipp_attribute_t* id = ippFindAttribute(respuesta, "job-id", IPP_TAG_INTEGER)) trabajo = ippGetInteger(id, 0);
    }
    ippDelete(respuesta);
    if (trabajo == 0) error = QString::fromUtf8(cupsLastErrorString());
    return trabajo;
}

}  // namespace printing
