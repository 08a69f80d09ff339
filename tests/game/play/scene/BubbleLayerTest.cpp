// The board built from level files in an overlay folder: cell values and keys, short and long
// rows, too many rows, missing and broken files, the random replacements from the sixth level
// on, the effects on special bubbles, the shot generator, and the cell helpers.
#include <gtest/gtest.h>

#include <map>

#include "engine/media/ParticleSystem.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/GridGeometry.h"
#include "play/scene/BubbleLayer.h"

namespace {

using playtest::levelPlist;

// Each test writes a level plist into the fixture's overlay folder, builds a board from it and
// compares the result with what that text should give. The board helper passes the level through
// the global curLevel, so the file has to be written before the helper runs. Tests about
// randomness fix the clock first, which makes each board repeatable, and then judge totals over
// many boards or draws. expectInStep ties the bubble list, the cells and the kind grid together
// after loading, placing and releasing.
class BubbleLayerTest : public playtest::PlayFieldTest {
  protected:
    engine::Ref<BubbleLayer> board(int levelNumber) {
        // curLevel counts from zero while the level files count from one, so board(3) stores 2 and
        // reads level 3. BubbleLayer::create() takes no argument, so this has to be set first.
        curLevel = levelNumber - 1;
        return BubbleLayer::create();
    }
    // A board on a fresh seed (the board seeds the generator from the clock's seconds).
    engine::Ref<BubbleLayer> seededBoard(int levelNumber, int seed) {
        // The clock has to be set before the board is created, because creation is what seeds the
        // generator.
        engine::Clock::setLocalTime(2024, 1, 1, 0, 0, seed);
        return board(levelNumber);
    }
    static std::vector<std::vector<std::string>> fullRows(int rows, const std::string& value) {
        return std::vector<std::vector<std::string>>(rows, std::vector<std::string>(10, value));
    }
};

// Every bubble of the list is a child at its cell's centre, in its cell, with its kind in the
// kind grid; and nothing else is on the grid.
void expectInStep(const BubbleLayer& layer) {
    int listed = 0;
    for (const engine::Ref<Bubble>& b : layer.getBubbleList()) {
        const RowCol cell{b->getRowIndex(), b->getColumnIndex()};
        SCOPED_TRACE(testing::Message() << "cell " << cell.row << "," << cell.col);
        EXPECT_EQ(b->getParent(), &layer);
        EXPECT_EQ(layer.getBubbleAt(cell), b.get());
        EXPECT_EQ(layer.getBoardCells().kindAt(cell), b->getBubbleColor());
        const engine::Vec2 at = getPosByRowAndCol(cell.row, cell.col, 1280);
        EXPECT_EQ(b->getPosition().x, at.x);
        EXPECT_EQ(b->getPosition().y, at.y);
        ++listed;
    }
    // The loop only proves that listed bubbles are on the grid. Equal counts prove the reverse: an
    // occupied cell without a listed bubble would make the grid's count larger.
    EXPECT_EQ(layer.getBoardCells().occupiedCount(), listed);
}

TEST_F(BubbleLayerTest, CellValuesKeysAndShortRowsReadAsTheFileSays) {
    // Integers and texts of digits alike, every kind a file may place, short rows, a cell of
    // empty text (read as 0) and a key of the designer's own, which counts as a row whose
    // dictionary is missing: an empty row.
    writeLevel(
        3, levelPlist(
               {{"#0", "1", "#7", " 3 ", "+4", "-1", "#12", "#19", "", "#5"}, {"2"}, {"#20", "18"}},
               "<key>author</key><string>me</string>"));

    engine::Ref<BubbleLayer> layer = board(3);
    ASSERT_TRUE(layer);
    BoardCells want;
    const std::map<std::pair<int, int>, BUBBLE_COLOR> cells = {
        {{0, 0}, BUBBLE_YELLOW},  {{0, 1}, BUBBLE_VIOLET}, {{0, 2}, BUBBLE_GOLD},
        {{0, 3}, BUBBLE_RED},     {{0, 4}, BUBBLE_GREEN},  {{0, 6}, BUBBLE_LIQUID_YELLOW},
        {{0, 7}, BUBBLE_CRYSTAL}, {{0, 8}, BUBBLE_YELLOW}, {{0, 9}, BUBBLE_ORANGE},
        {{1, 0}, BUBBLE_BLUE},    {{2, 0}, BUBBLE_STONE},  {{2, 1}, BUBBLE_LIQUID_GREY}};
    for (const auto& [rc, kind] : cells) want.set({rc.first, rc.second}, kind);
    EXPECT_EQ(layer->getBoardCells(), want);
    expectInStep(*layer);
    // What the game plays as written is said, each once.
    const std::string said = "board: [level/level_(3).plist] warning, played as written: ";
    EXPECT_EQ(logCount(said + "arry0.arr8: no value"), 1);
    EXPECT_EQ(logCount(said + "author: never read"), 1);
    EXPECT_EQ(logCount(said + "starts mostly hidden under the top bar"), 1);
    // The list is in reading order: row by row, columns left to right.
    const auto& list = layer->getBubbleList();
    ASSERT_EQ(list.size(), 12u);
    EXPECT_EQ(list.front()->getColumnIndex(), 0);
    EXPECT_EQ(list[8]->getColumnIndex(), 9);
    EXPECT_EQ(list.back()->getRowIndex(), 2);
}

// A level the game cannot play as written is refused whole, each of its errors logged, rather
// than played with its odd cells left out.
TEST_F(BubbleLayerTest, ALevelWithAReadingErrorGivesNoBoardAndSaysWhy) {
    struct Case {
        int level;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> said;
    };
    std::vector<std::vector<std::string>> rowsPast(105, {"1"});
    const Case cases[] = {
        {11,
         {{"#1", "#42", "#8"}},
         {"arry0.arr1: unknown cell value 42", "arry0.arr2: unknown cell value 8"}},
        {12,
         {std::vector<std::string>(12, "5")},
         {"arry0: a row holds 10 cells (arr0 to arr9); this one has 12"}},
        {13, rowsPast, {"arry100: the board holds 100 rows (arry0 to arry99); this level has 105"}},
        {14,
         {{"abc", "3x"}},
         {"arry0.arr0: \"abc\" is not a whole number", "arry0.arr1: \"3x\" is not a whole number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        writeLevel(c.level, levelPlist(c.rows));
        logLines.clear();
        EXPECT_FALSE(board(c.level));
        const std::string file = "board: [level/level_(" + std::to_string(c.level) + ").plist]";
        for (const std::string& line : c.said) EXPECT_EQ(logCount(file + " refused: " + line), 1);
    }
}

TEST_F(BubbleLayerTest, AMissingOrBrokenLevelFileGivesNoBoard) {
    writeLevel(997, "this is not a property list");
    // This one parses as a property list, but its root is an array instead of a dictionary. Level
    // 998 is not written by this test, so the loop covers absent, unparsable and wrongly shaped
    // files.
    writeLevel(996, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    for (int level : {998, 997, 996}) {
        SCOPED_TRACE(level);
        logLines.clear();
        EXPECT_FALSE(board(level));
        EXPECT_EQ(logCount("board: [level/level_(" + std::to_string(level) + ").plist]"), 1);
    }
}

TEST_F(BubbleLayerTest, LevelsOneToFiveAreExactlyTheFile) {
    writeLevel(5, levelPlist(fullRows(20, "#3")));
    // One seed could miss a replacement by luck. At the rate measured for level 6, twenty boards
    // of 200 cells would show many.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Ref<BubbleLayer> layer = seededBoard(5, seed);
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->getBubbleList().size(), 200u);
        for (const auto& b : layer->getBubbleList()) ASSERT_EQ(b->getBubbleColor(), BUBBLE_RED);
    }
}

// The special bubbles a file names are the designer's: from level 6 on, when the game turns some
// colour cells special at random, the file's own special cells come out as written on every
// board, and the colour cells around them are still replaced.
TEST_F(BubbleLayerTest, FromLevelSixTheFilesOwnSpecialCellsStayAsWritten) {
    std::vector<std::vector<std::string>> rows = fullRows(20, "#3");
    rows[0] = {"#19", "#12", "#18", "#19", "#3", "#3", "#3", "#3", "#3", "#3"};
    rows[5] = {"#20", "#14", "#19", "#20", "#3", "#3", "#3", "#3", "#3", "#3"};
    writeLevel(6, levelPlist(rows));
    int replaced = 0;
    for (int seed = 0; seed < 50; ++seed) {
        SCOPED_TRACE(seed);
        engine::Ref<BubbleLayer> layer = seededBoard(6, seed);
        ASSERT_TRUE(layer);
        for (int r : {0, 5}) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(
                    layer->getBoardCells().kindAt(r, c),
                    static_cast<BUBBLE_COLOR>(std::stoi(
                        rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].substr(1))));
            }
        }
        for (const auto& b : layer->getBubbleList()) {
            const bool fileSpecial =
                (b->getRowIndex() == 0 || b->getRowIndex() == 5) && b->getColumnIndex() < 4;
            replaced += !fileSpecial && b->getBubbleColor() != BUBBLE_RED;
        }
    }
    EXPECT_GT(replaced, 0);
}

