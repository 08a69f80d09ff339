// Level 1 played with the same touches at the same moments on a 144 Hz, a 60 Hz and a 30 Hz
// display. The frames go through the director's fixed steps, as the window's do, so the shots
// fly, the board sinks and the points add up alike at every rate.
#include <gtest/gtest.h>

#include <cassert>
#include <string>
#include <vector>

#include "engine/scene/NodeDump.h"
#include "game/play/PlayFieldFixture.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"

namespace {

// Moments are counted in sixths of a second: whole frames at 144, 60 and 30 Hz alike.
constexpr int kFirstShot = 12;
constexpr int kPlayedSixths = 6 * 15;

struct TouchAt {
    int sixth;
    engine::TouchPhase phase;
    engine::Vec2 point;
};

// A tap to skip the intro, then ten shots a second apart across the board.
std::vector<TouchAt> touches() {
    std::vector<TouchAt> out = {{3, engine::TouchPhase::Began, {360, 800}},
                                {4, engine::TouchPhase::Ended, {360, 800}}};
    const engine::Vec2 aims[] = {{360, 900},  {200, 900}, {520, 900}, {100, 700}, {620, 700},
                                 {360, 1000}, {290, 950}, {430, 950}, {40, 500},  {680, 500}};
    int sixth = kFirstShot;
    for (engine::Vec2 aim : aims) {
        out.push_back({sixth, engine::TouchPhase::Began, aim});
        out.push_back({sixth + 1, engine::TouchPhase::Ended, aim});
        sixth += 6;
    }
    return out;
}

struct BoardSeen {
    BoardCells board;
    float boardY = 0;
};

struct Played {
    BoardSeen firstShot;  // as the first shot is touched
    BoardSeen end;
    int score = 0;
    GameState state = GameState::Intro;
    std::string tree;
};

// Rows down to the lowest that holds a bubble, one letter per kind.
std::string boardText(const BoardCells& board) {
    std::string text;
    int rows = 0;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            if (board.isOccupied({r, c})) rows = r + 1;
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            BUBBLE_COLOR kind = board.kindAt(r, c);
            text += kind == BUBBLE_NONE ? '.' : static_cast<char>('a' + kind);
        }
        text += '\n';
    }
    return text;
}

class FrameRateTest : public playtest::PlayFieldTest {
  protected:
    // Plays from a fresh record and the same wall clock, `hz` displayed frames a second; the
    // wall clock moves with each displayed frame, as real time does.
    Played play(int hz) {
        director().reset();
        engine::KeyValueStore::shared().close();
        engine::KeyValueStore::shared().open(
            (store.path() / ("save-" + std::to_string(hz) + ".sqlite")).string());
        engine::Clock::setLocalTime(2024, 5, 1, 12, 0, 0);
        EXPECT_TRUE(openLevel(1));
        const std::vector<TouchAt> script = touches();
        auto next = script.begin();
        const double frame = 1.0 / hz;
        Played played;
        for (int sixth = 0; sixth < kPlayedSixths; ++sixth) {
            if (sixth == kFirstShot) played.firstShot = seen();
            for (; next != script.end() && next->sixth == sixth; ++next) {
                director().queueTouch(next->phase, next->point);
            }
            for (int i = 0; i < hz / 6; ++i) {
                engine::Clock::advance(frame);
                director().runFrame(frame);
            }
        }
        played.end = seen();
        played.score = m_nScore;
        played.state = game().getGameState();
        played.tree = engine::dumpTree(*director().getRunningScene()).dump();
        return played;
    }
    static GameScene& game() {
        auto* game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        assert(game && "the level's game scene runs");
        return *game;
    }
    static BoardSeen seen() {
        const BubbleLayer& board = *game().getBubbleLayer();
        return {board.getBoardCells(), board.getPositionY()};
    }
};

TEST_F(FrameRateTest, TheSameTouchesPlayTheSameGameAt144And60And30Hz) {
    const Played at60 = play(60);
    // The play is worth comparing: the shots cleared bubbles and scored, the board moved, and
    // the level is still being played (2: shots fired, neither lost nor won).
    EXPECT_GT(at60.score, 0);
    EXPECT_LT(at60.end.board.occupiedCount(), at60.firstShot.board.occupiedCount());
    EXPECT_NE(at60.end.boardY, at60.firstShot.boardY);
    EXPECT_EQ(at60.state, GameState::Shot);
    for (int hz : {144, 30}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        const Played other = play(hz);
        EXPECT_EQ(boardText(other.firstShot.board), boardText(at60.firstShot.board));
        EXPECT_EQ(other.firstShot.boardY, at60.firstShot.boardY);
        EXPECT_EQ(boardText(other.end.board), boardText(at60.end.board));
        EXPECT_EQ(other.end.boardY, at60.end.boardY);
        EXPECT_EQ(other.score, at60.score);
        EXPECT_EQ(other.state, at60.state);
        EXPECT_TRUE(other.tree == at60.tree) << "the scene trees differ";
    }
}

}  // namespace
