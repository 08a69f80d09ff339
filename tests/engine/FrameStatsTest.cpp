// Frame statistics: intervals between shown frames by nearest rank, the first frame's time from
// launch, and the process's usage, written as key=value lines.
#include <gtest/gtest.h>
#include <time.h>

#include <vector>

#include "engine/run/FrameStats.h"

namespace {

// Checks the percentile calculation alone, then the text report built from recorded frame times,
// then the live readings of the process. Nearest rank returns a measured value, never a blend: of
// n sorted intervals it takes number ceil(p x n). For two intervals p50 is number 1, or 10 ms, and
// p95 is number ceil(1.9) = 2, or 20 ms.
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
    engine::FrameStats stats(5000.25);
    for (double at : {0.5, 0.516, 0.533, 0.6}) stats.frameShown(at);
    EXPECT_EQ(stats.frames(), 4);
    EXPECT_EQ(stats.report(2.0, {0.5, 40960}),
              "frames=4\nfirst_frame_s=0.500\nscene_s=0.000\nmeasured_from_s=0.000\n"
              "launch_clock_s=5000.250000\nwork_p50_ms=0.000\nwork_p99_ms=0.000\n"
              "work_max_ms=0.000\n"
              "interval_p50_ms=17.000\ninterval_p95_ms=67.000\ninterval_p99_ms=67.000\n"
              "interval_max_ms=67.000\nwall_s=2.000\ncpu_s=0.500\ncpu_percent=25.0\n"
              "peak_rss_kib=40960\n");
}

// A benchmark's screen reached: what follows is counted alone (the launch's long first frames
// left out), while the times of the launch itself stay; the scene first seen whole is the frame
// shown after the one it was drawn in, here a held frame shown at the next frame's start.
TEST(FrameStats, ARestartCountsOnlyWhatFollowsAndKeepsTheLaunchTimes) {
    engine::FrameStats stats(7.5);
    stats.frameShown(0.2);
    stats.sceneDrawn();
    stats.frameShown(0.4);
    stats.frameWorked(0.2);  // the launch's long first frame, left out by the restart
    stats.frameShown(0.5);
    stats.restart(1.0, {0.3, 0});
    stats.sceneDrawn();
    for (double at : {1.25, 1.26, 1.28}) stats.frameShown(at);
    for (double worked : {0.004, 0.002, 0.009}) stats.frameWorked(worked);
    EXPECT_EQ(stats.frames(), 3);
    EXPECT_EQ(stats.report(3.0, {0.7, 51200}),
              "frames=3\nfirst_frame_s=0.200\nscene_s=1.250\nmeasured_from_s=1.000\n"
              "launch_clock_s=7.500000\nwork_p50_ms=4.000\nwork_p99_ms=9.000\n"
              "work_max_ms=9.000\n"
              "interval_p50_ms=10.000\ninterval_p95_ms=20.000\ninterval_p99_ms=20.000\n"
              "interval_max_ms=20.000\nwall_s=2.000\ncpu_s=0.400\ncpu_percent=20.0\n"
              "peak_rss_kib=51200\n");
}

TEST(FrameStats, TheProcessUsesTimeAndMemory) {
    volatile double sink = 0;
    for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
    const engine::ProcessUsage usage = engine::processUsage();
    EXPECT_GT(usage.cpuSeconds, 0);
    EXPECT_GT(usage.peakResidentKiB, 1024);
    EXPECT_GT(engine::secondsSinceLaunch(), 0);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    EXPECT_LT(engine::monotonicClockAtLaunch(), static_cast<double>(now.tv_sec) + 1);
    EXPECT_GT(engine::monotonicClockAtLaunch(), 0);
}

}  // namespace
