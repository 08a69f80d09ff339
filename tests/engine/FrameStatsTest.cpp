// Frame statistics: intervals between shown frames by nearest rank, the first frame's time from
// launch, and the process's usage, written as key=value lines.
#include <gtest/gtest.h>

#include <vector>

#include "engine/run/FrameStats.h"

namespace {

TEST(FrameStats, PercentilesByNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);  // out of order on purpose
    struct Case {
        const char* name;
        std::vector<double> intervals;
        engine::IntervalPercentiles expected;
    };
    const Case cases[] = {
        {"none", {}, {0, 0, 0, 0}},
        {"one", {0.016}, {0.016, 0.016, 0.016, 0.016}},
        {"two", {0.020, 0.010}, {0.010, 0.020, 0.020, 0.020}},
        {"1 ms to 100 ms", hundred, {0.050, 0.095, 0.099, 0.100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::IntervalPercentiles p = engine::intervalPercentiles(c.intervals);
        EXPECT_DOUBLE_EQ(p.p50, c.expected.p50);
        EXPECT_DOUBLE_EQ(p.p95, c.expected.p95);
        EXPECT_DOUBLE_EQ(p.p99, c.expected.p99);
        EXPECT_DOUBLE_EQ(p.max, c.expected.max);
    }
}

TEST(FrameStats, TheReportCountsFromTheFirstShownFrame) {
    engine::FrameStats stats;
    for (double at : {0.5, 0.516, 0.533, 0.6}) stats.frameShown(at);
    EXPECT_EQ(stats.frames(), 4);
    EXPECT_EQ(stats.report(2.0, {0.5, 40960}),
              "frames=4\nfirst_frame_s=0.500\ninterval_p50_ms=17.000\ninterval_p95_ms=67.000\n"
              "interval_p99_ms=67.000\ninterval_max_ms=67.000\nwall_s=2.000\ncpu_s=0.500\n"
              "cpu_percent=25.0\npeak_rss_kib=40960\n");
}

TEST(FrameStats, TheProcessUsesTimeAndMemory) {
    volatile double sink = 0;
    for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
    const engine::ProcessUsage usage = engine::processUsage();
    EXPECT_GT(usage.cpuSeconds, 0);
    EXPECT_GT(usage.peakResidentKiB, 1024);
    EXPECT_GT(engine::secondsSinceLaunch(), 0);
}

}  // namespace
