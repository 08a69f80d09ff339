// The scripted game controller a runner offers the script driver: a platform's controllers
// (GamePads on SDL) play one, and a script presses its buttons and moves its stick as a player's
// hands would.
#pragma once

#include <string>

namespace engine {

class VirtualPad {
  public:
    virtual ~VirtualPad() = default;

    // A button by SDL's name ("a", "x", "start", "dpleft"); the stick's x from -1 to 1. Each
    // returns false (and does nothing) when there is nothing to act on.
    virtual bool attachVirtual() = 0;
    virtual bool detachVirtual() = 0;
    virtual bool setVirtualButton(const std::string& name, bool down) = 0;
    virtual bool setVirtualStickX(double x) = 0;
};

}  // namespace engine
