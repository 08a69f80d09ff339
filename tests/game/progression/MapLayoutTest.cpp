// The level map's layout: where the levels and gold icons stand, which page holds which levels,
// what a button shows against the frontier, the scroll bounds and the frontier's scroll step;
// and every level's button standing on the path that the page pictures draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/TextureCache.h"
#include "game/play/PlayFieldFixture.h"
#include "progression/MapLayout.h"

namespace {

using engine::Vec2;

TEST(MapLayout, LevelsStandWhereTheTableSays) {
    struct Case {
        int level;  // 1-based
        Vec2 at;
    };
    for (Case c : {Case{1, {130, 170}}, Case{10, {147, 855}}, Case{14, {675, 1169}},
                   Case{15, {576, 1350}},  // the foot of page 2
                   Case{17, {187, 1240}},  // below page 2's own foot: the path dips into page 1
                   Case{30, {668, 2565}}, Case{57, {122, 4984}}, Case{58, {212, 5122}},
                   Case{91, {73, 7707}}, Case{110, {480, 8794}}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(map::levelPosition(c.level - 1), c.at);
    }
}

TEST(MapLayout, ThePagesHoldTheirLevelsInOrderAndEveryLevelOnce) {
    int next = 1;
    for (int page = 1; page <= map::kPageCount; ++page) {
        const map::PageLevels levels = map::pageLevels(page);
        EXPECT_EQ(levels.first, next) << page;
        for (int n = levels.first; n <= levels.last; ++n)
            EXPECT_EQ(map::levelSpot(n - 1).page, page);
        next = levels.last + 1;
    }
    EXPECT_EQ(next, map::kLevelCount + 1);
    EXPECT_EQ(map::pageLevels(3).first, 30);
    EXPECT_EQ(map::pageLevels(7).last, 110);
}

TEST(MapLayout, EachPageHasItsGoldIcon) {
    EXPECT_EQ(map::goldIconPosition(1), (Vec2{400, 747}));
    EXPECT_EQ(map::goldIconPosition(5), (Vec2{74, 106}));
    EXPECT_EQ(map::goldIconPosition(7), (Vec2{648, 1067}));
}

TEST(MapLayout, ALevelIsPassedBelowTheFrontierAndLockedAboveIt) {
    struct Case {
        int index, frontier;
        map::LevelState state;
    };
    using S = map::LevelState;
    for (Case c : {Case{0, 0, S::Frontier}, Case{1, 0, S::Locked}, Case{0, 1, S::Passed},
                   Case{5, 5, S::Frontier}, Case{109, 109, S::Frontier}, Case{109, 110, S::Passed},
                   Case{108, 5, S::Locked}}) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.frontier);
        EXPECT_EQ(map::levelState(c.index, c.frontier), c.state);
    }
}

TEST(MapLayout, TheScrollStaysOnThePagesWithTheSkyJustAboveTheTop) {
    struct Case {
        Vec2 offset;
        bool corrected;
        Vec2 to;
    };
    const float lowest = 1280 - 7 * 1280 - 100;  // -7780
    for (Case c :
         {Case{{0, 0}, false, {}}, Case{{0, -4000}, false, {}}, Case{{0, lowest}, false, {}},
          Case{{0, 300}, true, {0, 0}},              // below the foot of page 1
          Case{{0, lowest - 1}, true, {0, lowest}},  // beyond the sky
          Case{{0, -9000}, true, {0, lowest}},
          Case{{25, -100}, true, {0, -100}},  // beside the pages
          Case{{-25, -100}, true, {0, -100}},
          // Both axes out: the second test wins, and the next notice fixes the rest.
          Case{{25, -9000}, true, {0, -9000}}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y);
        const std::optional<Vec2> to = map::scrollCorrection(c.offset, 720, 1280);
        ASSERT_EQ(to.has_value(), c.corrected);
        if (to) {
            EXPECT_EQ(*to, c.to);
        }
    }
    EXPECT_EQ(map::scrollCorrection({0, -9000}, 720, 960), (Vec2{0, 960.0f - 8960 - 100}));
}

