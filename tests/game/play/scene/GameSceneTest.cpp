// The game scene built headless: the level's bubbles where the grid puts them, the intro's
// slide to the resting height, backgrounds by level, the top bar, the queued bubbles, tags and
// depths, the timers of play, and the level command's missing-level case.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Plist.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/LevelProblems.h"
#include "play/rules/ShotChoice.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "record/PlayerRecord.h"

namespace {

// Opens real levels and compares what the scene built with what the level's file and the rules say
// it should hold. open() asks for a level and steps once so that the director switches scenes;
// finishIntro() then steps past the board's slide, which the checks of the queued bubbles and the
// cannon need first. Actual values come from JSON dumps of the node tree or from the scene's
// accessors. The pointer from open() does not own the layer, so it is good only until another
// scene takes over. Tests and scene share globals such as curLevel, which counts from zero (level
// 3 is 2).
class GameSceneTest : public playtest::PlayFieldTest {
  protected:
    // Runs level `number`'s scene and returns its layer.
    GameScene* open(int number) {
        // A failure is recorded but does not stop here, since an ASSERT cannot return from a
        // function that yields a value. Callers therefore check the returned pointer themselves.
        EXPECT_TRUE(openLevel(number));
        step();
        engine::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        // The game layer has to be the scene's first child; a different first child gives null,
        // just as an empty scene does.
        return dynamic_cast<GameScene*>(scene->getChildren()[0].get());
    }
    // Steps until the intro has ended (its length plus a frame).
    void finishIntro(const GameScene& game) {
        // The slide lasts 1.5 seconds plus one second for each 1280 of resting height, at 60
        // frames a second. Level 1 rests at 384: 0.3 + 1.5 = 1.8 seconds, so 108 frames. The 2
        // extra also cover a frame lost when the float product is cut to an int.
        step(static_cast<int>((game.getBoardRestY() / 1280 + 1.5f) * 60) + 2);
    }
};

// The file's own cells, read straight from the property list.
std::map<std::pair<int, int>, int> fileCells(int number) {
    std::optional<engine::PlistValue> root = engine::readPlistFile(
        (testsupport::assetDir() / "level" / ("level_(" + std::to_string(number) + ").plist"))
            .string());
    std::map<std::pair<int, int>, int> cells;
    // An unreadable file gives an empty map, so a caller must rule that out before it takes a
    // match as proof.
    if (!root) return cells;
    for (const auto& row : root->entries()) {
        // Row keys carry a four-character prefix before their number and column keys a
        // three-character one; std::stoi throws if what follows is not a number.
        const int r = std::stoi(row.key.substr(4));
        for (const auto& cell : row.value.entries()) {
            const int v = cell.value.asInt();
            // Only kinds 0 to 7 count as bubbles. A cell with another value is left out
            // altogether, so the map's size is the number of bubbles in the file.
            if (v >= 0 && v <= 7) cells[{r, std::stoi(cell.key.substr(3))}] = v;
        }
    }
    return cells;
}

TEST_F(GameSceneTest, LevelOneShowsEveryBubbleOfItsFileAtItsCell) {
    GameScene* game = open(1);
    ASSERT_TRUE(game);
    finishIntro(*game);
    const auto want = fileCells(1);
    // Without this, a file that failed to load would agree with a board that has no bubbles.
    ASSERT_FALSE(want.empty());

    const nlohmann::json tree = engine::dumpTree(*director().getRunningScene());
    const nlohmann::json* board = nullptr;
    // The first child is the game layer, and the board is looked for among that layer's children.
    // The pointer kept refers into the dump, which must stay alive and unchanged while it is used.
    for (const auto& child : tree["children"][0]["children"]) {
        if (child["type"] == "BubbleLayer") board = &child;
    }
    ASSERT_TRUE(board);
    EXPECT_EQ((*board)["tag"], kBoardTag);
    EXPECT_EQ((*board)["z"], 1);
    // Resting at 384, already sinking for the frames since play started.
    const float boardY = game->getBubbleLayer()->getPositionY();
    EXPECT_NEAR(boardY, 384, 1);
    std::map<std::pair<int, int>, int> shown;
    for (const auto& node : (*board)["children"]) {
        if (node["type"] != "Bubble") continue;
        const int r = node["row"], c = node["col"];
        shown[{r, c}] = node["kind"];
        const engine::Vec2 at = getPosByRowAndCol(r, c, 1280);
        EXPECT_NEAR(node["x"].get<float>(), at.x, 0.01) << r << "," << c;
        // The dump gives heights with the board's own offset included, so that is added to the
        // cell's place. No frame runs between the dump and reading boardY, so both speak of the
        // same moment.
        EXPECT_NEAR(node["y"].get<float>(), at.y + boardY, 0.01) << r << "," << c;
    }
    // Comparing whole maps catches a missing bubble, an extra one and a wrong kind alike.
    EXPECT_EQ(shown, want);
}

TEST_F(GameSceneTest, TheBoardSlidesUpToItsRestingHeightThenPlayStarts) {
    struct Case {
        int level;
        float rest;
        float seconds;
    };
    for (Case c : {Case{1, 384, 1.8f}, Case{8, 512, 1.9f}, Case{110, 2048, 3.1f}}) {
        SCOPED_TRACE(c.level);
        GameScene* game = open(c.level);
        ASSERT_TRUE(game);
        BubbleLayer* board = game->getBubbleLayer();
        EXPECT_EQ(board->getPositionY(), -1280);
        EXPECT_EQ(game->getBoardRestY(), c.rest);
        // Adding a half rounds to the nearest frame, so 1.8 seconds gives 108 even if the float
        // product falls just short.
        const int frames = static_cast<int>(c.seconds * 60 + 0.5f);
        step(frames / 2);
        // The slide runs at constant speed from -1280, so half the frames bring it to the
        // midpoint: for level 1, (384 - 1280) / 2 = -448. The tolerance is one and a half frames
        // of travel, 1664 / 108 * 1.5, about 23.
        EXPECT_NEAR(board->getPositionY(), (c.rest - 1280) / 2, (c.rest + 1280) / frames * 1.5);
        // This stops two frames before the end, and the three steps below go one frame past it.
        // For level 1 that is 54 + 52 = 106 frames, still in the intro, then 109, in play.
        step(frames / 2 - 2);
        EXPECT_LT(board->getPositionY(), c.rest);
        EXPECT_EQ(game->getGameState(), GameState::Intro);
        step(3);
        EXPECT_NEAR(board->getPositionY(), c.rest, 1);
        EXPECT_EQ(game->getGameState(), GameState::Playing);
        EXPECT_TRUE(game->isScheduled(&GameScene::scoreUpdate));
        EXPECT_TRUE(game->isScheduled(&GameScene::bubbleDownUpdate));
        EXPECT_TRUE(game->isScheduled(&GameScene::gameStateUpdate));
        EXPECT_TRUE(game->isScheduled(&GameScene::checkBubbleLayer));
    }
}

// The level check warns of a board that starts hidden under the top bar by the rows it works
// out from the level number; the scene itself must show exactly those when play starts.
TEST_F(GameSceneTest, TheRowsInViewAtTheStartAreTheOnesTheLevelCheckWorksOut) {
    for (int level : {1, 8, 40, 110}) {
        SCOPED_TRACE(level);
        GameScene* game = open(level);
        ASSERT_TRUE(game);
        finishIntro(*game);
        BubbleLayer* board = game->getBubbleLayer();
        board->setPositionY(game->getBoardRestY());  // back from the frames of descent
        // The gold icon's parent is the bar, so the parent's origin in world space is the bar's
        // lower edge.
        const float barBottom =
            game->getHud().goldIcon()->getParent()->convertToWorldSpace({0, 0}).y;
        int inView = 0;
        for (const engine::Ref<Bubble>& b : board->getBubbleList()) {
            const bool below = board->convertToWorldSpace(b->getPosition()).y <= barBottom;
            // The equality tests both directions: a row counted as in view must be below the bar,
            // and a row counted as hidden must not be.
            EXPECT_EQ(below, b->getRowIndex() >= firstRowInViewAtStart(level)) << b->getRowIndex();
            inView += below;
        }
        // A board with no bubbles would pass the loop without a single check; this makes it fail.
        EXPECT_GT(inView, 0);
    }
}

TEST_F(GameSceneTest, TheBackgroundChangesAtLevelsThirtySixAndSeventyThree) {
    // The cases sit on both sides of each change: 36 and 37, then 73 and 74.
    const std::pair<int, const char*> cases[] = {{36, "background.jpg"},
                                                 {37, "background2.jpg"},
                                                 {73, "background2.jpg"},
                                                 {74, "background3.jpg"}};
    for (const auto& [level, picture] : cases) {
        SCOPED_TRACE(level);
        GameScene* game = open(level);
        ASSERT_TRUE(game);
        const nlohmann::json first = engine::dumpTree(*game->getChildren()[0]);
        EXPECT_EQ(first["image"], picture);
        EXPECT_EQ(first["z"], 0);
    }
}

TEST_F(GameSceneTest, TheTopBarShowsScoreZeroTheStoredGoldAndTheLevel) {
    // The gold is stored before the level opens, because the label is read after a single frame.
    record::record().set(record::kNutTotalCount, 345);
    m_nScore = 99;  // a new attempt starts from nothing
    GameScene* game = open(12);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->getHud().scoreLabel()->getString(), "0");
    EXPECT_EQ(game->getHud().goldLabel()->getString(), "345");
    EXPECT_EQ(game->getHud().levelLabel()->getString(), "12");
    EXPECT_EQ(m_nScore, 0);
    EXPECT_EQ(m_nNutCount, 0);
}

