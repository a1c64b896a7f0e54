/*
 * Sends mail over SMTP for the send routine and reads the station's mail settings. Conectar stores
 * the account and tries it against the server, Crear empties the message, the setters and
 * Agregar/Adjuntar calls fill it, and Enviar hands account and message to the SMTP client. The
 * transport has to be set before Conectar, and the message filled after Crear, which would erase
 * it. A refused recipient makes Enviar answer false with a reason, while other SMTP failures leave
 * as VbError exceptions.
 */
#include "transfer/ComponenteCorreo.h"

#include "common/UtilIni.h"
#include "platform/db/Secrets.h"
#include "platform/net/ClienteSmtp.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace transfer {

namespace {
// A static inside the function exists from its first use, whatever the order in which other
// globals are initialized. An empty function means the SMTP component.
FabricaCorreo& Fabrica() {
    static FabricaCorreo f;
    return f;
}

// Shared by Conectar and Enviar so both reach the server with the same account rules. Host and
// user are trimmed, but the password is passed exactly as given, since blanks may belong to it.
net::CuentaSmtp Cuenta(const QString& host, const QString& usuario, const QString& clave, int32_t puerto,
                       TransporteCorreo t, const AjustesEnvios& a) {
    net::CuentaSmtp c;
    c.host = host.trimmed();
    c.usuario = usuario.trimmed();
    c.clave = clave;
    c.puerto = puerto;
    // Any transport other than the two named falls to StartTls, so a value added to the enum would
    // not end up unencrypted by omission.
    c.seguridad = t == TransporteCorreo::TlsImplicito ? net::SeguridadSmtp::TlsImplicito
                  : t == TransporteCorreo::SinTls     ? net::SeguridadSmtp::SinTls
                                                      : net::SeguridadSmtp::StartTls;
    c.ca = a.ca;
    c.tiempoEsperaSeg = a.tiempoEsperaSeg;
    return c;
}

// The failure as the send routine's error numbers, with its reason as the description.
[[noreturn]] void Lanza(const net::ResultadoSmtp& r, const QString& host) {
    // Call it only with a failed result: it never returns, and a successful one would reach the
    // default and be thrown as kErrCorreo.
    switch (r.fallo) {
    case net::FalloSmtp::SinConexion: throw vb::VbError(kErrSinConexion, r.detalle, QStringLiteral("ViVaver"));
    case net::FalloSmtp::Login: throw vb::VbError(kErrLogin, r.detalle, QStringLiteral("ViVaver"));
    case net::FalloSmtp::FaltanDatos: throw vb::VbError(kErrFaltanDatos, r.detalle, QStringLiteral("ViVaver"));
    case net::FalloSmtp::Certificado:
        throw vb::VbError(kErrCorreo,
                          QStringLiteral("El certificado del servidor de correo ") + host +
                              QStringLiteral(" no es válido: ") + r.detalle,
                          QStringLiteral("ViVaver"));
    case net::FalloSmtp::SinStartTls:
        throw vb::VbError(kErrCorreo,
                          QStringLiteral("El servidor de correo ") + host +
                              QStringLiteral(" no ofrece conexión segura (STARTTLS); la contraseña no se envió."),
                          QStringLiteral("ViVaver"));
    default: throw vb::VbError(kErrCorreo, r.detalle, QStringLiteral("ViVaver"));
    }
}
}  // namespace

