// A level played with keys and a controller through SDL's own event queue, by the real binary:
// the shot the keys fire lands where the same shot by touch lands, the swap keys swap as the swap
// button does, the pause keys open the pause dialog, M and S turn the switches, and a controller
// can be plugged in and out while the game runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "GameRun.h"
#include "play/rules/Aim.h"
#include "play/rules/KeyAim.h"
#include "support/TestSupport.h"

namespace {

using e2e::GameRun;
using e2e::readFile;

const char* const kStart = "clock 2024-01-02 03:04:09\nlevel 1\nwait 2.5\n";

struct Played {
    int exitCode = -1;
    std::string output, log, tree, store;
};

// `middle` runs after the intro; the tree and the record are dumped 1.5 s later.
Played play(const std::string& middle) {
    GameRun game;
    const e2e::RunResult run = game.run(std::string(kStart) + middle + "wait 1.5\ndump-tree " +
                                        game.file("tree.json").string() + "\ndump-store " +
                                        game.file("store.json").string() + "\n");
    return {run.exitCode, run.output, readFile(game.file("game.log")),
            readFile(game.file("tree.json")), readFile(game.file("store.json"))};
}

// Where the keys' shot was let go, from the game's log line.
bool shotPoint(const std::string& log, std::string& x, std::string& y) {
    std::smatch m;
    if (!std::regex_search(log, m, std::regex(R"(\[keys\] a shot let go at (\S+) (\S+))"))) {
        return false;
    }
    x = m[1];
    y = m[2];
    return true;
}

// Each way of aiming turns the guide by its speed for the time held, then fires; the same shot
// fired by a touch at the point the keys let go gives the same board, score and tree. The touch
// script waits out the frames the key script took, so both let go in the same step (a key's
// touch acts in the key's own step) and end in the same one.
TEST(KeysRun, AShotByKeysOrControllerLandsAsTheSameShotByTouch) {
    const struct {
        const char* script;
        float angle;  // the guide's turn while the keys were held
        // The touch script: the frames the key script took around the shot at SHOT.
        const char* taken;
    } cases[] = {
        {"key-down Left\nwait 0.3\nkey-up Left\nkey Space\n", -27.0f, "wait 0.3\nSHOTframes 1\n"},
        {"key-down Left Shift\nkey-down Right\nwait 0.6\nkey-up Right\nkey-up Left Shift\n"
         "key Up\n",
         9.0f, "wait 0.6\nSHOTframes 1\n"},
        {"pad-attach\npad-stick 1\nwait 0.2\npad-stick 0\npad a\n", 18.0f,
         "frames 1\nwait 0.2\nSHOTframes 2\n"},
        {"pad-attach\npad-down dpleft\nwait 0.5\npad-up dpleft\npad a\n", -45.0f,
         "frames 1\nwait 0.5\nSHOTframes 2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Played keys = play(c.script);
        ASSERT_EQ(keys.exitCode, 0) << keys.output;
        std::string x, y;
        ASSERT_TRUE(shotPoint(keys.log, x, y)) << keys.log;
        // A frame either way: the first step of a press and the last of a release.
        const float turned = aimAngle(kShootPoint, {std::stof(x), std::stof(y)});
        EXPECT_NEAR(turned, c.angle, 1.6f);
        std::string script = c.taken;
        script.replace(script.find("SHOT"), 4,
                       "down " + x + " " + y + "\nup " + x + " " + y + "\n");
        const Played touch = play(script);
        ASSERT_EQ(touch.exitCode, 0) << touch.output;
        EXPECT_NE(keys.tree.find("\"BubbleLayer\""), std::string::npos);
        EXPECT_EQ(keys.tree, touch.tree);
    }
}

// The swap keys press the swap button with a touch; the touch on the button does the same.
TEST(KeysRun, TheSwapKeysSwapAsTheSwapButtonDoes) {
    const Played none = play("frames 2\n");
    // The ready bubble's colour shows on the barrel's light.
    EXPECT_NE(none.tree.find("barrel_light_yellow.png"), std::string::npos);
    const struct {
        const char* keys;
        const char* taken;  // the touch script, its touch on the button at SHOT
    } cases[] = {{"key Tab\n", "frames 1\nSHOT"},
                 {"key Down\n", "frames 1\nSHOT"},
                 {"pad-attach\npad x\n", "frames 2\nSHOTframes 1\n"}};
    for (const auto& c : cases) {
        const Played swapped = play(c.keys);
        std::string script = c.taken;
        script.replace(script.find("SHOT"), 4, "down 240 160\nup 240 160\n");
        const Played button = play(script);
        ASSERT_EQ(swapped.exitCode, 0) << swapped.output;
        EXPECT_NE(button.tree.find("barrel_light_blue.png"), std::string::npos);
        EXPECT_EQ(swapped.tree, button.tree) << c.keys;
    }
}

TEST(KeysRun, PAndStartOpenThePauseDialogAndMAndSTurnTheSwitches) {
    for (const char* keys : {"key P\n", "pad-attach\npad start\n"}) {
        const Played paused = play(keys);
        ASSERT_EQ(paused.exitCode, 0) << paused.output;
        EXPECT_NE(paused.tree.find("\"PauseLayer\""), std::string::npos) << keys;
    }
    const Played playing = play("key M\nkey S\nkey S\n");
    EXPECT_EQ(playing.tree.find("\"PauseLayer\""), std::string::npos);
    EXPECT_NE(playing.store.find(R"("Music": "off")"), std::string::npos) << playing.store;
    EXPECT_NE(playing.store.find(R"("SoundEffect": "on")"), std::string::npos) << playing.store;
    // In the pause dialog, through the dialog's own switches.
    const Played inPause = play("key P\nwait 0.5\nkey S\n");
    EXPECT_NE(inPause.store.find(R"("SoundEffect": "off")"), std::string::npos) << inPause.store;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The pause dialog's buttons in reading order: Restart, Resume, Quit, then the music and effects
// switches. Resume is ringed as the dialog opens, so the first key acts; the pause key closes the
// dialog as it opened it. A restart shows as a second level set-up, which dismisses the banner
// again.
TEST(KeysRun, TheFocusReachesAndPressesThePauseDialogsButtons) {
    const struct {
        const char* keys;
        bool paused;
        int setUps;
        const char* effects;  // the effects switch afterwards, or null when never touched
    } cases[] = {
        {"key Return\n", false, 1, nullptr},          // Resume, ringed as the dialog opens
        {"key Up\nkey Return\n", false, 2, nullptr},  // Restart
        {"key P\n", false, 1, nullptr},               // the pause key, as Resume
        // Back round past the settings, the last button, to the effects switch.
        {"key-down Left Shift\nkey Tab\nkey Tab\nkey Tab\nkey-up Left Shift\nkey Return\n", true,
         1, "off"},
        {"key Right\nkey Left\nkey Return\n", false, 1, nullptr},  // Quit and back to Resume
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const Played run = play(std::string("key P\nwait 1\n") + c.keys);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.tree.find("\"PauseLayer\"") != std::string::npos, c.paused);
        EXPECT_EQ(count(run.log, "DismissBanner()"), static_cast<size_t>(c.setUps));
        if (c.effects) {
            EXPECT_NE(run.store.find(std::string(R"("SoundEffect": ")") + c.effects + "\""),
                      std::string::npos)
                << run.store;
        }
    }
    // The ring: four bars round the focused button from the dialog's opening, moved with the
    // focus.
    const Played playing = play("");
    const Played opened = play("key P\nwait 1\n");
    const Played moved = play("key P\nwait 1\nkey Tab\n");
    ASSERT_NE(opened.tree.find("\"PauseLayer\""), std::string::npos);
    const size_t bars = count(playing.tree, "\"LayerColor\"");
    EXPECT_EQ(count(opened.tree, "\"LayerColor\""), bars + 4);
    EXPECT_EQ(count(moved.tree, "\"LayerColor\""), bars + 4);
    EXPECT_NE(opened.tree, moved.tree);
    // The controller: A presses the ringed Resume, Start closes as it opened, the d-pad walks.
    for (const char* pad : {"pad a\n", "pad start\n", "pad dpup\npad dpdown\npad a\n"}) {
        SCOPED_TRACE(pad);
        const Played run = play(std::string("pad-attach\npad start\nwait 1\n") + pad);
        EXPECT_EQ(run.tree.find("\"PauseLayer\""), std::string::npos);
        EXPECT_EQ(count(run.log, "DismissBanner()"), 1u);
    }
}

// settings.ini's [keys]: F fires and Q is the back key, so Space and Escape, no longer bound, do
// nothing; a line the game cannot use is logged with its line and its action keeps its keys.
TEST(KeysRun, APlayersOwnKeysFireAndPauseAndTheOldOnesDoNothing) {
    GameRun game;
    std::filesystem::create_directories(game.userDir());
    std::ofstream(game.userDir() / "settings.ini") << "[keys]\nfire = F\nback = Q\nswap = Nope\n";
    const e2e::RunResult run = game.run(
        std::string(kStart) + "key Space\nkey Escape\nwait 1.5\ndump-tree " +
        game.file("before.json").string() + "\nlog-mark the old keys pressed\nkey F\nwait 1.5\n" +
        "key Q\nwait 1\ndump-tree " + game.file("after.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    const size_t mark = log.find("the old keys pressed");
    ASSERT_NE(mark, std::string::npos) << log;
    EXPECT_EQ(log.find("a shot let go"), log.find("a shot let go", mark)) << log;
    EXPECT_EQ(count(log, "[keys] a shot let go"), 1u) << log;
    EXPECT_EQ(readFile(game.file("before.json")).find("\"PauseLayer\""), std::string::npos);
    EXPECT_NE(readFile(game.file("after.json")).find("\"PauseLayer\""), std::string::npos);
    EXPECT_NE(log.find("line 4: keys.swap: no key the game can take is named \"Nope\"; swap "
                       "keeps Down, Tab"),
              std::string::npos)
        << log;
}

TEST(KeysRun, AControllerCanBePluggedInAndOutWhileTheGameRuns) {
    const Played run =
        play("pad-attach\npad-down dpright\nwait 0.2\npad-detach\nwait 0.5\npad-attach\npad a\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t in = run.log.find("input: [pad] Virtual Controller plugged in");
    const size_t out = run.log.find("input: [pad] a controller was unplugged");
    ASSERT_NE(in, std::string::npos) << run.log;
    ASSERT_NE(out, std::string::npos) << run.log;
    EXPECT_NE(run.log.find("plugged in", out), std::string::npos) << run.log;
    // The d-pad held when the controller went stopped turning the guide with it.
    std::string x, y;
    ASSERT_TRUE(shotPoint(run.log, x, y)) << run.log;
    EXPECT_NEAR(aimAngle(kShootPoint, {std::stof(x), std::stof(y)}), 18.0f, 1.6f);
    // Without a controller, its buttons are a script error.
    GameRun game;
    const e2e::RunResult none = game.run(std::string(kStart) + "pad a\n");
    EXPECT_EQ(none.exitCode, 1);
}

// The keys' shots and swaps are touches, so the attempt's recording holds them and plays back
// to the same end.
TEST(KeysRun, AnAttemptPlayedWithKeysPlaysBackToTheSameEnd) {
    GameRun game;
    const e2e::RunResult run =
        game.run(std::string(kStart) +
                 "key-down Left\nwait 0.3\nkey-up Left\nkey Space\nwait 1.5\nkey Tab\nwait 0.5\n"
                 "pad-attach\npad-stick -1\nwait 0.3\npad-stick 0\npad a\nwait 1.5\nautoplay\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    ASSERT_NE(log.find("bot: level 1 won"), std::string::npos) << log;
    EXPECT_EQ(count(log, "[keys] a shot let go"), 2u);
    const std::string command =
        "'" + testsupport::gameBinary().string() + "' --headless --replay '" +
        (game.userDir() / "replays" / "level-1-last.replay").string() + "' --userdir '" +
        game.file("playback").string() + "' --assets '" + testsupport::assetDir().string() +
        "' --log '" + game.file("replay.log").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(game.file("replay.log")).find("replay: [level 1] ended the same: won"),
              std::string::npos);
}

}  // namespace
