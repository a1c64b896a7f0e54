// The workstation's regional settings the conversions and formats read: Argentine by default,
// settable per run (tests pin them).
#pragma once
#include <QString>

namespace vb {

struct RegionalSettings {
    QChar DecimalSeparator = ',';
    QChar GroupSeparator = '.';
    QString ShortDate = "dd/MM/yyyy";   // Qt pattern
    QString LongTime = "HH:mm:ss";      // Qt pattern
    int CurrencyDigits = 2;             // the locale's currency-digits setting
    QString CurrencySymbol = "$";

    static RegionalSettings Argentina();
    static RegionalSettings PointDecimal();   // "." decimal, "," grouping, mm/dd/yyyy
};

const RegionalSettings& Regional();
void SetRegional(const RegionalSettings& settings);

// "," when 10/3 written by the regional settings holds a comma, otherwise ".". Never fails.
QString SeparadorDecimal();

}  // namespace vb