TEST_F(GameSceneTest, TheQueuedBubblesHaveColoursOnTheBoard) {
    for (int level : {1, 2, 9, 40, 100}) {
        for (int second = 0; second < 3; ++second) {
            SCOPED_TRACE(testing::Message() << "level " << level << " second " << second);
            // The clock is set before the level opens, so each level is built at three different
            // seconds, 15 builds in all.
            engine::Clock::setLocalTime(2024, 5, 1, 12, 0, second);
            GameScene* game = open(level);
            ASSERT_TRUE(game);
            finishIntro(*game);
            Bubble* ready = game->getReadyBubble();
            Bubble* wait = game->getWaitBubble();
            ASSERT_TRUE(ready && wait);
            BubbleLayer* board = game->getBubbleLayer();
            EXPECT_TRUE(boardHasColour(board->getBoardCells(), ready->getBubbleColor()));
            EXPECT_TRUE(boardHasColour(board->getBoardCells(), wait->getBubbleColor()));
            EXPECT_EQ(ready->getPosition().x, kShootPoint.x);
            EXPECT_EQ(ready->getPosition().y, kShootPoint.y);
            EXPECT_EQ(ready->getLocalZOrder(), 2);
            EXPECT_EQ(wait->getPosition().x, kWaitPoint.x);
            EXPECT_EQ(wait->getLocalZOrder(), 1);
            // The ready bubble hangs on the game layer and not on the board, so its position is
            // not carried along as the board sinks.
            EXPECT_EQ(ready->getParent(), game);
        }
    }
}

