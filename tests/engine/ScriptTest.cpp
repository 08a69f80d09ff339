// Driver scripts: parsing into commands, running them against a recording host, errors with
// their line numbers, and commands the game registers.
#include "engine/core/Log.h"
#include "engine/run/Script.h"
#include "engine/run/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Records every call as one line of text; files named in `unwritable` fail to be written.
class RecordingHost : public engine::ScriptHost {
  public:
    // Calls of different kinds share one list, so a single comparison with an expected vector
    // checks both what was called and in what order.
    std::vector<std::string> calls;
    // Matched by exact path. It starts empty, so a test that adds nothing sees its dumps and
    // screenshots succeed.
    std::set<std::string> unwritable;

    void stepFrame() override { calls.push_back("frame"); }
    void settleScene() override { calls.push_back("settle"); }
    void touchDown(float x, float y) override { point("down", x, y); }
    void touchMove(float x, float y) override { point("move", x, y); }
    void touchUp(float x, float y) override { point("up", x, y); }
    void backKey() override { calls.push_back("back"); }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    // The fields are written without zero padding, so the script's 2024-02-29 is recorded as
    // 2024/2/29; expected strings must follow that form.
    void setClock(const engine::ScriptDateTime& t) override {
        std::ostringstream out;
        out << "clock " << t.year << "/" << t.month << "/" << t.day << " " << t.hour << ":"
            << t.minute << ":" << t.second;
        calls.push_back(out.str());
    }
    bool dumpTree(const std::string& path) override { return file("tree", path); }
    bool dumpStore(const std::string& path) override { return file("store", path); }
    bool screenshot(const std::string& path) override { return file("shot", path); }
    // The brackets make stray spaces at either end of the text visible in a comparison.
    void logMark(const std::string& text) override { calls.push_back("mark [" + text + "]"); }
    // The call is recorded before the answer is given, so a refused restart still shows up in the
    // list.
    bool restartFrameStats() override {
        calls.push_back("restart stats");
        return keepsFrameStats;
    }
    bool keepsFrameStats = true;

    // Counts the entries that are exactly "frame", whichever command stepped them: the frame
    // inside a tap counts as much as one from frames or wait.
    size_t frames() const { return std::count(calls.begin(), calls.end(), "frame"); }

  private:
    // Default stream formatting drops trailing zeros, so 200.5 stays "200.5" while 100.0 is
    // recorded as "100".
    void point(const char* what, float x, float y) {
        std::ostringstream out;
        out << what << " " << x << " " << y;
        calls.push_back(out.str());
    }
    bool file(const char* what, const std::string& path) {
        // Recorded before success is decided, so a write that fails is still listed as attempted.
        calls.push_back(std::string(what) + " [" + path + "]");
        return !unwritable.count(path);
    }
};

