/*
 * Date arithmetic, calendar parts and serial-number conversion on wall-clock date-times. Arguments
 * are first stripped of their zone, then worked on as days or seconds from 30/12/1899 or as a
 * running month count, and the results are again zone-free values. Floor division keeps these
 * counts even across the epoch. An unknown interval or a computed date outside the years 100 to
 * 9999 raises an error. The current time comes from a replaceable clock, or else from a per-thread
 * value renewed when the second changes.
 */
#include "DateTime.h"
#include "VbError.h"
#include <cmath>
#include <limits>

namespace vb {

// Day zero of the serial numbers; week and second counts start from it too.
static const QDate kEpoch(1899, 12, 30);

// Rounds toward minus infinity where C++ truncates toward zero: -1 / 12 gives -1, not 0. Counts
// before the epoch depend on it.
static int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// For a positive b the result lies in 0..b-1, so -1 mod 12 is 11.
static int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

static QDateTime Naive(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

// Keeps the date and time as displayed instead of converting the instant, so 10:00 in a local zone
// stays 10:00.
static QDateTime AsNaive(const QDateTime& d) {
    if (d.timeSpec() == Qt::UTC) return d;
    return Naive(d.date(), d.time());
}

static void CheckRange(const QDateTime& d) {
    if (!d.isValid() || d.date().year() < 100 || d.date().year() > 9999) Raise(ErrInvalidCall);
}

// Checks no range: an impossible date yields an invalid QDateTime, not an error.
QDateTime MakeDate(int y, int m, int d, int hh, int mm, int ss) {
    return Naive(QDate(y, m, d), QTime(hh, mm, ss));
}

// Seconds of a naive date-time counted from 30/12/1899 00:00 (negative before).
static int64_t SerialSeconds(const QDateTime& dt) {
    // The time of day adds forward even before the epoch: 29/12/1899 06:00 is -86400 + 21600 =
    // -64800. Milliseconds are dropped.
    QDateTime d = AsNaive(dt);
    return kEpoch.daysTo(d.date()) * 86400 + d.time().msecsSinceStartOfDay() / 1000;
}

static int64_t SerialDays(const QDateTime& dt) { return kEpoch.daysTo(AsNaive(dt).date()); }

static QDateTime AddMonths(const QDateTime& dt, int64_t months) {
    QDateTime d = AsNaive(dt);
    // Months are counted from year 0 so that carries need no special case: January 2023 plus 1 is
    // 24277, which splits into year 2023 and remainder 1, February.
    int64_t total = int64_t(d.date().year()) * 12 + (d.date().month() - 1) + months;
    int64_t y = FloorDiv(total, 12);
    int m = int(FloorMod(total, 12)) + 1;
    // Tested while y is still 64 bits wide, since a large step would not survive the cast to int.
    if (y < 100 || y > 9999) Raise(ErrInvalidCall);
    QDate first(int(y), m, 1);
    // A day the target month lacks becomes its last day: 31 January 2023 plus one month is 28
    // February.
    int day = std::min(d.date().day(), first.daysInMonth());
    return Naive(QDate(int(y), m, day), d.time());
}

static QString Lower(const QString& s) { return s.trimmed().toLower(); }

QDateTime DateAdd(const QString& interval, double number, const QDateTime& date) {
    // The bound also keeps the cast and the multiplications by up to 3600 below within 64 bits.
    if (!std::isfinite(number) || std::fabs(number) > 1e10) Raise(ErrInvalidCall);
    // VB rounds a number that is no Long to the nearest whole number (halves to even, as CLng).
    int64_t n = static_cast<int64_t>(std::nearbyint(number));
    QDateTime d = AsNaive(date);
    QString iv = Lower(interval);
    QDateTime result;
    // Note that "m" is months and "n" minutes, and that "y", "d" and "w" all add plain days.
    if (iv == "yyyy") result = AddMonths(d, n * 12);
    else if (iv == "q") result = AddMonths(d, n * 3);
    else if (iv == "m") result = AddMonths(d, n);
    else if (iv == "y" || iv == "d" || iv == "w") result = d.addDays(n);
    else if (iv == "ww") result = d.addDays(n * 7);
    else if (iv == "h") result = d.addSecs(n * 3600);
    else if (iv == "n") result = d.addSecs(n * 60);
    else if (iv == "s") result = d.addSecs(n);
    else Raise(ErrInvalidCall);
    // Day and time steps are checked only here; AddMonths has already refused bad years.
    CheckRange(result);
    return result;
}

// Index of the week holding the day, weeks starting on firstDay.
static int64_t WeekIndex(int64_t serialDay, VbDayOfWeek firstDay) {
    // 30/12/1899 was a Saturday: Sunday-based day of week 6.
    int f = firstDay == vbUseSystemDayOfWeek ? vbSunday : firstDay;
    // With Sunday first, serial 0 (Saturday) gives 6 / 7 = 0 and serial 1 (Sunday) 7 / 7 = 1, so
    // the index steps up on the first day of a week.
    return FloorDiv(serialDay + 6 - (f - 1), 7);
}

// Apart from "w", counts the boundaries crossed and not the time elapsed: 31/12/2022 to 1/1/2023
// is one year. The result is negative when d2 is earlier.
int64_t DateDiff(const QString& interval, const QDateTime& d1, const QDateTime& d2, VbDayOfWeek firstDay) {
    QString iv = Lower(interval);
    QDateTime a = AsNaive(d1), b = AsNaive(d2);
    if (iv == "yyyy") return b.date().year() - a.date().year();
    if (iv == "q")
        return (int64_t(b.date().year()) * 4 + (b.date().month() - 1) / 3) -
               (int64_t(a.date().year()) * 4 + (a.date().month() - 1) / 3);
    if (iv == "m")
        return (int64_t(b.date().year()) * 12 + b.date().month()) - (int64_t(a.date().year()) * 12 + a.date().month());
    if (iv == "y" || iv == "d") return SerialDays(b) - SerialDays(a);
    if (iv == "w") {
        int64_t days = SerialDays(b) - SerialDays(a);
        return days / 7;   // whole weeks, truncated toward zero
    }
    if (iv == "ww") return WeekIndex(SerialDays(b), firstDay) - WeekIndex(SerialDays(a), firstDay);
    // Each side is floored before subtracting, so 10:59 to 11:01 counts one hour.
    if (iv == "h") return FloorDiv(SerialSeconds(b), 3600) - FloorDiv(SerialSeconds(a), 3600);
    if (iv == "n") return FloorDiv(SerialSeconds(b), 60) - FloorDiv(SerialSeconds(a), 60);
    if (iv == "s") return SerialSeconds(b) - SerialSeconds(a);
    Raise(ErrInvalidCall);
}

int Weekday(const QDateTime& date, VbDayOfWeek firstDay) {
    int f = firstDay == vbUseSystemDayOfWeek ? vbSunday : firstDay;
    int sunday0 = AsNaive(date).date().dayOfWeek() % 7;   // Qt: Monday 1 .. Sunday 7
    // FloorMod handles days before firstDay: a Sunday with Monday first is 0 - 1 = -1, which wraps
    // to 6 and returns 7.
    return int(FloorMod(sunday0 - (f - 1), 7)) + 1;
}

int DatePart(const QString& interval, const QDateTime& date, VbDayOfWeek firstDay) {
    QString iv = Lower(interval);
    QDateTime d = AsNaive(date);
    if (iv == "yyyy") return d.date().year();
    if (iv == "q") return (d.date().month() - 1) / 3 + 1;
    if (iv == "m") return d.date().month();
    if (iv == "y") return d.date().dayOfYear();
    if (iv == "d") return d.date().day();
    if (iv == "w") return Weekday(d, firstDay);
    if (iv == "ww") {
        // Week 1 is the week holding 1 January.
        QDate jan1(d.date().year(), 1, 1);
        // Both days belong to the same year, so late December never becomes week 1 of the next.
        int64_t w = WeekIndex(kEpoch.daysTo(d.date()), firstDay) - WeekIndex(kEpoch.daysTo(jan1), firstDay);
        return int(w) + 1;
    }
    if (iv == "h") return d.time().hour();
    if (iv == "n") return d.time().minute();
    if (iv == "s") return d.time().second();
    Raise(ErrInvalidCall);
}

QDateTime DateSerial(int year, int month, int day) {
    int64_t y = year;
    // Two-digit years are windowed: 29 becomes 2029 and 30 becomes 1930.
    if (y >= 0 && y < 30) y += 2000;
    else if (y >= 30 && y < 100) y += 1900;
    int64_t total = y * 12 + (int64_t(month) - 1);
    int64_t yy = FloorDiv(total, 12);
    int mm = int(FloorMod(total, 12)) + 1;
    if (yy < 100 || yy > 9999) Raise(ErrInvalidCall);
    // Days roll from the first of the month: (2024, 14, 0) reaches February 2025, then steps back
    // to 31 January 2025. The year is tested again because days can leave the range too.
    QDate result = QDate(int(yy), mm, 1).addDays(int64_t(day) - 1);
    if (!result.isValid() || result.year() < 100 || result.year() > 9999) Raise(ErrInvalidCall);
    return Naive(result, QTime(0, 0));
}

QDateTime TimeSerial(int hour, int minute, int second) {
    int64_t secs = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    int64_t days = FloorDiv(secs, 86400);
    // Negative times borrow a day: minute -1 gives secs -60, days -1 and rest 86340, which is
    // 29/12/1899 23:59.
    int64_t rest = FloorMod(secs, 86400);
    QDateTime r = Naive(kEpoch.addDays(days), QTime(0, 0).addSecs(int(rest)));
    CheckRange(r);
    return r;
}

// A local static is built on first use, so the clock can be set during static initialisation.
static std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

void SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

QDateTime Now() {
    if (Clock()) return AsNaive(Clock()());
    // The local time is worked out once a second: each working out reads the time zone again.
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QDateTime now;
    const qint64 utc = QDateTime::currentSecsSinceEpoch();
    // Compares for any change, so a system clock set back also renews the value.
    if (utc != second) {
        QDateTime local = QDateTime::fromSecsSinceEpoch(utc, Qt::LocalTime);
        now = Naive(local.date(), local.time());
        second = utc;
    }
    return now;
}

// Goes through Now(), so a pinned clock fixes the date as well.
QDateTime Date() { return Naive(Now().date(), QTime(0, 0)); }

QDateTime DateValue(const QDateTime& d) { return Naive(AsNaive(d).date(), QTime(0, 0)); }

double ToOADate(const QDateTime& dt) {
    QDateTime d = AsNaive(dt);
    int64_t days = kEpoch.daysTo(d.date());
    double frac = d.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the day counts down while the time still counts up: -1.25 is 29/12/1899 06:00.
    return days < 0 ? double(days) - frac : double(days) + frac;
}

QDateTime FromOADate(double serial) {
    // Serial 2958465 is 31/12/9999; the exclusive upper bound admits the times of that day.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0) Raise(ErrOverflow);
    double dayPart = std::trunc(serial);
    // The fraction is a time of day whatever the sign: -1.25 splits into day -1 and 0.25, or
    // 06:00.
    double frac = std::fabs(serial - dayPart);
    int64_t ms = std::llround(frac * 86400000.0);
    int64_t days = int64_t(dayPart);
    // Rounding can reach a full 24 hours, which QTime would wrap to midnight of the same day; the
    // carry moves it to the next.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    return Naive(kEpoch.addDays(days), QTime(0, 0).addMSecs(int(ms)));
}

}  // namespace vb
