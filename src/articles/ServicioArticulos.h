// The master article base's web service, without a window: one GET of the configured address
// followed by the barcode, and the reading of its reply (the first JSON object, with every square
// bracket removed first) into the four descriptions the article window takes.
#pragma once
#include <QString>

namespace ServicioArticulos {

// The shop's limits for the call, which the cashier waits on after a scan.
struct Limites {
    int conexionSeg = 3;
    int totalSeg = 5;
    int maxBytes = 64 * 1024;
};

struct Resultado {
    enum Estado { NoConfigurado, NoExiste, Encontrado, Fallo };
    Estado estado = Fallo;
    QString descripcion, descRubro, descMarca, descUnidad;
    QString error;   // the failure's text for the operator
};

// Asks the service at `Direccion` (the setting, trimmed) for the barcode (trimmed and
// percent-encoded). The HTTP status is not read: the body alone counts.
Resultado Consulta(const QString& Direccion, const QString& Codigo, const Limites& limites = Limites());

// The reply's body read as the window reads it (UTF-8, else Windows-1252).
Resultado LeeRespuesta(const QByteArray& cuerpo);

}  // namespace ServicioArticulos
