// Runs parsed driver-script commands against a ScriptHost, stopping at the first error.
#pragma once

#include "engine/run/Script.h"
#include "engine/run/ScriptHost.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptRunner {
  public:
    ScriptRunner(ScriptHost& host, const ScriptCommandSet& commands)
        : host_(host), commands_(commands) {}

    // Runs the commands in order. The first failing command stops the run: its error is kept
    // in error(), logged as `script:LINE: message`, and run() returns false.
    bool run(const std::vector<ScriptCommand>& script);
    // Parses then runs; a parse error runs nothing.
    bool runText(std::string_view text);
    // Reads the script file, then runs it as runText does; an unreadable file is an error of
    // line 0.
    bool runFile(const std::string& path);
    // Runs one command of a script: false when the script stops there, on its error (kept in
    // error() and logged) or because the game has ended. A command that waits in real time
    // (ScriptRealTimeWait) first steps frames, sleeping between them, until what it waits for
    // has come or its time is up; unless `waited`: the caller (the page) has waited already.
    bool runCommand(const ScriptCommand& command, bool waited = false);

    const std::optional<ScriptError>& error() const { return error_; }

  private:
    bool stop(ScriptError error);
    void waitInRealTime(const ScriptRealTimeWait& wait, const ScriptCommand& command);

    ScriptHost& host_;
    const ScriptCommandSet& commands_;
    std::optional<ScriptError> error_;
};

}  // namespace engine
