// A tap on a locked level of the map says which level opens it; a drag that starts on one, or a
// tap on an open level, shows no such notice.
#include <gtest/gtest.h>

#include "game/ShownWords.h"
#include "game/progression/MapFixture.h"

namespace {

using maptest::MapTest;

class LockedLevelNoticeTest : public MapTest {
  protected:
    engine::Vec2 centreOf(int level) const {
        const engine::Node& button = *map->levelItem(level);
        const engine::Size size = button.getContentSize();
        return button.convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(LockedLevelNoticeTest, ATapOnALockedLevelSaysWhichLevelOpensIt) {
    // Levels 1 to 3 passed: level 4 is the frontier, level 5 the first locked one.
    record::record().set(record::kPassLevel, 3);
    ASSERT_NE(openMap(), nullptr);
    seconds(3);
    ASSERT_FALSE(map->levelItem(4)->isEnabled());
    press(centreOf(4));
    EXPECT_TRUE(testsupport::showsWords(*map, "Unlocks after level 4"));
    EXPECT_FALSE(testsupport::showsWords(*map, "Unlocks after level 5"));
    seconds(3);
    EXPECT_FALSE(testsupport::showsWords(*map, "Unlocks after level 4")) << "gone by itself";

    press(centreOf(6));
    EXPECT_TRUE(testsupport::showsWords(*map, "Unlocks after level 6"));
}

TEST_F(LockedLevelNoticeTest, ADragFromALockedLevelOrATapOnAnOpenOneShowsNoNotice) {
    record::record().set(record::kPassLevel, 3);
    ASSERT_NE(openMap(), nullptr);
    seconds(3);
    const engine::Vec2 from = centreOf(4);
    director().queueTouch(engine::TouchPhase::Began, from);
    step();
    for (int i = 1; i <= 10; ++i) {
        director().queueTouch(engine::TouchPhase::Moved, {from.x, from.y + 8.0f * i});
        step();
    }
    director().queueTouch(engine::TouchPhase::Ended, {from.x, from.y + 80});
    step(2);
    EXPECT_FALSE(testsupport::showsWords(*map, "Unlocks after level 4"));

    press(centreOf(1));
    for (int level = 1; level <= 110; ++level) {
        EXPECT_FALSE(testsupport::showsWords(*map, "Unlocks after level " + std::to_string(level)));
    }
}

}  // namespace
