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

class FrameStats {
  public:
    // A frame was shown; the time since the previous one is counted from the second on.
    void frameShown(double secondsSinceLaunch);
    int frames() const { return frames_; }
    // The lines written: frames, first_frame_s, interval_p50_ms ... interval_max_ms, wall_s,
    // cpu_s, cpu_percent, peak_rss_kib.
    std::string report(double secondsSinceLaunch, const ProcessUsage& usage) const;
    // Writes report() to `path`; false (and a log line) when it cannot.
    bool write(const std::string& path, double secondsSinceLaunch) const;

  private:
    int frames_ = 0;
    double first_ = 0, last_ = 0;
    std::vector<double> intervals_;
};

}  // namespace engine
