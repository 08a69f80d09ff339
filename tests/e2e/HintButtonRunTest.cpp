// The hint button asked for in settings.ini, by the real binary: a tap on it shows the hint's
// guide in the scene tree, and once the guide is gone the level stands exactly as one left alone
// for the same frames; without the setting there is no button.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;

struct Trees {
    int exitCode = -1;
    std::string output, log, during, after;
};

// Level 1 after its intro, `settings` as the player's settings.ini, `action` (a one-frame
// command), the tree 0.5 s later and again 2.5 s later.
Trees inLevel(const std::string& settings, const std::string& action) {
    GameRun game;
    std::filesystem::create_directories(game.userDir());
    std::ofstream(game.userDir() / "settings.ini") << settings;
    const e2e::RunResult run =
        game.run("clock 2024-01-02 03:04:09\nlevel 1\nwait 2.5\n" + action +
                 "\nwait 0.5\ndump-tree " + game.file("during.json").string() +
                 "\nwait 2\ndump-tree " + game.file("after.json").string() + "\n");
    return {run.exitCode, run.output, readFile(game.file("game.log")),
            readFile(game.file("during.json")), readFile(game.file("after.json"))};
}

bool hasTag(const std::string& tree, int tag) {
    return tree.find("\"tag\": " + std::to_string(tag) + ",") != std::string::npos;
}

constexpr int kHintGuide = 410;
constexpr int kHintButton = 411;
const char* const kButtonOn = "[play]\nhint_button = on\n";
const char* const kTapButton = "tap 672 206";

TEST(HintButtonRun, ATapShowsTheGuideAndFiresNothing) {
    const Trees hint = inLevel(kButtonOn, kTapButton);
    ASSERT_EQ(hint.exitCode, 0) << hint.output;
    EXPECT_TRUE(hasTag(hint.during, kHintButton));
    EXPECT_TRUE(hasTag(hint.during, kHintGuide)) << hint.log;
    EXPECT_NE(hint.log.find("play: hint aim"), std::string::npos) << hint.log;
    EXPECT_FALSE(hasTag(hint.after, kHintGuide)) << "the guide outlived its two seconds";

    // The tap takes one frame; the level left alone for that frame ends the same.
    const Trees nothing = inLevel(kButtonOn, "frames 1");
    ASSERT_EQ(nothing.exitCode, 0) << nothing.output;
    EXPECT_FALSE(hasTag(nothing.during, kHintGuide));
    EXPECT_EQ(hint.after, nothing.after);
}

TEST(HintButtonRun, ThereIsNoButtonUnlessAskedForOrWithHintsOff) {
    for (const char* settings :
         {"", "[play]\nhint_button = off\n", "[play]\nhint_button = on\nhints = off\n"}) {
        SCOPED_TRACE(settings);
        const Trees run = inLevel(settings, kTapButton);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(hasTag(run.during, 400)) << "no level on screen";
        EXPECT_FALSE(hasTag(run.during, kHintButton));
        EXPECT_FALSE(hasTag(run.during, kHintGuide));
    }
}

}  // namespace
