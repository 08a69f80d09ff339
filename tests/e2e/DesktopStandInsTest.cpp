// The desktop's stand-ins for the phone's host, in the real binary: the records screen over a
// save file a won level was banked into, the gold dialog's gift against a scripted clock (turned
// forward and back), the share button's line on the clipboard, and rate and Get It opening the
// store pages through a fake opener on PATH, or not shown when PATH has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

void collect(const json& node, const std::string& type, std::vector<const json*>& into) {
    if (node["type"] == type) into.push_back(&node);
    for (const json& child : node["children"]) collect(child, type, into);
}

const json* findType(const json& node, const std::string& type) {
    std::vector<const json*> found;
    collect(node, type, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<std::string> texts(const json& node) {
    std::vector<const json*> labels;
    collect(node, "Label", labels);
    std::vector<std::string> out;
    for (const json* label : labels) out.push_back((*label)["text"]);
    return out;
}

bool shows(const json& node, const std::string& text) {
    const std::vector<std::string> all = texts(node);
    return std::find(all.begin(), all.end(), text) != all.end();
}

bool showsMatch(const json& node, const std::string& pattern) {
    const std::vector<std::string> all = texts(node);
    const std::regex wanted(pattern);
    return std::any_of(all.begin(), all.end(),
                       [&](const std::string& text) { return std::regex_match(text, wanted); });
}

// The y of the label showing `text` (its row), or none.
std::optional<float> rowOf(const json& node, const std::string& text) {
    std::vector<const json*> labels;
    collect(node, "Label", labels);
    for (const json* label : labels) {
        if ((*label)["text"] == text) return (*label)["y"].get<float>();
    }
    return std::nullopt;
}

// Words on the same row as the label `name`, to its right.
bool rowShows(const json& node, const std::string& name, const std::string& value) {
    const std::optional<float> y = rowOf(node, name);
    std::vector<const json*> labels;
    collect(node, "Label", labels);
    for (const json* label : labels) {
        if (y && (*label)["text"] == value && std::abs((*label)["y"].get<float>() - *y) < 1) {
            return true;
        }
    }
    return false;
}

std::string dump(GameRun& game, const char* command, const std::string& file) {
    return std::string(command) + " " + game.file(file).string() + "\n";
}

json dumped(GameRun& game, const std::string& file) {
    return json::parse(readFile(game.file(file)));
}

std::string spaced(int value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

TEST(DesktopStandIns, RankingOpensThePlayersRecordsOfARealSave) {
    GameRun game;
    // A won level banks its shots, bubbles, combo and time with the win.
    e2e::RunResult won = game.run("clock 2027-01-04 09:00:00\nlevel 1\nautoplay 300\nwait 1\n" +
                                  dump(game, "dump-store", "store.json"));
    ASSERT_EQ(won.exitCode, 0) << won.output;
    const std::string log = readFile(game.file("game.log"));
    std::smatch bot;
    ASSERT_TRUE(std::regex_search(log, bot,
                                  std::regex(R"(bot: level 1 won after (\d+) shots, score (\d+))")))
        << log;
    const int shots = std::stoi(bot[1]);
    const int score = std::stoi(bot[2]);
    const json store = dumped(game, "store.json");
    EXPECT_EQ(store["shotsFired"], shots);
    EXPECT_GT(store["bubblesCleared"].get<int>(), 0);
    EXPECT_GT(store["bestCombo"].get<int>(), 2);
    EXPECT_GT(store["secondsPlayed"].get<int>(), 5);
    EXPECT_EQ(store["level_1_HightScore"], score);

    e2e::RunResult title =
        game.run("clock 2027-01-04 10:00:00\nwait 3\ntap 360 182\nwait 1.5\n" +
                 dump(game, "dump-tree", "records.json") + dump(game, "screenshot", "records.png"));
    ASSERT_EQ(title.exitCode, 0) << title.output;
    const json tree = dumped(game, "records.json");
    const json* records = findType(tree, "RecordsLayer");
    ASSERT_NE(records, nullptr) << "no records screen over the title";
    EXPECT_TRUE(rowShows(*records, "Shots fired", spaced(shots)));
    EXPECT_TRUE(rowShows(*records, "Levels cleared", "1"));
    EXPECT_TRUE(rowShows(*records, "Bubbles cleared", spaced(store["bubblesCleared"])));
    EXPECT_TRUE(rowShows(*records, "Best combo", std::to_string(store["bestCombo"].get<int>())));
    EXPECT_TRUE(
        rowShows(*records, "Total stars", std::to_string(store["starTotalCount"].get<int>())));
    // Level 1's row: its number and its best score side by side.
    const std::optional<float> levelRow = rowOf(*records, spaced(score));
    ASSERT_TRUE(levelRow);
    EXPECT_TRUE(rowShows(*records, spaced(score), "1"));
    EXPECT_TRUE(shows(*records, "Page 1 of 1"));
}

// Eight levels a page: the next page by a tap, and back by the keys (the next page is ringed as
// the records open, so Return turns it; then Left and Return press the previous page).
TEST(DesktopStandIns, TheRecordsTurnTheirPagesByTapsAndKeys) {
    GameRun game;
    e2e::RunResult run = game.run(
        "clock 2027-01-04 09:00:00\nstore passLevel 12\nstore level_12_HightScore 1230\nwait 3\n"
        "tap 360 182\nwait 1.5\n" +
        dump(game, "dump-tree", "first.json") + "tap-node 400/602\nwait 0.3\n" +
        dump(game, "dump-tree", "tapped.json") + "key Left\nkey Return\nwait 0.3\n" +
        dump(game, "dump-tree", "keyed.json") + "key Return\nwait 0.3\n" +
        dump(game, "dump-tree", "again.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json first = dumped(game, "first.json");
    EXPECT_TRUE(shows(first, "Page 1 of 2"));
    EXPECT_TRUE(shows(first, "8"));
    EXPECT_FALSE(shows(first, "1 230"));
    const json tapped = dumped(game, "tapped.json");
    EXPECT_TRUE(shows(tapped, "Page 2 of 2"));
    EXPECT_TRUE(rowShows(tapped, "1 230", "12"));  // level 12 and its best score
    EXPECT_TRUE(shows(dumped(game, "keyed.json"), "Page 1 of 2"));
    EXPECT_TRUE(shows(dumped(game, "again.json"), "Page 2 of 2"));
}

TEST(DesktopStandIns, FreeGoldGivesAGiftEveryEightHoursOfTheClockAndNoneForAClockTurnedBack) {
    GameRun game;
    const std::string openGold = "map\nwait 2\ntap 660 1223\nwait 1\n";
    const std::string takeGift = "tap-node 300/400/500\nwait 1\n";
    const std::string script =
        "clock 2027-01-04 09:00:00\n" + openGold + dump(game, "dump-tree", "due.json") + takeGift +
        dump(game, "dump-store", "first.json") + dump(game, "dump-tree", "given.json") +
        dump(game, "screenshot", "gold-countdown.png") +
        // The same dialog a second time: nothing more.
        takeGift + dump(game, "dump-store", "again.json") +
        // A minute before the eight hours: still nothing, and the countdown says so.
        "clock 2027-01-04 16:59:00\nwait 1.5\n" + dump(game, "dump-tree", "minute.json") +
        takeGift + dump(game, "dump-store", "early.json") +
        // Eight hours on: the next gift.
        "clock 2027-01-04 17:00:30\nwait 1.5\n" + takeGift +
        dump(game, "dump-store", "second.json") +
        // The clock turned back a day: no gift until eight hours after the last.
        "clock 2027-01-03 17:00:00\nwait 1.5\n" + takeGift + dump(game, "dump-store", "back.json") +
        dump(game, "dump-tree", "back.json.tree");
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(shows(dumped(game, "due.json"), "A gift of 80 gold nuts\nis waiting for you!"));
    EXPECT_EQ(dumped(game, "first.json")["nutTotalCount"], 100);
    // The gift's minute counts: the next comes eight hours after it began.
    EXPECT_TRUE(
        showsMatch(dumped(game, "given.json"), "You got 80 gold nuts!\nNext one in 7:59:5\\d"));
    EXPECT_EQ(dumped(game, "again.json")["nutTotalCount"], 100);
    EXPECT_TRUE(
        showsMatch(dumped(game, "minute.json"), "You got 80 gold nuts!\nNext one in 0:00:5\\d"));
    EXPECT_EQ(dumped(game, "early.json")["nutTotalCount"], 100);
    EXPECT_EQ(dumped(game, "second.json")["nutTotalCount"], 180);
    EXPECT_EQ(dumped(game, "back.json")["nutTotalCount"], 180);
    EXPECT_EQ(dumped(game, "back.json")["freeGiftMinute"],
              dumped(game, "second.json")["freeGiftMinute"]);
    // A day and eight hours to wait from the clock as it now stands.
    EXPECT_TRUE(showsMatch(dumped(game, "back.json.tree"), ".*\nNext one in 31:59:\\d\\d"));
}

TEST(DesktopStandIns, ShareCopiesTheProgressToTheClipboardAndSaysSo) {
    GameRun game;
    e2e::RunResult run = game.run(
        "clock 2027-01-04 09:00:00\nstore passLevel 12\nstore level_1_HightStar 3\n"
        "store level_2_HightStar 2\nwait 3\ntap 288 376.47\nwait 0.5\n" +
        dump(game, "dump-tree", "title.json") + dump(game, "dump-clipboard", "clipboard.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string line = "I have cleared 12 of 110 levels of Pipplefox and collected 5 stars!";
    EXPECT_EQ(readFile(game.file("clipboard.txt")), line);
    EXPECT_TRUE(shows(dumped(game, "title.json"), "Copied to the clipboard:\n" + line));
    EXPECT_EQ(readFile(game.file("game.log")).find("Pipplefox.share()"), std::string::npos);
}

// PATH for the game's run, and back after it.
class PathForRun {
  public:
    explicit PathForRun(const fs::path& folder) : old_(std::getenv("PATH")) {
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~PathForRun() { ::setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

// One app in the cached catalogue, so the title's promotion shows it.
const std::string kCatalogue =
    "store __apps__xml__reservoir__key__ <apps><gift><title>Fox Run</title>"
    "<icon_imagePath>foxrun.png</icon_imagePath><appid>7</appid>"
    "<packagename>com.qz.foxrun</packagename></gift></apps>\n";

TEST(DesktopStandIns, RateAndGetItOpenTheStorePagesWithTheOpenerOnPath) {
    GameRun game;
    testsupport::TempDir bin;
    const fs::path opened = bin.path() / "opened.txt";
    const fs::path opener = bin.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << opened.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    PathForRun path(bin.path());
    // Get It first (the promotion is over the title), then rate.
    e2e::RunResult run = game.run(kCatalogue + "wait 2\n" + dump(game, "dump-tree", "title.json") +
                                  "tap-node 300/400/2\nwait 0.5\ntap-node 300/400/1\nwait 0.5\n"
                                  "tap 150 376.47\nwait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(findType(dumped(game, "title.json"), "AppPushDialogLayer"), nullptr);
    std::string both;
    for (int i = 0; i < 500 && std::count(both.begin(), both.end(), '|') < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        both = readFile(opened);
    }
    // Each press starts an opener of its own; which of the two writes first is theirs to say.
    std::vector<std::string> pages;
    for (size_t at = 0, bar; (bar = both.find('|', at)) != std::string::npos; at = bar + 1) {
        pages.push_back(both.substr(at, bar - at));
    }
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<std::string>{
                         "https://play.google.com/store/apps/details?id=com.qz.Pipplefox",
                         "https://play.google.com/store/apps/details?id=com.qz.foxrun"}));
}

// Whether the first node tagged `tag` under `node` is shown.
std::optional<bool> visibleTagged(const json& node, int tag) {
    if (node["tag"] == tag) return node["visible"].get<bool>();
    for (const json& child : node["children"]) {
        if (auto found = visibleTagged(child, tag)) return found;
    }
    return std::nullopt;
}

TEST(DesktopStandIns, WithoutAnOpenerRateAndGetItAreNotShown) {
    GameRun game;
    testsupport::TempDir bin;
    PathForRun path(bin.path());
    e2e::RunResult run = game.run(kCatalogue + "wait 2\n" + dump(game, "dump-tree", "title.json") +
                                  "tap-node 300/400/1\nwait 0.5\ntap 150 376.47\nwait 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json tree = dumped(game, "title.json");
    const json* push = findType(tree, "AppPushDialogLayer");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(visibleTagged(*push, 2), false);  // Get It
    const json* title = findType(tree, "MainCoverLayer");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(visibleTagged(*title, 22), false);  // rate
    EXPECT_EQ(readFile(game.file("game.log")).find("Pipplefox.comment()"), std::string::npos);
}

}  // namespace
