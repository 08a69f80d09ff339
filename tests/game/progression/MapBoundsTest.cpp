// The level map at both ends of its scroll: a drag or the wheel past either end comes to rest
// at the map's own bounds, the foot of page 1 and a strip of sky above page 7, and there every
// level's button and the frontier marker stand whole in the window, clear of the HUD's bars and
// buttons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "game/progression/MapFixture.h"
#include "progression/MainMenuUiLayer.h"
#include "progression/MapLayout.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The window rectangle a node's own picture covers.
Rect worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::AffineTransform world = node.nodeToWorldTransform();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec2 corner :
         {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
        const Vec2 p = world.apply(corner);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// The boxes of every picture shown in a subtree (layers and menus span the window and show
// nothing of their own).
void collectBoxes(const engine::Node& node, std::vector<Rect>& out) {
    if (!node.isVisible()) return;
    if (dynamic_cast<const engine::Sprite*>(&node)) out.push_back(worldBox(node));
    for (const engine::Ref<engine::Node>& child : node.getChildren()) collectBoxes(*child, out);
}

// Overlap with some area: edges that merely touch do not hide anything.
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string text(const Rect& r) {
    return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ") to (" +
           std::to_string(r.maxX()) + ", " + std::to_string(r.maxY()) + ")";
}

class MapBoundsTest : public maptest::MapTest {
  protected:
    static constexpr float kBob = 10;
    // Where the marker comes to rest: above and a little left of the frontier's button.
    Vec2 markerTarget() const {
        const Vec2 at = map::levelPosition(record::record().get(record::kPassLevel));
        return {at.x - 5, at.y + 55};
    }
    engine::ScrollView* view() const { return map->scrollView(); }
    // A drag of the map by `dy`, released without a glide, and the time for any spring back.
    void drag(float dy) {
        const Vec2 from{360, 640};
        director().queueTouch(engine::TouchPhase::Began, from);
        step();
        for (int i = 1; i <= 20; ++i) {
            director().queueTouch(engine::TouchPhase::Moved, {from.x, from.y + dy * i / 20});
            step();
        }
        // Held still a moment, so the release starts no glide.
        step(10);
        director().queueTouch(engine::TouchPhase::Ended, {from.x, from.y + dy});
        seconds(1);
    }
    // What the HUD shows over the map at one edge of the window: its bars and buttons there,
    // each picture of them.
    std::vector<Rect> hudBoxes(bool foot) const {
        std::vector<Rect> boxes, there;
        collectBoxes(*map->hud(), boxes);
        const float middle = director().getWinSize().height / 2;
        for (const Rect& box : boxes) {
            if ((box.midY() < middle) == foot) there.push_back(box);
        }
        return there;
    }
    // At an end the map scrolls no further: what stands at that edge of the window stays there,
    // so every button and the marker must be whole and clear of the HUD's pictures at it.
    // (What stands at the other edge is brought clear by scrolling away from the end.)
    void expectClearAtTheEnd(bool foot) {
        const char* end = foot ? "foot" : "top";
        const float height = director().getWinSize().height;
        const std::vector<Rect> hud = hudBoxes(foot);
        ASSERT_FALSE(hud.empty());
        const auto expectClear = [&](const Rect& box, const std::string& what) {
            if (box.maxY() <= 0 || box.minY() >= height) return;  // out of sight at this end
            if ((box.midY() < height / 2) != foot) return;        // at the other edge
            EXPECT_TRUE(foot ? box.minY() >= 0 : box.maxY() <= height)
                << end << ": " << what << " is cut, " << text(box);
            for (const Rect& bar : hud) {
                EXPECT_FALSE(overlaps(box, bar))
                    << end << ": " << what << " at " << text(box) << " under " << text(bar);
            }
        };
        for (int index = 0; index < map::kLevelCount; ++index) {
            expectClear(worldBox(*map->levelItem(index)), "level " + std::to_string(index + 1));
        }
        engine::Node* marker = view()->getContainer()->getChildByTag(MainMenuLayer::kMarkerTag);
        ASSERT_NE(marker, nullptr);
        const Vec2 markerRest = markerTarget();
        std::vector<Rect> parts;
        collectBoxes(*marker, parts);
        for (Rect part : parts) {
            // Wherever it is in its bob, up to 10 above where it came to rest.
            part.origin.y -= marker->getPositionY() - markerRest.y;
            part.size.height += kBob;
            expectClear(part, "the marker");
        }
    }
};

TEST_F(MapBoundsTest, ADragPastEitherEndRestsAtTheMapsBounds) {
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    drag(400);  // pulls the content up: page 1's foot would leave the bottom
    EXPECT_EQ(view()->getContentOffset().y, 0);
    view()->setContentOffset({0, -7000});
    drag(-2000);
    EXPECT_EQ(view()->getContentOffset().y, -7780) << "the sky above page 7 stays in sight";
    // The wheel stops there too.
    view()->setContentOffset({0, -7000});
    for (int i = 0; i < 40; ++i) director().queueWheel({360, 640}, {0, 1});
    seconds(1);
    EXPECT_EQ(view()->getContentOffset().y, -7780);
}

// With the frontier at the last level its marker stands there; with it at the first, at level 1.
TEST_F(MapBoundsTest, AtEitherEndEveryButtonAndTheMarkerStandClearOfTheBars) {
    for (const int frontier : {0, map::kLevelCount - 1}) {
        SCOPED_TRACE("frontier " + std::to_string(frontier + 1));
        record::record().set(record::kPassLevel, frontier);
        ASSERT_NE(openMap(), nullptr);
        seconds(1.2f);  // the marker's walk
        drag(2000);
        EXPECT_EQ(view()->getContentOffset().y, 0);
        expectClearAtTheEnd(true);
        view()->setContentOffset({0, -7000});
        drag(-2000);
        EXPECT_EQ(view()->getContentOffset().y, -7780);
        expectClearAtTheEnd(false);
    }
}

}  // namespace
