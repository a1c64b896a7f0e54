// Currency: half-to-even from doubles, exact arithmetic, boundaries and text.
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"
#include "QtPrint.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using namespace vb;
using testenv::ErrorOf;

TEST(Currency, FromDoubleHalfToEven) {
    struct Case { double v; int64_t raw; } cases[] = {
        {0.00005, 0}, {0.00015, 2}, {0.00025, 2}, {0.00035, 4}, {-0.00005, 0}, {-0.00015, -2},
        {1.23456, 12346}, {1.23455, 12346}, {1.23445, 12344}, {0.1, 1000}, {0.7, 7000},
        {2.5, 25000}, {123456789.1234, 1234567891234}, {-1.00005, -10000}, {0.000049, 0},
        {0.000051, 1}, {-0.30000000000000004, -3000}, {0.1 + 0.2, 3000}, {999999999.99995, 10000000000000},
        {123456789012.3456, 1234567890123456}, {4503599.62737049, 45035996274}, {1e-9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromDouble(c.v).Raw(), c.raw) << c.v;
}

TEST(Currency, Boundaries) {
    EXPECT_EQ(Currency::Max().Raw(), INT64_MAX);
    EXPECT_EQ(Currency::Min().Raw(), INT64_MIN);
    EXPECT_EQ(Currency::Max().ToString(), "922337203685477.5807");
    EXPECT_EQ(Currency::Min().ToString(), "-922337203685477.5808");
    EXPECT_EQ(ErrorOf([] { Currency::Max() + Currency::FromRaw(1); }), 6);
    EXPECT_EQ(ErrorOf([] { Currency::Min() - Currency::FromRaw(1); }), 6);
    EXPECT_EQ(ErrorOf([] { -Currency::Min(); }), 6);
    EXPECT_EQ(ErrorOf([] { Currency::FromDouble(1e15); }), 6);
    EXPECT_EQ(ErrorOf([] { Currency::FromDouble(-1e15); }), 6);
    EXPECT_EQ(ErrorOf([] { Currency::FromDouble(922337203685478.0); }), 6);
    EXPECT_EQ(ErrorOf([] { Currency::FromInt(922337203685478); }), 6);
    EXPECT_EQ(Currency::FromInt(922337203685477).Raw(), 9223372036854770000);
    EXPECT_EQ(ErrorOf([] { Currency::FromInt(1000000000) * Currency::FromInt(1000000000); }), 6);
    EXPECT_EQ(ErrorOf([] { Currency::FromInt(1) / Currency(); }), 11);
    EXPECT_EQ(ErrorOf([] { Currency::FromInt(1) / 0.0; }), 11);
    EXPECT_EQ(ErrorOf([] { Currency::FromDouble(std::nan("")); }), 6);
}

TEST(Currency, Arithmetic) {
    Currency a = Currency::Parse("12.3456"), b = Currency::Parse("0.5");
    EXPECT_EQ((a + b).ToString(), "12.8456");
    EXPECT_EQ((a - b).ToString(), "11.8456");
    EXPECT_EQ((a * b).ToString(), "6.1728");
    EXPECT_EQ((a / b).ToString(), "24.6912");
    EXPECT_EQ((Currency::Parse("0.0001") * Currency::Parse("0.5")).Raw(), 0);    // 0.00005 -> even 0
    EXPECT_EQ((Currency::Parse("0.0003") * Currency::Parse("0.5")).Raw(), 2);    // 0.00015 -> 0.0002
    EXPECT_EQ((Currency::FromInt(10) / Currency::FromInt(3)).ToString(), "3.3333");
    EXPECT_EQ((Currency::FromInt(2) / Currency::FromInt(3)).ToString(), "0.6667");
    EXPECT_EQ((Currency::FromInt(-2) / Currency::FromInt(3)).ToString(), "-0.6667");
    EXPECT_EQ((Currency::FromInt(100) * 1.21).ToString(), "121");
    EXPECT_EQ((Currency::FromInt(100) / 8.0).ToString(), "12.5");
    Currency c = Currency::FromInt(1);
    c += Currency::Parse("0.25");
    c -= Currency::Parse("0.5");
    EXPECT_EQ(c.ToString(), "0.75");
    EXPECT_EQ((-c).ToString(), "-0.75");
}

TEST(Currency, Comparison) {
    EXPECT_LT(Currency::Parse("1.5"), Currency::Parse("1.5001"));
    EXPECT_EQ(Currency::Parse("1.50"), Currency::FromDouble(1.5));
    EXPECT_GT(Currency::Parse("-1"), Currency::Parse("-2"));
    EXPECT_NE(Currency::Parse("0.0001"), Currency());
}

TEST(Currency, Text) {
    struct Case { const char* text; const char* shown; int64_t raw; } cases[] = {
        {"12.5", "12.5", 125000}, {"-3", "-3", -30000}, {"0.0001", "0.0001", 1}, {"0", "0", 0},
        {"-0", "0", 0}, {"007.50", "7.5", 75000}, {" 1.25 ", "1.25", 12500}, {"+2", "2", 20000},
        {".5", "0.5", 5000}, {"1.00005", "1", 10000}, {"1.00015", "1.0002", 10002}, {"-0.00005", "0", 0},
    };
    for (const auto& c : cases) {
        Currency v = Currency::Parse(c.text);
        EXPECT_EQ(v.Raw(), c.raw) << c.text;
        EXPECT_EQ(v.ToString(), c.shown) << c.text;
    }
    for (const char* bad : {"", "abc", "1,5", "1e3", "1.2.3", "--1", "-"})
        EXPECT_EQ(ErrorOf([&] { Currency::Parse(bad); }), 13) << bad;
    EXPECT_EQ(ErrorOf([] { Currency::Parse("922337203685477.5808"); }), 6);
    EXPECT_DOUBLE_EQ(Currency::Parse("1234.5678").ToDouble(), 1234.5678);
}

// The text and the double of a raw amount, at every width of the ten-thousandths and past the
// integers a double holds exactly: the double is the nearest to the decimal text, bit for bit.
TEST(Currency, TextAndDoubleOfRaws) {
    struct Case { int64_t raw; const char* shown; } cases[] = {
        {1, "0.0001"}, {-1, "-0.0001"}, {10, "0.001"}, {500, "0.05"}, {12345600, "1234.56"}, {-30000, "-3"},
        {100010000, "10001"}, {1000100, "100.01"}, {33333333, "3333.3333"},
        {(int64_t(1) << 53) - 1, "900719925474.0991"}, {int64_t(1) << 53, "900719925474.0992"},
        {(int64_t(1) << 53) + 1, "900719925474.0993"}, {-(int64_t(1) << 53) - 7, "-900719925474.0999"},
        {INT64_MAX, "922337203685477.5807"}, {INT64_MIN, "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        const Currency v = Currency::FromRaw(c.raw);
        EXPECT_EQ(v.ToString(), c.shown) << c.raw;
        EXPECT_EQ(v.ToDouble(), std::stod(c.shown)) << c.raw;
    }
}

TEST(VbError, RunTrapped) {
    int attempts = 0, later = 0;
    std::vector<int> answers = {TrapRetry, TrapRetry};
    bool ok = RunTrapped({[&] {
                              ++attempts;
                              if (attempts < 3) throw VbError(5, "falla");
                          },
                          [&] { ++later; }},
                         [&](const VbError& e) {
                             EXPECT_EQ(e.Number, 5);
                             int a = answers.front();
                             answers.erase(answers.begin());
                             return a;
                         });
    EXPECT_TRUE(ok);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(later, 1);

    int after = 0;
    ok = RunTrapped({[] { throw VbError(13, "x"); }, [&] { ++after; }}, [](const VbError&) { return TrapIgnore; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(after, 1);

    after = 0;
    ok = RunTrapped({[] { throw VbError(13, "x"); }, [&] { ++after; }}, [](const VbError&) { return TrapAbort; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(after, 0);
}

TEST(VbError, RunTrappedNamedStepsAndStop) {
    std::vector<QString> log;
    int tries = 0;
    bool stop = false;
    const std::vector<TrappedStep> steps = {
        {"uno", [&] { log.push_back("uno"); }},
        {"dos", [&] {
             log.push_back("dos");
             if (++tries < 2) throw VbError(53, "falta");
         }},
        {"tres", [&] {
             log.push_back("tres");
             stop = true;
         }},
        {"cuatro", [&] { log.push_back("cuatro"); }},
    };
    std::vector<QString> failed;
    auto retry = [&](const VbError& e, const TrappedStep& step) {
        failed.push_back(step.name + ":" + QString::number(e.Number));
        return static_cast<int>(TrapRetry);
    };
    // Retry runs the named step again; the stop condition ends the procedure after a step.
    EXPECT_EQ(RunTrapped(steps, [&] { return stop; }, retry), TrapResult::Stopped);
    EXPECT_EQ(log, (std::vector<QString>{"uno", "dos", "dos", "tres"}));
    EXPECT_EQ(failed, (std::vector<QString>{"dos:53"}));

    // An ignored step counts as run, and the stop condition is asked after it too.
    log.clear();
    tries = 0;
    int asked = 0;
    const auto never = [&] { return ++asked, false; };
    EXPECT_EQ(RunTrapped(steps, never, [](const VbError&, const TrappedStep&) { return TrapIgnore; }),
              TrapResult::Completed);
    EXPECT_EQ(log, (std::vector<QString>{"uno", "dos", "tres", "cuatro"}));
    EXPECT_EQ(asked, 4);

    // Abort: nothing after the failing step, not even the stop condition.
    log.clear();
    tries = 0;
    asked = 0;
    EXPECT_EQ(RunTrapped(steps, never, [](const VbError&, const TrappedStep&) { return TrapAbort; }),
              TrapResult::Aborted);
    EXPECT_EQ(log, (std::vector<QString>{"uno", "dos"}));
    EXPECT_EQ(asked, 1);
}

TEST(VbError, RaiseGivesVbText) {
    try {
        Raise(ErrTypeMismatch, "Modulo");
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 13);
        EXPECT_EQ(e.Description, "No coinciden los tipos");
        EXPECT_EQ(e.Source, "Modulo");
        EXPECT_STREQ(e.what(), "13: No coinciden los tipos");
    }
    EXPECT_EQ(ErrorText(6), "Desbordamiento");
    EXPECT_EQ(ErrorText(11), QString::fromUtf8("División por cero"));
}

TEST(Currency, InVariants) {
    QVariant v = QVariant::fromValue(Currency::Parse("1234.5678"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.5678);
    EXPECT_EQ(v.toString(), "1234.5678");
    EXPECT_EQ(v.value<Currency>().Raw(), 12345678);
    EXPECT_EQ(QVariant::fromValue(Currency::FromInt(2)), QVariant::fromValue(Currency::FromRaw(20000)));
}