// Wires a command set, a host and a runner together and gathers log lines. The order of the
// members matters: they are built in the order declared, and the runner is built from the host and
// the commands. Tests add commands after the runner exists and expect it to find them.
struct Fixture {
    engine::ScriptCommandSet commands;
    RecordingHost host;
    engine::ScriptRunner runner{host, commands};
    std::vector<std::string> log;
    Fixture() {
        // The sink holds a pointer to this fixture, so the fixture has to stay where it was built
        // for as long as the sink is set.
        engine::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The destructor's body runs before the members are destroyed, so the sink is gone before the
    // log it writes to. Without this, a later log line would write into a dead vector.
    ~Fixture() { engine::setLogSink(nullptr); }
};

TEST(Script, RunsEveryBuiltInCommandInOrder) {
    Fixture f;
    // The script's layout is part of the test: a comment line and a trailing comment, a CRLF
    // ending, a blank line, leading spaces, a tab between name and argument, a path with a space
    // in it, and a last line that ends without a newline.
    const char* script =
        "# start of the walk\n"
        "clock 2024-02-29 23:59:58\r\n"
        "\n"
        "  frames 2   # settle\n"
        "down 100 200.5\n"
        "move\t110 -3\n"
        "up 110 190\n"
        "tap 360 640\n"
        "back\n"
        "background\n"
        "foreground\n"
        "dump-tree out/tree one.json\n"
        "dump-store store.json\n"
        "screenshot shot.png\n"
        "log-mark   reached the map  \n"
        "wait 0.05";  // no final newline
    // The streamed message is evaluated only if the assertion fails, so the error is read only
    // when the run did not succeed.
    ASSERT_TRUE(f.runner.runText(script)) << f.runner.error()->text();
    // Each command that acts on the running scene first lets a switch asked for take effect.
    const std::vector<std::string> expected = {"clock 2024/2/29 23:59:58",
                                               "frame",
                                               "frame",
                                               "settle",
                                               "down 100 200.5",
                                               "settle",
                                               "move 110 -3",
                                               "settle",
                                               "up 110 190",
                                               "settle",
                                               "down 360 640",
                                               "frame",
                                               "up 360 640",
                                               "settle",
                                               "back",
                                               "background",
                                               "foreground",
                                               "settle",
                                               "tree [out/tree one.json]",
                                               "store [store.json]",
                                               "settle",
                                               "shot [shot.png]",
                                               "mark [reached the map]",
                                               "frame",
                                               "frame",
                                               "frame"};
    // A tap becomes a touch down, one frame and a touch up. The last three frames come from wait
    // 0.05, as 0.05 * 60 = 3. The clock, frames, background, foreground, dump-store and log-mark
    // commands have no settle before them.
    EXPECT_EQ(f.host.calls, expected);
    // A run that succeeds logs nothing; the text of log-mark goes to the host, not to this sink.
    EXPECT_TRUE(f.log.empty());
}

TEST(Script, ParsedCommandsKeepTheirLinesAndTypedArguments) {
    engine::ScriptCommandSet commands;
    auto parsed = engine::ScriptParser(commands).parse("\n# x\nwait 1.5\n\ntap 3 4\nframes 7\n");
    ASSERT_TRUE(parsed.ok());
    // The checks below index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[0].name, "wait");
    EXPECT_DOUBLE_EQ(parsed.commands[0].number(0), 1.5);
    EXPECT_EQ(parsed.commands[1].line, 5);
    // Arguments are counted from 0, so number(1) is the tap's Y.
    EXPECT_DOUBLE_EQ(parsed.commands[1].number(1), 4);
    EXPECT_EQ(parsed.commands[2].integer(0), 7);
}

TEST(Script, WaitRoundsToWholeFramesOfASixtiethOfASecond) {
    // The count is the nearest whole number to seconds * 60: 0.01 gives 0.6 and so one frame,
    // 0.008 gives 0.48 and so none. The exponent form 1e-1 is read as 0.1, which gives 6.
    const std::pair<const char*, size_t> cases[] = {
        {"0", 0}, {"0.5", 30}, {"1.5", 90}, {"0.01", 1}, {"0.008", 0}, {"2", 120}, {"1e-1", 6},
    };
    for (auto [seconds, frames] : cases) {
        SCOPED_TRACE(seconds);
        // A new fixture for each case keeps the frames of one wait out of the count of the next.
        Fixture f;
        ASSERT_TRUE(f.runner.runText(std::string("wait ") + seconds));
        EXPECT_EQ(f.host.frames(), frames);
    }
}

TEST(Script, ReportsScriptErrorsWithTheirLineAndRunsNothing) {
    // Each message is matched as a prefix, which lets most clock cases stop at "bad date and
    // time". In the first case a valid back comes before the bad line and still must not run, so
    // the whole script is parsed before anything starts. The words nan and inf are refused
    // although common number parsers accept them. A log-mark followed only by a comment counts as
    // having no argument.
    const std::pair<const char*, const char*> cases[] = {
        {"back\njump 1 2", "script:2: unknown command \"jump\""},
        {"tap 1", "script:1: wrong number of arguments, usage: tap X Y"},
        {"tap 1 2 3", "script:1: wrong number of arguments, usage: tap X Y"},
        {"back now", "script:1: wrong number of arguments, usage: back"},
        {"tap one 2", "script:1: tap: X must be a number, got \"one\""},
        {"move 1 2px", "script:1: move: Y must be a number, got \"2px\""},
        {"down nan 2", "script:1: down: X must be a number, got \"nan\""},
        {"down 1 inf", "script:1: down: Y must be a number, got \"inf\""},
        {"\n\nwait -1", "script:3: wait: SECONDS must be a number of 0 or more, got \"-1\""},
        {"frames 1.5", "script:1: frames: N must be a whole number, got \"1.5\""},
        {"frames -2", "script:1: frames: N must be a whole number of 0 or more, got \"-2\""},
        {"clock 2023-02-29 10:00:00",
         "script:1: clock: bad date and time \"2023-02-29 10:00:00\", expected a real "
         "YYYY-MM-DD HH:MM:SS"},
        {"clock 2024-13-01 10:00:00", "script:1: clock: bad date and time"},
        {"clock 2024-04-31 10:00:00", "script:1: clock: bad date and time"},
        {"clock 2024-01-01 24:00:00", "script:1: clock: bad date and time"},
        {"clock 2024-01-01 10:60:00", "script:1: clock: bad date and time"},
        {"clock 2024-1-01 10:00:00", "script:1: clock: bad date and time"},
        {"clock 2024/01/01 10:00:00", "script:1: clock: bad date and time"},
        {"clock 1969-12-31 23:59:59", "script:1: clock: bad date and time"},
        {"clock 2024-01-01",
         "script:1: wrong number of arguments, usage: clock YYYY-MM-DD HH:MM:SS"},
        {"screenshot", "script:1: wrong number of arguments, usage: screenshot FILE"},
        {"log-mark # only a comment", "script:1: wrong number of arguments, usage: log-mark TEXT"},
        {"Tap 1 2", "script:1: unknown command \"Tap\""},
    };
    for (auto [script, message] : cases) {
        SCOPED_TRACE(script);
        Fixture f;
        EXPECT_FALSE(f.runner.runText(script));
        ASSERT_TRUE(f.runner.error());
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // "starts with" check; anything else gives npos.
        EXPECT_EQ(f.runner.error()->text().rfind(message, 0), 0u) << f.runner.error()->text();
        EXPECT_TRUE(f.host.calls.empty());  // a script with an error does not start
        // One failed script gives exactly one log line, with the same text as the stored error.
        ASSERT_EQ(f.log.size(), 1u);
        EXPECT_EQ(f.log[0], f.runner.error()->text());
    }
}

TEST(Script, StopsAtTheFirstCommandThatFails) {
    Fixture f;
    f.host.unwritable.insert("/nope/tree.json");
    EXPECT_FALSE(f.runner.runText("frames 1\ndump-tree ok.json\ndump-tree /nope/tree.json\nback"));
    ASSERT_TRUE(f.runner.error());
    EXPECT_EQ(f.runner.error()->text(), "script:3: dump-tree: could not write \"/nope/tree.json\"");
    const std::vector<std::string> expected = {"frame", "settle", "tree [ok.json]", "settle",
                                               "tree [/nope/tree.json]"};
    // The failed dump is in the list because the host was asked before it answered false.
    EXPECT_EQ(f.host.calls, expected);
}

// A benchmark's script restarts the frame statistics once its screen is reached; a run that keeps
// none (headless, or a window without --frame-stats) says so rather than measuring nothing.
TEST(Script, RestartsTheFrameStatisticsOrSaysTheRunKeepsNone) {
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps);
        Fixture f;
        f.host.keepsFrameStats = keeps;
        // The script succeeds exactly when the host keeps statistics, so the flag is also the
        // expected result.
        EXPECT_EQ(f.runner.runText("frames 1\nframe-stats-restart\nframes 1"), keeps);
        const std::vector<std::string> all = {"frame", "restart stats", "frame"};
        const std::vector<std::string> stopped = {"frame", "restart stats"};
        // In both cases the host is asked to restart. When it answers false, the second "frames 1"
        // is not run, which leaves one frame fewer.
        EXPECT_EQ(f.host.calls, keeps ? all : stopped);
        if (!keeps) {
            EXPECT_EQ(f.runner.error()->text(),
                      "script:2: frame-stats-restart: this run keeps no frame statistics (a "
                      "window with --frame-stats keeps them)");
        }
    }
}