TEST_F(BubbleLayerTest, FromLevelSixEachReplacementComesAboutOnceInForty) {
    writeLevel(6, levelPlist(fullRows(20, "#3")));
    constexpr int kBoards = 200;
    std::map<BUBBLE_COLOR, int> seen;
    int stonesInRowZero = 0;
    for (int seed = 0; seed < kBoards; ++seed) {
        engine::Ref<BubbleLayer> layer = seededBoard(6, seed);
        ASSERT_TRUE(layer);
        for (const auto& b : layer->getBubbleList()) {
            ++seen[b->getBubbleColor()];
            stonesInRowZero += b->getRowIndex() == 0 && b->getBubbleColor() == BUBBLE_STONE;
        }
    }
    int liquids = 0;
    for (int k = BUBBLE_LIQUID_YELLOW; k <= BUBBLE_LIQUID_GREY; ++k) {
        EXPECT_GT(seen[static_cast<BUBBLE_COLOR>(k)], 0) << "liquid kind " << k;
        liquids += seen[static_cast<BUBBLE_COLOR>(k)];
    }
    // Stones are measured against 190 cells a board because row 0 takes none. The seven liquids
    // share a single 1 in 40 chance between them. Over 40,000 cells the tolerance accepts 840 to
    // 1,160 hits, about five standard deviations either way.
    const double cells = kBoards * 200.0, cellsBelowRowZero = kBoards * 190.0;
    EXPECT_NEAR(liquids / cells, 1.0 / 40, 0.004);
    EXPECT_NEAR(seen[BUBBLE_CRYSTAL] / cells, 1.0 / 40, 0.004);
    EXPECT_NEAR(seen[BUBBLE_STONE] / cellsBelowRowZero, 1.0 / 40, 0.004);
    EXPECT_EQ(stonesInRowZero, 0);
    // The lookups above insert a zero entry for a kind that never appeared, so this size only
    // rules out further kinds. The checks above are what prove that these kinds occur.
    EXPECT_EQ(seen.size(), 10u);  // red, seven liquids, crystal, stone: nothing else
}

