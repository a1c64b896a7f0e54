// The benchmarks' smoke mode (KR_BENCH_SMOKE set, as CTest runs them): tiny data and one run of
// each measure, so that a benchmark broken by a schema change fails CI. Its goals are worked out
// and printed but a time goal does not fail the run: CI builds with the sanitizers, beside an
// engine built without them, so its times and ratios say nothing of the Release program. What
// does fail it: an error the program reports, a statement the engine refuses, a check of the
// data, a crash.
#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <vector>

namespace smoke {

inline bool On() {
    static const bool on = !qEnvironmentVariableIsEmpty("KR_BENCH_SMOKE");
    return on;
}

// The size of a benchmark's data: `full`, or `tiny` in smoke mode.
inline int Size(int full, int tiny) { return On() ? tiny : full; }

// Google Benchmark's command line; in smoke mode each benchmark runs one iteration (the least
// time a run must last is then below any iteration's).
class Arguments {
public:
    Arguments(int argc, char** argv) : pointers_(argv, argv + argc) {
        if (On()) pointers_.push_back(flag_.data());
        pointers_.push_back(nullptr);
        count_ = static_cast<int>(pointers_.size()) - 1;
    }
    int& argc() { return count_; }
    char** argv() { return pointers_.data(); }

private:
    QByteArray flag_ = "--benchmark_min_time=0.000000001";
    std::vector<char*> pointers_;
    int count_ = 0;
};

// The main of a benchmark program without windows.
inline int RunBenchmarks(int argc, char** argv) {
    Arguments args(argc, argv);
    benchmark::Initialize(&args.argc(), args.argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace smoke