TEST(Script, RefusesAWaitLongerThanADay) {
    Fixture f;
    // A day is 24 * 60 * 60 = 86400 seconds, so this is just over the limit. It is refused
    // outright: no frames are stepped, not even up to the limit.
    EXPECT_FALSE(f.runner.runText("wait 86400.1"));
    EXPECT_EQ(f.runner.error()->text(), "script:1: wait: more than a day of frames in one command");
    EXPECT_EQ(f.host.frames(), 0u);
}

TEST(Script, GameCommandsParseTheirShapeAndRunTheirHandler) {
    Fixture f;
    std::vector<std::string> played;
    // The argument kind is checked while parsing, before the script starts; the handler then
    // checks what the kind cannot express. Returning nullopt means success, and a returned string
    // becomes the error, with the script's line and the command's name put in front.
    ASSERT_TRUE(f.commands.add("level", {{engine::ScriptArg::NonNegativeInteger, "N"}},
                               [&](engine::ScriptHost& host,
                                   const engine::ScriptCommand& c) -> std::optional<std::string> {
                                   // The kind lets 0 through, so the lower bound has to be checked
                                   // here as well as the upper one.
                                   if (c.integer(0) < 1 || c.integer(0) > 110) {
                                       return "no level " + std::to_string(c.integer(0));
                                   }
                                   played.push_back("level " + std::to_string(c.integer(0)));
                                   host.stepFrame();
                                   return std::nullopt;
                               }));
    // A Word ends at the next space, while a Text takes the rest of the line with the spaces
    // around it trimmed. From "12 left-first  keep going" the handler gets 12, "left-first" and
    // "keep going".
    ASSERT_TRUE(f.commands.add(
        "autoplay",
        {{engine::ScriptArg::Integer, "SHOTS"},
         {engine::ScriptArg::Word, "AIM"},
         {engine::ScriptArg::Text, "NOTE"}},
        [&](engine::ScriptHost&, const engine::ScriptCommand& c) -> std::optional<std::string> {
            played.push_back("autoplay " + std::to_string(c.integer(0)) + " " + c.text(1) + " [" +
                             c.text(2) + "]");
            return std::nullopt;
        }));
    ASSERT_TRUE(f.runner.runText("level 3\nautoplay 12 left-first  keep going\n"));
    EXPECT_EQ(played, (std::vector<std::string>{"level 3", "autoplay 12 left-first [keep going]"}));
    // Only the handler of level steps a frame; the runner adds none of its own for these commands.
    EXPECT_EQ(f.host.frames(), 1u);

    // The runner can be used again after a failure, and error() then describes the latest one.
    // Here the handler refuses 111 at run time, after the first back has run.
    EXPECT_FALSE(f.runner.runText("back\nlevel 111\nback"));
    EXPECT_EQ(f.runner.error()->text(), "script:2: level: no level 111");
    // This one fails in parsing instead, as "x" is no whole number, so the handler is not called.
    EXPECT_FALSE(f.runner.runText("level x"));
    EXPECT_EQ(f.runner.error()->text(), "script:1: level: N must be a whole number, got \"x\"");
}

