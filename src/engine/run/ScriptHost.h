// What a driver script acts on: the running game, as the script runner sees it. The headless
// driver implements it over the director; tests implement it with fakes.
#pragma once

#include <string>

namespace engine {

struct ScriptDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    bool operator==(const ScriptDateTime&) const = default;
};

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;

    // One frame of 1/60 s of virtual time (kScriptFrameSeconds).
    virtual void stepFrame() = 0;
    // Lets a scene switch already asked for take effect, so the next command acts on the scene
    // it asked for; nothing happens when no switch is waiting.
    virtual void settleScene() = 0;
    // Touch events at design-unit coordinates, delivered with the next frame's input.
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Sets the local wall clock; it then advances with virtual time.
    virtual void setClock(const ScriptDateTime& localTime) = 0;
    // Each writes one file and returns false (having logged why) when it cannot.
    virtual bool dumpTree(const std::string& path) = 0;
    virtual bool dumpStore(const std::string& path) = 0;
    virtual bool screenshot(const std::string& path) = 0;
    virtual void logMark(const std::string& text) = 0;
    // The run's frame statistics count from here (Runner::restartFrameStats); false when it
    // keeps none.
    virtual bool restartFrameStats() { return false; }
    // Keys and a controller through the platform's own event queue, taken with the next frame's
    // events. Each is false when the name is unknown or the host has no such queue.
    virtual bool pushKey(const std::string& /*name*/, bool /*down*/) { return false; }
    // Plugs the scripted controller in (true) or out (false).
    virtual bool padAttach(bool /*attach*/) { return false; }
    virtual bool padButton(const std::string& /*name*/, bool /*down*/) { return false; }
    virtual bool padStick(double /*x*/) { return false; }
    // True once the game has asked to end or the player closed it; the script stops there, as a
    // player's run would, and a command that runs many frames stops at the frame it happened.
    virtual bool gameEnded() const { return false; }
};

}  // namespace engine
