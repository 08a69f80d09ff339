// Retry timing: exponential growth, the cap, the jitter band, and reset on success.
#include "engine/net/RetryBackoff.h"

#include <gtest/gtest.h>

namespace {

using engine::RetryBackoff;
using engine::retryDelaySeconds;

TEST(RetryBackoff, DelaysGrowByTheFactorUpToTheCap) {
    // unit 0.5 sits in the middle of the jitter band: the bare schedule.
    const double expected[] = {1.0, 1.6, 2.56, 4.096, 6.5536, 10.48576};
    for (int n = 1; n <= 6; ++n) EXPECT_NEAR(retryDelaySeconds(n, 0.5), expected[n - 1], 1e-9);
    // 1.6^11 = 175.9 is the first step past 120 s.
    EXPECT_NEAR(retryDelaySeconds(11, 0.5), 109.95116, 1e-4);
    EXPECT_DOUBLE_EQ(retryDelaySeconds(12, 0.5), 120.0);
    EXPECT_DOUBLE_EQ(retryDelaySeconds(1000000, 0.5), 120.0);
}

TEST(RetryBackoff, JitterStaysWithinItsBandAndUnderTheCap) {
    for (int n : {1, 5, 11, 40}) {
        double middle = retryDelaySeconds(n, 0.5);
        double low = retryDelaySeconds(n, 0.0);
        double high = retryDelaySeconds(n, 0.999999);
        EXPECT_NEAR(low, middle * 0.8, 1e-9) << n;
        EXPECT_LE(high, 120.0) << n;
        if (middle * 1.2 < 120.0) {
            EXPECT_NEAR(high, middle * 1.2, 1e-4) << n;
        }
    }
}

TEST(RetryBackoff, TracksDueTimesFromTheCallersClock) {
    RetryBackoff backoff(42);
    EXPECT_TRUE(backoff.due(0.0));
    double next = backoff.failed(100.0);
    EXPECT_GE(next, 100.8);
    EXPECT_LE(next, 101.2);
    EXPECT_FALSE(backoff.due(100.5));
    EXPECT_TRUE(backoff.due(next));

    double previousDelay = next - 100.0;
    double now = next;
    for (int i = 0; i < 30; ++i) {
        double delay = backoff.failed(now) - now;
        EXPECT_LE(delay, 120.0);
        // Jitter of +-20 % cannot undo a 1.6 growth step, so delays rise until the cap.
        if (previousDelay < 96.0) {
            EXPECT_GT(delay, previousDelay);
        }
        previousDelay = delay;
        now += delay;
    }
    EXPECT_GE(previousDelay, 96.0);
    EXPECT_EQ(backoff.failures(), 31);

    backoff.succeeded();
    EXPECT_TRUE(backoff.due(now));
    EXPECT_LE(backoff.failed(now) - now, 1.2);
}

TEST(RetryBackoff, SameSeedSameSchedule) {
    RetryBackoff a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 5; ++i) {
        double t = i * 10.0;
        double fromA = a.failed(t);
        EXPECT_DOUBLE_EQ(fromA, b.failed(t));
        differs = differs || fromA != c.failed(t);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