TEST(Script, AnOptionalLastArgumentMayBeLeftOut) {
    Fixture f;
    std::vector<size_t> given;
    std::vector<double> seconds;
    // The third value of the argument, true, marks it as optional.
    ASSERT_TRUE(f.commands.add(
        "autoplay", {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true}},
        [&](engine::ScriptHost&, const engine::ScriptCommand& c) -> std::optional<std::string> {
            given.push_back(c.args.size());
            // An argument left out is absent from args rather than filled with a default, so a
            // handler must look at the size before it reads number(0).
            if (!c.args.empty()) seconds.push_back(c.number(0));
            return std::nullopt;
        }));
    ASSERT_TRUE(f.runner.runText("autoplay\nautoplay 90\n"));
    EXPECT_EQ(given, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(seconds, (std::vector<double>{90}));
    // The usage text puts an optional argument in square brackets.
    EXPECT_FALSE(f.runner.runText("autoplay 1 2"));
    EXPECT_EQ(f.runner.error()->text(),
              "script:1: wrong number of arguments, usage: autoplay [SECONDS]");
    // Being optional does not loosen the check on a value that is given.
    EXPECT_FALSE(f.runner.runText("autoplay -1"));
    EXPECT_EQ(f.runner.error()->text(),
              "script:1: autoplay: SECONDS must be a number of 0 or more, got \"-1\"");

    auto handler = [](engine::ScriptHost&, const engine::ScriptCommand&) {
        return std::optional<std::string>{};
    };
    // Only the last argument may be optional: with A optional and B required, a single number
    // could not be told apart as one or the other.
    EXPECT_FALSE(f.commands.add(
        "gap", {{engine::ScriptArg::Number, "A", true}, {engine::ScriptArg::Number, "B"}},
        handler));
    // A Text argument cannot be optional, even in last place.
    EXPECT_FALSE(f.commands.add("note", {{engine::ScriptArg::Text, "T", true}}, handler));
}

