// Reading and writing dates in the forms the application's SQL texts use.
#include "SqlDates.h"

namespace ado::sql {

namespace {
// Converts between date texts and QDateTime values, all built here in UTC so that no clock change
// can shift or invalidate an hour. CanonicalDate() writes the fixed 23-character form, which
// Canonical() recognises by shape and FromCanonical() reads by position. ParseCanonicalDate()
// takes that quick way and leaves other texts to ParseSqlDate(), which accepts several date forms
// and uses ReadTime() for the time. Texts that give no valid date or time yield nullopt.
QDateTime Naive(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

// Reads exactly `count` ASCII digits, or gives -1 at the first other character. The caller must
// make sure that pos + count lies within the text.
int Digits(QStringView s, int pos, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i) {
        QChar c = s[pos + i];
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

// Reads "hh:mm[:ss[.fff]] [AM|PM]" at pos; true when the rest of the text is a valid time.
bool ReadTime(QStringView s, QTime& out) {
    s = s.trimmed();
    // No time means midnight, which is how a date alone gets its time.
    if (s.isEmpty()) { out = QTime(0, 0); return true; }
    int ampm = 0;
    if (s.size() >= 2) {
        QString tail = s.right(2).toString().toUpper();
        if (tail == "AM" || tail == "PM") { ampm = tail == "AM" ? 1 : 2; s = s.left(s.size() - 2).trimmed(); }
    }
    int part[3] = {0, 0, 0};
    int ms = 0, idx = 0, i = 0;
    while (idx < 3) {
        int start = i;
        while (i < s.size() && s[i].isDigit()) ++i;
        // Each part has one or two digits, so "10:" and "100:00" fail.
        if (i == start || i - start > 2) return false;
        part[idx++] = s.mid(start, i - start).toInt();
        if (i >= s.size()) break;
        if (s[i] == ':') { ++i; continue; }
        if (s[i] == '.' && idx == 3) break;
        return false;
    }
    // An hour alone needs its AM or PM: "3 PM" is a time, "3" is not.
    if (idx < 2 && ampm == 0) return false;
    if (i < s.size()) {
        if (s[i] != '.') return false;
        ++i;
        int start = i;
        while (i < s.size() && s[i].isDigit()) ++i;
        if (i == start || i < s.size()) return false;
        QString f = s.mid(start, i - start).toString();
        // Padded or cut to three digits, never rounded: ".5" gives 500 ms and ".1239" gives 123.
        f = (f + "000").left(3);
        ms = f.toInt();
    }
    int h = part[0];
    // 12 AM is hour 0 and 12 PM stays 12; 3 PM becomes 15.
    if (ampm == 1 && h == 12) h = 0;
    if (ampm == 2 && h < 12) h += 12;
    QTime t(h, part[1], part[2], ms);
    if (!t.isValid()) return false;
    out = t;
    return true;
}

// One or two digits are placed between 1950 and 2049: 49 gives 2049 and 50 gives 1950. Longer
// years stay as written.
int FullYear(int y, int digits) {
    if (digits <= 2) return y < 50 ? 2000 + y : 1900 + y;
    return y;
}
}  // namespace

QString CanonicalDate(const QDateTime& d) {
    QDate date = d.date();
    QTime t = d.time();
    const int year = date.year();
    // The quick way below has exactly four places for the year and cannot write a minus sign, so
    // other values must leave here.
    if (!date.isValid() || !t.isValid() || year < 0 || year > 9999) {   // not a column's value: as printf writes it
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, date.month(), date.day(), t.hour(),
                      t.minute(), t.second(), t.msec());
        return QString::fromLatin1(buf);
    }
    // Digit by digit: every value bound or compared goes through here.
    QString out(23, Qt::Uninitialized);
    QChar* c = out.data();
    // Fills the field from its last digit backwards, with leading zeros: put(7, 2) writes "07".
    // Then c moves past it. The widths and separators must add up to the 23 characters allocated
    // uninitialized.
    auto put = [&c](int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) c[i] = QChar(u'0' + value % 10);
        c += width;
    };
    auto sep = [&c](char16_t ch) { *c++ = QChar(ch); };
    put(year, 4); sep(u'-'); put(date.month(), 2); sep(u'-'); put(date.day(), 2); sep(u' ');
    put(t.hour(), 2); sep(u':'); put(t.minute(), 2); sep(u':'); put(t.second(), 2); sep(u'.'); put(t.msec(), 3);
    return out;
}

namespace {
// The canonical form in UTF-16 or UTF-8 characters.
template <class Char>
bool Canonical(const Char* s, qsizetype n) {
    // The length goes first, as the loop reads 23 characters without further checks. Only the
    // shape is tested: month 13 passes here and is refused by FromCanonical().
    if (n != 23) return false;
    static const char* mask = "dddd-dd-dd dd:dd:dd.ddd";
    for (int i = 0; i < 23; ++i) {
        const char16_t c = static_cast<char16_t>(s[i]);
        if (mask[i] == 'd') { if (c < u'0' || c > u'9') return false; }
        else if (c != static_cast<char16_t>(mask[i])) return false;
    }
    return true;
}
// Takes digits by fixed position without checking them, so Canonical() must have accepted the text
// first. The 1753 limit of ParseSqlDate() is not applied here.
template <class Char>
std::optional<QDateTime> FromCanonical(const Char* s) {
    auto at = [s](int from, int count) {
        int v = 0;
        for (int k = from; k < from + count; ++k) v = v * 10 + (static_cast<char16_t>(s[k]) - u'0');
        return v;
    };
    QDate d(at(0, 4), at(5, 2), at(8, 2));
    QTime t(at(11, 2), at(14, 2), at(17, 2), at(20, 3));
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return Naive(d, t);
}
}  // namespace

bool LooksCanonicalDate(QStringView s) { return Canonical(s.utf16(), s.size()); }

std::optional<QDateTime> ParseCanonicalDate(QStringView s) {
    if (!LooksCanonicalDate(s)) return ParseSqlDate(s);
    return FromCanonical(s.utf16());
}

// Unlike ParseCanonicalDate(), does not fall back on the general reading: any other form gives
// nullopt.
std::optional<QDateTime> ParseCanonicalUtf8(const char* s, qsizetype n) {
    if (!Canonical(s, n)) return std::nullopt;
    return FromCanonical(s);
}

std::optional<QDateTime> ParseSqlDate(QStringView text) {
    // dd/mm/yyyy, the form the program writes most, without the general reading's steps.
    if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
        const int d = Digits(text, 0, 2), m = Digits(text, 3, 2), y = Digits(text, 6, 4);
        // A -1 means something other than digits, and the text goes on to the general reading.
        // Three numbers that make no date are refused at once.
        if (d >= 0 && m >= 0 && y >= 0) {
            const QDate date(y, m, d);
            if (!date.isValid() || y < 1753) return std::nullopt;
            return Naive(date, QTime(0, 0));
        }
    }
    QStringView s = text.trimmed();
    // An empty text is 1900-01-01 at midnight, as SQL Server converts it.
    if (s.isEmpty()) return Naive(QDate(1900, 1, 1), QTime(0, 0));
    // Split date and time at the first blank or 'T'.
    int cut = -1;
    for (int i = 0; i < s.size(); ++i) {
        // The shortest date before a "T" is yyyymmdd, 8 characters, so an earlier T is not taken
        // as the separator.
        if (s[i] == ' ' || (s[i] == 'T' && i >= 8)) { cut = i; break; }
    }
    QStringView datePart = cut < 0 ? s : s.left(cut);
    QStringView timePart = cut < 0 ? QStringView() : s.mid(cut + 1);
    QTime time(0, 0);
    // A time alone is that time on 1900-01-01.
    if (datePart.contains(':')) {
        // Reads all of s, not datePart: "3:30 PM" was cut at the blank and would lose its PM.
        if (!ReadTime(s, time)) return std::nullopt;
        return Naive(QDate(1900, 1, 1), time);
    }
    if (!ReadTime(timePart, time)) return std::nullopt;
    int y = -1, m = -1, d = -1;
    bool allDigits = true;
    for (QChar c : datePart) if (!c.isDigit()) { allDigits = false; break; }
    if (allDigits) {
        // Without separators the year comes first: 20240131 and 240131 are both 31 January 2024.
        if (datePart.size() == 8) { y = Digits(datePart, 0, 4); m = Digits(datePart, 4, 2); d = Digits(datePart, 6, 2); }
        else if (datePart.size() == 6) { y = FullYear(Digits(datePart, 0, 2), 2); m = Digits(datePart, 2, 2); d = Digits(datePart, 4, 2); }
        else return std::nullopt;
    } else {
        QChar sep;
        for (QChar c : datePart) if (c == '/' || c == '-' || c == '.') { sep = c; break; }
        if (sep.isNull()) return std::nullopt;
        // Splits at the first separator found only, so a mixed "31/01-2024" gives two parts and is
        // refused.
        QList<QStringView> parts = datePart.split(sep);
        if (parts.size() != 3) return std::nullopt;
        for (auto p : parts) {
            if (p.isEmpty() || p.size() > 4) return std::nullopt;
            for (QChar c : p) if (!c.isDigit()) return std::nullopt;
        }
        if (parts[0].size() == 4) {   // year first: ISO and yyyy/mm/dd
            y = parts[0].toInt(); m = parts[1].toInt(); d = parts[2].toInt();
        } else {                      // day/month/year
            // The day comes before the month: 03/04/24 is 3 April 2024.
            d = parts[0].toInt(); m = parts[1].toInt();
            y = FullYear(parts[2].toInt(), static_cast<int>(parts[2].size()));
        }
    }
    QDate date(y, m, d);
    // 1753 is the first year of SQL Server's datetime. The check also refuses impossible days such
    // as 30 February.
    if (!date.isValid() || y < 1753) return std::nullopt;
    return Naive(date, time);
}

}  // namespace ado::sql