void SetFabricaCorreo(FabricaCorreo fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<ComponenteCorreo> CreaComponenteCorreo() {
    if (Fabrica()) return Fabrica()();
    return std::make_unique<ComponenteCorreoSmtp>();
}

AjustesEnvios LeeAjustesEnvios() {
    const UtilIni ini;
    const QString archivo = QStringLiteral("ZM000pr.INI"), seccion = QStringLiteral("Envios");
    AjustesEnvios a;
    a.defectoDireccion = ini.Lee(archivo, seccion, QStringLiteral("CORREO_DEFECTO_DIRECCION")).trimmed();
    a.defectoServidor = ini.Lee(archivo, seccion, QStringLiteral("CORREO_DEFECTO_SERVIDOR")).trimmed();
    a.smtpHotmail = ini.Lee(archivo, seccion, QStringLiteral("SMTP_HOTMAIL"), QStringLiteral("smtp-mail.outlook.com")).trimmed();
    a.smtpGmail = ini.Lee(archivo, seccion, QStringLiteral("SMTP_GMAIL"), QStringLiteral("smtp.gmail.com")).trimmed();
    const QString puertos = ini.Lee(archivo, seccion, QStringLiteral("SMTP_PUERTOS_TLS_IMPLICITO"), QStringLiteral("465"));
    // Blanks, commas and semicolons all separate, and entries that are not numbers are dropped:
    // "465; 2465,abc" gives 465 and 2465.
    for (const QString& p : puertos.split(QRegularExpression(QStringLiteral("[ ,;]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (ok) a.puertosTlsImplicito << n;
    }
    a.ca = QDir::fromNativeSeparators(ini.Lee(archivo, seccion, QStringLiteral("SMTP_CA")).trimmed());
    bool ok = false;
    const int espera = ini.Lee(archivo, seccion, QStringLiteral("SMTP_TIEMPO_ESPERA"), QStringLiteral("30")).toInt(&ok);
    // Text that is not a number, zero and negatives all give 30 seconds, so the wait is always
    // positive.
    a.tiempoEsperaSeg = ok && espera > 0 ? espera : 30;
    return a;
}

ComponenteCorreoSmtp::ComponenteCorreoSmtp() = default;

ComponenteCorreoSmtp::~ComponenteCorreoSmtp() { secrets::Wipe(clave_); }

// Answers true or throws; it has no false result for the caller to test.
bool ComponenteCorreoSmtp::Conectar(QString& Host, QString& Usuario, QString& Clave, int32_t& Puerto) {
    host_ = Host.trimmed();
    usuario_ = Usuario.trimmed();
    // The password of an earlier call is wiped before its buffer is let go.
    secrets::Wipe(clave_);
    // A plain assignment would share the caller's buffer, because QString copies are implicitly
    // shared.
    clave_ = QString(Clave.constData(), Clave.size());   // a copy of its own, wiped with the component
    puerto_ = Puerto;
    net::CuentaSmtp c = Cuenta(host_, usuario_, clave_, puerto_, transporte_, LeeAjustesEnvios());
    // The trial connection waits 30 seconds at most: a setting of 120 becomes 30 and one of 10
    // stays 10. Enviar uses the full setting.
    c.tiempoEsperaSeg = std::min(c.tiempoEsperaSeg, 30);
    const net::ResultadoSmtp r = net::ConectaSmtp(c);
    if (!r.Ok()) Lanza(r, host_);
    conectado_ = true;
    return true;
}

// Clears the message and the last results but keeps account and transport, so several messages can
// follow one Conectar. The answer is false until a Conectar has succeeded.
bool ComponenteCorreoSmtp::Crear() {
    de_.clear();
    responder_.clear();
    asunto_.clear();
    texto_.clear();
    html_.clear();
    para_.clear();
    adjuntos_.clear();
    rechazados_.clear();
    ultimoError_.clear();
    return conectado_;
}

bool ComponenteCorreoSmtp::DireccionValida(const QString& d) {
    if (d.isEmpty() || d.count(QLatin1Char('@')) != 1) return false;
    for (QChar ch : d)
        if (ch.isSpace() || ch.unicode() < 32 || ch.unicode() == 127 || QStringLiteral("<>,;\"").contains(ch))
            return false;
    // Both sides of the "@" need at least one character: in "a@" it stands at 1, which is not
    // below 2 - 1, so the address is refused.
    const qsizetype at = d.indexOf(QLatin1Char('@'));
    return at > 0 && at < d.size() - 1;
}

// A refused address is not added and earlier ones stay, so the caller can go on with the rest.
// Repeated addresses are kept twice.
bool ComponenteCorreoSmtp::AgregarDestinatario(const QString& Direccion) {
    const QString d = Direccion.trimmed();
    if (!DireccionValida(d)) return false;
    para_ << d;
    return true;
}

bool ComponenteCorreoSmtp::Adjuntar(const QString& Ruta) {
    const QString r = QDir::fromNativeSeparators(Ruta.trimmed());
    const QFileInfo fi(r);
    if (!fi.isFile() || !fi.isReadable()) return false;
    QFile f(r);
    // Opening the file proves it can be read now, beyond what its permissions say. Just the path
    // is kept, so the file must still exist when Enviar runs.
    if (!f.open(QIODevice::ReadOnly)) return false;
    adjuntos_ << r;
    return true;
}

bool ComponenteCorreoSmtp::Enviar() {
    rechazados_.clear();
    ultimoError_.clear();
    // Answered before any contact with the server.
    if (para_.isEmpty()) {
        ultimoError_ = QStringLiteral("sin destinatarios");
        return false;
    }
    net::MensajeSmtp m;
    m.de = de_;
    m.responderA = responder_;
    m.para = para_;
    m.asunto = asunto_;
    m.texto = texto_;
    m.html = html_;
    m.adjuntos = adjuntos_;
    net::CuentaSmtp c = Cuenta(host_, usuario_, clave_, puerto_, transporte_, LeeAjustesEnvios());
    const net::ResultadoSmtp r = net::EnviaSmtp(c, m);
    // Copied before the outcome is judged, so Rechazados has the list whether the call returns or
    // throws.
    rechazados_ = r.rechazados;
    // Must come before the general test: Lanza has no case for a refused recipient and would throw
    // it as kErrCorreo.
    if (r.fallo == net::FalloSmtp::Destinatario) {
        ultimoError_ = r.detalle;
        return false;
    }
    if (!r.Ok()) Lanza(r, host_);
    return true;
}

}  // namespace transfer
