// Date functions: month ends, leap years, boundaries counted by DateDiff, week days, serials.
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "QtPrint.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>
#include <QThread>
#include <functional>

using namespace vb;
using testenv::ErrorOf;

namespace {
QDateTime D(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return MakeDate(y, m, d, hh, mm, ss); }
}  // namespace

TEST(DateAdd, Table) {
    struct Case { const char* iv; double n; QDateTime from, expected; } cases[] = {
        {"m", 1, D(2024, 1, 31), D(2024, 2, 29)},
        {"m", 1, D(2023, 1, 31), D(2023, 2, 28)},
        {"m", -1, D(2024, 3, 31), D(2024, 2, 29)},
        {"m", 13, D(2023, 1, 31), D(2024, 2, 29)},
        {"m", 1, D(2024, 2, 29), D(2024, 3, 29)},
        {"m", -12, D(2024, 2, 29), D(2023, 2, 28)},
        {"yyyy", 1, D(2024, 2, 29), D(2025, 2, 28)},
        {"yyyy", 4, D(2024, 2, 29), D(2028, 2, 29)},
        {"q", 1, D(2024, 5, 31), D(2024, 8, 31)},
        {"q", 1, D(2024, 11, 30), D(2025, 2, 28)},
        {"d", 1, D(2023, 12, 31, 10, 30), D(2024, 1, 1, 10, 30)},
        {"y", -1, D(2024, 3, 1), D(2024, 2, 29)},
        {"w", 3, D(2024, 3, 1), D(2024, 3, 4)},
        {"ww", 1, D(2024, 2, 26), D(2024, 3, 4)},
        {"h", 25, D(2024, 2, 28, 23), D(2024, 3, 1, 0)},
        {"n", -30, D(2024, 1, 1, 0, 10), D(2023, 12, 31, 23, 40)},
        {"s", 61, D(2024, 1, 1), D(2024, 1, 1, 0, 1, 1)},
        {"D", 2.9, D(2024, 1, 1), D(2024, 1, 4)},   // rounded to a whole number, halves to even
        {"d", 2.5, D(2024, 1, 1), D(2024, 1, 3)},
        {"m", 1.4, D(2024, 1, 15), D(2024, 2, 15)},
    };
    for (const auto& c : cases) EXPECT_EQ(DateAdd(c.iv, c.n, c.from), c.expected) << c.iv << " " << c.n;
    EXPECT_EQ(ErrorOf([] { DateAdd("x", 1, D(2024, 1, 1)); }), 5);
    EXPECT_EQ(ErrorOf([] { DateAdd("yyyy", 10000, D(2024, 1, 1)); }), 5);
}

