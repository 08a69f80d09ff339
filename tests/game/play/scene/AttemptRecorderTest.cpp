// An attempt played by touches in the real game scene is kept and played back in the same
// process: draws made by the screen it replaced are counted and made again, so the playback
// ends on the same board; without them it goes another way and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/play/PlayFieldFixture.h"
#include "play/rules/ReplayFile.h"
#include "play/scene/AttemptRecorder.h"
#include "play/scene/LevelCommand.h"

namespace {

class AttemptRecorderTest : public playtest::PlayFieldTest {
  protected:
    // Level 5 opened while the outgoing screen draws three times, then four shots by touch, then
    // left for level 1.
    Replay recordLevel5() {
        replays::keepIn(folder.path().string(), "test");
        openLevel(5);
        for (int i = 0; i < 3; ++i) lrand48();
        step();
        const engine::Vec2 aims[] = {{360, 640}, {120, 900}, {600, 880}, {300, 950}, {500, 990}};
        for (engine::Vec2 aim : aims) {
            director().queueTouch(engine::TouchPhase::Began, aim);
            step();
            director().queueTouch(engine::TouchPhase::Moved, aim + engine::Vec2{4, 2});
            director().queueTouch(engine::TouchPhase::Ended, aim + engine::Vec2{4, 2});
            step(90);
        }
        openLevel(1);
        step();
        std::ifstream in(folder.path() / "level-5-last.replay");
        std::ostringstream text;
        text << in.rdbuf();
        ReplayReading reading = readReplay(text.str());
        EXPECT_TRUE(reading.replay) << reading.problem;
        return reading.replay.value_or(Replay{});
    }

    replays::Verdict playBack(Replay replay) {
        const auto& c = replay.clock;
        engine::Clock::setLocalTime(c[0], c[1], c[2], c[3], c[4], c[5]);
        replays::keepIn({}, {});
        replays::playBack(std::move(replay));
        openLevel(5);
        for (int i = 0; i < 1000 && replays::verdict() == replays::Verdict::Playing; ++i) step();
        return replays::verdict();
    }

    testsupport::TempDir folder;
};

TEST_F(AttemptRecorderTest, TheOutgoingScreensDrawsAreCountedAndMadeAgain) {
    const Replay recorded = recordLevel5();
    EXPECT_EQ(recorded.level, 5);
    EXPECT_EQ(recorded.skippedDraws, 3);
    EXPECT_EQ(recorded.end.result, "left");
    EXPECT_EQ(recorded.inputs.size(), 15u);
    EXPECT_EQ(playBack(recorded), replays::Verdict::Same) << replays::verdictLine();
}

TEST_F(AttemptRecorderTest, APlaybackWithoutThoseDrawsDiverges) {
    Replay recorded = recordLevel5();
    recorded.skippedDraws = 0;
    EXPECT_EQ(playBack(recorded), replays::Verdict::Diverged);
    EXPECT_NE(
        replays::verdictLine().find("failed: the playback diverged; the recording ended left"),
        std::string::npos)
        << replays::verdictLine();
}

// A board opened and left untouched keeps no replay, so it cannot push out a real last attempt.
TEST_F(AttemptRecorderTest, ALevelLeftWithoutInputIsNotKept) {
    replays::keepIn(folder.path().string(), "test");
    openLevel(2);
    step(30);
    openLevel(3);
    step();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "level-2-last.replay"));
}

}  // namespace
