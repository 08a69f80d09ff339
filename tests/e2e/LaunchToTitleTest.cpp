// The real binary launched without a level: splash, loading and the title, in that order and
// each once, with the first-launch record made on the way; the back key on the title ends the
// run with exit 0, the record flushed, and the rest of the script unrun.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "engine/store/KeyValueStore.h"
#include "record/RecordKeys.h"

namespace {

using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

std::string line(const std::string& command, const std::filesystem::path& file) {
    return command + " " + file.string() + "\n";
}

// Where each of these lines first appears in the log, and how often each appears.
std::vector<size_t> orderOf(const std::string& log, const std::vector<std::string>& lines) {
    std::vector<size_t> at;
    for (const std::string& l : lines) {
        at.push_back(log.find(l));
        EXPECT_NE(at.back(), std::string::npos) << l;
        EXPECT_EQ(log.find(l, at.back() + 1), std::string::npos) << l << " appears twice";
    }
    return at;
}

bool holdsType(const json& node, const std::string& type) {
    if (node["type"] == type) return true;
    for (const json& child : node["children"]) {
        if (holdsType(child, type)) return true;
    }
    return false;
}

TEST(LaunchToTitle, SplashLoadingTitleOnceEachWithTheRecordMadeOnTheWay) {
    GameRun game;
    testsupport::TempDir overlay;
    // A broken map picture is counted like any other.
    const std::filesystem::path broken =
        overlay.path() / "picture/mainmenu/checkpoint_background3.jpg";
    std::filesystem::create_directories(broken.parent_path());
    std::ofstream(broken, std::ios::binary) << "not a picture";
    game.addOverlay(overlay.path());
    e2e::RunResult run = game.run("wait 2\n" + line("dump-tree", game.file("title.json")) +
                                  line("dump-store", game.file("store.json")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    const std::vector<size_t> at = orderOf(
        log, {"splash: [launch] shown", "loading: [launch] shown",
              "loading: [picture/mainmenu/checkpoint_background3.jpg] did not load",
              "loading: [launch] 17 of 17 pictures in; on to the title", "title: [enter] shown"});
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << log;
    EXPECT_TRUE(holdsType(json::parse(readFile(game.file("title.json"))), "MainCoverLayer"));
    const json store = json::parse(readFile(game.file("store.json")));
    EXPECT_EQ(store["isHaveSaveFileXml"], true);
    EXPECT_EQ(store["nutTotalCount"], 20);
    EXPECT_FALSE(store.contains("Music"));  // written only when the player taps a switch
}

TEST(LaunchToTitle, TheBackKeyOnTheTitleEndsTheRunWithTheRecordFlushed) {
    GameRun game;
    e2e::RunResult run = game.run(
        "wait 2\ntap 426.04 376.47  # music off\nwait 0.5\nback\n"
        "wait 1\nlog-mark never reached\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    const std::vector<size_t> at = orderOf(
        log, {"Pipplefox.ExitWithRate()", "the player left from the title; the game ends",
              "the game ended; the rest of the script is not run", "pipplefox: finished with 0"});
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << log;
    EXPECT_EQ(log.find("never reached"), std::string::npos);
    engine::KeyValueStore store;
    ASSERT_TRUE(store.open((game.userDir() / record::kRecordFile).string()));
    EXPECT_EQ(store.getStringForKey("Music", ""), "off");
    EXPECT_EQ(store.getIntegerForKey("lifeCount", 0), 5);
}

// --level still opens the board directly, over a made record.
TEST(LaunchToTitle, ALevelGivenOpensItsBoardWithoutTheTitle) {
    GameRun game;
    e2e::RunResult run =
        game.run("level 3\nwait 1\n" + line("dump-store", game.file("store.json")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    EXPECT_EQ(log.find("title: [enter] shown"), std::string::npos) << log;
    EXPECT_EQ(json::parse(readFile(game.file("store.json")))["nutTotalCount"], 20);
}

}  // namespace
