// Driver scripts against the real binary: taps reach the level board's swap button, the tree and
// store dumps
// are JSON with every field, screenshots have the frame size, a script error names its line, and
// the same script gives the same dumps and pictures every time.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include <cmath>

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

void expectFrameSize(const std::filesystem::path& shot) {
    SCOPED_TRACE(shot.filename().string());
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 540);  // the frame given on the command line
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
}

// Every node carries the common fields with their JSON types; returns the nodes by type.
void checkNode(const json& node, std::multimap<std::string, json>& byType) {
    SCOPED_TRACE(node.value("type", "?"));
    for (const char* key : {"type"}) EXPECT_TRUE(node[key].is_string()) << key;
    for (const char* key : {"tag", "z", "opacity"})
        EXPECT_TRUE(node[key].is_number_integer()) << key;
    for (const char* key : {"x", "y", "w", "h", "sx", "sy", "rot"}) {
        EXPECT_TRUE(node[key].is_number()) << key;
    }
    EXPECT_TRUE(node["visible"].is_boolean());
    ASSERT_TRUE(node["children"].is_array());
    byType.emplace(node["type"].get<std::string>(), node);
    for (const json& child : node["children"]) checkNode(child, byType);
}

TEST(DriverScript, TapReachesTheSwapButtonAndTheDumpsHoldEveryField) {
    GameRun game("540x960");
    {
        // A save record from an earlier run, with one value of each type; the launch finds it
        // made already and changes nothing.
        engine::KeyValueStore store;
        std::filesystem::create_directories(game.userDir());
        ASSERT_TRUE(store.open((game.userDir() / record::kRecordFile).string()));
        store.setBoolForKey(record::kIsHaveSaveFileXml.name, true);
        store.setIntegerForKey(record::kNutTotalCount.name, 37);
        store.setIntegerForKey("level", 12);
        store.setBoolForKey("sound", false);
        store.setFloatForKey("volume", 0.25f);
        store.setStringForKey("player", "fox");
        store.close();
    }
    std::string script =
        "clock 2024-05-01 09:30:00\n"
        "level 1\n"
        "wait 2.5  # the intro of level 1 lasts 1.8 s\n" +
        line("screenshot", game.file("before.png")) + line("dump-tree", game.file("before.json")) +
        "tap 240 160  # the swap button\n"
        "wait 0.5\n"
        "log-mark after the tap\n" +
        line("dump-tree", game.file("tree.json")) + line("dump-store", game.file("store.json")) +
        line("screenshot", game.file("after.png"));
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    expectFrameSize(game.file("before.png"));
    expectFrameSize(game.file("after.png"));
    const std::string log = readFile(game.file("game.log"));
    EXPECT_NE(log.find("script: [mark] after the tap"), std::string::npos);
    // The button's handler ran: the waiting bubble's kind is now in the cannon.
    std::multimap<std::string, json> before;
    checkNode(json::parse(readFile(game.file("before.json"))), before);
    auto kindAt = [](const std::multimap<std::string, json>& nodes, float x, float y) {
        auto range = nodes.equal_range("Bubble");
        for (auto it = range.first; it != range.second; ++it) {
            if (std::abs(it->second["x"].get<float>() - x) < 0.5f &&
                std::abs(it->second["y"].get<float>() - y) < 0.5f) {
                return it->second["kind"].get<int>();
            }
        }
        return -1;
    };

    json tree = json::parse(readFile(game.file("tree.json")));
    std::multimap<std::string, json> byType;
    checkNode(tree, byType);
    EXPECT_EQ(tree["type"], "Scene");
    ASSERT_EQ(byType.count("MenuItemImage"), 1u);
    const json& button = byType.find("MenuItemImage")->second;
    EXPECT_EQ(button["enabled"], true);
    EXPECT_FLOAT_EQ(button["x"].get<float>(), 240);
    EXPECT_FLOAT_EQ(button["y"].get<float>(), 160);
    auto bubbles = byType.equal_range("Bubble");
    ASSERT_NE(bubbles.first, bubbles.second);
    for (auto it = bubbles.first; it != bubbles.second; ++it) {
        for (const char* key : {"kind", "row", "col"}) {
            EXPECT_TRUE(it->second[key].is_number_integer()) << key;
        }
    }
    const int waited = kindAt(before, 720 / 5.6f, 1280 / 5.5f);
    ASSERT_GE(waited, 0);
    EXPECT_EQ(kindAt(byType, 360, 1280.0f / 6), waited);
    auto labels = byType.equal_range("LabelAtlas");
    std::multiset<std::string> texts;
    for (auto it = labels.first; it != labels.second; ++it) texts.insert(it->second["text"]);
    // Gold, score and level on the top bar; the booster bar's six empty stocks and six prices.
    EXPECT_EQ(texts, (std::multiset<std::string>{":", "37", "0", "1", "0", "0", "0", "0", "0", "0",
                                                 "5", "15", "25", "40", "50", "80"}));
    auto sprites = byType.equal_range("Sprite");
    ASSERT_NE(sprites.first, sprites.second);

    EXPECT_EQ(json::parse(readFile(game.file("store.json"))),
              json::parse(R"({"isHaveSaveFileXml": true, "level": 12, "nutTotalCount": 37,
                              "player": "fox", "sound": false, "volume": 0.25})"));
}

