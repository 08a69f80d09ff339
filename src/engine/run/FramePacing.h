// When the window loop draws and when its next frame may begin, so it never spins: a renderer
// whose present waits for the display paces itself; any other waits out the frame time; a
// window nobody can see draws nothing and wakes only often enough for the game's timers.
#pragma once

namespace engine {

// How often a hidden or background window wakes to run its steps. Under the stepper's catch-up
// cap (kMaxStepsPerFrame steps), so no game time is dropped while nobody watches.
inline constexpr double kHiddenWakeSeconds = 0.05;
// A sleep to a given time wakes about this much after it (the kernel's timer slack and the
// scheduler), so it is aimed that much early: a frame then begins on time on average, and no
// frame spins the processor for its last fraction of a millisecond.
inline constexpr double kWakesLateSeconds = 0.00005;

struct PaceInput {
    bool vsync = false;    // the renderer's present waits for the display's refresh
    bool hidden = false;   // minimised, hidden or in the background
    bool exposed = false;  // the window system asked for the picture again
    double interval = 0;   // the frame time the game asks for
    // The frame's steps follow the real time since the last one, so a hidden window may wake
    // seldom and catch up; a driven frame of exactly one step must keep to the frame time.
    bool catchesUp = true;
    // A window that shows each frame at the start of the next one's time showed this one, its
    // first, at once: the next begins now, so that it is shown a frame's time after it.
    bool beginsTheBeat = false;
};

struct Pace {
    bool draw = true;
    // Seconds after this frame began when the next may begin; 0: at once.
    double nextFrameAt = 0;
};

Pace paceFrame(const PaceInput& in);

// How long a frame that has run `elapsed` seconds sleeps before the next may begin: 0 when it is
// already late or due within the wake's lateness.
double frameSleep(const Pace& pace, double elapsed);

}  // namespace engine
