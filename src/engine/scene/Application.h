// The game's application object: the engine calls it at launch and around stays in the
// background.
#pragma once

#include "engine/scene/Key.h"

namespace engine {

class Application {
  public:
    virtual ~Application() = default;
    // Before the window and its renderer open, which takes a while: work that needs neither
    // (decoding the first screen's pictures) can start here.
    virtual void applicationWillLaunch() {}
    // Sets up the design resolution and search folders and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // A key no running layer took (keys that act on any screen).
    virtual void applicationDidReceiveKey(const KeyEvent&) {}
};

}  // namespace engine
