// The amount rules of the totals object: VAT added or taken out at a rate, the VAT of an amount,
// the surcharge VAT of customers in conditions "2" and "6", percentage discounts, and whether a
// price carries VAT by voucher letter. Each rounded step is a double worked in the order written
// and then made money half to even; overflow and division by zero go to the caller.
#include "clsTotales.h"
#include "payment/FrmMvVentasTotales.h"
#include "platform/vb/VbError.h"

using vb::Currency;

namespace {

bool EsLetra(const QString& letra, const char* cual) {
    return letra.compare(QLatin1String(cual), Qt::CaseInsensitive) == 0;
}

}  // namespace

Currency clsTotales::ImporteConIva(Currency Importe, double Alic) const {
    return Importe + Currency::FromDouble(Importe.ToDouble() * Alic / 100);
}

Currency clsTotales::ImporteSinAlicIva(Currency Importe, double Alic) const {
    const double divisor = Alic / 100 + 1;
    if (divisor == 0) vb::Raise(vb::ErrDivisionByZero);
    return Currency::FromDouble(Importe.ToDouble() / divisor);
}

double clsTotales::ImporteIVA(Currency Importe, double TasaIVA) const {
    const double tasa = TasaIVA == 0 ? gAlicIVA : TasaIVA;
    return Importe.ToDouble() * tasa / 100;
}

Currency clsTotales::ImporteIVAREC(Currency Importe, Currency AlicuotaIREC) {
    // Stored condition codes are four-character texts ("   2"): compared trimmed.
    const QString condicion = VentanaTotales().pCondicionIVA.trimmed();
    if (condicion != QLatin1String("6") && condicion != QLatin1String("2")) return Currency();
    if (AlicuotaIREC > Currency()) return Currency::FromDouble((Importe * AlicuotaIREC).ToDouble() / 100);
    return Currency::FromDouble(Importe.ToDouble() * gAlicIvaRec / 100);
}

Currency clsTotales::ImportePorcentajeDto(Currency Importe, double PorcDto) const {
    if (PorcDto == 0 || Importe == Currency()) return Currency();
    return Currency::FromDouble(Importe.ToDouble() * PorcDto / 100);
}

Currency clsTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto) const {
    if (PorcDto == 0 || Importe == Currency()) return Importe;
    return Importe - Currency::FromDouble(Importe.ToDouble() * PorcDto / 100);
}

Currency clsTotales::ImporteSinIvaSegunLetra(Currency Importe, QString& Letra, bool Exento, bool ClienteExento,
                                             double Alic) {
    CargaAlicuotasIVA();
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    if (!EsLetra(Letra, "C") && !EsLetra(Letra, "B") && mPreciosFinales) Letra = QStringLiteral("B");
    const bool conIva = EsLetra(Letra, "B") || EsLetra(Letra, "C");
    if (conIva && !Exento && !mPreciosFinalesNeto && (!ClienteExento || mPreciosFinales))
        return ImporteSinAlicIva(Importe, tasa);
    return Importe;
}

Currency clsTotales::ImporteConIvaSegunLetra(Currency Importe, const QString& Letra, bool /*Exento*/,
                                             bool ClienteExentoIVA, double Alic) const {
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    if (EsLetra(Letra, "B") && !ClienteExentoIVA) return ImporteConIva(Importe, tasa);
    return Importe;
}
