/*
 * Checks a voucher request against the tax agency's rules and words the first breach as a message
 * telling the user what to correct. `RevisaSolicitud` goes through the buyer, the amounts, the
 * dates and currency, and the associated vouchers, and returns at the first failure, so later
 * tests can count on what earlier ones established. Amounts are compared through `FueraDeMargen`,
 * which works in whole cents. The rule tables are constants in the code and no state changes
 * between calls. The tests of the CUIT and of the VAT condition also stand as functions of their
 * own.
 */
#include "einvoice/ReglasAgencia.h"
#include "common/ModGlobal_Cuit.h"

#include <QList>
#include <QStringList>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace einvoice {

namespace {

using vb::Currency;

// The rounding the agency allows between an amount and the amounts it is made of, in cents: one
// (one a rate or tax added, where its manual says so), or a relative error of 0.01 %.
constexpr qint64 kMargen = 1;

// Rounded, not truncated: 0.29 * 100 is slightly below 29 in binary and would lose a cent.
qint64 Centavos(Currency c) { return qRound64(c.ToDouble() * 100); }

// An amount is out only when it exceeds both margins. Against 1000.00, a difference of 0.10 passes
// (10 * 10000 is not above 100000) and 0.11 does not; against 1.00, 0.01 passes and 0.02 does not.
// `sumandos` widens the cent margin, one cent for each amount added, and an empty list counts as
// one. The relative test multiplies instead of dividing, so it stays in integers and holds when
// the expected amount is zero.
bool FueraDeMargen(Currency a, Currency esperado, size_t sumandos = 1) {
    const qint64 error = std::abs(Centavos(a) - Centavos(esperado));
    return error > kMargen * static_cast<qint64>(std::max<size_t>(1, sumandos)) &&
           error * 10000 > std::abs(Centavos(esperado));
}

// The notes whose VAT the agency checks neither against its rates nor its bases against the net.
bool NotaSinControlDeIva(int16_t tipo) { return tipo == 2 || tipo == 3 || tipo == 7 || tipo == 8 || tipo == 52 || tipo == 53; }

QString Letra(const SolicitudCAE& s) { return s.Letra.trimmed().toUpper(); }

// Keep in step with `Asociables`: a type listed only here would get an empty list there, and any
// voucher it adjusts would be refused.
bool Nota(int16_t tipo) {
    static const QList<int> notas{2, 3, 7, 8, 12, 13, 52, 53, 202, 203, 207, 208, 212, 213};
    return notas.contains(tipo);
}

// The rate in percent of the agency's VAT code; negative for a code it does not have.
double Tasa(int16_t id) {
    // Code 3 is a real rate of zero, so callers must test for a negative result and not for zero.
    switch (id) {
    case 3: return 0;
    case 4: return 10.5;
    case 5: return 21;
    case 6: return 27;
    case 8: return 5;
    case 9: return 2.5;
    default: return -1;
    }
}

// The voucher types a note may adjust, by the note's type, as the agency lists them (besides
// the delivery notes 88 and 991).
QList<int> Asociables(int16_t tipo) {
    switch (tipo) {
    case 2: case 3: return {1, 2, 3, 4, 5, 34, 39, 60, 63, 88, 991};
    case 7: case 8: return {6, 7, 8, 9, 10, 35, 40, 61, 64, 88, 991};
    case 12: case 13: return {11, 12, 13, 15};
    case 52: case 53: return {51, 52, 53, 54, 88, 991};
    case 202: case 203: return {201, 202, 203};
    case 207: case 208: return {206, 207, 208};
    case 212: case 213: return {211, 212, 213};
    default: return {};
    }
}

QString Importe(Currency c) { return QString::number(c.ToDouble(), 'f', 2); }

}  // namespace

