/*
 * Asks the taxpayer registry for one CUIT over SOAP and turns the record into the customer's
 * fields. The exported function empties its outputs, checks the libraries, the certificate and the
 * key, and then repeats `Pregunta` until there is a record, an answer that allows no retry, or a
 * user who gives up. Each `Pregunta` obtains a login ticket, posts the request and sorts the reply
 * into a `Consulta`, whose `aviso` decides whether the error dialog opens. The VAT code is worked
 * out last, by `ImpIva` and then `CodigoIva`. Nothing is kept between calls but constants.
 */
#include "einvoice/ModPadronAFIP.h"

#include "common/UtilTexto.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/Wsaa.h"
#include "platform/net/ClienteHttp.h"
#include "platform/net/FirmaCms.h"
#include "platform/net/Soap.h"
#include "platform/ui/Operator.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace ModPadronAFIP {

namespace {

const QString kEspacioPadron = QStringLiteral("http://a5.soap.ws.server.puc.sr/");
const QString kRutina = QStringLiteral("consultaPadronContribuyentesAFIP");

// How a query ended: the person's record, or why there is none; `aviso` failures are shown in the
// error dialog, the others (the registry's own answers) only in the flag.
struct Consulta {
    bool ok = false;
    bool aviso = false;
    QString error;
    // Filled only when `ok` is true.
    net::soap::Nodo persona;   // personaReturn
};

// By default the failure opens the dialog, where the user may retry; refusals that come from the
// registry's own data pass false.
Consulta Falla(const QString& error, bool aviso = true) {
    Consulta c;
    c.error = error;
    c.aviso = aviso;
    return c;
}

Consulta Pregunta(const einvoice::ConfiguracionFE& cfg, const QString& cuit) {
    if (cfg.urlPadron.isEmpty()) return Falla(einvoice::TextoFaltaConfigurar(QStringLiteral("URL_PADRON")));
    // Asked for on every attempt, so a retry after a failed login goes through the login again.
    const einvoice::ResultadoLogin login = einvoice::ObtieneTicket(cfg, cfg.servicioPadron);
    if (!login.ok) return Falla(login.error);
    const QByteArray sobre = net::soap::Sobre(kEspacioPadron, QStringLiteral("getPersona_v2"), [&](QXmlStreamWriter& w) {
        w.writeTextElement(QStringLiteral("token"), login.ticket.token);
        w.writeTextElement(QStringLiteral("sign"), login.ticket.sign);
        w.writeTextElement(QStringLiteral("cuitRepresentada"), cfg.cuit);
        w.writeTextElement(QStringLiteral("idPersona"), cuit);
    });
    const net::RespuestaHttp http = net::Post(
        cfg.urlPadron, sobre, {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"\""}}, cfg.Http());
    // Tested before the general error so that a timeout is reported with the configured seconds.
    if (http.tiempoAgotado)
        return Falla(QStringLiteral("No se obtuvo respuesta de AFIP en %1 segundos").arg(cfg.tiempoEspera));
    if (!http.error.isEmpty()) return Falla(einvoice::TextoFallaTransporte(http, cfg));
    const net::soap::Respuesta r = net::soap::LeeRespuesta(http.cuerpo);
    // Three different failures follow: a reply that cannot be read, a SOAP fault (its text, or its
    // code when the text is empty), and a valid envelope without the expected element.
    if (!r.ok) return Falla(einvoice::TextoRespuestaInvalida(http, r.error));
    if (r.falla) return Falla(r.textoFalla.isEmpty() ? r.codigoFalla : r.textoFalla);
    const net::soap::Nodo* persona = r.cuerpo.Hijo(u"personaReturn");
    if (!persona) return Falla(einvoice::TextoRespuestaInvalida(http, QStringLiteral("falta personaReturn")));
    QStringList errores;
    for (const net::soap::Nodo* e : persona->Todos(u"errorConstancia/error"))
        if (const QString t = e->texto.trimmed(); !t.isEmpty()) errores << t;
    // The registry did answer, so its messages, joined with "; ", go back without the dialog.
    if (!errores.isEmpty()) return Falla(errores.join(QStringLiteral("; ")), false);
    if (!persona->Hijo(u"datosGenerales"))
        return Falla(QStringLiteral("AFIP no encontró la CUIT ") + cuit, false);
    // A record without a status passes as active; only a status that is present and differs from
    // ACTIVO, in whatever case, is refused.
    const QString estado = persona->Texto(u"datosGenerales/estadoClave").trimmed();
    if (!estado.isEmpty() && estado.compare(QLatin1String("ACTIVO"), Qt::CaseInsensitive) != 0)
        return Falla(QStringLiteral("La CUIT %1 no está activa en AFIP (%2)").arg(cuit, estado), false);
    Consulta c;
    c.ok = true;
    // Copied because `persona` points into `r`, which ends with this function.
    c.persona = *persona;
    return c;
}

// The registry's VAT field: "AC" registered (tax 30), "EX" exempt (32), "NI" not registered (33),
// "N" none of them.
QString ImpIva(const net::soap::Nodo& persona) {
    // All the codes are gathered before any is tested, so the order of the tests decides and not
    // the order of the reply: 32 followed by 30 still gives "AC". Text that is not a number
    // becomes 0 and matches none.
    QList<int> impuestos;
    for (const net::soap::Nodo* i : persona.Todos(u"datosRegimenGeneral/impuesto"))
        impuestos << i->Texto(u"idImpuesto").trimmed().toInt();
    if (impuestos.contains(30)) return QStringLiteral("AC");
    if (impuestos.contains(32)) return QStringLiteral("EX");
    if (impuestos.contains(33)) return QStringLiteral("NI");
    return QStringLiteral("N");
}

