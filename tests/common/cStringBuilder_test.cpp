// String builder: chunked growth, insert/remove bounds (error 9, builder unchanged), search
// limited to the content, and giving back spare room. A random run checks it against QString.
#include "common/cStringBuilder.h"
#include "platform/vb/VbError.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Drives a string builder through its public calls and compares content, length and capacity after
// the edits. Length counts the characters held, while Capacity is the reserved room and moves in
// whole multiples of ChunkSize. Calls with bad bounds go through this helper, which fails when the
// call returns normally or throws a VbError with another number; the content is then read again to
// show that it did not change. The last test mirrors random edits on a QString. Each test makes
// its own builders, so the tests can run in any order.
void ExpectError9(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "expected error 9";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, 9);
    }
}

}  // namespace

TEST(cStringBuilder, NewBuilderIsEmpty) {
    cStringBuilder sb;
    EXPECT_EQ(sb.toString(), "");
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 8192);
}

TEST(cStringBuilder, GrowsByWholeChunks) {
    cStringBuilder sb;
    sb.Append("abc");
    EXPECT_EQ(sb.Length(), 3);
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.Append(QString(8189, 'x'));          // exactly full
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.Append("y");
    EXPECT_EQ(sb.Capacity(), 16384);
    EXPECT_EQ(sb.Length(), 8193);

    cStringBuilder big;
    // 10000 characters do not fit one chunk of 8192, so two are reserved at once.
    big.Append(QString(10000, 'z'));
    EXPECT_EQ(big.Capacity(), 16384);
    big.Append(QString(30000, 'w'));        // several chunks in one step
    // 10000 + 30000 = 40000 characters need five chunks of 8192, hence 40960.
    EXPECT_EQ(big.Capacity(), 40960);
    EXPECT_EQ(big.toString(), QString(10000, 'z') + QString(30000, 'w'));

    cStringBuilder small;
    small.ChunkSize(10);
    small.Append("abcdefghijk");
    EXPECT_EQ(small.Capacity(), 20);
    small.ChunkSize(0);                      // refused: the step stays
    small.ChunkSize(-5);
    EXPECT_EQ(small.ChunkSize(), 10);
    small.Append(QString(15, 'q'));
    // 11 + 15 = 26 characters, rounded up to the next multiple of 10; a step changed by 0 or -5
    // would show here.
    EXPECT_EQ(small.Capacity(), 30);
}

TEST(cStringBuilder, AppendNLAndEmptyPieces) {
    cStringBuilder sb;
    sb.Append("");
    EXPECT_EQ(sb.Capacity(), 0);
    sb.AppendNL("x");
    EXPECT_EQ(sb.toString(), "x\r\n");
    sb.AppendByVal("y");
    EXPECT_EQ(sb.toString(), "x\r\ny");
}

TEST(cStringBuilder, InsertWithinZeroToLength) {
    cStringBuilder sb;
    sb.Append("bc");
    sb.Insert(0, "a");
    EXPECT_EQ(sb.toString(), "abc");
    sb.Insert(sb.Length(), "d");
    EXPECT_EQ(sb.toString(), "abcd");
    sb.InsertByVal(2, "XY");
    EXPECT_EQ(sb.toString(), "abXYcd");
    // The content holds 6 characters, so position 6 would still append and 7 is the first one
    // refused.
    ExpectError9([&] { sb.Insert(sb.Length() + 1, "z"); });
    ExpectError9([&] { sb.Insert(-1, "z"); });
    EXPECT_EQ(sb.toString(), "abXYcd");

    cStringBuilder empty;
    empty.Insert(0, "only");
    EXPECT_EQ(empty.toString(), "only");
    // Inserting the builder's own text (shares the buffer) must not read moved bytes.
    empty.Insert(2, empty.toString());
    // Splitting "only" at 2 gives "on" + "only" + "ly".
    EXPECT_EQ(empty.toString(), "ononlyly");
}

TEST(cStringBuilder, RemoveWithinTheContent) {
    cStringBuilder sb;
    sb.Append("abcd");
    sb.Remove(1, 2);
    EXPECT_EQ(sb.toString(), "ad");
    EXPECT_EQ(sb.Capacity(), 8192);
    ExpectError9([&] { sb.Remove(1, 2); });   // reaches past the content
    ExpectError9([&] { sb.Remove(-1, 1); });
    ExpectError9([&] { sb.Remove(1, -1); });
    // The start is checked even when nothing is to be removed: with 2 characters, start 3 is
    // refused while start 2 with length 0 is accepted below.
    ExpectError9([&] { sb.Remove(3, 0); });
    EXPECT_EQ(sb.toString(), "ad");
    sb.Remove(2, 0);
    sb.Remove(0, 2);
    EXPECT_EQ(sb.toString(), "");
    EXPECT_EQ(sb.Length(), 0);
}

