// Services the steps after a voucher's save call (construction quotes, the
// central server, the e-mail step), reached through the window's services. Each one does
// nothing on this station.
#pragma once
#include <QString>
#include <QStringList>

namespace ModConstructora {
// The material and labour amounts of a quote's lines taken again from the article prices.
void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta);
}  // namespace ModConstructora

namespace OrvoCloud {
// The voucher copied to the central server: true when sent; Fallo when the copy reported errors.
// Without a central server: false, Fallo untouched.
bool TransfiereCpteRemoto(const QString& TC, const QString& IdComprobante, bool& Fallo);
}  // namespace OrvoCloud

namespace FrmEnviar {
// The e-mail step of a saved voucher.
void VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                   bool ForzarEnvio);
}  // namespace FrmEnviar
