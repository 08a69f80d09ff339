// The level map's layout.
#include "progression/MapLayout.h"

#include <algorithm>
#include <cassert>

namespace map {
namespace {

// Page, x, distance below the top of the page, for levels 1 to 110; the page pictures draw
// their path through these same points.
constexpr std::array<LevelSpot, kLevelCount> kLevelSpots{{
    {1, 130, 1110}, {1, 290, 1100}, {1, 450, 1110}, {1, 610, 1040}, {1, 660, 900},  {1, 560, 795},
    {1, 382, 765},  {1, 224, 700},  {1, 120, 575},  {1, 147, 425},  {1, 313, 375},  {1, 509, 405},
    {1, 653, 286},  {1, 675, 111},  {2, 576, 1210}, {2, 395, 1260}, {2, 187, 1320}, {2, 86, 1180},
    {2, 163, 952},  {2, 349, 880},  {2, 520, 830},  {2, 660, 700},  {2, 571, 547},  {2, 383, 512},
    {2, 194, 431},  {2, 115, 275},  {2, 198, 136},  {2, 385, 137},  {2, 570, 128},  {3, 668, 1275},
    {3, 676, 1090}, {3, 560, 950},  {3, 410, 990},  {3, 250, 1045}, {3, 85, 976},   {3, 98, 828},
    {3, 170, 690},  {3, 232, 558},  {3, 203, 418},  {3, 180, 249},  {3, 132, 76},   {4, 150, 1194},
    {4, 333, 1152}, {4, 536, 1176}, {4, 660, 1038}, {4, 673, 840},  {4, 550, 715},  {4, 386, 756},
    {4, 204, 810},  {4, 93, 648},   {4, 146, 491},  {4, 265, 380},  {4, 448, 356},  {4, 603, 257},
    {4, 464, 154},  {4, 294, 184},  {4, 122, 136},  {5, 212, 1278}, {5, 400, 1250}, {5, 580, 1210},
    {5, 445, 1073}, {5, 270, 1097}, {5, 136, 1000}, {5, 130, 823},  {5, 289, 759},  {5, 471, 785},
    {5, 652, 721},  {5, 625, 562},  {5, 474, 452},  {5, 293, 400},  {5, 113, 343},  {5, 105, 180},
    {5, 205, 60},   {6, 360, 1270}, {6, 530, 1215}, {6, 651, 1098}, {6, 509, 974},  {6, 590, 844},
    {6, 607, 704},  {6, 423, 757},  {6, 230, 788},  {6, 93, 693},   {6, 167, 530},  {6, 357, 549},
    {6, 533, 569},  {6, 666, 435},  {6, 537, 301},  {6, 324, 343},  {6, 353, 187},  {6, 222, 71},
    {7, 73, 1253},  {7, 132, 1099}, {7, 280, 1150}, {7, 447, 1217}, {7, 620, 1190}, {7, 630, 1080},
    {7, 417, 1039}, {7, 454, 892},  {7, 624, 809},  {7, 541, 686},  {7, 335, 730},  {7, 137, 687},
    {7, 259, 550},  {7, 477, 513},  {7, 626, 389},  {7, 418, 344},  {7, 217, 325},  {7, 122, 201},
    {7, 298, 120},  {7, 480, 166},
}};

// These runs cover 1 to 110 without a gap and must agree with the page column of kLevelSpots:
// level 14 is the last spot there with page 1, and level 15 the first with page 2.
constexpr std::array<PageLevels, kPageCount> kPageLevels{
    {{1, 14}, {15, 29}, {30, 41}, {42, 57}, {58, 73}, {74, 90}, {91, 110}}};

// Entry 0 belongs to page 1. Unlike the level spots, these points are handed out as stored, with
// no conversion by page height.
constexpr std::array<engine::Vec2, kPageCount> kGoldIcons{
    {{400, 747}, {86, 490}, {260, 430}, {300, 320}, {74, 106}, {77, 1145}, {648, 1067}}};

}  // namespace

// The index is 0-based and must be in range; the assert is the sole check, and it vanishes in a
// build with NDEBUG.
const LevelSpot& levelSpot(int index) {
    assert(index >= 0 && index < kLevelCount);
    return kLevelSpots[static_cast<std::size_t>(index)];
}

// Turns the distance below a page's top into a height above the foot of page 1. Index 14 has page
// 2 and d 1210, so y is 2 * 1280 - 1210 = 1350. Index 16 has d 1320 and lands at 1240, below the
// foot of its own page at 1280.
engine::Vec2 levelPosition(int index) {
    const LevelSpot& spot = levelSpot(index);
    return {spot.x, kPageHeight * static_cast<float>(spot.page) - spot.d};
}

PageLevels pageLevels(int page) {
    assert(page >= 1 && page <= kPageCount);
    return kPageLevels[static_cast<std::size_t>(page - 1)];
}

engine::Vec2 goldIconPosition(int page) {
    assert(page >= 1 && page <= kPageCount);
    return kGoldIcons[static_cast<std::size_t>(page - 1)];
}

// With frontier 3, indices 0 to 2 are passed, 3 is the frontier and 4 onwards are locked. A
// frontier at or past the number of levels leaves them all passed.
LevelState levelState(int index, int frontier) {
    if (index < frontier) return LevelState::Passed;
    return index == frontier ? LevelState::Frontier : LevelState::Locked;
}

// A button's height in the window is its container height plus the offset. In a window 1280 high,
// a button at 2000 with offset 0 is above the limit of 1060, so the answer is 1060 - 2000 = -940.
std::optional<float> offsetShowing(float buttonY, float offsetY, float windowHeight) {
    const float onScreen = buttonY + offsetY;
    if (onScreen < kFocusMargin) return kFocusMargin - buttonY;
    if (onScreen > windowHeight - kFocusMargin) return windowHeight - kFocusMargin - buttonY;
    return std::nullopt;
}

// The clamp keeps the lookup inside the table: a count of 0 reads level 1, and one above 110 reads
// level 110. Twenty levels end on page 2, so two pages show.
int pagesShown(int levelCount) {
    return levelSpot(std::clamp(levelCount, 1, kLevelCount) - 1).page;
}

std::optional<engine::Vec2> roadEndPosition(int levelCount) {
    // With the full count there is no next place in the table to measure towards, and with none
    // there is no last level.
    if (levelCount < 1 || levelCount >= kLevelCount) return std::nullopt;
    const engine::Vec2 last = levelPosition(levelCount - 1);
    const engine::Vec2 next = levelPosition(levelCount);
    // The next place may lie on a page the map does not show: the flag stays on the last one.
    const float top = static_cast<float>(pagesShown(levelCount)) * kPageHeight - kRoadEndRoom;
    // For 14 levels the two places are at heights 1169 and 1350, halfway 1259.5; the limit is 1280
    // - 60 = 1220, so the flag stands at 1220. Its x is still the middle, 625.5.
    return engine::Vec2{(last.x + next.x) / 2, std::min((last.y + next.y) / 2, top)};
}

// Offsets run from 0 down to this negative bound: seven pages in a window 1280 high give 1280 -
// 8960 - 100 = -7780.
float lowestOffset(float windowHeight, int visiblePages) {
    return std::min(0.0f,
                    windowHeight - static_cast<float>(visiblePages) * kPageHeight - kOverscrollTop);
}

std::optional<engine::Vec2> scrollCorrection(engine::Vec2 offset, float contentWidth,
                                             float windowHeight, int visiblePages) {
    std::optional<engine::Vec2> corrected;
    const float lowest = lowestOffset(windowHeight, visiblePages);
    // The right edge of the content may not come inside the page width; with content 720 wide this
    // bound is 0, so together with the test below x is held at 0.
    if (offset.x < kPageWidth - contentWidth) {
        corrected = engine::Vec2{kPageWidth - contentWidth, offset.y};
    } else if (offset.y < lowest) {
        corrected = engine::Vec2{offset.x, lowest};
    }
    // The second test looks at the same incoming offset, and wins when both apply.
    if (offset.x > 0) {
        corrected = engine::Vec2{0, offset.y};
    } else if (offset.y > 0) {
        corrected = engine::Vec2{offset.x, 0};
    }
    return corrected;
}

// Frontier 110 has no button of its own, so it must return before the lookup. Frontier 8 gives 705
// - 580 = 125; where the road dips the step is negative, as for frontier 11 with 875 - 905 = -30.
float frontierScrollStep(int frontier) {
    if (frontier <= 7 || frontier >= kLevelCount) return 0;
    return levelPosition(frontier).y - levelPosition(frontier - 1).y;
}

}  // namespace map