TEST(cStringBuilder, FindLooksOnlyAtTheContent) {
    cStringBuilder sb;
    sb.Append("abcABC");
    struct Case { QString find; int start; vb::Compare cmp; int expected; };
    // Results are 1-based and 0 means not found. The start is 1-based and inclusive: "C" from 6 is
    // found at 6, from 7 it is not. A start of 0 or below searches from the first character.
    const Case cases[] = {
        {"c", 0, vb::Compare::Binary, 3},
        {" ", 0, vb::Compare::Binary, 0},      // the spare room holds blanks, the content none
        {"a", 0, vb::Compare::Binary, 1},
        {"a", 2, vb::Compare::Binary, 0},
        {"a", 2, vb::Compare::Text, 4},
        {"A", -3, vb::Compare::Binary, 4},
        {"C", 6, vb::Compare::Binary, 6},
        {"C", 7, vb::Compare::Binary, 0},
        {"BC", 0, vb::Compare::Text, 2},
        {"CD", 0, vb::Compare::Binary, 0},
        {"", 1, vb::Compare::Binary, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sb.Find(c.find, c.start, c.cmp), c.expected) << c.find.toStdString() << " from " << c.start;

    // A match that would run into the spare room does not count.
    sb.Remove(4, 2);                           // content "abcA", old "BC" still in the buffer
    // The "A" at position 4 would need a "B" at 5, beyond the length of 4. The default compare is
    // binary, otherwise "ab" at position 1 would match.
    EXPECT_EQ(sb.Find("AB"), 0);
    EXPECT_EQ(sb.Find("A"), 4);
}

TEST(cStringBuilder, TheStringReplacesAndEmptyClears) {
    cStringBuilder sb;
    sb.Append(QString(9000, 'a'));
    sb.TheString("short");
    EXPECT_EQ(sb.toString(), "short");
    EXPECT_EQ(sb.Length(), 5);
    // Assigning a shorter text keeps the two chunks taken for 9000 characters; only the empty text
    // gives them back.
    EXPECT_EQ(sb.Capacity(), 16384);
    sb.TheString("");
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    sb.TheString("new");
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.Clear();
    EXPECT_EQ(sb.toString(), "");
    EXPECT_EQ(sb.Capacity(), 0);
}

TEST(cStringBuilder, HeapMinimizeKeepsAtMostOneSpareChunk) {
    cStringBuilder sb;
    sb.Append(QString(19990, 'x') + "0123456789");
    EXPECT_EQ(sb.Capacity(), 24576);
    sb.Remove(0, 19990);
    sb.HeapMinimize();
    // 10 characters are left in 24576 of room, so two of the three chunks go.
    EXPECT_EQ(sb.Capacity(), 8192);
    EXPECT_EQ(sb.toString(), "0123456789");
    sb.HeapMinimize();                         // nothing more to give back
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.Append("!");
    EXPECT_EQ(sb.toString(), "0123456789!");

    cStringBuilder full;
    full.Append(QString(16384, 'f'));
    full.Remove(0, 16384);
    full.HeapMinimize();                       // spare 16384 > 8192: one chunk goes
    EXPECT_EQ(full.Capacity(), 8192);
    full.HeapMinimize();                       // spare exactly one chunk stays
    EXPECT_EQ(full.Capacity(), 8192);
}

TEST(cStringBuilder, RandomEditsMatchAPlainString) {
    // The fixed seed repeats the same 3000 edits on each run, so a failure can be reproduced.
    QRandomGenerator rng(20240611);
    cStringBuilder sb;
    sb.ChunkSize(64);
    QString model;
    for (int step = 0; step < 3000; ++step) {
        const int op = rng.bounded(4);
        const QString piece = QString(rng.bounded(0, 40), QChar('a' + rng.bounded(26)));
        if (op == 0) {
            sb.Append(piece);
            model += piece;
        } else if (op == 1) {
            // The upper limit of bounded is exclusive; size + 1 lets the position fall right
            // behind the last character.
            const int at = rng.bounded(model.size() + 1);
            sb.Insert(at, piece);
            model.insert(at, piece);
        } else if (op == 2 && !model.isEmpty()) {
            const int at = rng.bounded(model.size());
            // The length runs from 0 to what is left behind the start, so the removal stays within
            // the content.
            const int len = rng.bounded(model.size() - at + 1);
            sb.Remove(at, len);
            model.remove(at, len);
        } else {
            sb.HeapMinimize();
        }
        // The lengths are compared after each edit, the text once at the end; ASSERT stops at the
        // first edit that breaks a rule.
        ASSERT_EQ(sb.Length(), model.size());
        ASSERT_LE(sb.Length(), sb.Capacity());
        ASSERT_EQ(sb.Capacity() % 64, 0);
    }
    EXPECT_EQ(sb.toString(), model);
}
