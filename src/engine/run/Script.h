// Driver scripts: the command set (built-in commands plus those the game registers) and the
// parser that turns script text into commands with their line numbers.
#pragma once

#include "engine/run/ScriptHost.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

constexpr int kScriptFramesPerSecond = 60;
constexpr double kScriptFrameSeconds = 1.0 / kScriptFramesPerSecond;
// One day of virtual time: a longer wait is a typo, not a test.
constexpr long long kScriptMaxFrames = 24LL * 3600 * kScriptFramesPerSecond;

// The shape of one argument.
enum class ScriptArg {
    Number,              // a finite decimal number
    NonNegativeNumber,   // ... of 0 or more
    Integer,             // a whole number
    NonNegativeInteger,  // ... of 0 or more
    Word,                // one token
    Text,                // the rest of the line, trimmed, not empty; only as the last argument
    DateTime,            // YYYY-MM-DD HH:MM:SS (two tokens), a real calendar date
};

struct ScriptArgSpec {
    ScriptArg kind;
    std::string name;  // shown in usage messages, e.g. "SECONDS"
    // May be left out; only at the end of the list, never Text. A command given fewer
    // arguments simply has fewer values in ScriptCommand::args.
    bool optional = false;
};

// Number and NonNegativeNumber give double, the integers long long, Word and Text string.
using ScriptValue = std::variant<double, long long, std::string, ScriptDateTime>;

struct ScriptCommand {
    int line = 0;  // 1-based line of the script
    std::string name;
    std::vector<ScriptValue> args;

    // Typed access; asking for the wrong type is a programming error (asserts).
    double number(size_t i) const;
    long long integer(size_t i) const;
    const std::string& text(size_t i) const;
    const ScriptDateTime& dateTime(size_t i) const;
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string text() const;  // "script:LINE: message"
};

// What a command acts on. One on the running scene (input, the tree dump, a screenshot, the
// game's bot) first lets a scene switch asked for by an earlier command take effect, through
// ScriptHost::settleScene, so "level 2" then "autoplay" plays level 2 rather than the board the
// switch is about to replace.
enum class ScriptTarget { Engine, RunningScene };

// Runs one command against the host; returns an error message to stop the script.
using ScriptHandler =
    std::function<std::optional<std::string>(ScriptHost& host, const ScriptCommand& command)>;

// What a command waits for before it runs: something outside the game (the network) that answers
// in real time, however fast the script's clock runs. While `pending` is true, for at most the
// command's first argument in seconds (`defaultSeconds` when it is left out), the game runs on: a
// runner that can block steps frames and sleeps between them; the page, which must hand every
// animation frame back to the browser for its network to answer, runs real frames.
struct ScriptRealTimeWait {
    std::function<bool()> pending;
    double defaultSeconds = 10;
    double limit(const ScriptCommand& command) const;
};

// A command that lasts many frames (the bot playing a level), as an object looked at after each
// frame: a runner that can block steps frames of the driver's clock while it goes on; the page,
// asked to drive in real time, lets its own animation frames run meanwhile, so the command plays
// at the speed a player would see.
class ScriptTask {
  public:
    virtual ~ScriptTask() = default;
    virtual bool goesOn() const = 0;
    // After each frame while it goes on, with that frame's seconds.
    virtual void afterFrame(double seconds) = 0;
    // Once, when it no longer goes on or the game has ended.
    virtual void finish() = 0;
};

// The task a command starts, or why it cannot start (the script stops there).
struct ScriptTaskStart {
    std::unique_ptr<ScriptTask> task;
    std::optional<std::string> error;
};
using ScriptTaskMaker =
    std::function<ScriptTaskStart(ScriptHost& host, const ScriptCommand& command)>;

struct ScriptCommandDef {
    std::string name;
    std::vector<ScriptArgSpec> args;
    ScriptHandler handler;
    ScriptTarget target = ScriptTarget::Engine;
    std::optional<ScriptRealTimeWait> wait;  // run after it, when there is one
    ScriptTaskMaker task;  // for a command that lasts; its handler then runs the task to its end
    std::string usage() const;  // "tap X Y", "autoplay [SECONDS]"
};

// Every command a script may use. Starts with the built-in commands; the game adds its own.
class ScriptCommandSet {
  public:
    ScriptCommandSet();

    // Registers a command. A name already taken, a name that is not lower-case letters, digits
    // and '-', a Text argument that is not last, an optional argument followed by a required
    // one, an optional Text or an empty handler logs `script: [name] ...` and returns false.
    bool add(std::string name, std::vector<ScriptArgSpec> args, ScriptHandler handler,
             ScriptTarget target = ScriptTarget::Engine);
    // The same for a command that first waits in real time; its first argument, when it has
    // one, must be a NonNegativeNumber (the seconds it waits at most).
    bool addWaiting(std::string name, std::vector<ScriptArgSpec> args, ScriptRealTimeWait wait,
                    ScriptHandler handler);
    // A command that lasts (ScriptTask), whose handler steps the driver's frames for it.
    bool addTask(std::string name, std::vector<ScriptArgSpec> args, ScriptTaskMaker task,
                 ScriptTarget target = ScriptTarget::Engine);
    const ScriptCommandDef* find(std::string_view name) const;

  private:
    std::map<std::string, ScriptCommandDef, std::less<>> commands_;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;  // the first error; commands is empty then
    bool ok() const { return !error; }
};

// Turns script text into commands. `#` starts a comment; blank lines are skipped; tokens are
// separated by spaces or tabs; "\r\n" line ends are accepted.
class ScriptParser {
  public:
    explicit ScriptParser(const ScriptCommandSet& commands) : commands_(commands) {}
    ScriptParseResult parse(std::string_view text) const;

  private:
    const ScriptCommandSet& commands_;
};

}  // namespace engine
