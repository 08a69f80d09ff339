// What runs the engine on a platform: it makes the drawing target, takes the platform's input,
// times and draws the frames, and ends. A window and the headless target are two runners; the
// launch chooses one, and the game's main, the playback and the script driver talk only to this.
#pragma once

#include <string>

#include "engine/run/RunnerOptions.h"
#include "engine/run/VirtualPad.h"
#include "engine/scene/Application.h"

namespace engine {

class Runner {
  public:
    virtual ~Runner() = default;

    // Makes the drawing target, hands it to the director with the per-frame services and the
    // audio backend, and launches the application; false (having logged why) when it cannot.
    virtual bool start(Application& app) = 0;

    // One displayed frame: the input that came, the fixed steps due, the drawing and its
    // present. Whatever drives the frames calls it once per frame: a blocking loop, a script, or
    // a page's animation-frame callback. At the platform's own pace, the steps are due for the
    // real time since the last frame (headless, which has no clock of its own: one step) and a
    // window waits for the next frame's time.
    virtual void frame() = 0;
    // The same, with the steps due for exactly `seconds` of game time: a script's frames, which
    // in a window are still paced to real time.
    virtual void frame(double seconds) = 0;
    // The player closed the window, the process was told to end (SIGTERM, SIGINT) or the game
    // asked to: no more frames are wanted.
    virtual bool finished() const = 0;

    // Nobody looks (minimised, hidden, sent away) or the player is back; the game hears it
    // with the next frame's events.
    virtual void setBackground(bool background) = 0;
    // A key by SDL's name ("Left", "Space", "Left Shift", "P") pressed or let go, pushed into
    // the platform's event queue and taken from there with the next frame's events, as a typed
    // key is. False for a name SDL does not know.
    virtual bool pushKey(const std::string& name, bool down) = 0;
    virtual VirtualPad& gamePads() = 0;

    // Asks for the frame as a PNG. A window takes it as it draws its next frame, headless at
    // once: whether one asked for still waits, and whether the last one taken was written.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual bool shotPending() const = 0;
    virtual bool lastShotWritten() const = 0;

    // The frame statistics (a window's --frame-stats) count afresh from this frame, the screen a
    // benchmark measures being reached; false when the run keeps none.
    virtual bool restartFrameStats() { return false; }

    // Ends the scene, empties the caches and closes the target and the platform's libraries.
    virtual void shutDown() = 0;
};

// Frames at the runner's own pace until it is finished; the exit code of a plain run.
inline int runUntilFinished(Runner& runner) {
    while (!runner.finished()) runner.frame();
    return 0;
}

}  // namespace engine
