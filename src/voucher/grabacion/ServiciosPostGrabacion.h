// Services the steps after a voucher's save call (the central server), reached through the
// window's services. Each one does nothing on this station.
#pragma once
#include <QString>
#include <QStringList>


namespace OrvoCloud {
// The voucher copied to the central server: true when sent; Fallo when the copy reported errors.
// Without a central server: false, Fallo untouched.
bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo);
}  // namespace OrvoCloud
