// Driver scripts: the built-in commands, the command registry and the line parser.
#include "engine/run/Script.h"
#include "engine/core/FloatText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

using Args = std::vector<ScriptArgSpec>;

// The limit is checked before the first frame, so a refused command leaves the game as it was. It
// lets 24 * 3600 * 60 = 5,184,000 frames through and refuses one more. A game that ends partway
// stops the loop without an error.
std::optional<std::string> stepFrames(ScriptHost& host, long long frames) {
    if (frames > kScriptMaxFrames) return "more than a day of frames in one command";
    for (long long i = 0; i < frames && !host.gameEnded(); ++i) host.stepFrame();
    return std::nullopt;
}

// Turns the host's yes or no into a command result. The message holds only the path, since the
// host has already logged the cause; the command's first argument must be a text.
std::optional<std::string> written(bool ok, const ScriptCommand& command) {
    if (ok) return std::nullopt;
    return "could not write \"" + command.text(0) + "\"";
}

using Result = std::optional<std::string>;

// A built-in command that always succeeds.
template <typename Action>
ScriptHandler always(Action action) {
    return [action](ScriptHost& host, const ScriptCommand& command) -> Result {
        action(host, command);
        return std::nullopt;
    };
}

// Keys by SDL's names ("Left", "Space", "Left Shift") and a controller's buttons by SDL's ("a",
// "start", "dpleft"), each with a press that holds it down for one frame.
void addKeysAndPads(ScriptCommandSet& set) {
    const ScriptTarget scene = ScriptTarget::RunningScene;
    // `key` and `button` are makers of handlers: called with true they give the press, with false
    // the release. That lets `press` below build both halves from one of them.
    auto key = [](bool down) {
        return [down](ScriptHost& h, const ScriptCommand& c) -> Result {
            if (h.pushKey(c.text(0), down)) return std::nullopt;
            return "no key named \"" + c.text(0) + "\"";
        };
    };
    auto button = [](bool down) {
        return [down](ScriptHost& h, const ScriptCommand& c) -> Result {
            if (h.padButton(c.text(0), down)) return std::nullopt;
            return "no controller with a button \"" + c.text(0) + "\"";
        };
    };
    // Down, one frame, up: the frame between lets the game see the key held. When the press fails,
    // no frame runs and no release is sent; otherwise the release's result is the command's own.
    auto press = [](auto act) {
        return [act](ScriptHost& h, const ScriptCommand& c) -> Result {
            if (Result error = act(true)(h, c)) return error;
            h.stepFrame();
            return act(false)(h, c);
        };
    };
    // A key's name is Text because it may hold a space, as in "Left Shift". A button's name is a
    // single token, so it is a Word and anything after it is an error.
    const Args name = {{ScriptArg::Text, "NAME"}};
    set.add("key-down", name, key(true), scene);
    set.add("key-up", name, key(false), scene);
    set.add("key", name, press(key), scene);
    const Args buttonName = {{ScriptArg::Word, "BUTTON"}};
    set.add("pad-down", buttonName, button(true), scene);
    set.add("pad-up", buttonName, button(false), scene);
    // A controller reports its state as of each frame, so a press also waits a frame after the
    // release: a second press straight after would otherwise never have been let go.
    set.add(
        "pad", buttonName,
        [press, button](ScriptHost& h, const ScriptCommand& c) -> Result {
            // Two frames pass in all, one with the button held and one after its release. A failed
            // press returns before the second.
            if (Result error = press(button)(h, c)) return error;
            h.stepFrame();
            return std::nullopt;
        },
        scene);
    // The range is not checked here: the parser lets through any finite number, and the host's
    // false stands for both causes, which is why the message names both.
    set.add("pad-stick", {{ScriptArg::Number, "X"}}, [](ScriptHost& h, const ScriptCommand& c) {
        return h.padStick(c.number(0)) ? Result{} : Result{"no controller, or X outside -1..1"};
    });
    // A frame for SDL to announce the controller and the game to open it.
    set.add("pad-attach", {}, [](ScriptHost& h, const ScriptCommand&) {
        if (!h.padAttach(true)) return Result{"a controller is attached already"};
        h.stepFrame();
        return Result{};
    });
    set.add("pad-detach", {}, [](ScriptHost& h, const ScriptCommand&) {
        return h.padAttach(false) ? Result{} : Result{"no controller to detach"};
    });
}

