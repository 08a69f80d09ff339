// Frame statistics of a run.
#include "engine/run/FrameStats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Gathers times handed in by the caller and turns them into a text report. frameShown() keeps the
// gaps between shown frames and frameWorked() the working times; report() takes percentiles of
// both and sets them beside the wall and processor time since the last restart(). Shown frames,
// restarts and reports must all be timed from the same zero, as they are subtracted from one
// another.
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();
// Initialised right after kLaunch, in the order written here, so both hold nearly the same
// instant.
const double kLaunchClock = [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}();

// Needs a sorted list that is not empty. Of 10 values, the 95th percentile has rank ceil(9.5) =
// 10, the last; a rank of 0 is raised to 1 so the index cannot wrap.
double nearestRank(const std::vector<double>& sorted, double percent) {
    const size_t rank = static_cast<size_t>(std::ceil(percent / 100 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

IntervalPercentiles intervalPercentiles(std::vector<double> intervals) {
    if (intervals.empty()) return {};
    std::sort(intervals.begin(), intervals.end());
    return {nearestRank(intervals, 50), nearestRank(intervals, 95), nearestRank(intervals, 99),
            intervals.back()};
}

ProcessUsage processUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in KiB.
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

double monotonicClockAtLaunch() {
    return kLaunchClock;
}

double secondsSinceLaunch() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kLaunch).count();
}

void FrameStats::frameShown(double secondsSinceLaunch) {
    if (first_ == 0) first_ = secondsSinceLaunch;
    // The first frame after a restart has no gap to count, so n frames leave n - 1 intervals.
    if (counting_) intervals_.push_back(secondsSinceLaunch - last_);
    ++frames_;
    counting_ = true;
    last_ = secondsSinceLaunch;
    if (sceneDrawn_) scene_ = secondsSinceLaunch;
    sceneDrawn_ = false;
}

void FrameStats::frameWorked(double seconds) {
    work_.push_back(seconds);
}

void FrameStats::restart(double secondsSinceLaunch, const ProcessUsage& usage) {
    frames_ = 0;
    // This also keeps the old last_ from being read before the next frame replaces it.
    counting_ = false;
    intervals_.clear();
    work_.clear();
    from_ = secondsSinceLaunch;
    cpuBefore_ = usage.cpuSeconds;
}

std::string FrameStats::report(double secondsSinceLaunch, const ProcessUsage& usage) const {
    const IntervalPercentiles p = intervalPercentiles(intervals_);
    const IntervalPercentiles w = intervalPercentiles(work_);
    // Kept above zero because cpu is divided by it below.
    const double wall = std::max(secondsSinceLaunch - from_, 1e-9);
    const double cpu = usage.cpuSeconds - cpuBefore_;
    char text[768];
    std::snprintf(text, sizeof text,
                  "frames=%d\nfirst_frame_s=%.3f\nscene_s=%.3f\nmeasured_from_s=%.3f\n"
                  "launch_clock_s=%.6f\nwork_p50_ms=%.3f\nwork_p99_ms=%.3f\nwork_max_ms=%.3f\n"
                  "interval_p50_ms=%.3f\ninterval_p95_ms=%.3f\ninterval_p99_ms=%.3f\n"
                  "interval_max_ms=%.3f\nwall_s=%.3f\ncpu_s=%.3f\ncpu_percent=%.1f\n"
                  "peak_rss_kib=%ld\n",
                  frames_, first_, scene_, from_, launchClock_, w.p50 * 1000, w.p99 * 1000,
                  w.max * 1000, p.p50 * 1000, p.p95 * 1000, p.p99 * 1000, p.max * 1000, wall, cpu,
                  cpu / wall * 100, usage.peakResidentKiB);
    return text;
}

bool FrameStats::write(const std::string& path, double secondsSinceLaunch) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << report(secondsSinceLaunch, processUsage());
    // Closing flushes the buffered text, so the check below also catches a write that fails only
    // then.
    out.close();
    if (!out) {
        log("runner: [%s] cannot write the frame statistics", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