// The frames go on while the command waits for what it waits for, and it runs once that came;
// something that never comes holds it only for its seconds. The command itself runs once, after.
TEST(Script, AWaitingCommandStepsFramesUntilWhatItWaitsForCameOrItsTimeIsUp) {
    struct Case {
        const char* script;
        size_t answerAfterFrames;  // SIZE_MAX: never
        // The number of frames the host must have stepped by the time the handler runs.
        size_t framesBeforeHandler;
    };
    // In the first case the condition holds at 0, 1 and 2 frames and ends at 3, so three frames
    // are stepped. In the second it is false from the start, so none are. In the third it would
    // hold for good, but a wait of 0 seconds is over at once.
    for (const Case& c : {Case{"fetch-wait 30", 3, 3}, Case{"fetch-wait 30", 0, 0},
                          Case{"fetch-wait 0", SIZE_MAX, 0}}) {
        Fixture f;
        // Starts at a value no case expects, so a handler that was never called cannot pass for
        // one called at frame 0.
        size_t framesAtHandler = SIZE_MAX;
        int handled = 0;
        // The condition answers true while there is still something to wait for. The script's
        // SECONDS argument limits how long it may hold the command back.
        ASSERT_TRUE(f.commands.addWaiting(
            "fetch-wait", {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true}},
            {[&] { return f.host.frames() < c.answerAfterFrames; }, 30},
            [&](engine::ScriptHost&, const engine::ScriptCommand&) -> std::optional<std::string> {
                framesAtHandler = f.host.frames();
                ++handled;
                return std::nullopt;
            }));
        ASSERT_TRUE(f.runner.runText(c.script)) << c.script;
        EXPECT_EQ(handled, 1) << c.script;
        EXPECT_EQ(framesAtHandler, c.framesBeforeHandler) << c.script;
    }
}

// Its wait done by the caller (the page, between animation frames), the command runs at once.
TEST(Script, AWaitingCommandAlreadyWaitedForRunsAtOnce) {
    Fixture f;
    int handled = 0;
    // The condition never ends, so any waiting done by the runner would show up as frames.
    ASSERT_TRUE(f.commands.addWaiting(
        "fetch-wait", {}, {[] { return true; }, 30},
        [&](engine::ScriptHost&, const engine::ScriptCommand&) -> std::optional<std::string> {
            ++handled;
            return std::nullopt;
        }));
    engine::ScriptParseResult parsed = engine::ScriptParser(f.commands).parse("fetch-wait");
    ASSERT_TRUE(parsed.ok());
    // The second argument, true, says the wait is already over: the runner skips the condition and
    // goes straight to the handler.
    EXPECT_TRUE(f.runner.runCommand(parsed.commands[0], true));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(f.host.frames(), 0u);
}

