// Executes driver-script commands through the handlers of the command set.
#include "engine/run/ScriptRunner.h"

#include "engine/core/Log.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {

// Feeds driver-script commands one at a time to their handlers and stops at the first that fails
// or ends the game. Text, whether passed in or read from a file, is parsed whole before anything
// runs; each command is then looked up by name, may wait, and acts on the host. Errors pass
// through stop(), which logs and keeps them, so a run's result is simply whether an error is held.
// A game that ends sets none, so that run still returns true.
bool ScriptRunner::run(const std::vector<ScriptCommand>& script) {
    error_.reset();
    for (const ScriptCommand& command : script) {
        if (!runCommand(command)) break;
    }
    return !error_;
}

bool ScriptRunner::runCommand(const ScriptCommand& command, bool waited) {
    const ScriptCommandDef* def = commands_.find(command.name);
    if (!def) return stop({command.line, "unknown command \"" + command.name + "\""});
    // A wait that runs out of time is no error: the handler is called whether or not the answer
    // came.
    if (def->wait && !waited) waitInRealTime(*def->wait, command);
    if (def->target == ScriptTarget::RunningScene) host_.settleScene();
    if (auto message = def->handler(host_, command)) {
        return stop({command.line, command.name + ": " + *message});
    }
    if (host_.gameEnded()) {
        log("script: [line %d] the game ended; the rest of the script is not run", command.line);
        return false;
    }
    return true;
}

// The frames go on meanwhile, as fast as they run: what answers (a transfer's end) is taken in
// at a frame's step.
void ScriptRunner::waitInRealTime(const ScriptRealTimeWait& wait, const ScriptCommand& command) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wait.limit(command));
    while (wait.pending() && std::chrono::steady_clock::now() < until && !host_.gameEnded()) {
        host_.stepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ScriptRunner::runText(std::string_view text) {
    ScriptParseResult parsed = ScriptParser(commands_).parse(text);
    if (!parsed.ok()) return stop(*parsed.error);
    return run(parsed.commands);
}

bool ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it passes here and is parsed as
    // empty text.
    if (!in) return stop({0, "cannot read the script \"" + path + "\""});
    return runText(text.str());
}

bool ScriptRunner::stop(ScriptError error) {
    log("%s", error.text().c_str());
    error_ = std::move(error);
    return false;
}

}  // namespace engine