TEST_F(GameSceneTest, StartOfPlayBuildsTheCannonLineCharacterAndSwapButton) {
    GameScene* game = open(1);
    ASSERT_TRUE(game);
    finishIntro(*game);
    // A multiset keeps duplicates, so the count of exactly one below fails for a piece built twice
    // as well as for a missing one.
    std::multiset<std::pair<std::string, int>> shown;  // (picture or type, depth)
    for (const auto& child : game->getChildren()) {
        const nlohmann::json d = engine::dumpTree(*child);
        // Nodes without a picture, such as the fox's armature, are entered under their type
        // instead.
        shown.insert(
            {d.contains("image") ? d["image"].get<std::string>() : d["type"].get<std::string>(),
             d["z"].get<int>()});
    }
    for (const std::pair<std::string, int>& want :
         {std::pair<std::string, int>{"platform_bg.png", 0},
          {"barrel.png", 0},
          {"barrel_top.png", 3},
          {"barrel_small_circle.png", 5},
          {"platform_screw.png", 5},
          {"house.png", 0},
          {"Armature", 1},  // the fox, in front of the board
          {"top_bg.png", 2},
          {"top_level.png", 2}}) {
        EXPECT_EQ(shown.count(want), 1u) << want.first << " at depth " << want.second;
    }
    engine::Node* swap = game->getChildByTag(kSwapMenuTag);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->getLocalZOrder(), 0);
    EXPECT_EQ(swap->getPosition().x, 240);
    EXPECT_EQ(swap->getPosition().y, 160);
    EXPECT_EQ(logCount("booster bar"), 1);
}

TEST_F(GameSceneTest, TheCannonShowsTheReadyKindAndTheGuideAndLineAnimate) {
    GameScene* game = open(1);
    ASSERT_TRUE(game);
    finishIntro(*game);
    const int kind = game->getReadyBubble()->getBubbleColor();
    std::map<int, std::vector<nlohmann::json>> byDepth;
    for (const auto& child : game->getChildren()) {
        byDepth[child->getLocalZOrder()].push_back(engine::dumpTree(*child));
    }
    // This has to stop the test on failure, since the next line indexes the first entry.
    ASSERT_EQ(byDepth[4].size(), 1u);
    EXPECT_EQ(byDepth[4][0]["image"], barrelRingFor(kind));
    const nlohmann::json* barrel = nullptr;
    const nlohmann::json* guide = nullptr;
    const nlohmann::json* line = nullptr;
    // The three pointers refer into byDepth[0], so nothing may be added to that vector once they
    // are set.
    for (const auto& d : byDepth[0]) {
        const std::string image = d.value("image", "");
        if (image == "barrel.png") barrel = &d;
        if (image.starts_with("point")) guide = &d;
        if (image.starts_with("line")) line = &d;
    }
    ASSERT_TRUE(barrel && guide && line);
    EXPECT_EQ((*barrel)["children"][0]["image"], barrelLightFor(kind));
    // The guide already exists when play starts but is fully transparent.
    EXPECT_EQ((*guide)["opacity"], 0);
    EXPECT_NEAR((*line)["x"].get<float>(), 360, 1e-3);
    EXPECT_NEAR((*line)["y"].get<float>(), 365.71429, 1e-3);
    // Both run their frames for as long as they live: half a second on, another frame shows.
    const std::string guideFrame = (*guide)["image"], lineFrame = (*line)["image"];
    step(30);
    // The earlier dumps are snapshots that stepping does not alter, so the nodes are dumped afresh
    // to see their present frames.
    for (const auto& child : game->getChildren()) {
        const nlohmann::json d = engine::dumpTree(*child);
        const std::string image = d.value("image", "");
        if (image.starts_with("point")) {
            EXPECT_NE(image, guideFrame);
        }
        if (image.starts_with("line")) {
            EXPECT_NE(image, lineFrame);
        }
    }
}