// A command that lasts, run by a runner that can block: the driver's frames are stepped while it
// goes on, each one shown to it, and it is finished once; one that cannot start stops the script.
TEST(Script, ALastingCommandRunsOverTheDriversFramesUntilItIsDone) {
    // A task that lasts a given number of frames. The runner owns it through a unique_ptr and it
    // is gone after the run, so what it saw is written through references to the test's own
    // variables, which outlive it.
    struct Counting : engine::ScriptTask {
        int left;
        std::vector<double>& seen;
        int& finished;
        Counting(int frames, std::vector<double>& s, int& f) : left(frames), seen(s), finished(f) {}
        // Asked before the first frame as well, so a task made with 0 frames goes on for none.
        bool goesOn() const override { return left > 0; }
        void afterFrame(double seconds) override {
            seen.push_back(seconds);
            --left;
        }
        void finish() override { ++finished; }
    };
    Fixture f;
    std::vector<double> seen;
    int finished = 0;
    // The handler does not do the work itself: it returns either a task for the runner to drive or
    // a null task with the reason it could not start.
    ASSERT_TRUE(f.commands.addTask(
        "play", {{engine::ScriptArg::Integer, "FRAMES"}},
        [&](engine::ScriptHost&, const engine::ScriptCommand& c) -> engine::ScriptTaskStart {
            if (c.integer(0) < 0) return {nullptr, "no negative frames"};
            return {std::make_unique<Counting>(static_cast<int>(c.integer(0)), seen, finished),
                    std::nullopt};
        },
        engine::ScriptTarget::RunningScene));
    ASSERT_TRUE(f.runner.runText("play 3\nplay 0"));
    // The RunningScene target puts a settle before each play. The first then steps its three
    // frames; the second has 0 frames and adds only its settle.
    EXPECT_EQ(f.host.calls,
              (std::vector<std::string>{"settle", "frame", "frame", "frame", "settle"}));
    // Each frame is reported with the fixed script frame time rather than a measured one, which
    // makes exact comparison possible.
    EXPECT_EQ(seen, std::vector<double>(3, engine::kScriptFrameSeconds));
    // Both tasks are finished, including the one that had no frames to run.
    EXPECT_EQ(finished, 2);

    // With no task created there is nothing to finish, so the count stays at 2; the play on the
    // second line is not reached.
    EXPECT_FALSE(f.runner.runText("play -1\nplay 2"));
    EXPECT_EQ(f.runner.error()->text(), "script:1: play: no negative frames");
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(f.commands.addTask("idle", {}, nullptr));
}

TEST(Script, RefusesBadRegistrations) {
    Fixture f;
    // A valid handler, so that the refusals below come from the name, the arguments or the
    // condition.
    auto handler = [](engine::ScriptHost&, const engine::ScriptCommand&) {
        return std::optional<std::string>{};
    };
    // The set already holds the built-in commands when it is created, so their names are taken.
    EXPECT_FALSE(f.commands.add("tap", {}, handler));
    // Names with a capital letter are refused, and so is an empty name.
    EXPECT_FALSE(f.commands.add("Level", {}, handler));
    EXPECT_FALSE(f.commands.add("", {}, handler));
    // A Text takes the rest of the line and would leave nothing for B, so it may only come last.
    EXPECT_FALSE(f.commands.add(
        "note", {{engine::ScriptArg::Text, "A"}, {engine::ScriptArg::Word, "B"}}, handler));
    EXPECT_FALSE(f.commands.add("quiet", {}, nullptr));
    EXPECT_FALSE(f.commands.addWaiting("still", {}, {nullptr, 1}, handler));
    // The first argument of a waiting command is read as its seconds, so a plain Integer is
    // refused there, while the NonNegativeNumber used for fetch-wait is accepted.
    EXPECT_FALSE(f.commands.addWaiting("count-wait", {{engine::ScriptArg::Integer, "N"}},
                                       {[] { return false; }, 1}, handler));
    // A name already taken is refused here just as it is by add.
    EXPECT_FALSE(f.commands.addWaiting("tap", {}, {[] { return false; }, 1}, handler));
    // One line for each refusal, in the order of the calls above: 0 is the first tap, 5 is still
    // and 6 is count-wait.
    ASSERT_EQ(f.log.size(), 8u);
    EXPECT_EQ(f.log[5], "script: [still] waits for nothing; not registered");
    EXPECT_EQ(f.log[6],
              "script: [count-wait] has a first argument that is not its seconds; not registered");
    EXPECT_EQ(f.log[0], "script: [tap] is already a command; not registered");
    // The built-in tap is untouched.
    ASSERT_TRUE(f.runner.runText("tap 1 2"));
    EXPECT_EQ(f.host.calls, (std::vector<std::string>{"settle", "down 1 2", "frame", "up 1 2"}));
}

}  // namespace
