// Where everything stands on the level map: the seven pages, the 110 level buttons along the
// path drawn on them, the gold icon of each page, what a level's button shows against the
// frontier, and the scroll bounds. Plain values, so tests read them without a scene.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Geometry.h"

namespace map {

inline constexpr int kPageCount = 7;
inline constexpr int kVisiblePages = 7;
inline constexpr float kPageWidth = 720;
inline constexpr float kPageHeight = 1280;
// The places on the road, one for each of the game's own levels; a pack's levels take the first.
inline constexpr int kLevelCount = 110;
// The map scrolls this far beyond the top of the last page, into the sky picture above it.
inline constexpr float kOverscrollTop = 100;

// A level's place: its page (1 to 7), x, and its distance below the top of that page. A few
// levels near a page's foot lie lower than the page itself (d above 1280): the path dips into
// the page below there.
struct LevelSpot {
    int page;
    float x;
    float d;
};

// Level index 0 to 109 (level number - 1).
const LevelSpot& levelSpot(int index);
// The button's centre in the container (y up from the foot of page 1).
engine::Vec2 levelPosition(int index);
// The first and last level number (1-based) on a page.
struct PageLevels {
    int first;
    int last;
};
PageLevels pageLevels(int page);
// The gold icon's place in its page's own space.
engine::Vec2 goldIconPosition(int page);

// How many pages a map of `levelCount` levels shows (1 to 7): up to the page of its last level.
// The road's pages past a pack's last level are not built, so the map ends there in the sky, as
// the game's own map ends above its last page.
int pagesShown(int levelCount);

// Where a map of `levelCount` levels plants the flag of the road's end: halfway along the road
// from its last level to the place the next would have, and at least `kRoadEndRoom` below the
// top of the pages shown. None on the game's whole road.
inline constexpr float kRoadEndRoom = 60;
std::optional<engine::Vec2> roadEndPosition(int levelCount);

// A level's button against the frontier (the 0-based index of the first level not passed).
enum class LevelState { Passed, Frontier, Locked };
LevelState levelState(int index, int frontier);

// The lowest scroll offset (y) of the map with a window `windowHeight` high: `kOverscrollTop` of
// the sky above the last visible page shows. The view comes to rest there after a drag past it.
// A map no taller than the window does not scroll: its lowest offset is its foot's, 0.
float lowestOffset(float windowHeight, int visiblePages = kVisiblePages);

// What the map does on hearing of a scroll to `offset`: the offset it moves the view to at once,
// or none when `offset` is in bounds. The view never shows below the foot of page 1 nor beside
// the pages, and at most `kOverscrollTop` of the sky above the last visible page (with a window
// `windowHeight` high). Both tests look at the incoming offset; moving the view tells the map
// again, and the second correction settles what the first left out.
std::optional<engine::Vec2> scrollCorrection(engine::Vec2 offset, float contentWidth,
                                             float windowHeight, int visiblePages = kVisiblePages);

// How near the window's top and foot a level's button may come while the keys' focus is on it:
// clear of the HUD's bars, with the button whole beside them.
inline constexpr float kFocusMargin = 220;
// The scroll offset (y) that shows a focused button standing at `buttonY` in the container,
// moved the least from `offsetY`; none when the button is already shown clear of the margins.
// Out of the scroll bounds, the map's own correction then brings the offset back in them.
std::optional<float> offsetShowing(float buttonY, float offsetY, float windowHeight);

// How far the map scrolls down as the marker heads for `frontier`: the height between the
// frontier's button and the one before it, for frontiers above 7; none otherwise.
float frontierScrollStep(int frontier);

}  // namespace map
