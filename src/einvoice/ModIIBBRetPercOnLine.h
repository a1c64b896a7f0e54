// The provincial gross-income perception rate of the customer in hand: the one variable its
// readers use, the provincial agency's on-line query (a multipart POST carrying a small XML file)
// and the rate lists it publishes (text files searched in place). The voucher window decides
// when to ask; this module asks and never touches a widget but its wait window.
#pragma once
#include "platform/net/ClienteHttp.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace ModIIBBRetPercOnLine {

extern QString AlicuotaPercepcionOnLine;   // rate in percent as text ("3,00"); empty: none obtained

// The installation secret that holds the password of the provincial service.
inline constexpr const char* kSecretoClave = "IIBB_CLAVE";

// Section [PercepcionIIBB] of the station's ZM000pr.INI.
struct ConfiguracionIIBB {
    QString url, usuario, carpetaPadrones;   // usuario empty: the company's CUIT (ObtieneAlicuota)
    int tiempoEspera = 10;                   // seconds
    // The INI alone: nothing is read from the database.
    static ConfiguracionIIBB Lee();
    bool HayFuente() const { return !url.isEmpty() || !carpetaPadrones.isEmpty(); }
    net::OpcionesHttp Http() const;
};

// What one source said of the customer: the rate when it knows one, else why not (empty when it
// simply does not list the customer); the reasons go to the error log.
struct Resultado {
    std::optional<double> tasa;
    QStringList errores;
};

// The request file for the CUIT and the voucher's month, in ISO-8859-1.
QByteArray PedidoConsulta(const QString& cuit, const QDate& fecha);
// "DFEServicioConsulta_<md5 of the file, lower-case hex>.xml"
QString NombreArchivoConsulta(const QByteArray& archivo);
// The reply's rate for the CUIT, or the agency's error.
Resultado LeeRespuestaConsulta(const QByteArray& xml, const QString& cuit);
// The on-line query; it touches neither the database nor a widget, so it may run on any thread.
Resultado ConsultaEnLinea(const ConfiguracionIIBB& cfg, const QByteArray& clave, const QString& cuit,
                          const QDate& fecha);
// The rate of the lists in the folder for the CUIT on the date: the "P" line of the file with the
// latest valid-from date that covers the date. Files that cannot be read, or are in another
// layout, are passed over with a reason.
Resultado BuscaEnPadrones(const QString& carpeta, const QString& cuit, const QDate& fecha);

// The customer's rate as the voucher keeps it ("3,00"), asked on line when configured, then
// from the lists; empty when neither knows the customer or neither is configured. The query
// runs under the wait window; every reason goes to the error log, no box is shown.
QString ObtieneAlicuota(ConfiguracionIIBB cfg, const QString& cuit, const QDate& fecha);

}  // namespace ModIIBBRetPercOnLine
