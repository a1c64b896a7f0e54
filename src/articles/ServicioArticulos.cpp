/*
 * Asks a web service for one article with a GET and turns the body it sends back into a Resultado.
 * Consulta checks the configured address, makes the call within the caller's limits and hands the
 * body to LeeRespuesta, which picks the encoding, parses the JSON and copies the four
 * descriptions. A Resultado starts as Fallo, so the early returns that fill only its error already
 * report a failure.
 */
#include "ServicioArticulos.h"
#include "common/JSON.h"
#include "common/UtilTexto.h"
#include "platform/net/ClienteHttp.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Dictionary.h"
#include <QStringDecoder>
#include <QUrl>

namespace ServicioArticulos {

namespace {

QString Decodifica(const QByteArray& cuerpo) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when its result is converted to QString, so hasError can be asked
    // only after this line. A lone byte E9 is not valid UTF-8 and sends the whole body to
    // Windows-1252, where it is "é".
    const QString texto = utf8.decode(cuerpo);
    return utf8.hasError() ? vb::FromCp1252(cuerpo) : texto;
}

}  // namespace

Resultado LeeRespuesta(const QByteArray& cuerpo) {
    Resultado r;
    QString texto = Decodifica(cuerpo);
    // An object sent inside an array becomes a plain object this way, and "[]" becomes an empty
    // text, which counts as an article that does not exist.
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    if (texto.trimmed().isEmpty()) {
        r.estado = Resultado::NoExiste;
        return r;
    }
    const vb::DictionaryPtr objeto = vb::AsDictionary(JSON::ParseText(texto));
    if (!objeto) {
        r.error = QStringLiteral("La respuesta del servicio de artículos no es un objeto JSON.");
        return r;
    }
    const auto miembro = [&](const char* nombre, QString& destino) {
        const vb::Variant v = objeto->Lookup(QLatin1String(nombre));
        // Exists tells a member sent as null, which fails the reply, from one that is absent,
        // which goes on to TextoCampo.
        if (vb::IsNull(v) && objeto->Exists(QLatin1String(nombre))) {
            r.error = QStringLiteral("El servicio de artículos devolvió un valor nulo en '") + QLatin1String(nombre) +
                      QStringLiteral("'.");
            return false;
        }
        destino = UtilTexto().TextoCampo(v);
        return true;
    };
    if (!miembro("descripcion", r.descripcion) || !miembro("descRubro", r.descRubro) ||
        !miembro("descMarca", r.descMarca) || !miembro("descUnidad", r.descUnidad))
        return r;
    r.estado = r.descripcion.trimmed().isEmpty() ? Resultado::NoExiste : Resultado::Encontrado;
    return r;
}

Resultado Consulta(const QString& Direccion, const QString& Codigo, const Limites& limites) {
    Resultado r;
    const QString base = Direccion.trimmed();
    if (base.isEmpty()) {
        r.estado = Resultado::NoConfigurado;
        return r;
    }
    const QUrl u(base);
    const QString esquema = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        r.error = QStringLiteral("La dirección del servicio de artículos (WSArticulos) no es válida: ") + base + QLatin1Char('.');
        return r;
    }
    net::OpcionesHttp o;
    o.conexionSeg = limites.conexionSeg;
    o.tiempoEsperaSeg = limites.totalSeg;
    o.maxCuerpo = limites.maxBytes;
    o.httpRemoto = true;
    // The code is joined directly to the address, so the setting must end where the code belongs.
    // Encoding turns "A/1" into "A%2F1", which keeps it in one piece.
    const QString url = base + QString::fromLatin1(QUrl::toPercentEncoding(Codigo.trimmed()));
    const net::RespuestaHttp h = net::Get(url, o);
    if (h.excedido) {
        r.error = QStringLiteral("La respuesta del servicio de artículos supera 64 KB.");
        return r;
    }
    if (h.tiempoAgotado) {
        r.error = QStringLiteral("El servicio de artículos no respondió en %1 segundos.").arg(limites.totalSeg);
        return r;
    }
    if (!h.error.isEmpty()) {
        r.error = QStringLiteral("No se pudo conectar con el servicio de artículos ") + u.host() + QStringLiteral(": ") +
                  h.error + QLatin1Char('.');
        return r;
    }
    return LeeRespuesta(h.cuerpo);
}

}  // namespace ServicioArticulos
