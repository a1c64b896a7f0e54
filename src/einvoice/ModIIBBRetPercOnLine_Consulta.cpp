// The provincial agency's on-line rate query: the request file, its MD5 name, the multipart POST
// with the user and password, and the reply (the rates of the customer or the agency's error).
#include "einvoice/ModIIBBRetPercOnLine.h"

#include "platform/net/Soap.h"

#include <QCryptographicHash>
#include <QXmlStreamWriter>

namespace ModIIBBRetPercOnLine {

namespace {

// Leaves the rate empty and gives one reason. An unlisted customer comes back with no reason at
// all, so a non-empty `errores` is what tells a failure from that case.
Resultado Falla(const QString& porque) {
    Resultado r;
    r.errores << porque;
    return r;
}

// Called once `http.error` is known to be non-empty. The two flags are tested first because they
// get their own wording; any other failure keeps the transport's text.
QString TextoFallaTransporte(const net::RespuestaHttp& http, const ConfiguracionIIBB& cfg) {
    if (http.tiempoAgotado) return QStringLiteral("Rentas no respondió en %1 segundos").arg(cfg.tiempoEspera);
    if (http.certificadoServidor) return QStringLiteral("El certificado del servidor de Rentas no es válido: ") + http.error;
    return http.error;
}

}  // namespace

QByteArray PedidoConsulta(const QString& cuit, const QDate& fecha) {
    const QDate desde(fecha.year(), fecha.month(), 1);
    // A month forward from the 1st and one day back gives the last day in any month, leap years
    // included: 15/02/2024 asks from 20240201 to 20240229.
    const QDate hasta = desde.addMonths(1).addDays(-1);
    // Written as text and turned into Latin-1 here: Qt 6's writer encodes only in UTF-8.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    // The writer appends to the string that already holds the declaration, so it must not write a
    // document start of its own.
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("CONSULTA-ALICUOTA"));
    w.writeTextElement(QStringLiteral("fechaDesde"), desde.toString(QStringLiteral("yyyyMMdd")));
    w.writeTextElement(QStringLiteral("fechaHasta"), hasta.toString(QStringLiteral("yyyyMMdd")));
    w.writeTextElement(QStringLiteral("cantidadContribuyentes"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("contribuyentes"));
    w.writeAttribute(QStringLiteral("class"), QStringLiteral("list"));
    w.writeStartElement(QStringLiteral("contribuyente"));
    w.writeTextElement(QStringLiteral("cuitContribuyente"), cuit);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    return xml.toLatin1();
}

// The name depends on every byte, so it must be taken from the finished file, after the encoding.
QString NombreArchivoConsulta(const QByteArray& archivo) {
    return QStringLiteral("DFEServicioConsulta_") +
           QString::fromLatin1(QCryptographicHash::hash(archivo, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".xml");
}

Resultado LeeRespuestaConsulta(const QByteArray& xml, const QString& cuit) {
    net::soap::Nodo raiz;
    QString motivo;
    if (!net::soap::LeeDocumento(xml, raiz, &motivo))
        return Falla(QStringLiteral("La respuesta de Rentas no es válida: ") + motivo);
    // An error document has another root element, so it is recognised before the reply's root is
    // required.
    if (raiz.nombre == QLatin1String("DFEError")) {
        QStringList partes;
        for (const char* campo : {"tipoError", "codigoError", "mensajeError"})
            if (const QString t = raiz.Texto(QString::fromLatin1(campo)).trimmed(); !t.isEmpty()) partes << t;
        return Falla(QStringLiteral("Rentas rechazó la consulta: ") + partes.join(QStringLiteral(" - ")));
    }
    if (raiz.nombre != QLatin1String("CONSULTA-ALICUOTA-RESPUESTA"))
        return Falla(QStringLiteral("La respuesta de Rentas no es válida: elemento ") + raiz.nombre);
    Resultado r;
    for (const net::soap::Nodo* c : raiz.Todos(u"contribuyentes/contribuyente")) {
        // Compared as text: the CUIT must come without separators if the reply writes it so.
        if (c->Texto(u"cuitContribuyente").trimmed() != cuit) continue;
        const QString texto = c->Texto(u"alicuotaPercepcion").trimmed();
        bool ok = false;
        const double tasa = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // An empty or unreadable rate is a failure, not a rate of 0; a rate of "0,00" is accepted.
        if (!ok || tasa < 0)
            return Falla(QStringLiteral("La respuesta de Rentas no es válida: alicuotaPercepcion \"%1\"").arg(texto));
        r.tasa = tasa;
        return r;
    }
    // The reply was well formed but has no entry for this CUIT: neither rate nor reason.
    return r;
}

Resultado ConsultaEnLinea(const ConfiguracionIIBB& cfg, const QByteArray& clave, const QString& cuit,
                          const QDate& fecha) {
    // Built once, so that the bytes sent and the bytes hashed for the name are the same.
    const QByteArray archivo = PedidoConsulta(cuit, fecha);
    const QList<net::ParteMultipart> partes{
        {"user", cfg.usuario.toUtf8(), {}, {}},
        {"password", clave, {}, {}},
        {"file", archivo, NombreArchivoConsulta(archivo).toLatin1(), "text/xml"},
    };
    const net::RespuestaHttp http = net::PostMultipart(cfg.url, partes, cfg.Http());
    // The transport goes first: the status and the body are looked at only when an exchange took
    // place.
    if (!http.error.isEmpty()) return Falla(TextoFallaTransporte(http, cfg));
    if (http.estado < 200 || http.estado >= 300)
        return Falla(QStringLiteral("Rentas respondió con el estado HTTP %1").arg(http.estado));
    return LeeRespuestaConsulta(http.cuerpo, cuit);
}

}  // namespace ModIIBBRetPercOnLine
