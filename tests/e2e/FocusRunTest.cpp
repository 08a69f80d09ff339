// Every screen walked and pressed by keys and by a controller in the real binary, through SDL's
// own event queue: each screen and dialog rings the button that leads on as it opens, so the
// first key or pad button already acts (Play on the title, the frontier's level on the map, Play
// in the pre-level dialog, Next after a win, Retry after a loss, a box or Buy Keys among the
// treasure boxes), the arrows and the d-pad walk from there, and the back key leaves the boxes
// for the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"
#include "support/TestSupport.h"

namespace {

using e2e::GameRun;
using e2e::readFile;

const std::string kClock = "clock 2026-05-01 09:30:00\n";
// The title after the splash and the loading screen.
const std::string kTitle = "wait 3\n";
const std::string kMap = kClock + "map\nwait 2\n";
// The map HUD's treasure-box button; the deal's sweep has passed 1.5 s after it.
const std::string kBoxes = kMap + "tap 624 65\nwait 1.5\n";
const std::string kWon = kClock + "level 1\nautoplay 120\nwait 6\n";
const std::string kLost = kClock + "level 1\nwait 240\n";

struct FocusCase {
    const char* name;
    std::string script;
    std::vector<std::string> shown;  // types in the tree at the end
    std::vector<std::string> gone;   // types not in it
    std::string logged;              // a part of the game's log, or empty
};

class FocusRun : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusRun, TheFirstKeyActsAndTheWalkLeadsOn) {
    const FocusCase& c = GetParam();
    GameRun game;
    const e2e::RunResult run =
        game.run(c.script + "wait 1.5\ndump-tree " + game.file("tree.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string tree = readFile(game.file("tree.json"));
    for (const std::string& type : c.shown) {
        EXPECT_NE(tree.find("\"" + type + "\""), std::string::npos) << type << " is not shown";
    }
    for (const std::string& type : c.gone) {
        EXPECT_EQ(tree.find("\"" + type + "\""), std::string::npos) << type << " is still there";
    }
    if (!c.logged.empty()) {
        const std::string log = readFile(game.file("game.log"));
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FocusRun,
    ::testing::Values(
        FocusCase{"title_return_plays", kTitle + "key Return\n", {"MainMenuLayer"}, {}, ""},
        FocusCase{"title_pad_a_plays", kTitle + "pad-attach\npad a\n", {"MainMenuLayer"}, {}, ""},
        // Right leaves Play for the next button, Left comes back to it.
        FocusCase{"title_walk_back_to_play",
                  kTitle + "key Right\nkey Left\nkey Return\n",
                  {"MainMenuLayer"},
                  {},
                  ""},
        FocusCase{"map_return_opens_the_frontier",
                  kMap + "key Return\n",
                  {"MainMenuLayer", "PayLayer"},
                  {},
                  ""},
        FocusCase{"map_pad_a_opens_the_frontier",
                  kMap + "pad-attach\npad a\n",
                  {"MainMenuLayer", "PayLayer"},
                  {},
                  ""},
        FocusCase{"pre_level_return_plays",
                  kMap + "key Return\nwait 1.2\nkey Return\n",
                  {"GameScene"},
                  {"PayLayer", "MainMenuLayer"},
                  ""},
        // From Play, Tab goes round to the close button at the top: the dialog closes.
        FocusCase{"pre_level_walk_to_close",
                  kMap + "key Return\nwait 1.2\nkey Tab\nkey Return\n",
                  {"MainMenuLayer"},
                  {"PayLayer", "GameScene"},
                  ""},
        FocusCase{
            "win_return_is_next", kWon + "key Return\n", {"GameAwardScene"}, {"GameWinLayer"}, ""},
        FocusCase{"win_pad_a_is_next",
                  kWon + "pad-attach\npad a\n",
                  {"GameAwardScene"},
                  {"GameWinLayer"},
                  ""},
        // From Next, Left reaches the leaderboards and again Retry: the level starts anew.
        FocusCase{"win_walk_to_retry",
                  kWon + "key Left\nkey Left\nkey Return\n",
                  {"GameScene"},
                  {"GameWinLayer", "GameAwardScene"},
                  "bot: level 1 won"},
        FocusCase{"loss_return_is_retry",
                  kLost + "key Return\n",
                  {"GameScene"},
                  {"GameOverLayer"},
                  "lost: a bubble reached the danger line"},
        FocusCase{"loss_pad_a_is_retry",
                  kLost + "pad-attach\npad a\n",
                  {"GameScene"},
                  {"GameOverLayer"},
                  "lost: a bubble reached the danger line"},
        // The first launch's key opens the first box at the first Return.
        FocusCase{"boxes_return_opens_a_box",
                  kBoxes + "key Return\nwait 4\n",
                  {"GameAwardScene"},
                  {},
                  "Tag = "},
        FocusCase{"boxes_pad_walks_and_opens",
                  kBoxes + "pad-attach\npad dpright\npad a\nwait 4\n",
                  {"GameAwardScene"},
                  {},
                  "Tag = "},
        // With no key the walk starts at Buy Keys: 20 gold buys none, so the gold dialog opens.
        FocusCase{"boxes_without_a_key_buy_keys",
                  kClock + "store GameKey 0\nmap\nwait 2\ntap 624 65\nwait 1.5\nkey Return\n",
                  {"GameAwardScene", "BuyGoldLayer"},
                  {},
                  ""},
        // Buy Keys, then Next beside it, to the map.
        FocusCase{"boxes_walk_to_next",
                  kClock + "store GameKey 0\nmap\nwait 2\ntap 624 65\nwait 1.5\nkey Right\n"
                           "key Return\nwait 1\n",
                  {"MainMenuLayer"},
                  {"GameAwardScene"},
                  ""},
        FocusCase{"boxes_escape_to_the_map",
                  kBoxes + "key Escape\nwait 1\n",
                  {"MainMenuLayer"},
                  {"GameAwardScene"},
                  ""},
        FocusCase{"boxes_pad_b_to_the_map",
                  kBoxes + "pad-attach\npad b\nwait 1\n",
                  {"MainMenuLayer"},
                  {"GameAwardScene"},
                  ""}),
    testsupport::CaseName{});

}  // namespace
