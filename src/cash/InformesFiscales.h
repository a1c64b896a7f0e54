// The fiscal printer as the cash summaries see it: whether the station has one, and its X and Z
// reports as lines of text. The voucher window gives an implementation over its fiscal printer;
// the cash folder knows nothing of the printer's drivers.
#pragma once
#include <QString>
#include <QStringList>

class InformesFiscales {
public:
    virtual ~InformesFiscales() = default;
    virtual bool HayImpresora() = 0;
    // The report's lines on success; false with the printer's message otherwise.
    virtual bool InformeX(QStringList& Lineas, QString& Mensaje) = 0;
    virtual bool CierreZ(QStringList& Lineas, QString& Mensaje) = 0;
};
