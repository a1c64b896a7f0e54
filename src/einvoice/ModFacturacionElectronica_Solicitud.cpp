// The CAE request of a voucher (FECAESolicitar) and the query of a voucher the agency authorised
// (FECompConsultar): the request written in the agency's order, the reply read into plain data.
// Neither touches the database nor throws: whatever goes wrong on the way comes back as an answer.
#include "einvoice/Wsfe.h"

#include "einvoice/WsfeLlamada.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace einvoice::wsfe {

namespace {

using llamada::Llamada;

// Two decimals, "." separator, no grouping; rounded half away from zero at the cent.
QString Importe(vb::Currency c) {
    const int64_t raw = c.Raw();
    const int64_t centavos = (raw >= 0 ? raw + 50 : raw - 50) / 100;
    const int64_t absoluto = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// A rate or exchange rate: up to six decimals, trailing zeros dropped.
QString Decimal(double valor) {
    QString t = QString::number(valor, 'f', 6);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

void Texto(QXmlStreamWriter& w, const char* nombre, const QString& valor) {
    w.writeTextElement(QLatin1String(nombre), valor);
}

void Numero(QXmlStreamWriter& w, const char* nombre, int64_t valor) { Texto(w, nombre, QString::number(valor)); }

// A list of the request (CbtesAsoc, Tributos, Iva, Opcionales): written only when it has items.
template <typename T, typename Escribe>
void Lista(QXmlStreamWriter& w, const char* lista, const char* elemento, const std::vector<T>& items, Escribe escribe) {
    if (items.empty()) return;
    w.writeStartElement(QLatin1String(lista));
    for (const T& item : items) {
        w.writeStartElement(QLatin1String(elemento));
        escribe(item);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Class C vouchers (invoice, debit and credit note, receipt, and their MiPyME forms) carry no VAT.
bool ClaseC(int16_t tipo) {
    return tipo == 11 || tipo == 12 || tipo == 13 || tipo == 15 || (tipo >= 211 && tipo <= 213);
}

// An amount of the reply; false when the text is no amount.
bool LeeImporte(const QString& texto, vb::Currency& importe) {
    static const QRegularExpression forma(QStringLiteral("^-?\\d{1,13}(\\.\\d{1,4})?$"));
    if (!forma.match(texto).hasMatch()) return false;
    importe = vb::Currency::Parse(texto);
    return true;
}

// Why the reply cannot be taken, as the other unreadable replies say it.
QString NoValida(const QString& porque) { return QStringLiteral("La respuesta de AFIP no es válida: ") + porque; }

}  // namespace

void EscribeFeCAEReq(QXmlStreamWriter& w, const SolicitudCAE& s) {
    w.writeStartElement(QStringLiteral("FeCAEReq"));
    w.writeStartElement(QStringLiteral("FeCabReq"));
    Numero(w, "CantReg", s.CantReg);
    Numero(w, "PtoVta", s.PtoVta);
    Numero(w, "CbteTipo", s.CbteTipo);
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("FeDetReq"));
    w.writeStartElement(QStringLiteral("FECAEDetRequest"));
    Numero(w, "Concepto", s.Concepto);
    Numero(w, "DocTipo", s.DocTipo);
    Numero(w, "DocNro", s.DocNro);
    Numero(w, "CbteDesde", s.CbteDesde);
    Numero(w, "CbteHasta", s.CbteHasta);
    Texto(w, "CbteFch", s.CbteFch);
    Texto(w, "ImpTotal", Importe(s.ImpTotal));
    Texto(w, "ImpTotConc", Importe(s.ImpTotConc));
    Texto(w, "ImpNeto", Importe(s.ImpNeto));
    Texto(w, "ImpOpEx", Importe(s.ImpOpEx));
    Texto(w, "ImpTrib", Importe(s.ImpTrib));
    Texto(w, "ImpIVA", Importe(s.ImpIVA));
    if (!s.FchServDesde.isEmpty()) Texto(w, "FchServDesde", s.FchServDesde);
    if (!s.FchServHasta.isEmpty()) Texto(w, "FchServHasta", s.FchServHasta);
    if (!s.FchVtoPago.isEmpty()) Texto(w, "FchVtoPago", s.FchVtoPago);
    Texto(w, "MonId", s.MonId);
    Texto(w, "MonCotiz", Decimal(s.MonCotiz));
    if (!s.CanMisMonExt.isEmpty()) Texto(w, "CanMisMonExt", s.CanMisMonExt);
    Numero(w, "CondicionIVAReceptorId", s.CondicionIVAReceptorId);
    Lista(w, "CbtesAsoc", "CbteAsoc", s.CbtesAsoc, [&](const CpteAsociadoCAE& a) {
        Numero(w, "Tipo", a.Tipo);
        Numero(w, "PtoVta", a.PtoVta);
        Numero(w, "Nro", a.Nro);
        if (!a.Cuit.isEmpty()) Texto(w, "Cuit", a.Cuit);
        if (!a.CbteFch.isEmpty()) Texto(w, "CbteFch", a.CbteFch);
    });
    Lista(w, "Tributos", "Tributo", s.Tributos, [&](const TributoCAE& t) {
        Numero(w, "Id", t.Id);
        if (!t.Desc.isEmpty()) Texto(w, "Desc", t.Desc);
        Texto(w, "BaseImp", Importe(t.BaseImp));
        Texto(w, "Alic", QString::number(t.Alic, 'f', 2));
        Texto(w, "Importe", Importe(t.Importe));
    });
    if (!ClaseC(s.CbteTipo))
        Lista(w, "Iva", "AlicIva", s.Iva, [&](const AlicuotaIVA& a) {
            Numero(w, "Id", a.Id);
            Texto(w, "BaseImp", Importe(a.BaseImp));
            Texto(w, "Importe", Importe(a.Importe));
        });
    Lista(w, "Opcionales", "Opcional", s.Opcionales, [&](const OpcionalCAE& o) {
        Texto(w, "Id", o.Id);
        Texto(w, "Valor", o.Valor);
    });
    w.writeEndElement();  // FECAEDetRequest
    w.writeEndElement();  // FeDetReq
    w.writeEndElement();  // FeCAEReq
}

ResultadoCAE FECAESolicitar(const ConfiguracionFE& cfg, const SolicitudCAE& solicitud) {
    ResultadoCAE r;
    const Llamada l = llamada::LlamaConAuth(cfg, QStringLiteral("FECAESolicitar"),
                                            [&](QXmlStreamWriter& w) { EscribeFeCAEReq(w, solicitud); });
    if (!l.ok) {
        // A SOAP fault is the service refusing the request it read; nothing was authorised.
        if (l.falla) {
            r.estado = ResultadoCAE::Estado::Rechazado;
            r.errores << l.error;
        }
        r.motivo = l.error;
        return r;
    }
    const net::soap::Nodo* det = l.resultado.Hijo(u"FeDetResp");
    if (det) det = det->Hijo(u"FECAEDetResponse");
    if (det) r.resultado = det->Texto(u"Resultado").trimmed();
    if (r.resultado.isEmpty()) r.resultado = l.resultado.Texto(u"FeCabResp/Resultado").trimmed();
    if (det) r.observaciones = llamada::Lineas(*det, u"Observaciones/Obs");
    r.errores = llamada::Lineas(l.resultado, u"Errors/Err");
    r.eventos = llamada::Lineas(l.resultado, u"Events/Evt");
    r.numeracion = llamada::TieneCodigo(l.resultado, u"Errors/Err", u"10016") ||
                   (det && llamada::TieneCodigo(*det, u"Observaciones/Obs", u"10016"));

    if (r.resultado == QLatin1String("A") && r.errores.isEmpty()) {
        if (!det) {
            r.motivo = NoValida(QStringLiteral("falta FECAEDetResponse"));
            r.resultado.clear();
            return r;
        }
        static const QRegularExpression cae(QStringLiteral("^\\d{14}$"));
        static const QRegularExpression fecha(QStringLiteral("^\\d{8}$"));
        r.cae = det->Texto(u"CAE").trimmed();
        r.caeFchVto = det->Texto(u"CAEFchVto").trimmed();
        if (!cae.match(r.cae).hasMatch() || !fecha.match(r.caeFchVto).hasMatch()) {
            // Granted, the agency says, but without a CAE one can keep: the reply is taken as lost,
            // so the recovery asks for the voucher.
            r.motivo = NoValida(QStringLiteral("CAE \"%1\" con vencimiento \"%2\"").arg(r.cae, r.caeFchVto));
            r.cae.clear();
            r.caeFchVto.clear();
            r.resultado.clear();
            return r;
        }
        r.estado = ResultadoCAE::Estado::Otorgado;
        return r;
    }
    if (r.resultado.isEmpty() && r.errores.isEmpty()) {
        r.motivo = NoValida(QStringLiteral("falta Resultado"));
        return r;
    }
    r.estado = ResultadoCAE::Estado::Rechazado;
    return r;
}

ConsultaCpte FECompConsultar(const ConfiguracionFE& cfg, int cbteTipo, int64_t cbteNro, int ptoVta) {
    ConsultaCpte c;
    const Llamada l = llamada::LlamaConAuth(cfg, QStringLiteral("FECompConsultar"), [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("FeCompConsReq"));
        Numero(w, "CbteTipo", cbteTipo);
        Numero(w, "CbteNro", cbteNro);
        Numero(w, "PtoVta", ptoVta);
        w.writeEndElement();
    });
    if (!l.ok) {
        c.motivo = l.error;
        return c;
    }
    const QStringList errores = llamada::Lineas(l.resultado, u"Errors/Err");
    if (llamada::TieneCodigo(l.resultado, u"Errors/Err", u"602")) {
        c.estado = ConsultaCpte::Estado::NoExiste;
        for (const QString& e : errores)
            if (e.startsWith(QLatin1String("602: "))) c.motivo = e;
        return c;
    }
    // Any other error says nothing about the voucher: it is asked again the next time.
    if (!errores.isEmpty()) {
        c.motivo = errores.join(QStringLiteral("; "));
        return c;
    }
    const net::soap::Nodo* get = l.resultado.Hijo(u"ResultGet");
    if (!get) {
        c.motivo = NoValida(QStringLiteral("falta ResultGet"));
        return c;
    }
    c.cae = get->Texto(u"CodAutorizacion").trimmed();
    c.caeFchVto = get->Texto(u"FchVto").trimmed();
    c.cbteFch = get->Texto(u"CbteFch").trimmed();
    c.resultado = get->Texto(u"Resultado").trimmed();
    bool tipoOk = false, nroOk = false;
    c.docTipo = static_cast<int16_t>(get->Texto(u"DocTipo").trimmed().toShort(&tipoOk));
    c.docNro = get->Texto(u"DocNro").trimmed().toLongLong(&nroOk);
    const QString total = get->Texto(u"ImpTotal").trimmed();
    if (c.cae.isEmpty() || !tipoOk || !nroOk || !LeeImporte(total, c.impTotal)) {
        c.motivo = NoValida(QStringLiteral("comprobante sin CodAutorizacion, DocTipo, DocNro o ImpTotal legibles"));
        c.cae.clear();
        return c;
    }
    c.estado = ConsultaCpte::Estado::Autorizado;
    return c;
}

}  // namespace einvoice::wsfe
