// The print queues of a CUPS server through libcups: the server CUPS is set to use (CUPS_SERVER,
// client.conf, the local one) or one given as "host:port". Every request connects with a limit of
// a few seconds, so that a server that does not answer never holds the counter.
#pragma once
#include "printing/ColaImpresion.h"

namespace printing {

class ColaImpresionCups : public ColaImpresion {
public:
    // Seconds a connection or an answer of the server may take.
    static constexpr int kLimiteSegundos = 5;

    explicit ColaImpresionCups(QString servidor = QString()) : servidor_(std::move(servidor)) {}
    bool Impresoras(std::vector<Impresora>& impresoras) override;
    int EnviaPdf(const QString& cola, const QString& archivo, const QString& titulo, QString& error) override;

private:
    QString servidor_;
};

}  // namespace printing
