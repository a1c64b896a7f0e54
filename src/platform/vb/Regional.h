// The workstation's regional settings the conversions and formats read: Argentine by default,
// settable per run (tests pin them).
#pragma once
#include <QString>
#include <QStringList>

namespace vb {

struct RegionalSettings {
    QChar DecimalSeparator = ',';
    QChar GroupSeparator = '.';
    QString ShortDate = "dd/MM/yyyy";   // Qt pattern
    QString LongTime = "HH:mm:ss";      // Qt pattern
    int CurrencyDigits = 2;             // the locale's currency-digits setting
    QString CurrencySymbol = "$";
    // Added for Format and CStr: currency layouts ("¤" the symbol, "n" the number), long date
    // (Qt-like pattern read by vb::Format's own writer), names, designators and Boolean words.
    QString CurrencyPositive = QStringLiteral("¤ n");
    QString CurrencyNegative = QStringLiteral("-¤ n");
    QString LongDate = QStringLiteral("dddd, d' de 'MMMM' de 'yyyy");
    QChar DateSeparator = '/';
    QChar TimeSeparator = ':';
    QStringList MonthNames = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                              "septiembre", "octubre", "noviembre", "diciembre"};   // January first
    QStringList MonthShortNames = {"ene", "feb", "mar", "abr", "may", "jun",
                                   "jul", "ago", "sep", "oct", "nov", "dic"};
    QStringList DayNames = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};  // Sunday first
    QStringList DayShortNames = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    QString AmDesignator = QStringLiteral("a.m.");
    QString PmDesignator = QStringLiteral("p.m.");
    QString TrueText = QStringLiteral("Verdadero");
    QString FalseText = QStringLiteral("Falso");

    static RegionalSettings Argentina();
    static RegionalSettings PointDecimal();   // "." decimal, "," grouping, mm/dd/yyyy
};

const RegionalSettings& Regional();
void SetRegional(const RegionalSettings& settings);

// "," when 10/3 written by the regional settings holds a comma, otherwise ".". Never fails.
QString SeparadorDecimal();

}  // namespace vb
