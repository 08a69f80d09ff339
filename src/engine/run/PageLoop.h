// The game's frame loop in a browser page: the page's animation frames call the runner, one
// displayed frame each (the game advancing in its fixed 1/60 s steps for the real time since the
// last), and the page may hand in a driver script, whose commands then run one per animation
// frame on the driver's own clock, as `--script` runs them headless: a command's frames all run
// within that animation frame. A command that waits for the network first lets real frames run
// until it has answered.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/Runner.h"
#include "engine/run/RunnerScriptHost.h"
#include "engine/run/Script.h"
#include "engine/run/ScriptRunner.h"

namespace engine {

class PageLoop {
  public:
    // The runner must be started and, like the commands, outlive the page: the browser calls
    // the frames after main has returned to it.
    PageLoop(Runner& runner, const ScriptCommandSet& commands);

    // Hands the frames to the browser; never returns.
    [[noreturn]] void run();
    // Parses the script and runs it from the next animation frame on, after any script still
    // running. A script that does not parse is logged and nothing of it runs. `live`: a command
    // that lasts (ScriptTask: the bot) plays in real time, over the page's own animation frames.
    void drive(std::string_view text, bool live = false);
    // The same for a script file; one that cannot be read is logged as a script error.
    void driveFile(const std::string& path);

    // Log lines go to the page's console: trouble as errors, the rest as plain lines.
    static void logToConsole();
    // After each write the player record's folder is copied to the browser's own storage.
    static void keepRecordInBrowserStorage();

  private:
    static void frame(void* self);
    void runFrame();
    struct Driven {
        ScriptCommand command;
        bool live = false;
    };
    void runDriven(const Driven& driven);
    void commandDone(bool goesOn, bool stopped);
    // Whether the command still waits in real time (ScriptRealTimeWait) before it runs.
    bool waitingFor(const ScriptCommand& command);

    Runner& runner_;
    const ScriptCommandSet& commands_;
    RunnerScriptHost host_;
    ScriptRunner script_;
    std::vector<Driven> commandsToRun_;
    std::size_t next_ = 0;
    std::optional<double> waitUntil_;   // when the next command's wait ends, in seconds
    std::unique_ptr<ScriptTask> task_;  // the live command running
    std::optional<double> lastFrameAt_;
};

}  // namespace engine
