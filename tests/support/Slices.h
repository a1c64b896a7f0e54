// A long case cut into slices, each a case of its own on each engine, so that the shards of its
// test program (GTEST_TOTAL_SHARDS, one CTest entry each) run them side by side. A slice learns
// the items it holds when it runs, from the item count the case itself finds, so an item added
// later (a statement, a schema version, a trial) always falls in some slice.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace testenv {

struct Slice {
    int index = 0;   // 0 .. count - 1
    int count = 1;
    // Whether item i is this slice's: every item falls in exactly one slice.
    bool Holds(int i) const { return i % count == index; }
    // The run [Begin, End) of `total` items this slice holds when the slices take runs of `size`
    // items in turn; the last slice takes whatever is left.
    int Begin(int size, int total) const { return std::min(index * size, total); }
    int End(int size, int total) const { return index == count - 1 ? total : std::min((index + 1) * size, total); }
    // How many slices of `size` items `total` items make (one at least).
    static int Count(int total, int size) { return std::max(1, (total + size - 1) / size); }
};

// The fixture `Fixture` with the engine and the slice set by the case's registration rather
// than by a test parameter (Fixture's Pg() is virtual).
template <class Fixture>
class SliceOf : public Fixture {
public:
    SliceOf(bool pg, Slice s) : slice(s), pg_(pg) {}

protected:
    bool Pg() const override { return pg_; }
    const Slice slice;

private:
    bool pg_;
};

// Registers `count(pg)` slices of case `Case` on each engine in `suite`, named
// <name>/<engine>_<k>of<n> (k from 1); they run on `Fixture`, the suite's fixture.
template <class Fixture, class Case, class Count>
bool RegisterSlices(const char* suite, const char* name, Count count, const char* file, int line) {
    for (bool pg : {false, true}) {
        const int n = std::max(1, count(pg));
        for (int k = 0; k < n; ++k) {
            const std::string test = std::string(name) + "/" + (pg ? "PostgreSQL" : "SQLite") + "_" + std::to_string(k + 1) +
                                     "of" + std::to_string(n);
            ::testing::RegisterTest(suite, test.c_str(), nullptr, nullptr, file, line,
                                    [pg, k, n]() -> Fixture* { return new Case(pg, Slice{k, n}); });
        }
    }
    return true;
}

}  // namespace testenv

// A case of `fixture` in the suite Engines/<fixture>, cut into `slices` slices on each engine (an
// expression in which `pg` says the engine); its body reads its share through `slice`.
#define KR_SLICED_TEST(fixture, name, slices)                                                                      \
    class fixture##_##name##_Slice : public testenv::SliceOf<fixture> {                                           \
    public:                                                                                                        \
        using SliceOf::SliceOf;                                                                                    \
        void TestBody() override;                                                                                  \
    };                                                                                                             \
    [[maybe_unused]] const bool fixture##_##name##_registered =                                                   \
        testenv::RegisterSlices<fixture, fixture##_##name##_Slice>(                                               \
            "Engines/" #fixture, #name, []([[maybe_unused]] bool pg) { return static_cast<int>(slices); }, __FILE__, \
            __LINE__);                                                                                             \
    void fixture##_##name##_Slice::TestBody()