TEST_F(GameSceneTest, TheSceneObservesItsMessagesAndHoldsItsSheetsOnlyWhileShown) {
    GameScene* game = open(1);
    ASSERT_TRUE(game);
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    const char* sheets[] = {"battleSundries.plist", "BoomExplosion.plist", "changeEffect.plist"};
    for (const char* name : {"msg_pause", "msg_select", "msg_dis_select"}) {
        EXPECT_TRUE(center.hasObserver(game, name)) << name;
    }
    for (const char* sheet : sheets) {
        EXPECT_TRUE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
    }
    center.postNotification("msg_select", engine::NotificationObject(610));
    EXPECT_EQ(logCount("[msg_select] booster 610"), 1);

    // The replacement takes effect in the step that follows. From then on `game` serves only as
    // the key the observers were registered under and must not be dereferenced.
    director().replaceScene(engine::Scene::create());
    step();
    for (const char* name : {"msg_pause", "msg_select", "msg_dis_select"}) {
        EXPECT_FALSE(center.hasObserver(game, name)) << name;
    }
    for (const char* sheet : sheets) {
        EXPECT_FALSE(engine::SpriteFrameCache::instance().isSheetLoaded(sheet)) << sheet;
    }
}

TEST_F(GameSceneTest, AMissingLevelLeavesTheRunningSceneAsItWas) {
    GameScene* game = open(3);
    ASSERT_TRUE(game);
    engine::Scene* before = director().getRunningScene();
    // Clearing the log makes the counts below cover the failed call alone.
    logLines.clear();
    EXPECT_FALSE(openLevel(500));
    // These frames would let a wrongly queued scene change happen before the running scene is
    // compared.
    step(3);
    EXPECT_EQ(director().getRunningScene(), before);
    EXPECT_EQ(curLevel, 2);
    EXPECT_EQ(logCount("level/level_(500).plist"), 1);
    EXPECT_EQ(logCount("[level 500]"), 1);
}

// A driver script asks for a level before the launch's first scene has had its frame.
TEST_F(GameSceneTest, ALevelAskedForBeforeTheFirstSceneStartsIsTheOneThatRuns) {
    curLevel = 0;
    // Level 1's scene is handed to the director but gets no step, so the request for level 20
    // arrives while it is still waiting to start.
    director().runWithScene(GameScene::scene());
    GameScene* game = open(20);
    ASSERT_TRUE(game);
    EXPECT_EQ(curLevel, 19);
    std::map<std::pair<int, int>, int> shown;
    for (const engine::Ref<Bubble>& b : game->getBubbleLayer()->getBubbleList()) {
        shown[{b->getRowIndex(), b->getColumnIndex()}] = b->getBubbleColor();
    }
    // Level 20 may replace a few cells at random; its own layout is still what is on the board.
    const std::map<std::pair<int, int>, int> file = fileCells(20);
    // Random replacement changes a bubble's kind but not which cells are filled, so the counts
    // must match exactly.
    ASSERT_EQ(shown.size(), file.size());
    int same = 0;
    // count() comes first because shown[cell] would insert an entry for a cell that is not there.
    for (const auto& [cell, kind] : file) same += shown.count(cell) && shown[cell] == kind;
    // More than eight tenths must keep their kind, in whole numbers: with 50 bubbles, 50 * 8 / 10
    // = 40, so at least 41.
    EXPECT_GT(same, static_cast<int>(file.size()) * 8 / 10);
}

TEST_F(GameSceneTest, ANegativeLevelMakesNoScene) {
    // scene() takes its level from curLevel, so the bad value is set there, and the result must be
    // null.
    curLevel = -1;
    EXPECT_FALSE(GameScene::scene());
}

}  // namespace