// With no record yet the launch makes it, so the first level opens with the starting gold.
TEST(DriverScript, TheFirstLaunchMakesThePlayerRecord) {
    GameRun game;
    e2e::RunResult run = game.run("frames 2\n" + line("dump-store", game.file("store.json")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    json store = json::parse(readFile(game.file("store.json")));
    EXPECT_EQ(store["isHaveSaveFileXml"], true);
    EXPECT_EQ(store["nutTotalCount"], 20);
    EXPECT_EQ(store["lifeCount"], 5);
    EXPECT_EQ(store["level_110_HightScore"], 0);
    EXPECT_FALSE(store.contains("level_111_HightScore"));
}

// A flipped bit in a stored string and a level number at the end of int are what a damaged
// record or a careless script hand the driver; the run goes on and the dump stays JSON.
TEST(DriverScript, BrokenStoredTextAndExtremeLevelNumbersDoNotEndTheRun) {
    GameRun game;
    {
        engine::KeyValueStore store;
        std::filesystem::create_directories(game.userDir());
        ASSERT_TRUE(store.open((game.userDir() / record::kRecordFile).string()));
        store.setStringForKey("player", std::string("fo\xC3\x28x\xFF", 6));
        store.close();
    }
    e2e::RunResult run = game.run("frames 2\nlevel -2147483648\nlevel 2147483647\nframes 2\n" +
                                  line("dump-store", game.file("store.json")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[level -2147483648] no such level"), std::string::npos)
        << run.output;
    json store = json::parse(readFile(game.file("store.json")));
    EXPECT_EQ(store["player"], "fo\uFFFD(x\uFFFD");
}

TEST(DriverScript, AParseErrorExitsNonZeroNamingTheLineAndRunsNothing) {
    GameRun game;
    e2e::RunResult run =
        game.run("frames 1\n# a comment\ntap 10\n" + line("screenshot", game.file("never.png")));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("script:3: wrong number of arguments, usage: tap X Y"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(game.file("never.png")));
}

TEST(DriverScript, ACommandThatFailsStopsTheScriptAtItsLine) {
    GameRun game;
    std::filesystem::path missing = game.file("no/such/folder/tree.json");
    e2e::RunResult run = game.run("frames 2\n" + line("screenshot", game.file("first.png")) +
                                  line("dump-tree", missing) + "log-mark never reached\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("script:3: dump-tree: could not write"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(game.file("first.png")));
    EXPECT_EQ(run.output.find("never reached"), std::string::npos);
}

// Mid-animation, after a tap, the same script from the same clock gives the same bytes.
TEST(DriverScript, SameScriptSameClockGivesTheSameTreeAndPicture) {
    std::string tree[2], shot[2];
    for (int i = 0; i < 2; ++i) {
        GameRun game;
        e2e::RunResult run = game.run(
            "clock 2024-01-02 03:04:05\n"
            // The board and the queued bubbles draw from a generator seeded by the clock.
            "level 1\nwait 2.5\ntap 240 160\n"
            "frames 5\n" +
            line("dump-tree", game.file("tree.json")) + line("screenshot", game.file("shot.png")));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        tree[i] = readFile(game.file("tree.json"));
        shot[i] = readFile(game.file("shot.png"));
    }
    EXPECT_FALSE(tree[0].empty());
    EXPECT_FALSE(shot[0].empty());
    EXPECT_EQ(tree[0], tree[1]);
    EXPECT_TRUE(shot[0] == shot[1]) << "the screenshots differ";
}

}  // namespace
