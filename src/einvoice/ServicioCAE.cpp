// The CAE service behind the voucher window: the journal entry on disk before the request leaves,
// rewritten with the CAE on a grant, deleted on a refusal and kept when no answer came; the reuse
// of a CAE this run was granted for the same voucher; the numbering refusal told apart from the
// date's; the statements that store a grant.
#include "einvoice/ServicioCAE.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/Wsaa.h"
#include "einvoice/Wsfe.h"

namespace einvoice {

namespace FE = ModFacturacionElectronica;

const QString kErrorNumeracion = QStringLiteral("ERROR EN LA NUMERACION");

namespace {

QStringList& Mensajes() {
    static QStringList m;
    return m;
}

QString SinRespuesta(const QString& motivo) {
    return QStringLiteral("No se obtuvo respuesta de AFIP (") + motivo + QStringLiteral("): el comprobante no se grabó.");
}

QString Cuatro(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

QString TipoYPunto(const SolicitudCAE& s) {
    return s.TC.trimmed() + QLatin1Char(' ') + s.Letra + QStringLiteral(" del punto de venta ") + Cuatro(s.PtoVta);
}

RespuestaCAE Rechazo(const QString& motivo, const QStringList& lineas = {}) {
    RespuestaCAE r;
    r.motivo = motivo;
    r.mensajes = lineas.isEmpty() ? QStringList{motivo} : lineas;
    return r;
}

RespuestaCAE Otorgado(const FE::PendienteCAE& e, const QStringList& lineas) {
    RespuestaCAE r;
    r.otorgado = true;
    r.sentencias = FE::SentenciasCAE(e);
    r.mensajes = lineas;
    return r;
}

// The journal's entry for the request's number, when there is one.
std::optional<FE::PendienteCAE> EntradaDe(const SolicitudCAE& s) {
    for (const FE::PendienteCAE& e : FE::LeePendientes().entradas)
        if (e.PtoVta == s.PtoVta && e.CbteTipo == s.CbteTipo && e.CbteNro == s.CbteDesde) return e;
    return std::nullopt;
}

// A refusal for 10016: the agency's last number tells whether the number or the date is wrong.
RespuestaCAE Numeracion(const ConfiguracionFE& cfg, const SolicitudCAE& s, const QStringList& lineas) {
    const wsfe::Ultimo u = wsfe::FECompUltimoAutorizado(cfg, s.PtoVta, s.CbteTipo);
    if (!u.ok) return Rechazo(QStringLiteral("AFIP rechazó el número (10016) y no informó el último autorizado: ") + u.error,
                              lineas + QStringList{u.error});
    if (s.CbteDesde != static_cast<int64_t>(u.numero) + 1)
        return Rechazo(kErrorNumeracion + QStringLiteral(": AFIP espera el número ") + QString::number(u.numero + 1) +
                           QStringLiteral(" para ") + TipoYPunto(s) + QStringLiteral(" (10016)"),
                       lineas);
    // The number is the one expected: the agency refused the date, which it checks against its last
    // voucher's and against a window around the day it receives the request; what it said of it
    // tells which.
    QString dice;
    for (const QString& l : lineas)
        if (l.startsWith(QLatin1String("10016:"))) dice = l.mid(6).trimmed();
    return Rechazo(QStringLiteral("AFIP rechazó la fecha del comprobante (10016): el número ") +
                       QString::number(s.CbteDesde) +
                       QStringLiteral(" es el que espera; corrija la fecha: no anterior a la del último autorizado ni "
                                      "a más de 5 días de hoy (10 en servicios). AFIP dice: \"") +
                       dice + QStringLiteral("\""),
                   lineas);
}

RespuestaCAE Solicita(const SolicitudCAE& s) {
    // A number this run asked before: its grant serves the same voucher again, never another one.
    if (const std::optional<FE::PendienteCAE> previa = EntradaDe(s)) {
        const FE::PendienteCAE& e = *previa;
        if (e.Estado != FE::kPendienteOtorgado || !FE::DeEstaSesion(e))
            return Rechazo(SinRespuesta(QStringLiteral("la solicitud anterior de ") + TipoYPunto(s) + QLatin1Char(' ') +
                                        QString::number(s.CbteDesde) + QStringLiteral(" sigue sin confirmar")));
        if (e.ImpTotal == s.ImpTotal && e.DocTipo == s.DocTipo && e.DocNro == s.DocNro && e.CbteFch == s.CbteFch)
            return Otorgado(e, {QStringLiteral("CAE ") + e.CAE + QStringLiteral(" ya otorgado por AFIP a este comprobante")});
        // Left to the recovery, which records the number as authorised without its voucher.
        FE::QuitaDeEstaSesion(e);
        return Rechazo(kErrorNumeracion + QStringLiteral(": AFIP ya autorizó el número ") + QString::number(s.CbteDesde) +
                       QStringLiteral(" para ") + TipoYPunto(s) + QStringLiteral(" con otro importe, documento o fecha"));
    }

    FE::PendienteCAE e = FE::PendienteDe(s);
    QString error;
    if (!FE::GrabaPendiente(e, &error)) return Rechazo(error);
    FE::AnotaDeEstaSesion(e);

    const ConfiguracionFE cfg = ConfiguracionFE::Lee();
    const wsfe::ResultadoCAE r = wsfe::FECAESolicitar(cfg, s);
    switch (r.estado) {
    case wsfe::ResultadoCAE::Estado::Otorgado: {
        // The entry is rewritten before the answer goes back; should that fail, it stays as
        // requested and the recovery asks the agency.
        FE::MarcaOtorgado(e, r.cae, r.caeFchVto, r.observaciones.join(QStringLiteral("; ")), nullptr);
        return Otorgado(e, r.observaciones);
    }
    case wsfe::ResultadoCAE::Estado::Rechazado: {
        FE::BorraPendiente(e, nullptr);
        FE::QuitaDeEstaSesion(e);
        const QStringList lineas = r.observaciones + r.errores;
        if (r.numeracion) return Numeracion(cfg, s, lineas);
        return Rechazo(QStringLiteral("AFIP rechazó el comprobante: ") + lineas.join(QStringLiteral("; ")), lineas);
    }
    case wsfe::ResultadoCAE::Estado::SinRespuesta: break;
    }
    return Rechazo(SinRespuesta(r.motivo));
}

}  // namespace

QString PreparaCAE() {
    Mensajes().clear();
    FE::RecuperaPendientes();
    const ResultadoLogin login = ObtieneTicket(ConfiguracionFE::Lee(), QStringLiteral("wsfe"), 600);
    if (login.ok) return {};
    Mensajes() << login.error;
    return login.error;
}

RespuestaCAE SolicitaCAE(const SolicitudCAE& solicitud) {
    if (solicitud.Vacia()) {
        ModFacturacionElectronica::ConsultaEstadoFE();
        RespuestaCAE r;
        r.mensajes = Mensajes();
        return r;
    }
    RespuestaCAE r;
    try {
        r = Solicita(solicitud);
    } catch (const std::exception& e) {
        r = Rechazo(SinRespuesta(QString::fromUtf8(e.what())));
    } catch (...) {
        r = Rechazo(SinRespuesta(QStringLiteral("error inesperado")));
    }
    if (!r.otorgado) r.sentencias.clear();
    Mensajes() << r.mensajes;
    return r;
}

void CAERegistrado(const SolicitudCAE& solicitud) {
    const FE::PendienteCAE e = FE::PendienteDe(solicitud);
    FE::BorraPendiente(e, nullptr);
    FE::QuitaDeEstaSesion(e);
}

QStringList UltimosMensajes() { return Mensajes(); }
void LimpiaMensajes() { Mensajes().clear(); }
void AgregaMensaje(const QString& linea) { Mensajes() << linea; }

}  // namespace einvoice