// Combines the two registry fields into the VAT code. `monotributo` counts only when the VAT field
// is "NI" or "N": "N" with "S" gives "5", "N" with "N" gives "2". The four values of `ImpIva` are
// all handled before the last line, which answers "1" for other text.
QString CodigoIva(const QString& impIva, const QString& monotributo) {
    const QString iva = impIva.toUpper();
    if (iva == QLatin1String("AC") || iva == QLatin1String("S")) return QStringLiteral("1");
    if (iva == QLatin1String("NI") || iva == QLatin1String("N")) {
        const QString m = monotributo.toUpper();
        return m != QLatin1String("NI") && m != QLatin1String("N") ? QStringLiteral("5") : QStringLiteral("2");
    }
    if (iva == QLatin1String("EX")) return QStringLiteral("4");
    return QStringLiteral("1");
}

}  // namespace

vb::Variant consultaPadronContribuyentesAFIP(const QString& Cuit, QString& Nombre, QString& /*Texto1*/,
                                            QString& /*Texto2*/, QString& Domicilio, QString& Localidad,
                                            QString& CodPostal, QString& Provincia, QString& CondicionIva, bool& Fallo,
                                            QString& MensajeFallo, bool /*EsDNI*/) {
    // Emptied before any check, so that a failure cannot leave the previous customer's data
    // behind. `CondicionIva` is not touched here: on failure it keeps the caller's value.
    Nombre.clear();
    Domicilio.clear();
    Localidad.clear();
    Provincia.clear();
    CodPostal.clear();
    const auto falla = [&](const QString& porque) {
        Fallo = true;
        MensajeFallo = porque;
        return vb::Variant();
    };
    // For what is missing on the station itself: shown in a box at once, with no offer to retry,
    // and then reported through the flag as well.
    const auto caja = [&](const QString& porque) {
        ui::MsgBox(porque, ui::vbCritical);
        return falla(porque);
    };
    if (net::VersionCurl().isEmpty() || net::cms::VersionOpenSsl().isEmpty())
        return caja(QStringLiteral("No se pudieron crear los componentes del cliente AFIP (libcurl, OpenSSL)"));
    const einvoice::ConfiguracionFE cfg = einvoice::ConfiguracionFE::Lee();
    if (cfg.certificado.isEmpty()) return caja(einvoice::TextoFaltaConfigurar(QStringLiteral("CERTIFICADO")));
    // Read here only to prove that it can be read; the result is dropped.
    if (const net::cms::Certificado cert = net::cms::LeeCertificado(cfg.certificado); !cert.ok) return caja(cert.error);
    if (einvoice::ClaveTienda::Lee().Falta()) return caja(einvoice::TextoFaltaClave());

    static const QRegularExpression separadores(QStringLiteral("[-\\s/]"));
    const QString cuit = QString(Cuit).remove(separadores);
    Consulta c;
    // Only a failure with `aviso` reaches the dialog. Retry runs the whole query again; any other
    // choice leaves the loop with the last error still in `c`.
    for (;;) {
        c = Pregunta(cfg, cuit);
        if (c.ok || !c.aviso) break;
        const int respuesta = UtilTexto().DialogoError(vb::VbError(vb::ErrInvalidCall, c.error, kRutina), -1, kRutina);
        if (respuesta != ui::vbRetry) break;
    }
    if (!c.ok) return falla(c.error);

    const net::soap::Nodo& p = c.persona;
    const QString razon = p.Texto(u"datosGenerales/razonSocial").trimmed();
    // The business name wins when there is one; otherwise the name is put together as "surname,
    // first name", or the surname alone.
    if (!razon.isEmpty()) {
        Nombre = razon;
    } else {
        const QString apellido = p.Texto(u"datosGenerales/apellido").trimmed();
        const QString nombre = p.Texto(u"datosGenerales/nombre").trimmed();
        Nombre = nombre.isEmpty() ? apellido : apellido + QStringLiteral(", ") + nombre;
    }
    Domicilio = p.Texto(u"datosGenerales/domicilioFiscal/direccion").trimmed();
    Localidad = p.Texto(u"datosGenerales/domicilioFiscal/localidad").trimmed();
    CodPostal = p.Texto(u"datosGenerales/domicilioFiscal/codPostal").trimmed();
    Provincia = p.Texto(u"datosGenerales/domicilioFiscal/idProvincia").trimmed();
    // The caller may therefore receive either the province's code or its description.
    if (Provincia.isEmpty()) Provincia = p.Texto(u"datosGenerales/domicilioFiscal/descripcionProvincia").trimmed();
    // The presence of the section is enough; its contents are not looked at.
    const QString monotributo = p.Hijo(u"datosMonotributo") ? QStringLiteral("S") : QStringLiteral("N");
    CondicionIva = CodigoIva(ImpIva(p), monotributo);
    // The flag is lowered only here, once the fields are all filled.
    Fallo = false;
    MensajeFallo.clear();
    return vb::Variant();
}

}  // namespace ModPadronAFIP
