// The driver's "store KEY VALUE" and "tap-node PATH" against the real binary: a value stored
// before the level is what the level shows, one stored during play lands in the record, a tap on
// the board by its tag fires a shot, and every wrong key, value or path stops the script at its
// line with a message that says what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

// The bubble's kind at a design point of the tree, -1 when none is there.
int kindAt(const json& node, float x, float y) {
    if (node["type"] == "Bubble" && std::abs(node["x"].get<float>() - x) < 0.5f &&
        std::abs(node["y"].get<float>() - y) < 0.5f) {
        return node["kind"].get<int>();
    }
    for (const json& child : node["children"]) {
        if (int kind = kindAt(child, x, y); kind >= 0) return kind;
    }
    return -1;
}

bool showsLabel(const json& node, const std::string& text) {
    if (node["type"] == "LabelAtlas" && node["text"] == text) return true;
    for (const json& child : node["children"]) {
        if (showsLabel(child, text)) return true;
    }
    return false;
}

TEST(StoreCommand, StoresEachTypeBeforeAndDuringARun) {
    GameRun game;
    const std::string script =
        "store nutTotalCount 512\n"
        "store isRetry true\n"
        "store scrollVieX -12.5\n"
        "store Music off\n"
        "store __apps__xml__reservoir__key__ <apps> two words </apps>\n"
        "level 1\n"
        "wait 2.5\n"
        "dump-tree " +
        game.file("tree.json").string() + "\n" +
        "store lifeCount 2\n"
        "dump-store " +
        game.file("store.json").string() + "\n";
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The head-up display reads the gold when the level is built.
    EXPECT_TRUE(showsLabel(json::parse(readFile(game.file("tree.json"))), "512"));
    const json store = json::parse(readFile(game.file("store.json")));
    EXPECT_EQ(store["nutTotalCount"], 512);
    EXPECT_EQ(store["isRetry"], true);
    EXPECT_EQ(store["scrollVieX"], -12.5);
    EXPECT_EQ(store["Music"], "off");
    EXPECT_EQ(store["__apps__xml__reservoir__key__"], "<apps> two words </apps>");
    EXPECT_EQ(store["lifeCount"], 2);
}

TEST(TapNodeCommand, TapsTheBoardByItsTagAndFiresAShot) {
    GameRun game;
    const std::string script =
        "clock 2024-05-01 09:30:00\nlevel 1\nwait 2.5\n"
        "dump-tree " +
        game.file("before.json").string() + "\n" +
        "tap-node 300\nwait 1.5\n"
        "dump-tree " +
        game.file("after.json").string() + "\n";
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The shot went, so the waiting bubble moved up into the cannon.
    const int waiting =
        kindAt(json::parse(readFile(game.file("before.json"))), 720 / 5.6f, 1280 / 5.5f);
    ASSERT_GE(waiting, 0);
    EXPECT_EQ(kindAt(json::parse(readFile(game.file("after.json"))), 360, 1280.0f / 6), waiting);
}

TEST(DriverCommandErrors, AWrongKeyValueOrPathStopsTheScriptAtItsLine) {
    struct Case {
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"store noSuchKey 1", "script:3: store: the player record has no key \"noSuchKey\""},
        {"store nutTotalCount lots",
         "script:3: store: nutTotalCount takes a whole number from -2147483648 to 2147483647, "
         "not \"lots\""},
        {"store nutTotalCount 2147483648", "not \"2147483648\""},
        {"store isRetry yes", "script:3: store: isRetry takes true or false, not \"yes\""},
        {"store scrollVieX inf", "script:3: store: scrollVieX takes a number, not \"inf\""},
        {"store lifeCount", "script:3: wrong number of arguments, usage: store KEY VALUE"},
        {"tap-node 300/x",
         "script:3: tap-node: \"300/x\" is not a path of tags such as 300/400/500"},
        {"tap-node 777", "script:3: tap-node: no node tagged 777 in the running scene"},
        {"tap-node 300/400/500", "script:3: tap-node: no child tagged 400 under 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        GameRun game;
        e2e::RunResult run = game.run(std::string("level 1\nwait 0.1\n") + c.command + "\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
