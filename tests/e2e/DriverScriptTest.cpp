// Driver scripts against the real binary: taps reach the demo's button, the tree and store dumps
// are JSON with every field, screenshots have the frame size, a script error names its line, and
// the same script gives the same dumps and pictures every time.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "engine/KeyValueStore.h"
#include "shell/DemoScene.h"
#include "shell/LaunchEnvironment.h"

namespace {

using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

std::string line(const std::string& command, const std::filesystem::path& file) {
    return command + " " + file.string() + "\n";
}

// The colour at a design point of a screenshot whose width stands for 720 design units.
engine::Color3B colourAt(SDL_Surface* s, engine::Vec2 design) {
    float scale = static_cast<float>(s->w) / 720;
    int x = static_cast<int>(design.x * scale), y = s->h - 1 - static_cast<int>(design.y * scale);
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    engine::Color3B c;
    SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
    return c;
}

void expectPanel(const std::filesystem::path& shot, engine::Color3B want) {
    SCOPED_TRACE(shot.filename().string());
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 540);  // the frame given on the command line
    EXPECT_EQ(s->h, 960);
    engine::Color3B got = colourAt(s, {demo::kPanel.midX(), demo::kPanel.midY()});
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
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

TEST(DriverScript, TapReachesTheDemoButtonAndTheDumpsHoldEveryField) {
    GameRun game("540x960");
    {
        // A save record from an earlier run, with one value of each type.
        engine::KeyValueStore store;
        std::filesystem::create_directories(game.userDir());
        ASSERT_TRUE(store.open((game.userDir() / shell::kSaveRecordFile).string()));
        store.setIntegerForKey("level", 12);
        store.setBoolForKey("sound", false);
        store.setFloatForKey("volume", 0.25f);
        store.setStringForKey("player", "fox");
        store.close();
    }
    std::string script =
        "clock 2024-05-01 09:30:00\n"
        "frames 10\n" +
        line("screenshot", game.file("before.png")) +
        "tap 360 420  # the demo button\n"
        "wait 0.5\n"
        "log-mark after the tap\n" +
        line("dump-tree", game.file("tree.json")) + line("dump-store", game.file("store.json")) +
        line("screenshot", game.file("after.png"));
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    expectPanel(game.file("before.png"), demo::kPanelOff);
    expectPanel(game.file("after.png"), demo::kPanelOn);  // the button's handler switched it
    EXPECT_NE(readFile(game.file("game.log")).find("script: [mark] after the tap"),
              std::string::npos);

    json tree = json::parse(readFile(game.file("tree.json")));
    std::multimap<std::string, json> byType;
    checkNode(tree, byType);
    EXPECT_EQ(tree["type"], "Scene");
    ASSERT_EQ(byType.count("MenuItemImage"), 1u);
    const json& button = byType.find("MenuItemImage")->second;
    EXPECT_EQ(button["enabled"], true);
    EXPECT_FLOAT_EQ(button["x"].get<float>(), demo::kButtonCentre.x);
    EXPECT_FLOAT_EQ(button["y"].get<float>(), demo::kButtonCentre.y);
    ASSERT_EQ(byType.count("LabelAtlas"), 1u);
    // 41 frames of 1/60 s: six ticks of the 0.1 s counter.
    EXPECT_EQ(byType.find("LabelAtlas")->second["text"], "0:6");
    ASSERT_EQ(byType.count("Label"), 1u);
    EXPECT_EQ(byType.find("Label")->second["text"], "Pipplefox engine demo");
    auto sprites = byType.equal_range("Sprite");
    ASSERT_NE(sprites.first, sprites.second);
    for (auto it = sprites.first; it != sprites.second; ++it) {
        EXPECT_TRUE(it->second["image"].is_string());
    }

    EXPECT_EQ(json::parse(readFile(game.file("store.json"))),
              json::parse(R"({"level": 12, "player": "fox", "sound": false, "volume": 0.25})"));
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
            "clock 2024-01-02 03:04:05\nwait 0.7\ntap 360 420\n"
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
