// Runs the engine with no window: a software target of the options' frame size and virtual
// frame times, so a run is the same on any machine and as fast as it can go. Tests, driver
// scripts, playbacks and the bots run here.
#pragma once

#include "engine/sdl/RunnerOnSdl.h"

namespace engine {

class HeadlessRunner : public RunnerOnSdl {
  public:
    using RunnerOnSdl::RunnerOnSdl;
    ~HeadlessRunner() override { shutDown(); }

    // Each frame is one fixed step.
    void frame() override;
    void frame(double seconds) override;

  protected:
    void prepareVideo() override;
    std::unique_ptr<Renderer> createTarget() override;
    // Sound is recorded, never played.
    void setUpAudio() override;
};

}  // namespace engine