// A focused button is kept 220 units clear of the window's top and foot, the scroll moved the
// least that does it.
TEST(MapLayout, TheFocusedButtonIsScrolledClearOfTheBars) {
    const struct {
        float buttonY, offsetY;
        std::optional<float> shown;
    } cases[] = {
        {500, 0, std::nullopt},       // in sight
        {220, 0, std::nullopt},       // just clear of the foot
        {1060, 0, std::nullopt},      // just clear of the top
        {100, 0, 120.0f},             // under the foot's bar: up (the map's bound then holds)
        {1500, 0, -440.0f},           // above the window: the map scrolls down to it
        {3000, -2000, std::nullopt},  // at 1000 on the screen
        {3000, -1000, -1940.0f},      // at 2000: brought to 1060
        {3000, -2900, -2780.0f},      // at 100: brought to 220
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttonY << " " << c.offsetY);
        EXPECT_EQ(map::offsetShowing(c.buttonY, c.offsetY, 1280), c.shown);
    }
}

TEST(MapLayout, FrontiersAboveSevenScrollByTheClimbFromTheLevelBefore) {
    struct Case {
        int frontier;
        float step;
    };
    // Frontier 8 is level 9 at 705, 125 above level 8; a climb can be negative where the path
    // turns down; with every level passed there is no frontier to scroll to.
    for (Case c : {Case{0, 0}, Case{7, 0}, Case{8, 125}, Case{13, 175}, Case{15, -50},
                   Case{109, -46}, Case{110, 0}}) {
        SCOPED_TRACE(c.frontier);
        EXPECT_FLOAT_EQ(map::frontierScrollStep(c.frontier), c.step);
    }
}

// The road of the page pictures: its sand, the dashes along its middle, and the blends of the
// two at the dashes' soft edges.
bool onPath(const engine::Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    constexpr float sand[3] = {245, 224, 173};
    constexpr float dash[3] = {206, 164, 106};
    for (int step = 0; step <= 10; ++step) {
        const float t = static_cast<float>(step) / 10;
        bool near = true;
        for (int c = 0; c < 3; ++c) {
            const float expected = sand[c] + (dash[c] - sand[c]) * t;
            near = near && std::abs(static_cast<float>(image.rgba[at + c]) - expected) < 20;
        }
        if (near) return true;
    }
    return false;
}

class MapPicturesTest : public playtest::PlayFieldTest {};

TEST_F(MapPicturesTest, EveryLevelButtonSitsOnThePathOfItsPage) {
    // The same check 50 units to the side of the road (across the way to the next level) finds
    // ground on the green, blue and snowy pages, so the colours tell the road from the ground
    // there; the desert page's sand looks like the road itself, hence the margin.
    int besideOnPath = 0;
    for (int i = 0; i < map::kLevelCount; ++i) {
        const Vec2 at = map::levelPosition(i);
        const int page = static_cast<int>(at.y / map::kPageHeight) + 1;
        engine::Ref<engine::Texture> picture = engine::TextureCache::instance().addImage(
            "checkpoint_background" + std::to_string(page) + ".jpg");
        ASSERT_NE(picture, nullptr) << page;
        const engine::Image& image = picture->image();
        ASSERT_TRUE(image.valid());
        const int row = static_cast<int>(static_cast<float>(page) * map::kPageHeight - at.y);
        EXPECT_TRUE(onPath(image, static_cast<int>(at.x), row))
            << "level " << i + 1 << " at " << at.x << ", " << at.y << " on page " << page;
        const Vec2 toward = map::levelPosition(i < map::kLevelCount - 1 ? i + 1 : i - 1);
        const float dx = toward.x - at.x, dy = toward.y - at.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const int sideX = static_cast<int>(at.x - dy / length * 50);
        const int sideRow = static_cast<int>(static_cast<float>(row) - dx / length * 50);
        if (sideX >= 0 && sideX < image.width && sideRow >= 0 && sideRow < image.height) {
            besideOnPath += onPath(image, sideX, sideRow);
        }
    }
    EXPECT_LT(besideOnPath, map::kLevelCount / 3);
}

}  // namespace
