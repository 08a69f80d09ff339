// The map of a level pack: only its levels, on the road's first places, a flag where its road
// ends, the pages up to its last level's and no further, its stars out of 3 for each of its levels,
// its name under the top bars, the marker and the keys' walk ending at its last level; and its
// records and share line.
#include <algorithm>
#include <string>

#include "engine/media/Label.h"
#include "game/progression/MapFixture.h"
#include "progression/LevelResults.h"
#include "progression/MapLayout.h"
#include "progression/PlayerRecords.h"
#include "ui/LevelSet.h"
#include "ui/NamePlate.h"

namespace {

using engine::Vec2;

ui::LevelSet packOf(int count, std::string name = "Woods of Wren", std::string author = "Ada") {
    return {.count = count, .name = std::move(name), .author = std::move(author), .pack = true};
}

class PackMapTest : public maptest::MapTest {
  protected:
    engine::Node* container() const { return map->scrollView()->getContainer(); }
    int buttonCount() const {
        int n = 0;
        while (map->levelItem(n)) ++n;
        return n;
    }
    const engine::Label* packName() const {
        engine::Node* plate = map->hud()->getChildByTag(MainMenuUiLayer::kPackNameTag);
        return plate ? dynamic_cast<engine::Label*>(plate->getChildByTag(ui::kNamePlateWordsTag))
                     : nullptr;
    }
    engine::Node* marker() const { return container()->getChildByTag(MainMenuLayer::kMarkerTag); }
};

TEST_F(PackMapTest, APackOfAnySizeLaysItsLevelsOnTheRoadsFirstPlacesUpToItsLastPage) {
    struct Case {
        int count;
        int pages;
    };
    for (const Case c : {Case{1, 1}, Case{5, 1}, Case{14, 1}, Case{15, 2}, Case{41, 3}, Case{57, 4},
                         Case{58, 5}, Case{73, 5}, Case{90, 6}, Case{109, 7}, Case{110, 7}}) {
        SCOPED_TRACE(c.count);
        ui::setLevelSet(packOf(c.count));
        ASSERT_NE(openMap(), nullptr);
        EXPECT_EQ(buttonCount(), c.count);
        EXPECT_EQ(map->levelItem(c.count - 1)->getPosition(), map::levelPosition(c.count - 1));
        EXPECT_EQ(map->pageCount(), c.pages);
        for (int page = 1; page <= map::kPageCount; ++page) {
            EXPECT_EQ(container()->getChildByTag(MainMenuLayer::kFirstPageTag + page) != nullptr,
                      page <= c.pages)
                << "page " << page;
        }
        EXPECT_EQ(map->hud()->maxStarsLabel()->getString(), std::to_string(3 * c.count));
        // The flag of the road's end, between the last level and the road's next place.
        engine::Node* flag = container()->getChildByTag(MainMenuLayer::kRoadEndTag);
        ASSERT_EQ(flag != nullptr, c.count < 110);
        if (flag) {
            const Vec2 last = map::levelPosition(c.count - 1);
            const Vec2 next = map::levelPosition(c.count);
            const float top = map->pageCount() * map::kPageHeight - map::kRoadEndRoom;
            EXPECT_EQ(flag->getPosition(),
                      (Vec2{(last.x + next.x) / 2, std::min((last.y + next.y) / 2, top)}))
                << "halfway to the next place, on the pages shown";
        }
        ASSERT_NE(packName(), nullptr);
        EXPECT_EQ(packName()->getString(), "Woods of Wren");
    }
}

TEST_F(PackMapTest, TheGamesOwnMapShowsAllItsLevelsOutOf330AndNoPackName) {
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(buttonCount(), 110);
    EXPECT_EQ(map->pageCount(), 7);
    EXPECT_EQ(map->hud()->maxStarsLabel()->getString(), "330");
    EXPECT_EQ(packName(), nullptr);
    EXPECT_EQ(container()->getChildByTag(MainMenuLayer::kRoadEndTag), nullptr);
}

// A pack of five fits on its first page: the view scrolls no further than the strip of sky the
// game's own map shows above its last page.
TEST_F(PackMapTest, AShortPacksMapScrollsOnlyToTheSkyAboveItsLastPage) {
    ui::setLevelSet(packOf(5));
    ASSERT_NE(openMap(), nullptr);
    const float window = director().getWinSize().height;
    map->scrollView()->setContentOffset({0, -5000}, false);
    EXPECT_EQ(map->scrollView()->getContentOffset(),
              (Vec2{0, window - map::kPageHeight - map::kOverscrollTop}));
}

TEST(PackMapLayout, AMapNoTallerThanTheWindowDoesNotScroll) {
    EXPECT_EQ(map::lowestOffset(1280, 1), -100);
    EXPECT_EQ(map::lowestOffset(1600, 1), 0);
    EXPECT_EQ(map::scrollCorrection({0, -40}, 720, 1600, 1), (Vec2{0, 0}));
    EXPECT_EQ(map::scrollCorrection({0, 0}, 720, 1600, 1), std::nullopt);
    EXPECT_EQ(map::lowestOffset(1280), 1280.0f - 8960 - 100) << "the game's own map";
}

TEST_F(PackMapTest, TheMarkerAndTheKeysStopAtThePacksLastLevel) {
    ui::setLevelSet(packOf(5));
    record::record().set(record::kPassLevel, 4);
    ASSERT_NE(openMap(), nullptr);
    ASSERT_NE(marker(), nullptr);
    seconds(1.1f);
    const Vec2 last = map::levelPosition(4);
    EXPECT_NEAR(marker()->getPositionY(), last.y + 55, 10.5f);
    // From the frontier (the last level) the keys go back down the road, and no further up.
    for (const engine::Key key : {engine::Key::Tab, engine::Key::Up, engine::Key::Right}) {
        director().queueKey({key});
        step();
        EXPECT_EQ(map->focusedButton(), map->levelItem(4));
    }
    director().queueKey({engine::Key::Down});
    step();
    EXPECT_EQ(map->focusedButton(), map->levelItem(3));

    // Every level passed: no marker, and the walk starts at the last level.
    record::record().set(record::kPassLevel, 5);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(marker(), nullptr);
    EXPECT_EQ(map->focusedButton(), map->levelItem(4));
    EXPECT_TRUE(map->levelItem(4)->isEnabled());
}

// A pack's record may hold stars of levels it no longer has (a pack cut shorter since): they
// count for neither its total nor its records.
TEST_F(PackMapTest, ThePacksRecordsAndShareLineCountOnlyItsLevels) {
    ui::setLevelSet(packOf(5));
    record::PlayerRecord& rec = record::record();
    rec.set(record::kPassLevel, 6);
    for (int level = 1; level <= 6; ++level) rec.set(record::levelHightStarKey(level), 2);
    rec.set(record::levelHightScoreKey(6), 2000);
    EXPECT_EQ(results::starSum(), 10);
    const results::PlayerRecords r = results::readPlayerRecords();
    EXPECT_EQ(r.levelsCleared, 5);
    EXPECT_EQ(r.levels.size(), 5u);
    EXPECT_EQ(results::progressLine(r),
              "I have cleared 5 of 5 levels of the pack \"Woods of Wren\" in Pipplefox and "
              "collected 10 stars!");
}

}  // namespace
