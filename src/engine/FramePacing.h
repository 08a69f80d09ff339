// When the window loop draws and when its next frame may begin, so it never spins: a renderer
// whose present waits for the display paces itself; any other waits out the frame time; a
// window nobody can see draws nothing and wakes only often enough for the game's timers.
#pragma once

namespace engine {

// How often a hidden or background window wakes to run its steps. Under the stepper's catch-up
// cap (kMaxStepsPerFrame steps), so no game time is dropped while nobody watches.
inline constexpr double kHiddenWakeSeconds = 0.05;
// The end of a wait is spun (yielding) rather than slept: a sleep may overrun by this much.
inline constexpr double kSleepOverrunSeconds = 0.0002;

struct PaceInput {
    bool vsync = false;    // the renderer's present waits for the display's refresh
    bool hidden = false;   // minimised, hidden or in the background
    bool exposed = false;  // the window system asked for the picture again
    double interval = 0;   // the frame time the game asks for
    // The frame's steps follow the real time since the last one, so a hidden window may wake
    // seldom and catch up; a driven frame of exactly one step must keep to the frame time.
    bool catchesUp = true;
};

struct Pace {
    bool draw = true;
    // Seconds after this frame began when the next may begin; 0: at once.
    double nextFrameAt = 0;
};

Pace paceFrame(const PaceInput& in);

// How a frame that has run `elapsed` seconds waits for the next: a sleep, then a spin to the
// exact time (both 0 when the frame is already late).
struct FrameWait {
    double sleepSeconds = 0;
    double spinSeconds = 0;
};
FrameWait frameWait(const Pace& pace, double elapsed);

}  // namespace engine