TEST(DateDiff, CountsBoundaries) {
    struct Case { const char* iv; QDateTime a, b; int64_t expected; } cases[] = {
        {"d", D(2023, 12, 31, 23, 59), D(2024, 1, 1, 0, 1), 1},
        {"d", D(2024, 1, 1, 0, 1), D(2024, 1, 1, 23, 59), 0},
        {"d", D(2024, 3, 1), D(2024, 2, 1), -29},
        {"d", D(2023, 3, 1), D(2023, 2, 1), -28},
        {"y", D(2024, 1, 1), D(2025, 1, 1), 366},
        {"m", D(2024, 1, 31), D(2024, 2, 1), 1},
        {"m", D(2024, 1, 1), D(2024, 1, 31), 0},
        {"m", D(2024, 3, 15), D(2023, 1, 20), -14},
        {"yyyy", D(2023, 12, 31), D(2024, 1, 1), 1},
        {"yyyy", D(2024, 1, 1), D(2024, 12, 31), 0},
        {"q", D(2024, 3, 31), D(2024, 4, 1), 1},
        {"q", D(2024, 1, 1), D(2025, 12, 31), 7},
        {"h", D(2024, 1, 1, 10, 59), D(2024, 1, 1, 11, 0), 1},
        {"h", D(2024, 1, 1, 10, 0), D(2024, 1, 2, 9, 0), 23},
        {"n", D(2024, 1, 1, 10, 0, 59), D(2024, 1, 1, 10, 1, 0), 1},
        {"s", D(2024, 1, 1), D(2024, 1, 2), 86400},
        {"w", D(2024, 3, 1), D(2024, 3, 15), 2},
        {"w", D(2024, 3, 1), D(2024, 3, 14), 1},
        {"w", D(2024, 3, 15), D(2024, 3, 1), -2},
        {"ww", D(2024, 3, 2), D(2024, 3, 3), 1},    // Saturday to Sunday crosses a Sunday
        {"ww", D(2024, 3, 3), D(2024, 3, 9), 0},
        {"ww", D(2024, 3, 1), D(2024, 3, 15), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateDiff(c.iv, c.a, c.b), c.expected) << c.iv << " " << c.a.toString().toStdString();
    EXPECT_EQ(DateDiff("ww", D(2024, 3, 3), D(2024, 3, 4), vbMonday), 1);
    EXPECT_EQ(DateDiff("ww", D(2024, 3, 2), D(2024, 3, 3), vbMonday), 0);
}

TEST(Weekday, Table) {
    EXPECT_EQ(Weekday(D(2024, 3, 5)), 3);          // Tuesday
    EXPECT_EQ(Weekday(D(2024, 3, 3)), 1);          // Sunday
    EXPECT_EQ(Weekday(D(2024, 3, 9)), 7);          // Saturday
    EXPECT_EQ(Weekday(D(2024, 3, 5), vbMonday), 2);
    EXPECT_EQ(Weekday(D(2024, 3, 3), vbMonday), 7);
    EXPECT_EQ(Weekday(D(1899, 12, 30)), vbSaturday);
    EXPECT_EQ(Weekday(D(1800, 1, 1)), vbWednesday);
}

TEST(DatePart, Table) {
    QDateTime d = D(2024, 8, 15, 13, 45, 30);
    EXPECT_EQ(DatePart("yyyy", d), 2024);
    EXPECT_EQ(DatePart("q", d), 3);
    EXPECT_EQ(DatePart("m", d), 8);
    EXPECT_EQ(DatePart("y", d), 228);
    EXPECT_EQ(DatePart("d", d), 15);
    EXPECT_EQ(DatePart("w", d), 5);   // Thursday
    EXPECT_EQ(DatePart("h", d), 13);
    EXPECT_EQ(DatePart("n", d), 45);
    EXPECT_EQ(DatePart("s", d), 30);
    EXPECT_EQ(DatePart("ww", D(2024, 1, 1)), 1);
    EXPECT_EQ(DatePart("ww", D(2024, 1, 6)), 1);
    EXPECT_EQ(DatePart("ww", D(2024, 1, 7)), 2);
    EXPECT_EQ(DatePart("ww", D(2024, 12, 31)), 53);
}

TEST(DateSerial, RollsOver) {
    EXPECT_EQ(DateSerial(2024, 14, 1), D(2025, 2, 1));
    EXPECT_EQ(DateSerial(2024, 3, 0), D(2024, 2, 29));
    EXPECT_EQ(DateSerial(2023, 3, 0), D(2023, 2, 28));
    EXPECT_EQ(DateSerial(2024, 0, 1), D(2023, 12, 1));
    EXPECT_EQ(DateSerial(2024, -1, 15), D(2023, 11, 15));
    EXPECT_EQ(DateSerial(2024, 1, 32), D(2024, 2, 1));
    EXPECT_EQ(DateSerial(2024, 1, -1), D(2023, 12, 30));
    EXPECT_EQ(DateSerial(24, 1, 1), D(2024, 1, 1));
    EXPECT_EQ(DateSerial(29, 1, 1), D(2029, 1, 1));
    EXPECT_EQ(DateSerial(30, 1, 1), D(1930, 1, 1));
    EXPECT_EQ(DateSerial(2024, 2, 30), D(2024, 3, 1));
    EXPECT_EQ(ErrorOf([] { DateSerial(10000, 1, 1); }), 5);
}

TEST(TimeSerial, RollsOver) {
    EXPECT_EQ(TimeSerial(14, 30, 0), D(1899, 12, 30, 14, 30));
    EXPECT_EQ(TimeSerial(0, 90, 0), D(1899, 12, 30, 1, 30));
    EXPECT_EQ(TimeSerial(25, 0, 0), D(1899, 12, 31, 1, 0));
    EXPECT_EQ(TimeSerial(-1, 0, 0), D(1899, 12, 29, 23, 0));
    EXPECT_EQ(TimeSerial(0, 0, 3661), D(1899, 12, 30, 1, 1, 1));
}

TEST(OADate, Serials) {
    EXPECT_DOUBLE_EQ(ToOADate(D(1899, 12, 30)), 0);
    EXPECT_DOUBLE_EQ(ToOADate(D(1900, 1, 1)), 2);
    EXPECT_DOUBLE_EQ(ToOADate(D(2000, 1, 1)), 36526);
    EXPECT_DOUBLE_EQ(ToOADate(D(2023, 3, 15, 12)), 45000.5);
    EXPECT_DOUBLE_EQ(ToOADate(D(1899, 12, 29, 6)), -1.25);
    EXPECT_DOUBLE_EQ(ToOADate(D(1899, 12, 30, 18)), 0.75);
    EXPECT_EQ(FromOADate(-1.25), D(1899, 12, 29, 6));
    EXPECT_EQ(FromOADate(45000.5), D(2023, 3, 15, 12));
    EXPECT_EQ(FromOADate(36526.999999999), D(2000, 1, 2));
    for (QDateTime d : {D(2024, 2, 29, 23, 59, 59), D(1850, 6, 1, 8, 15), D(9999, 12, 31, 23, 59, 59)})
        EXPECT_EQ(FromOADate(ToOADate(d)), d) << d.toString().toStdString();
    EXPECT_EQ(FromOADate(ToOADate(D(2024, 1, 1))).timeSpec(), Qt::UTC);
}

TEST(Clock, PinnedAndRestored) {
    SetClock([] { return D(2024, 5, 17, 9, 8, 7); });
    EXPECT_EQ(Now(), D(2024, 5, 17, 9, 8, 7));
    EXPECT_EQ(Date(), D(2024, 5, 17));
    EXPECT_EQ(DateValue(Now()), D(2024, 5, 17));
    SetClock({});
    QDateTime now = Now();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_GE(now.date().year(), 2024);
    EXPECT_EQ(Date().time(), QTime(0, 0));
}

// The free clock tells the local wall time to the whole second, also when asked again within
// one second and after the second has turned.
TEST(Clock, FreeClockTellsTheLocalSecondAndMovesOn) {
    SetClock({});
    const auto wall = [] {
        const QDateTime l = QDateTime::currentDateTime();
        return D(l.date().year(), l.date().month(), l.date().day(), l.time().hour(), l.time().minute(), l.time().second());
    };
    QDateTime first;
    for (int i = 0; i < 3; ++i) {
        const QDateTime before = wall();
        const QDateTime now = Now();
        const QDateTime after = wall();
        EXPECT_EQ(now.time().msec(), 0);
        EXPECT_LE(before, now);
        EXPECT_LE(now, after);
        if (i == 0) first = now;
    }
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == second) QThread::msleep(20);
    EXPECT_GT(Now(), first);
}
