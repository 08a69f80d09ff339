// When to try a failed request again: exponential backoff with jitter, time given by the caller.
#pragma once

#include <cstdint>

namespace engine {

struct RetryBackoffSettings {
    double initialSeconds = 1.0;
    double factor = 1.6;
    double maxSeconds = 120.0;
    // Each delay is spread evenly over +-jitter of itself, so many clients do not retry in step.
    double jitter = 0.2;
};

// The delay after the given number of consecutive failures (1 for the first), for a uniform
// random draw `unit` in [0, 1). Never more than settings.maxSeconds.
double retryDelaySeconds(int failures, double unit, const RetryBackoffSettings& settings = {});

// Tracks one retried operation. The clock is an input: every call takes the caller's "now".
class RetryBackoff {
  public:
    explicit RetryBackoff(std::uint64_t seed = 1, RetryBackoffSettings settings = {});

    // An attempt failed at `now`; returns when the next one is due.
    double failed(double now);
    // An attempt succeeded: the next failure starts again from the initial delay.
    void succeeded();
    // May the next attempt start at `now`? True before any failure.
    bool due(double now) const { return now >= nextAttemptAt_; }

    double nextAttemptAt() const { return nextAttemptAt_; }
    int failures() const { return failures_; }

  private:
    double nextUnit();

    RetryBackoffSettings settings_;
    std::uint64_t state_;
    int failures_ = 0;
    double nextAttemptAt_ = 0.0;
};

}  // namespace engine
