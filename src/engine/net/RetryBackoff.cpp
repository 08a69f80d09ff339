// When to try a failed request again: exponential backoff with jitter, time given by the caller.
#include "engine/net/RetryBackoff.h"

#include <algorithm>
#include <cassert>

namespace engine {

double retryDelaySeconds(int failures, double unit, const RetryBackoffSettings& settings) {
    assert(failures >= 1 && unit >= 0.0 && unit < 1.0);
    // Past the cap the exponent only overflows; stop growing once the cap is reached.
    double base = settings.initialSeconds;
    for (int i = 1; i < failures && base < settings.maxSeconds; ++i) base *= settings.factor;
    base = std::min(base, settings.maxSeconds);
    double spread = 1.0 + settings.jitter * (2.0 * unit - 1.0);
    return std::min(base * spread, settings.maxSeconds);
}

RetryBackoff::RetryBackoff(std::uint64_t seed, RetryBackoffSettings settings)
    : settings_(settings), state_(seed) {}

double RetryBackoff::failed(double now) {
    ++failures_;
    nextAttemptAt_ = now + retryDelaySeconds(failures_, nextUnit(), settings_);
    return nextAttemptAt_;
}

void RetryBackoff::succeeded() {
    failures_ = 0;
    nextAttemptAt_ = 0.0;
}

// splitmix64: a tiny seeded generator, so a run is repeatable from its seed.
double RetryBackoff::nextUnit() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace engine