// The pattern goes first, so the check digit is worked out only for eleven digits with a known
// prefix.
bool CuitValida(const QString& digitos) {
    static const QRegularExpression forma(QStringLiteral("^(20|23|24|25|26|27|30|33|34)\\d{9}$"));
    return forma.match(digitos).hasMatch() && ModGlobal::CuitCheckPasses(digitos);
}

// `deA` and `deB` split `todas` between them without overlap, so a new code belongs in `todas` and
// in one of the two. Condition 5 passes with B and fails with A; condition 1 does the reverse.
// Letters other than A, M and B accept any code in `todas`.
bool CondicionValidaParaLetra(int condicion, const QString& letra) {
    static const QList<int> todas{1, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16};
    static const QList<int> deA{1, 6, 13, 16};
    static const QList<int> deB{4, 5, 7, 8, 9, 10, 15};
    if (!todas.contains(condicion)) return false;
    const QString l = letra.trimmed().toUpper();
    if (l == QLatin1String("A") || l == QLatin1String("M")) return deA.contains(condicion);
    if (l == QLatin1String("B")) return deB.contains(condicion);
    return true;
}

QString RevisaSolicitud(const SolicitudCAE& s, double montoIdentificacion) {
    const QString letra = Letra(s);
    const bool claseA = letra == QLatin1String("A") || letra == QLatin1String("M");
    const bool claseC = letra == QLatin1String("C");
    const QString nro = QString::number(s.DocNro);

    // The buyer.
    if (claseA && s.DocTipo != 80)
        return QStringLiteral("un comprobante %1 lleva la CUIT del cliente (DocTipo 80): cambie el tipo de documento "
                              "del cliente a CUIT y cargue su número.")
            .arg(letra);
    // An A or M voucher always gets this check, since its document type is already known to be 80.
    // A number of 0 becomes "0" and fails the pattern.
    if ((s.DocTipo == 80 || s.DocTipo == 86) && !CuitValida(nro))
        return QStringLiteral("la CUIT del cliente %1 no es válida (11 dígitos, prefijo 20, 23, 24, 25, 26, 27, 30, 33 "
                              "o 34 y dígito verificador): corrija el número de documento del cliente (DocNro).")
            .arg(nro);
    if (letra == QLatin1String("B") && (s.DocTipo == 99 || s.DocNro == 0)) {
        // The threshold is in pesos, so a foreign total is converted first: 100 at a rate of 1000
        // counts as 100000. The rate has not been checked yet; a rate of zero gives a total of 0
        // here and is refused further down with the currency tests.
        const double total = s.ImpTotal.ToDouble() * (s.MonId == QLatin1String("PES") ? 1.0 : s.MonCotiz);
        if (total >= montoIdentificacion)
            return QStringLiteral("una factura B de %1 pesos o más a consumidor final lleva el documento del "
                                  "comprador (el total es %2): cargue el tipo y número de documento del cliente.")
                .arg(QString::number(montoIdentificacion, 'f', 2), QString::number(total, 'f', 2));
    }
    if (!CondicionValidaParaLetra(s.CondicionIVAReceptorId, letra))
        return QStringLiteral("la condición de IVA del cliente (código de AFIP %1) no es válida para un comprobante "
                              "%2 (CondicionIVAReceptorId): corrija la condición de IVA del cliente o el código de "
                              "AFIP de esa condición.")
            .arg(s.CondicionIVAReceptorId)
            .arg(letra);

    // The amounts.
    if (claseC && (!s.Iva.empty() || s.ImpIVA != Currency() || s.ImpTotConc != Currency() || s.ImpOpEx != Currency()))
        return QStringLiteral("un comprobante C no discrimina IVA (Iva, ImpIVA, ImpTotConc e ImpOpEx en 0): revise la letra "
                              "del comprobante o la condición de IVA de la empresa.");
    // For a C voucher the amounts left out of the sum are known to be zero from the test above.
    const Currency suma = claseC ? s.ImpNeto + s.ImpTrib : s.ImpTotConc + s.ImpNeto + s.ImpOpEx + s.ImpTrib + s.ImpIVA;
    if (FueraDeMargen(s.ImpTotal, suma))
        return QStringLiteral("el total %1 no es la suma de sus importes (ImpTotal: %2 = %3).")
            .arg(Importe(s.ImpTotal),
                 claseC ? QStringLiteral("ImpNeto + ImpTrib")
                        : QStringLiteral("ImpTotConc + ImpNeto + ImpOpEx + ImpTrib + ImpIVA"),
                 Importe(suma));
    // Each amount is tested by itself because the sum can hide a negative one: 110 and -10 add up
    // to a correct total of 100.
    if (s.ImpTotConc < Currency() || s.ImpOpEx < Currency() || s.ImpNeto < Currency() || s.ImpIVA < Currency() ||
        s.ImpTrib < Currency() || s.ImpTotal < Currency())
        return QStringLiteral("el comprobante lleva un importe negativo (ImpTotal, ImpTotConc, ImpNeto, ImpOpEx, "
                              "ImpTrib o ImpIVA): revise los importes del comprobante.");
    if (!claseC) {
        // These notes skip the comparison with the rate and that of the bases with the net. Their
        // rate codes must still exist, and their VAT must still add up to `ImpIVA`.
        const bool controlaIva = !NotaSinControlDeIva(s.CbteTipo);
        Currency bases, ivas;
        for (const AlicuotaIVA& a : s.Iva) {
            const double tasa = Tasa(a.Id);
            if (tasa < 0)
                return QStringLiteral("la alícuota de IVA de código %1 no existe para AFIP (Iva): corrija la tasa de "
                                      "IVA de los artículos.")
                    .arg(a.Id);
            // Passed through two-decimal text so the expected VAT is a whole number of cents:
            // 100.10 at 21 % is 21.021, taken as 21.02. A voucher that says 21.03 passes, one that
            // says 21.04 does not.
            const Currency esperado = Currency::Parse(QString::number(a.BaseImp.ToDouble() * tasa / 100, 'f', 2));
            if (controlaIva && FueraDeMargen(a.Importe, esperado))
                return QStringLiteral("el IVA al %1 % de %2 es %3 y el comprobante dice %4 (Iva): revise los "
                                      "importes de IVA del comprobante.")
                    .arg(QString::number(tasa), Importe(a.BaseImp), Importe(esperado), Importe(a.Importe));
            bases += a.BaseImp;
            ivas += a.Importe;
        }
        // Without VAT an empty list is correct, and the two sums below are then not compared.
        if (s.ImpIVA > Currency() && s.Iva.empty())
            return QStringLiteral("el comprobante tiene IVA %1 sin sus alícuotas (Iva).").arg(Importe(s.ImpIVA));
        // Each base may have been rounded separately, so the margin grows with the number of
        // rates: two rates allow two cents.
        if (controlaIva && !s.Iva.empty() && FueraDeMargen(bases, s.ImpNeto, s.Iva.size()))
            return QStringLiteral("las bases de IVA suman %1 y el neto gravado es %2 (BaseImp e ImpNeto): revise los "
                                  "importes netos del comprobante.")
                .arg(Importe(bases), Importe(s.ImpNeto));
        if (!s.Iva.empty() && FueraDeMargen(ivas, s.ImpIVA, s.Iva.size()))
            return QStringLiteral("el IVA por alícuota suma %1 y el IVA del comprobante es %2 (Importe e ImpIVA).")
                .arg(Importe(ivas), Importe(s.ImpIVA));
    }
    // Done for every letter, C included. With no entries the sum is zero, so an `ImpTrib` of more
    // than a cent without its detail is refused.
    Currency tributos;
    for (const TributoCAE& t : s.Tributos) tributos += t.Importe;
    if (FueraDeMargen(tributos, s.ImpTrib, s.Tributos.size()))
        return QStringLiteral("los tributos suman %1 y el comprobante dice %2 (Tributos e ImpTrib).")
            .arg(Importe(tributos), Importe(s.ImpTrib));

    // The dates, the currency and the voucher a note cancels.
    if (s.Concepto != 1 && (s.FchServDesde.isEmpty() || s.FchServHasta.isEmpty() || s.FchVtoPago.isEmpty()))
        return QStringLiteral("un comprobante de servicios lleva el período del servicio y el vencimiento del pago "
                              "(FchServDesde, FchServHasta, FchVtoPago).");
    // Compared as text, so the leading zeros count: "2" is not "002".
    static const QStringList monedas{"PES", "DOL", "002", "010", "011", "012", "014", "015", "016", "018", "019",
                                     "021", "026", "029", "031", "032", "033", "034", "035", "060", "061", "064"};
    if (!monedas.contains(s.MonId))
        return QStringLiteral("la moneda del comprobante tiene el código de AFIP \"%1\", que AFIP no tiene (MonId): "
                              "corrija el código de AFIP de la moneda.")
            .arg(s.MonId);
    // An exact comparison is enough, since 1.0 has an exact binary form; even 1.0001 is refused.
    if (s.MonId == QLatin1String("PES") && s.MonCotiz != 1.0)
        return QStringLiteral("un comprobante en pesos va con cotización 1 (MonCotiz), no %1.").arg(s.MonCotiz);
    if (s.MonId == QLatin1String("PES") && s.CanMisMonExt == QLatin1String("S"))
        return QStringLiteral("un comprobante en pesos no se cancela en moneda extranjera (CanMisMonExt S): revise "
                              "la moneda del comprobante.");
    if (s.MonId != QLatin1String("PES")) {
        // Written as "not above zero" so that a NaN is refused along with zero and negative rates.
        if (!(s.MonCotiz > 0))
            return QStringLiteral("no hay cotización del día para la moneda %1 (MonCotiz): cargue la cotización de "
                                  "hoy en la tabla de cotizaciones y vuelva a grabar.")
                .arg(s.MonId);
        // A foreign currency needs an explicit S or N; empty text is refused here, while a voucher
        // in pesos only has to avoid "S".
        if (s.CanMisMonExt != QLatin1String("S") && s.CanMisMonExt != QLatin1String("N"))
            return QStringLiteral("un comprobante en %1 dice si se cancela en la misma moneda (CanMisMonExt S o N).")
                .arg(s.MonId);
    }
    if (Nota(s.CbteTipo) && s.CbtesAsoc.empty())
        return QStringLiteral("una nota de crédito o débito lleva el comprobante que ajusta (CbtesAsoc): indique la "
                              "factura que anula.");
    // Only notes are held to the table: type 3 may adjust type 1 but not type 6. The whole list is
    // checked for types before the dates are looked at, so a wrong type is reported first.
    for (const CpteAsociadoCAE& a : s.CbtesAsoc)
        if (Nota(s.CbteTipo) && !Asociables(s.CbteTipo).contains(a.Tipo))
            return QStringLiteral("la nota (tipo %1 de AFIP) no puede ajustar un comprobante de tipo %2 (CbtesAsoc): "
                                  "indique una factura de la misma clase que la nota.")
                .arg(s.CbteTipo)
                .arg(a.Tipo);
    // Applies to any voucher with associated ones, not just notes. An empty date is what marks the
    // associated voucher as not recorded; point of sale 5 and number 123 are shown as
    // 0005-00000123.
    for (const CpteAsociadoCAE& a : s.CbtesAsoc)
        if (a.CbteFch.isEmpty())
            return QStringLiteral("el comprobante %1-%2 que ajusta la nota no está grabado en este sistema (CbtesAsoc): "
                                  "indique una factura autorizada.")
                .arg(a.PtoVta, 4, 10, QLatin1Char('0'))
                .arg(a.Nro, 8, 10, QLatin1Char('0'));
    // Empty text means that no rule was broken.
    return {};
}

}  // namespace einvoice
