// The fixed-step accumulator: displayed frames of any length become whole steps of 1/60 s, the
// part of a step is carried to the next frame, and a stall catches up at most a handful of steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/FrameStepper.h"

using engine::FrameStepper;

namespace {

// Feeds lists of frame times to a FrameStepper and compares the steps it hands out, in total and
// at most per frame, with the fraction it carries on. The table runs on the default step and cap,
// each row with a fresh stepper; the last test sets its own and resets between calls.
std::vector<double> repeat(double seconds, int times) {
    return std::vector<double>(static_cast<size_t>(times), seconds);
}

// The first list is taken by value, so appending changes only the copy that is returned.
std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameStepper, FrameTimesBecomeWholeStepsAndCarryTheRest) {
    constexpr double kStep = 1.0 / 60;
    struct Case {
        const char* name;
        std::vector<double> frames;
        int steps;  // in all
        int mostInOneFrame;
        double carried;  // after the last frame
    };
    // Five 144 Hz frames are 34.72 ms: two steps of 16.67 ms and 1.39 ms carried. The 1.005 s
    // stall holds 60 steps and 5 ms; five run, 55 are dropped and the 5 ms stay. Two 6 ms frames
    // then make 17 ms, a sixth step with 0.33 ms over.
    const Case cases[] = {
        {"one 144 Hz frame", {1.0 / 144}, 0, 0, 1.0 / 144},
        {"a second at 144 Hz", repeat(1.0 / 144, 144), 60, 1, 0},
        {"five 144 Hz frames", repeat(1.0 / 144, 5), 2, 1, 5.0 / 144 - 2 * kStep},
        {"one 60 Hz frame", {1.0 / 60}, 1, 1, 0},
        {"a second at 60 Hz", repeat(1.0 / 60, 60), 60, 1, 0},
        {"one 30 Hz frame", {1.0 / 30}, 2, 2, 0},
        {"a second at 30 Hz", repeat(1.0 / 30, 30), 60, 2, 0},
        {"two frames of 10 ms", {0.010, 0.010}, 1, 1, 0.020 - kStep},
        {"zero frame time", {0.0}, 0, 0, 0},
        {"zero keeps what was carried", {0.010, 0.0}, 0, 0, 0.010},
        {"a clock that went back", {0.010, -1.0}, 0, 0, 0.010},
        {"exactly the cap", {5 * kStep}, 5, 5, 0},
        {"a stall of a second", {1.005}, 5, 5, 0.005},
        {"a stall, then a 60 Hz frame", {2.0, 1.0 / 60}, 6, 5, 0},
        {"a stall drops whole steps, not the part", std::vector<double>{1.005} + repeat(0.006, 2),
         6, 5, 0.017 - kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStepper stepper;
        int steps = 0, most = 0;
        for (double frame : c.frames) {
            const int due = stepper.advance(frame);
            steps += due;
            most = std::max(most, due);
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(most, c.mostInOneFrame);
        // Sums of 1/144 are not exact in binary, so the carry is compared loosely. The two bounds
        // below stay strict: rounding may leave neither a negative carry nor a whole step unspent.
        EXPECT_NEAR(stepper.carried(), c.carried, 1e-9);
        EXPECT_GE(stepper.carried(), 0);
        EXPECT_LT(stepper.carried(), kStep);
    }
}

TEST(FrameStepper, StepLengthAndCapAreTheStepperSettingsAndResetDropsTheCarry) {
    FrameStepper stepper(0.1, 2);
    EXPECT_EQ(stepper.step(), 0.1);
    EXPECT_EQ(stepper.advance(0.05), 0);
    EXPECT_EQ(stepper.advance(0.1), 1);
    EXPECT_NEAR(stepper.carried(), 0.05, 1e-12);
    EXPECT_EQ(stepper.advance(1.0), 2);  // ten and a half steps due, two run
    EXPECT_NEAR(stepper.carried(), 0.05, 1e-12);
    stepper.reset();
    EXPECT_EQ(stepper.carried(), 0);
    // Without the reset, the old 0.05 would make this 0.14 and a step would run.
    EXPECT_EQ(stepper.advance(0.09), 0);
}

}  // namespace
