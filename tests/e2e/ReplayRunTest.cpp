// Replays with the real binary: the bot plays a level through the driver, the game keeps the
// attempt in the user folder, and --replay plays it back to the same end; a replay with one
// input changed is reported as diverged, and a broken file is refused in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "GameRun.h"
#include "record/SaveDocument.h"

namespace {

using e2e::readFile;

struct Played {
    int exitCode = -1;
    std::string err;
    std::string log;
};

Played playBack(const e2e::GameRun& run, const std::filesystem::path& replay,
                const std::string& frame = "720x1280") {
    const std::filesystem::path err = run.file("err.txt"), log = run.file("replay.log");
    std::filesystem::remove(log);
    const std::string command = "'" + testsupport::gameBinary().string() + "' --headless --frame " +
                                frame + " --replay '" + replay.string() + "' --userdir '" +
                                run.file("playback").string() + "' --assets '" +
                                testsupport::assetDir().string() + "' --log '" + log.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(err), readFile(log)};
}

class ReplayRun : public ::testing::Test {
  protected:
    void SetUp() override {
        const e2e::RunResult result =
            run_.run("clock 2026-05-01 09:30:00\nlevel 5\nautoplay 300\n");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        ASSERT_NE(readFile(run_.file("game.log")).find("bot: level 5 won"), std::string::npos);
        recorded_ = run_.userDir() / "replays" / "level-5-last.replay";
        text_ = readFile(recorded_);
        ASSERT_FALSE(text_.empty());
    }
    std::filesystem::path writeReplay(const std::string& name, const std::string& text) {
        const std::filesystem::path path = run_.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    e2e::GameRun run_;
    std::filesystem::path recorded_;
    std::string text_;
};

TEST_F(ReplayRun, TheBotsWinIsKeptAndPlaysBackToTheSameEnd) {
    EXPECT_NE(text_.find("\nlevel 5\n"), std::string::npos);
    EXPECT_NE(text_.find("\nend won "), std::string::npos) << text_;
    // The first win beats a best of 0, so it is the level's best as well.
    EXPECT_EQ(readFile(run_.userDir() / "replays" / "level-5-best.replay"), text_);

    const Played played = playBack(run_, recorded_);
    EXPECT_EQ(played.exitCode, 0) << played.err << played.log;
    static const std::regex same(
        R"(replay: \[level 5\] ended the same: won at step \d+ with score \d+ and board [0-9a-f]{16})");
    EXPECT_TRUE(std::regex_search(played.log, same)) << played.log;
    // A playback keeps nothing of its own, and its win is banked in no record of the player's.
    EXPECT_FALSE(std::filesystem::exists(run_.file("playback") / "replays"));
    EXPECT_FALSE(std::filesystem::exists(run_.file("playback") / "UserDefault.sqlite"));
    EXPECT_NE(text_.find("\nrecord nutTotalCount 20\n"), std::string::npos) << text_;
}

// A landscape frame shows another visible area, so the walls the shots bounce off are elsewhere.
TEST_F(ReplayRun, AnotherVisibleAreaIsRefusedBeforePlaying) {
    const Played played = playBack(run_, recorded_, "1280x720");
    EXPECT_EQ(played.exitCode, 2);
    EXPECT_EQ(played.err,
              "replay: refused: it was recorded on a visible area of 720x1280 and this run shows "
              "720x405; start it with --frame 720x1280\n");
}

// The first shot released below the cannon instead of where the bot aimed: no shot flies then,
// so the game goes another way.
TEST_F(ReplayRun, OneInputChangedDivergesAndIsReported) {
    static const std::regex firstShot(R"(\ninput (\d+) up ([0-9.]+) ([0-9.]+)\n)");
    std::smatch m;
    // The first release is the tap that skips the intro; the second fires the first shot.
    std::string::const_iterator from = text_.begin();
    ASSERT_TRUE(std::regex_search(from, text_.cend(), m, firstShot));
    from = m[0].second - 1;
    ASSERT_TRUE(std::regex_search(from, text_.cend(), m, firstShot));
    std::string changed = text_;
    const size_t at = static_cast<size_t>(m.position(3) + (from - text_.cbegin()));
    changed.replace(at, static_cast<size_t>(m.length(3)), "100");

    const Played played = playBack(run_, writeReplay("changed.replay", changed));
    EXPECT_EQ(played.exitCode, 1);
    EXPECT_NE(played.log.find("replay: [level 5] failed: the playback diverged; the recording "
                              "ended won at step "),
              std::string::npos)
        << played.log;
    EXPECT_NE(played.err.find("failed: the playback diverged"), std::string::npos) << played.err;
}

TEST_F(ReplayRun, BrokenFilesAreRefusedInOneLine) {
    const std::string header = text_.substr(0, text_.find("\ninput"));
    const size_t cut = text_.size() / 2;
    std::string otherFormat = text_;
    otherFormat.replace(0, otherFormat.find('\n'), "pipplefox-replay 2");
    otherFormat.replace(
        otherFormat.find("game ") + 5,
        otherFormat.find('\n', otherFormat.find("game ")) - otherFormat.find("game ") - 5, "9.9.9");
    struct Case {
        const char* name;
        std::string text;
        std::string line;  // what follows "replay: FILE refused: "
    };
    const Case cases[] = {
        {"truncated.replay", text_.substr(0, cut),
         "line " + std::to_string(std::count(text_.begin(), text_.begin() + cut, '\n') + 1) +
             ": the line is cut short (no line end)"},
        {"noend.replay", text_.substr(0, text_.rfind("end ")),
         "the replay ends before its \"end\" line"},
        {"garbled.replay",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "not a pipplefox replay"},
        {"noise.replay", "GIF89a\nzzz\n", "not a pipplefox replay"},
        {"other.replay", otherFormat,
         "recorded in replay format 2 by pipplefox 9.9.9; this game plays format 1"},
        {"badnumber.replay", header + "\ninput 7 down 3x0 5\n" + text_.substr(text_.rfind("end ")),
         "line " + std::to_string(std::count(header.begin(), header.end(), '\n') + 2) +
             ": a touch wants a point X Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = writeReplay(c.name, c.text);
        const Played played = playBack(run_, path);
        EXPECT_EQ(played.exitCode, 2);
        EXPECT_EQ(played.err, "replay: " + path.string() + " refused: " + c.line + "\n");
    }
}

// A win that does not beat the level's best is the last attempt but not the best one.
TEST(ReplayKeeping, AWinBelowTheBestIsKeptOnlyAsTheLast) {
    e2e::GameRun run;
    const std::filesystem::path save = run.file("best.json");
    record::SaveEntries best = record::firstLaunchEntries();
    best.insert_or_assign("level_5_HightScore", engine::KeyValueStore::Value(999999));
    std::ofstream(save) << record::saveDocument(best);
    const std::string importing = "'" + testsupport::gameBinary().string() + "' --userdir '" +
                                  run.userDir().string() + "' --import-save '" + save.string() +
                                  "' >/dev/null";
    ASSERT_EQ(std::system(importing.c_str()), 0);
    const e2e::RunResult result = run.run("clock 2026-05-01 09:30:00\nlevel 5\nautoplay 300\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string last = readFile(run.userDir() / "replays" / "level-5-last.replay");
    EXPECT_NE(last.find("\nend won "), std::string::npos) << last;
    EXPECT_FALSE(std::filesystem::exists(run.userDir() / "replays" / "level-5-best.replay"));
}

}  // namespace
