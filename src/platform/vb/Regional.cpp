#include "Regional.h"
#include "Conversions.h"

namespace vb {

RegionalSettings RegionalSettings::Argentina() { return RegionalSettings(); }

RegionalSettings RegionalSettings::PointDecimal() {
    RegionalSettings r;
    r.DecimalSeparator = '.';
    r.GroupSeparator = ',';
    r.ShortDate = "MM/dd/yyyy";
    r.LongTime = "HH:mm:ss";
    r.CurrencyPositive = QStringLiteral("¤n");
    r.CurrencyNegative = QStringLiteral("(¤n)");
    r.LongDate = QStringLiteral("dddd, MMMM d, yyyy");
    r.MonthNames = {"January", "February", "March", "April", "May", "June", "July", "August",
                    "September", "October", "November", "December"};
    r.MonthShortNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    r.DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    r.DayShortNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    r.AmDesignator = "AM";
    r.PmDesignator = "PM";
    r.TrueText = "True";
    r.FalseText = "False";
    return r;
}

static RegionalSettings& Current() {
    static RegionalSettings settings = RegionalSettings::Argentina();
    return settings;
}

const RegionalSettings& Regional() { return Current(); }

void SetRegional(const RegionalSettings& settings) {
    RegionalSettings s = settings;
    // A settings value built by hand may leave the name lists empty: take them from Argentina.
    RegionalSettings base = RegionalSettings::Argentina();
    if (s.MonthNames.size() != 12) s.MonthNames = base.MonthNames;
    if (s.MonthShortNames.size() != 12) s.MonthShortNames = base.MonthShortNames;
    if (s.DayNames.size() != 7) s.DayNames = base.DayNames;
    if (s.DayShortNames.size() != 7) s.DayShortNames = base.DayShortNames;
    Current() = s;
}

QString SeparadorDecimal() {
    try {
        QString text = CStr(Variant(10.0 / 3.0));
        return text.contains(',') ? QStringLiteral(",") : QStringLiteral(".");
    } catch (...) {
        return QStringLiteral(".");
    }
}

}  // namespace vb