void addBuiltins(ScriptCommandSet& set) {
    const Args point = {{ScriptArg::Number, "X"}, {ScriptArg::Number, "Y"}};
    const Args file = {{ScriptArg::Text, "FILE"}};
    // `x` and `y` read arguments 0 and 1 as doubles, so they fit only commands declared with
    // `point`.
    auto x = [](const ScriptCommand& c) { return static_cast<float>(c.number(0)); };
    auto y = [](const ScriptCommand& c) { return static_cast<float>(c.number(1)); };
    set.add("wait", {{ScriptArg::NonNegativeNumber, "SECONDS"}},
            [](ScriptHost& h, const ScriptCommand& c) {
                // Seconds are rounded to the nearest frame: 0.5 gives 30 frames, 0.01 gives 0.6
                // and so one frame, 0.005 gives 0.3 and so none.
                return stepFrames(h, std::llround(c.number(0) * kScriptFramesPerSecond));
            });
    set.add("frames", {{ScriptArg::NonNegativeInteger, "N"}},
            [](ScriptHost& h, const ScriptCommand& c) { return stepFrames(h, c.integer(0)); });
    const ScriptTarget scene = ScriptTarget::RunningScene;
    // `down`, `move` and `up` hand over an event and run no frame. The game takes it in with the
    // next frame, so a script needs `frames` or `wait` before it looks at the effect.
    set.add("down", point, always([=](ScriptHost& h, auto& c) { h.touchDown(x(c), y(c)); }), scene);
    set.add("move", point, always([=](ScriptHost& h, auto& c) { h.touchMove(x(c), y(c)); }), scene);
    set.add("up", point, always([=](ScriptHost& h, auto& c) { h.touchUp(x(c), y(c)); }), scene);
    // The frame between makes the touch last one frame. The release is still waiting when the
    // command ends, and the next frame that runs delivers it.
    set.add("tap", point, always([=](ScriptHost& h, auto& c) {
                h.touchDown(x(c), y(c));
                h.stepFrame();
                h.touchUp(x(c), y(c));
            }),
            scene);
    set.add("back", {}, always([](ScriptHost& h, auto&) { h.backKey(); }), scene);
    // Both keep the default Engine target, as they act on the run and not on a scene, so a waiting
    // scene switch is not settled first.
    set.add("background", {}, always([](ScriptHost& h, auto&) { h.enterBackground(); }));
    set.add("foreground", {}, always([](ScriptHost& h, auto&) { h.enterForeground(); }));
    set.add("clock", {{ScriptArg::DateTime, "YYYY-MM-DD HH:MM:SS"}},
            always([](ScriptHost& h, auto& c) { h.setClock(c.dateTime(0)); }));
    set.add(
        "dump-tree", file,
        [](ScriptHost& h, const ScriptCommand& c) { return written(h.dumpTree(c.text(0)), c); },
        scene);
    // The save record exists apart from the scene, so unlike `dump-tree` this neither needs a
    // running scene nor settles a waiting switch.
    set.add("dump-store", file, [](ScriptHost& h, const ScriptCommand& c) {
        return written(h.dumpStore(c.text(0)), c);
    });
    set.add(
        "screenshot", file,
        [](ScriptHost& h, const ScriptCommand& c) { return written(h.screenshot(c.text(0)), c); },
        scene);
    set.add("log-mark", {{ScriptArg::Text, "TEXT"}},
            always([](ScriptHost& h, auto& c) { h.logMark(c.text(0)); }));
    set.add("frame-stats-restart", {}, [](ScriptHost& h, const ScriptCommand&) -> Result {
        if (h.restartFrameStats()) return std::nullopt;
        return "this run keeps no frame statistics (a window with --frame-stats keeps them)";
    });
    addKeysAndPads(set);
}

// The parser cuts a line at '#' and splits it at spaces, so a name holding either could never be
// matched. Capitals are refused too, and lookup is by exact match.
bool validName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

