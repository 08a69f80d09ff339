// The bot played by the real binary under a driver script: it wins level 1 through the scene's
// own touches with every shot landing where it planned, it gives up at its time limit and lets
// the script go on, the same script from the same clock plays the same game twice, and right
// after "level N" it plays level N whatever was on screen before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

struct BotEnd {
    bool found = false;
    int level = 0;
    std::string outcome;
    int shots = 0;
    int score = 0;
    double seconds = 0;
};

// The last game the bot finished in the log.
BotEnd botEnd(const std::string& log) {
    static const std::regex line(
        R"(bot: level (\d+) (won|lost|timeout) after (\d+) shots, score (\d+), ([0-9.]+) s)");
    BotEnd end;
    for (std::sregex_iterator it(log.begin(), log.end(), line), last; it != last; ++it) {
        const std::smatch& m = *it;
        end = {true, std::stoi(m[1]), m[2], std::stoi(m[3]), std::stoi(m[4]), std::stod(m[5])};
    }
    return end;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The first node of `type` in the tree, depth first.
const json* findType(const json& node, const std::string& type) {
    if (node["type"] == type) return &node;
    for (const json& child : node["children"]) {
        if (const json* found = findType(child, type)) return found;
    }
    return nullptr;
}

std::string playLevelOne(GameRun& game, const std::string& extra = "") {
    return "clock 2024-05-01 09:30:00\nlevel 1\nautoplay\n" + extra + "dump-tree " +
           game.file("tree.json").string() + "\nscreenshot " + game.file("end.png").string() + "\n";
}

TEST(AutoPlay, WinsLevelOneThroughTheScenesOwnTouches) {
    GameRun game;
    // The wait lets the last clear's bursts and falls finish before the tree is dumped.
    e2e::RunResult run = game.run(playLevelOne(game, "wait 3\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));

    const BotEnd end = botEnd(log);
    ASSERT_TRUE(end.found) << log;
    EXPECT_EQ(end.level, 1);
    EXPECT_EQ(end.outcome, "won");
    EXPECT_GT(end.shots, 0);
    EXPECT_EQ(count(log, "bot: shot "), end.shots);
    EXPECT_GT(end.score, 0);
    // Every shot came to rest where the planner said.
    EXPECT_EQ(log.find("elsewhere than planned"), std::string::npos) << log;
    EXPECT_NE(log.find("bot: shot 1 aim ("), std::string::npos);
    // The scene's own win ran: its applause and its dialog step.
    EXPECT_NE(log.find("gamewin"), std::string::npos);

    const json tree = json::parse(readFile(game.file("tree.json")));
    const json* board = findType(tree, "BubbleLayer");
    ASSERT_TRUE(board);
    EXPECT_EQ(findType(*board, "Bubble"), nullptr) << "a bubble is left on the board";
    const json* fox = findType(tree, "Armature");
    ASSERT_TRUE(fox);
    EXPECT_EQ((*fox)["movement"], 2);
}

TEST(AutoPlay, StopsAtItsTimeLimitAndTheScriptGoesOn) {
    GameRun game;
    e2e::RunResult run =
        game.run("clock 2024-05-01 09:30:00\nlevel 1\nautoplay 3\nlog-mark after the bot\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    const BotEnd end = botEnd(log);
    ASSERT_TRUE(end.found) << log;
    EXPECT_EQ(end.outcome, "timeout");
    EXPECT_NEAR(end.seconds, 3.0, 1.0 / 30);
    // Three seconds include the skipped intro and at least one shot's flight.
    EXPECT_GE(end.shots, 1);
    EXPECT_LT(log.find("bot: level 1 timeout"), log.find("script: [mark] after the bot"));
}

TEST(AutoPlay, TheSameScriptFromTheSameClockPlaysTheSameGame) {
    std::string tree[2], picture[2], shots[2];
    for (int i = 0; i < 2; ++i) {
        GameRun game;
        // Ended while the last clear still animates, so the picture holds bursts and droplets.
        e2e::RunResult run = game.run(playLevelOne(game));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        tree[i] = readFile(game.file("tree.json"));
        picture[i] = readFile(game.file("end.png"));
        const std::string log = readFile(game.file("game.log"));
        for (size_t at = log.find("bot: "); at != std::string::npos; at = log.find("bot: ", at + 1))
            shots[i] += log.substr(at, log.find('\n', at) - at) + "\n";
    }
    ASSERT_FALSE(tree[0].empty());
    ASSERT_FALSE(picture[0].empty());
    EXPECT_NE(shots[0].find("won after"), std::string::npos) << shots[0];
    EXPECT_EQ(shots[0], shots[1]);
    EXPECT_EQ(tree[0], tree[1]);
    EXPECT_TRUE(picture[0] == picture[1]) << "the screenshots differ";
}

// "level 2" asks for the switch on the next frame; the autoplay straight after it must play the
// new board, not the one still on screen (a won level 1 would read as "won after 0 shots", a
// running one would keep the bot from ever seeing level 2).
TEST(AutoPlay, PlaysTheLevelOpenedJustBefore) {
    const struct {
        const char* name;
        const char* before;
    } cases[] = {
        {"at_launch", ""},
        {"over_a_running_level", "level 1\nwait 1\n"},
        {"after_a_won_level", "level 1\nautoplay\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun game;
        e2e::RunResult run =
            game.run(std::string("clock 2024-05-01 09:30:00\n") + c.before + "level 2\nautoplay\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string log = readFile(game.file("game.log"));
        const BotEnd end = botEnd(log);
        ASSERT_TRUE(end.found) << log;
        EXPECT_EQ(end.level, 2);
        EXPECT_EQ(end.outcome, "won");
        EXPECT_GT(end.shots, 0);
        EXPECT_GT(end.score, 0);
    }
}

}  // namespace
