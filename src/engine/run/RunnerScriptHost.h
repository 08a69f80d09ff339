// The script host over the running engine: each script frame is one displayed frame of exactly
// 1/60 s through the runner, so one fixed step (a set wall clock moves on with it), touches and
// the back key go through the director's event queue, keys, controllers and the background
// through the runner, and the dumps read the running scene and the shared save record.
// `pipplefox --script` (headless or in a window) and scene tests drive the game through it.
#pragma once

#include <string>

#include "engine/run/Runner.h"
#include "engine/run/ScriptHost.h"

namespace engine {

class RunnerScriptHost : public ScriptHost {
  public:
    // The runner must be started and must outlive the host.
    explicit RunnerScriptHost(Runner& runner) : runner_(runner) {}

    void stepFrame() override;
    void settleScene() override;
    void touchDown(float x, float y) override;
    void touchMove(float x, float y) override;
    void touchUp(float x, float y) override;
    void backKey() override;
    void enterBackground() override;
    void enterForeground() override;
    void setClock(const ScriptDateTime& localTime) override;
    bool dumpTree(const std::string& path) override;
    bool dumpStore(const std::string& path) override;
    bool screenshot(const std::string& path) override;
    void logMark(const std::string& text) override;
    bool restartFrameStats() override { return runner_.restartFrameStats(); }
    bool pushKey(const std::string& name, bool down) override;
    bool padAttach(bool attach) override;
    bool padButton(const std::string& name, bool down) override;
    bool padStick(double x) override;
    bool gameEnded() const override;

  private:
    Runner& runner_;
};

}  // namespace engine