// Line feeds need no place here because the parser has already cut the text into lines.
bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the same text, empty when there is nothing but space. '\r' is dropped
// only at the end, where a "\r\n" line leaves it; elsewhere it stays part of a token.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first token of `rest` (already trimmed at the front).
std::string_view nextToken(std::string_view& rest) {
    // From "tap 10 20" this returns "tap" and leaves "10 20", trimmed and ready for the next call.
    // An empty `rest` gives an empty token. Both views point into the script text, which must
    // outlive them.
    size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) ++end;
    std::string_view token = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return token;
}

// The number must use up the whole token: "12px" stops at the 'p' and is refused instead of being
// read as 12.
template <typename T>
std::optional<T> parseWhole(std::string_view token) {
    T value{};
    auto [end, ec] = fromChars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// Reads exactly `count` decimal digits from s at pos.
std::optional<int> digits(std::string_view s, size_t pos, size_t count) {
    // Signs and spaces are refused, so the result is never negative. From "2024-02-29" at 5 for 2
    // digits it goes 0, then 0 * 10 + 2 = 2. Callers ask for at most four digits, which an int
    // holds easily.
    if (pos + count > s.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

// Counting from the end lets one check serve both shapes: in a date of 10 characters the
// separators fall at 4 and 7, in a time of 8 at 2 and 5.
bool separatorsAt(std::string_view s, char separator) {
    return s.size() >= 8 && s[s.size() - 6] == separator && s[s.size() - 3] == separator;
}

// `month` must be 1 to 12, since it indexes the table. 2024 and 2000 are leap years; 2100 is not,
// being divisible by 100 but not by 400.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<ScriptDateTime> parseDateTime(std::string_view date, std::string_view time) {
    // The exact lengths come first, as the fixed positions read below depend on them. They also
    // make leading zeros compulsory: "2024-2-9" is refused.
    if (date.size() != 10 || !separatorsAt(date, '-')) return std::nullopt;
    if (time.size() != 8 || !separatorsAt(time, ':')) return std::nullopt;
    auto year = digits(date, 0, 4), month = digits(date, 5, 2), day = digits(date, 8, 2);
    auto hour = digits(time, 0, 2), minute = digits(time, 3, 2), second = digits(time, 6, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The wall clock counts from 1970, so earlier dates cannot be set.
    if (*year < 1970 || *month < 1 || *month > 12) return std::nullopt;
    // This must follow the month check, which keeps the table index in range. 2023-02-29 fails
    // here, as that month has 28 days.
    if (*day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    // No lower bounds are needed because `digits` gives no negative value. A leap second, written
    // as 60, is refused.
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return ScriptDateTime{*year, *month, *day, *hour, *minute, *second};
}

// Reads one argument of the given shape off `rest`; nullopt with `error` set on failure.
std::optional<ScriptValue> readArg(const ScriptArgSpec& argSpec, std::string_view& rest,
                                   std::string& error) {
    // Text keeps its inner spaces and any quotes as written. It cannot be empty here, because
    // `arityMatches` has already asked for at least one token.
    if (argSpec.kind == ScriptArg::Text) {
        std::string text(rest);
        rest = {};
        return text;
    }
    std::string_view token = nextToken(rest);
    // Returns nullopt as well as setting the message, so a case can report and leave in one
    // statement.
    auto bad = [&](const char* what) {
        error = argSpec.name + " must be " + what + ", got \"" + std::string(token) + "\"";
        return std::nullopt;
    };
    switch (argSpec.kind) {
        case ScriptArg::Number:
        case ScriptArg::NonNegativeNumber: {
            auto value = parseWhole<double>(token);
            // The finite check keeps infinity and NaN out of coordinates and frame counts, where
            // later comparisons and rounding would go wrong.
            if (!value || !std::isfinite(*value)) return bad("a number");
            if (argSpec.kind == ScriptArg::NonNegativeNumber && *value < 0) {
                return bad("a number of 0 or more");
            }
            return *value;
        }
        case ScriptArg::Integer:
        case ScriptArg::NonNegativeInteger: {
            auto value = parseWhole<long long>(token);
            if (!value) return bad("a whole number");
            if (argSpec.kind == ScriptArg::NonNegativeInteger && *value < 0) {
                return bad("a whole number of 0 or more");
            }
            return *value;
        }
        case ScriptArg::Word:
            return std::string(token);
        case ScriptArg::DateTime: {
            // The only kind that takes a second token; `arityMatches` counts it as two for the
            // same reason.
            std::string_view time = nextToken(rest);
            auto value = parseDateTime(token, time);
            if (!value) {
                error = "bad date and time \"" + std::string(token) + " " + std::string(time) +
                        "\", expected a real YYYY-MM-DD HH:MM:SS";
                return std::nullopt;
            }
            return *value;
        }
        case ScriptArg::Text:
            break;
    }
    assert(false && "unhandled argument kind");
    return std::nullopt;
}

// The argument count is checked before any argument is read, so "tap 1" is reported as a
// missing argument rather than as a badly formed one.
size_t countTokens(std::string_view rest) {
    // `rest` is a copy of the view, so counting uses up nothing of the caller's line.
    size_t count = 0;
    while (!rest.empty()) {
        nextToken(rest);
        ++count;
    }
    return count;
}

// "tap 1 2" needs 2 and allows 2; one optional number needs 0 and allows 1. Text has no upper
// count and only needs a token beyond the required ones before it. Returning there is right
// because `add` accepts Text only in last place.
bool arityMatches(const ScriptCommandDef& def, std::string_view rest) {
    const size_t given = countTokens(rest);
    size_t needed = 0, allowed = 0;
    for (const ScriptArgSpec& argSpec : def.args) {
        if (argSpec.kind == ScriptArg::Text) return given > needed;
        const size_t tokens = argSpec.kind == ScriptArg::DateTime ? 2 : 1;
        allowed += tokens;
        if (!argSpec.optional) needed += tokens;
    }
    return given >= needed && given <= allowed;
}

}  // namespace

// In these four accessors an index past the end throws std::out_of_range and a wrong type throws
// std::bad_variant_access. A handler with optional arguments must therefore look at args.size()
// first.
double ScriptCommand::number(size_t i) const {
    return std::get<double>(args.at(i));
}
long long ScriptCommand::integer(size_t i) const {
    return std::get<long long>(args.at(i));
}
const std::string& ScriptCommand::text(size_t i) const {
    return std::get<std::string>(args.at(i));
}
const ScriptDateTime& ScriptCommand::dateTime(size_t i) const {
    return std::get<ScriptDateTime>(args.at(i));
}

std::string ScriptError::text() const {
    return "script:" + std::to_string(line) + ": " + message;
}

std::string ScriptCommandDef::usage() const {
    std::string usage = name;
    for (const ScriptArgSpec& argSpec : args)
        usage += argSpec.optional ? " [" + argSpec.name + "]" : " " + argSpec.name;
    return usage;
}

// The built-in commands go in first, and `add` refuses a taken name, so the game can add to them
// but not replace them.
ScriptCommandSet::ScriptCommandSet() {
    addBuiltins(*this);
}

bool ScriptCommandSet::add(std::string name, std::vector<ScriptArgSpec> args, ScriptHandler handler,
                           ScriptTarget target) {
    // Doubles as the flag that ends the checks: once it is set, the loops below stop and nothing
    // is registered.
    const char* problem = nullptr;
    if (!validName(name))
        problem = "is not a valid command name (a-z, 0-9, '-')";
    else if (commands_.count(name))
        problem = "is already a command";
    else if (!handler)
        problem = "has no handler";
    // Written as i + 1 < size so that an empty list does not wrap round below zero.
    for (size_t i = 0; i + 1 < args.size() && !problem; ++i) {
        if (args[i].kind == ScriptArg::Text) problem = "has a TEXT argument that is not last";
        if (args[i].optional && !args[i + 1].optional)
            problem = "has a required argument after an optional one";
    }
    // A separate pass because the loop above never tests the last argument for this, and that is
    // the one place where Text is allowed.
    for (size_t i = 0; i < args.size() && !problem; ++i) {
        if (args[i].optional && args[i].kind == ScriptArg::Text)
            problem = "has an optional TEXT argument";
    }
    if (problem) {
        log("script: [%s] %s; not registered", name.c_str(), problem);
        return false;
    }
    // The key is copied beforehand because the name itself is moved into the definition within the
    // same call.
    std::string key = name;
    // The wait and the task start out empty; `addWaiting` and `addTask` fill them in once the
    // entry exists.
    commands_.emplace(std::move(key),
                      ScriptCommandDef{std::move(name), std::move(args), std::move(handler), target,
                                       std::nullopt, nullptr});
    return true;
}

bool ScriptCommandSet::addWaiting(std::string name, std::vector<ScriptArgSpec> args,
                                  ScriptRealTimeWait wait, ScriptHandler handler) {
    const char* problem = nullptr;
    if (!wait.pending)
        problem = "waits for nothing";
    else if (!args.empty() && args[0].kind != ScriptArg::NonNegativeNumber)
        problem = "has a first argument that is not its seconds";
    if (problem) {
        log("script: [%s] %s; not registered", name.c_str(), problem);
        return false;
    }
    // `add` takes the name away, so a copy is kept to find the new entry. The lookup cannot miss,
    // as `add` has just succeeded.
    const std::string key = name;
    if (!add(std::move(name), std::move(args), std::move(handler))) return false;
    commands_.find(key)->second.wait = std::move(wait);
    return true;
}

bool ScriptCommandSet::addTask(std::string name, std::vector<ScriptArgSpec> args,
                               ScriptTaskMaker task, ScriptTarget target) {
    if (!task) {
        log("script: [%s] has no task; not registered", name.c_str());
        return false;
    }
    // Holds its own copy of the maker, since the original is moved into the definition below. The
    // maker is called on every run, so each run gets a task of its own.
    auto runToItsEnd = [task](ScriptHost& host,
                              const ScriptCommand& command) -> std::optional<std::string> {
        // A maker that reports no error must supply a task, as it is used from here on without a
        // check.
        ScriptTaskStart start = task(host, command);
        if (start.error) return start.error;
        // `goesOn` is asked before the first frame, so a task with nothing to do steps none. The
        // frame in which the game ends still gets its `afterFrame`, and `finish` follows however
        // the loop ended.
        while (start.task->goesOn() && !host.gameEnded()) {
            host.stepFrame();
            start.task->afterFrame(kScriptFrameSeconds);
        }
        start.task->finish();
        return std::nullopt;
    };
    const std::string key = name;
    if (!add(std::move(name), std::move(args), runToItsEnd, target)) return false;
    commands_.find(key)->second.task = std::move(task);
    return true;
}

// Reading argument 0 as a number relies on `addWaiting` having refused any other kind in first
// place.
double ScriptRealTimeWait::limit(const ScriptCommand& command) const {
    return command.args.empty() ? defaultSeconds : command.number(0);
}

// The map compares string views directly, so no string is built. The pointer stays good while more
// commands are added, because map entries do not move.
const ScriptCommandDef* ScriptCommandSet::find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

// The whole text is parsed before a result is handed back, so a mistake on the last line is known
// before the first command runs.
ScriptParseResult ScriptParser::parse(std::string_view text) const {
    ScriptParseResult result;
    int line = 0;
    for (size_t pos = 0; pos < text.size();) {
        ++line;
        // A last line without a line feed ends at the text's end. In "a\nb" the first line ends at
        // 1 and the second at 3; `pos` then becomes 4, past the size, and the loop stops.
        size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // '#' cuts the line wherever it stands, even inside a Text argument: "log-mark part #2"
        // logs "part". Without one, the whole line is kept.
        std::string_view rest = trim(raw.substr(0, raw.find('#')));
        if (rest.empty()) continue;
        std::string_view name = nextToken(rest);
        // Commands already read are dropped, so a caller never holds half a script.
        auto fail = [&](std::string message) {
            result.commands.clear();
            result.error = ScriptError{line, std::move(message)};
            return result;
        };
        const ScriptCommandDef* def = commands_.find(name);
        if (!def) return fail("unknown command \"" + std::string(name) + "\"");
        if (!arityMatches(*def, rest))
            return fail("wrong number of arguments, usage: " + def->usage());
        ScriptCommand command{line, def->name, {}};
        for (const ScriptArgSpec& argSpec : def->args) {
            // Leaving at the first missing optional argument is enough, since `add` lets only
            // optional ones follow it. Without this, an empty token would be read and reported as
            // badly formed.
            if (argSpec.optional && rest.empty()) break;
            std::string error;
            auto value = readArg(argSpec, rest, error);
            if (!value) return fail(def->name + ": " + error);
            command.args.push_back(std::move(*value));
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace engine
