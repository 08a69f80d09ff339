// Turns displayed frames of any length into whole simulation steps of one fixed length, so the
// game moves the same distance per step on a 30 Hz, 60 Hz or 144 Hz display.
#pragma once

namespace engine {

// The length of one simulation step: every timer, action and per-step update sees this dt.
inline constexpr double kFixedStepSeconds = 1.0 / 60;
// A displayed frame catches up at most this many steps; time beyond them is dropped, so after a
// stall (a debugger, a dragged window, a slow load) the game loses a moment instead of running
// hundreds of steps at once.
inline constexpr int kMaxStepsPerFrame = 5;

class FrameStepper {
  public:
    explicit FrameStepper(double step = kFixedStepSeconds, int maxSteps = kMaxStepsPerFrame);

    // Adds one displayed frame's time and returns how many steps are due now (0..maxSteps). A
    // frame of zero or negative time (a clock that stood still or went back) runs no step.
    int advance(double frameSeconds);
    // The time carried toward the next step, in [0, step).
    double carried() const { return carried_; }
    double step() const { return step_; }
    void reset() { carried_ = 0; }

  private:
    double step_;
    int maxSteps_;
    double carried_ = 0;
};

}  // namespace engine
