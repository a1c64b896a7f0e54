// The simulator's test certificates: an authority of its own, the server's certificate (for
// 127.0.0.1 and localhost) and the shop's certificate, whose subject carries the shop's CUIT as
// the tax agency's certificates do.
#pragma once
#include <QByteArray>
#include <QString>

namespace afipsim {

// Writes ca.pem, servidor.pem, servidor.key and cliente.pem into the folder (created when
// missing); the shop's key comes back in `claveCliente` (PEM), never written to a file.
bool CreaCertificados(const QString& carpeta, const QString& cuit, QByteArray* claveCliente, QString* error);

}  // namespace afipsim
