// The window loop's pacing: a present with vsync paces itself, anything else waits out the frame
// time, and a window nobody sees draws nothing and wakes only for its timers.
#include <gtest/gtest.h>

#include "engine/run/FramePacing.h"

namespace {

using engine::Pace;
using engine::PaceInput;

// Checks the window loop's timing with two tables. The first hands paceFrame the state of a frame
// and expects whether to draw and when the next frame is due; the second hands that due time to
// frameSleep with the time already spent and expects the wait that is left. Due times are seconds
// counted from the frame's start, and 0 means no wait.
constexpr double kFrame = 1.0 / 60;

TEST(FramePacing, DrawsWhenSeenAndWaitsUnlessThePresentWaits) {
    struct Case {
        const char* name;
        PaceInput in;
        bool draw;
        double nextFrameAt;
    };
    // The braces fill PaceInput by position: vsync, hidden, exposed, frame time, then two flags
    // that most rows leave at their defaults. A false fifth flag keeps a hidden window at kFrame
    // instead of the long hidden wake.
    const Case cases[] = {
        {"vsync, shown", {true, false, false, kFrame}, true, 0},
        {"no vsync, shown", {false, false, false, kFrame}, true, kFrame},
        {"no vsync, a 30 Hz game", {false, false, false, 1.0 / 30}, true, 1.0 / 30},
        {"vsync, hidden", {true, true, false, kFrame}, false, engine::kHiddenWakeSeconds},
        {"no vsync, hidden", {false, true, false, kFrame}, false, engine::kHiddenWakeSeconds},
        {"vsync, hidden but exposed", {true, true, true, kFrame}, true, 0},
        {"no vsync, hidden but exposed",
         {false, true, true, kFrame},
         true,
         engine::kHiddenWakeSeconds},
        {"no vsync, shown and exposed", {false, false, true, kFrame}, true, kFrame},
        {"driven frames, hidden", {true, true, false, kFrame, false}, false, kFrame},
        {"driven frames, shown", {false, false, false, kFrame, false}, true, kFrame},
        {"driven frames, vsync", {true, false, false, kFrame, false}, true, 0},
        {"no vsync, the first frame shown at once",
         {false, false, false, kFrame, true, true},
         true,
         0},
        {"no vsync, the first frame, hidden",
         {false, true, false, kFrame, true, true},
         false,
         engine::kHiddenWakeSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pace pace = engine::paceFrame(c.in);
        EXPECT_EQ(pace.draw, c.draw);
        EXPECT_DOUBLE_EQ(pace.nextFrameAt, c.nextFrameAt);
    }
}

TEST(FramePacing, AFrameSleepsWhatIsLeftLessTheWakesLateness) {
    const double late = engine::kWakesLateSeconds;
    struct Case {
        const char* name;
        double nextFrameAt;
        double elapsed;
        double sleep;
    };
    // The expected sleep is the due time less the elapsed time less the lateness, never below 0.
    // With half the lateness left, the difference would be negative, so the row expects 0.
    const Case cases[] = {
        {"a fresh frame", kFrame, 0, kFrame - late},
        {"a frame that drew for 5 ms", kFrame, 0.005, kFrame - 0.005 - late},
        {"due within the wake's lateness: begins at once", kFrame, kFrame - late / 2, 0},
        {"exactly on time", kFrame, kFrame, 0},
        {"a late frame starts the next at once", kFrame, 0.030, 0},
        {"vsync: never waits", 0, 0.002, 0},
        {"hidden: a long wake", engine::kHiddenWakeSeconds, 0.001,
         engine::kHiddenWakeSeconds - 0.001 - late},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance allows for rounding, since the subtractions may be done in another order
        // than in the table.
        EXPECT_NEAR(engine::frameSleep(Pace{true, c.nextFrameAt}, c.elapsed), c.sleep, 1e-12);
    }
}

}  // namespace
