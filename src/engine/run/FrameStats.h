// How a run in a window went, for benchmarks: the frames it showed, how evenly they came, the
// time from launch to the first one, and what the process used (processor time, peak memory).
// The runner writes it at exit as key=value lines when asked (--frame-stats).
#pragma once

#include <string>
#include <vector>

namespace engine {

// Frame intervals by nearest rank, in seconds; all 0 without intervals.
struct IntervalPercentiles {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
};
IntervalPercentiles intervalPercentiles(std::vector<double> intervals);

struct ProcessUsage {
    double cpuSeconds = 0;  // user and system time of the whole process
    long peakResidentKiB = 0;
};
ProcessUsage processUsage();
// Seconds since the program was loaded (its static start-up), on a steady clock.
double secondsSinceLaunch();
// The system's monotonic clock (CLOCK_MONOTONIC) at that start-up, in seconds: a benchmark that
// noted the time of the exec on the same clock adds what came before (loading the libraries).
double monotonicClockAtLaunch();

class FrameStats {
  public:
    // `launchClock`: the monotonic clock at launch, as reported.
    explicit FrameStats(double launchClock = monotonicClockAtLaunch())
        : launchClock_(launchClock) {}
    // A frame was shown; the time since the previous one is counted from the second on.
    void frameShown(double secondsSinceLaunch);
    int frames() const { return frames_; }
    // A drawn frame kept the processor `seconds` from its start to its present (its sleep left
    // out): the game's own work, apart from how late the system woke it.
    void frameWorked(double seconds);
    // The frame just drawn is the first of a scene that has come in place (any fade to it
    // over): the next frame shown is when that scene was first seen whole.
    void sceneDrawn() { sceneDrawn_ = true; }
    // Counts afresh from now on (a benchmark's screen reached): the frames, their intervals and
    // the processor time; the launch's times (first frame, scenes) stay.
    void restart(double secondsSinceLaunch, const ProcessUsage& usage);
    // The lines written: frames, first_frame_s, scene_s (the last scene first seen whole; 0
    // without one), measured_from_s, launch_clock_s (monotonicClockAtLaunch),
    // work_p50_ms, work_p99_ms, work_max_ms (frameWorked), interval_p50_ms ...
    // interval_max_ms, wall_s (since measured_from_s), cpu_s, cpu_percent, peak_rss_kib (of the
    // whole run).
    std::string report(double secondsSinceLaunch, const ProcessUsage& usage) const;
    // Writes report() to `path`; false (and a log line) when it cannot.
    bool write(const std::string& path, double secondsSinceLaunch) const;

  private:
    double launchClock_;
    int frames_ = 0;
    double first_ = 0, last_ = 0;
    double scene_ = 0;
    bool sceneDrawn_ = false;
    double from_ = 0, cpuBefore_ = 0;  // where the counting restarted, and the time used by then
    bool counting_ = false;            // a frame has been shown since the counting (re)started
    std::vector<double> intervals_;
    std::vector<double> work_;
};

}  // namespace engine