TEST_F(BubbleLayerTest, LiquidsBubbleAndCrystalsSparkleWithTheBubble) {
    writeLevel(7, levelPlist(fullRows(20, "#2")));
    int liquids = 0, crystals = 0;
    for (int seed = 0; seed < 5; ++seed) {
        engine::Ref<BubbleLayer> layer = seededBoard(7, seed);
        for (const auto& b : layer->getBubbleList()) {
            const BUBBLE_COLOR k = b->getBubbleColor();
            const bool decorated = isLiquid(k) || k == BUBBLE_CRYSTAL;
            // The exact child count also makes the index 0 access below valid.
            ASSERT_EQ(b->getChildrenCount(), decorated ? 1u : 0u) << "kind " << k;
            if (!decorated) continue;
            auto* effect = dynamic_cast<engine::ParticleSystem*>(b->getChildren()[0].get());
            ASSERT_TRUE(effect);
            EXPECT_EQ(effect->getPositionType(), engine::ParticlePositionType::Grouped);
            const engine::Size size = b->getContentSize();
            EXPECT_FLOAT_EQ(effect->getPositionX(), size.width / 2);
            EXPECT_FLOAT_EQ(effect->getPositionY(), size.height / (isLiquid(k) ? 5 : 2));
            (isLiquid(k) ? liquids : crystals)++;
        }
    }
    // Without these totals the test would pass on boards where nothing was decorated.
    EXPECT_GT(liquids, 0);
    EXPECT_GT(crystals, 0);
}

TEST_F(BubbleLayerTest, TheCeilingHangsAboveRowZero) {
    writeLevel(2, levelPlist({{"1"}}));
    engine::Ref<BubbleLayer> layer = board(2);
    ASSERT_TRUE(layer);
    // The ceiling is expected as the first child, so it must be added before the bubbles.
    auto* top = dynamic_cast<engine::Sprite*>(layer->getChildren()[0].get());
    ASSERT_TRUE(top && top->getTexture());
    EXPECT_FLOAT_EQ(top->getPositionX(), 360);
    EXPECT_FLOAT_EQ(top->getPositionY(), 1280 + top->getContentSize().height / 6);
}

