// The login service of the tax agency (WSAA): the request ticket signed with the shop's
// certificate and key, the access ticket it grants, and the ticket cache <CUIT>.xml in the data
// folder (mode 0600; token and sign in the per-user protected form).
#pragma once
#include "einvoice/ConfiguracionFE.h"
#include "platform/net/ClienteHttp.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace einvoice {

struct TicketAcceso { QString token, sign; QDateTime venceUtc; };
struct ResultadoLogin { bool ok = false; TicketAcceso ticket; QString error; bool deCache = false; };

// The ticket of a service ("wsfe", or servicioPadron): the cached one unless it expires within
// margenSeg; else a login (TRA signed with the certificate and the secret FE_CLAVE_PRIVADA /
// FE_CLAVE_FRASE). error holds the line to show (fault text, "AFIP no respondió en N segundos",
// the alreadyAuthenticated line, ...).
// A cached ticket within margenSeg of its expiry that the login service will not replace yet is
// still given. After a refused login no other is sent for that service, address and CUIT for a
// while (ten minutes after alreadyAuthenticated, a minute after any other refusal): the refusal
// comes back with the time of the next try.
ResultadoLogin ObtieneTicket(const ConfiguracionFE& cfg, const QString& servicio, int margenSeg = 300);
// A login whatever the cache holds (the service no longer takes the cached ticket); granted, it
// replaces the cached one, which is otherwise kept. The same wait after a refusal.
ResultadoLogin RenuevaTicket(const ConfiguracionFE& cfg, const QString& servicio);
// Forgets the waits after refused logins (a new configuration, a test).
void OlvidaEsperasDeLogin();
void DescartaTicket(const ConfiguracionFE& cfg, const QString& servicio);
// <data folder>/<CUIT>.xml
QString RutaCacheTickets(const ConfiguracionFE& cfg);
// The text of a transport failure to show: "AFIP no respondió en N segundos",
// "El certificado del servidor de AFIP no es válido: <curl's reason>", or curl's text.
QString TextoFallaTransporte(const net::RespuestaHttp& r, const ConfiguracionFE& cfg);
// The line for a reply that could not be read: the HTTP status when the server answered with an
// error of its own, else "La respuesta de AFIP no es válida: <why>".
QString TextoRespuestaInvalida(const net::RespuestaHttp& r, const QString& motivo);

// The request ticket (TRA) for the service at `ahora`: generation 10 minutes before, expiration
// 10 minutes after, local times with their offset.
QByteArray PedidoTicket(const QString& servicio, const QDateTime& ahora);

}  // namespace einvoice