TEST_F(BubbleLayerTest, ShotsTakeEachColourOnTheBoardAboutEquallyOften) {
    // Red and orange among gold and a liquid (kinds that never become shots).
    writeLevel(2, levelPlist({{"3", "5", "7", "3"}, {"7", "7"}}));
    engine::Ref<BubbleLayer> layer = board(2);
    ASSERT_TRUE(layer);
    std::map<BUBBLE_COLOR, int> seen;
    for (int i = 0; i < 4000; ++i) {
        engine::Ref<Bubble> shot = layer->randomBubble();
        ASSERT_TRUE(shot);
        ++seen[shot->getBubbleColor()];
        EXPECT_EQ(shot->getAnchorPoint().x, 0.5f);
    }
    // The size is checked before the lookups below, which would themselves add missing colours to
    // the map.
    ASSERT_EQ(seen.size(), 2u);
    // The board holds two red bubbles and one orange. A draw weighted by bubbles would give about
    // 2,667 red, far outside the tolerance, so this shows that each colour present counts once.
    EXPECT_NEAR(seen[BUBBLE_RED], 2000, 150);
    EXPECT_NEAR(seen[BUBBLE_ORANGE], 2000, 150);
}

TEST_F(BubbleLayerTest, WithNoPlainColourLeftTheCannonStillGetsAPlainColour) {
    writeLevel(2, levelPlist({{"7", "7"}}));
    engine::Ref<BubbleLayer> layer = board(2);
    ASSERT_TRUE(layer);
    for (int i = 0; i < 50; ++i) {
        engine::Ref<Bubble> shot = layer->randomBubble();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(isPlainColour(shot->getBubbleColor()));
    }
}

TEST_F(BubbleLayerTest, IsHaveColorLogsEachSlotAndAnswersForPlainColoursOnly) {
    writeLevel(2, levelPlist({{"2", "7", "4"}}));
    engine::Ref<BubbleLayer> layer = board(2);
    ASSERT_TRUE(layer);
    // Building the board may log too, and the comparison below needs only the lines of one call.
    logLines.clear();
    EXPECT_TRUE(layer->isHaveColor(BUBBLE_BLUE));
    // There is one line for each plain colour, holding its own number if it is on the board and -1
    // if not. Blue fills slot 2 and green slot 4, while gold (7) has no slot, which is why it is
    // denied below although the board holds it.
    const std::vector<std::string> slots = {"-1", "-1", "2", "-1", "4", "-1", "-1", "==========="};
    EXPECT_EQ(logLines, slots);
    EXPECT_FALSE(layer->isHaveColor(BUBBLE_RED));
    EXPECT_FALSE(layer->isHaveColor(BUBBLE_GOLD));
}

TEST_F(BubbleLayerTest, PlacingAndReleasingKeepCellsListAndKindsInStep) {
    writeLevel(2, levelPlist({{"1", "2"}}));
    engine::Ref<BubbleLayer> layer = board(2);
    ASSERT_TRUE(layer);
    engine::Ref<Bubble> shot = layer->createBubble(BUBBLE_GREEN);
    ASSERT_TRUE(shot);
    // The new bubble has no parent or position yet. The check that follows requires placeBubble to
    // supply both, along with the cell, list and kind entries.
    layer->placeBubble(shot, {1, 0});
    expectInStep(*layer);
    EXPECT_EQ(layer->getBubbleList().back(), shot);

    // Releasing clears the cell, the list entry and the kind but leaves the bubble a child of the
    // board. The caller must take it off, and the Ref held here keeps it alive meanwhile.
    engine::Ref<Bubble> gone = layer->releaseBubble({0, 0});
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->getBubbleColor(), BUBBLE_VIOLET);
    EXPECT_EQ(gone->getParent(), layer.get());  // still shown until its animation removes it
    gone->removeFromParent();
    expectInStep(*layer);
    EXPECT_EQ(layer->getBubbleList().size(), 2u);
    // An already empty cell and a row just past the last one, 99, both give null.
    EXPECT_FALSE(layer->releaseBubble({0, 0}));
    EXPECT_FALSE(layer->releaseBubble({100, 0}));
}

}  // namespace
