// Which pixels a frame changes: the rule merging damaged rectangles, and the pairing of two
// frames' quads that finds them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FrameDamage.h"

namespace {

using engine::PixelRect;

// Checks the damage calculation from its parts up to whole frames. The first tests feed rectangles
// straight to the merging, coverage and rounding functions. The fixture further down records two
// draw lists, and frameDamage pairs their quads, using a callback that says which pixels a quad
// lands on, and returns merged rectangles or no value at all. Quads are given with y up and damage
// comes back in pixels with y down, so expected rectangles are flipped: a quad at y 80 with height
// 10 is at pixel row 10.
TEST(DamageRects, RectanglesMergeIntoAFew) {
    struct Case {
        const char* what;
        std::vector<PixelRect> in;
        int maxRects;
        std::vector<PixelRect> out;
    };
    // Rectangles are x, y, width, height. In the third-rectangle case {5, 5, 30, 2} reaches from x
    // 5 to 35, touching both others, and all become 0 to 40. With a limit of two, the rectangles 2
    // pixels apart join, not those 90 apart. The results are compared as vectors, so their order
    // counts too.
    const Case cases[] = {
        {"nothing", {}, 4, {}},
        {"empty ones are dropped", {{5, 5, 0, 9}, {1, 1, 3, 3}, {2, 2, 4, -1}}, 4, {{1, 1, 3, 3}}},
        {"overlapping ones join", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 4, {{0, 0, 15, 15}}},
        {"touching ones join", {{0, 0, 10, 10}, {10, 0, 5, 10}}, 4, {{0, 0, 15, 10}}},
        {"apart ones stay apart",
         {{0, 0, 10, 10}, {50, 50, 10, 10}},
         4,
         {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        {"a join that meets a third takes it too",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 5, 30, 2}},
         4,
         {{0, 0, 40, 10}}},
        {"past the limit the closest pair joins",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {0, 12, 10, 10}},
         2,
         {{0, 0, 10, 22}, {100, 0, 10, 10}}},
        {"a limit of one is their bounds", {{0, 0, 2, 2}, {8, 8, 2, 2}}, 1, {{0, 0, 10, 10}}},
        {"a join past the limit that meets a third takes it too",
         {{0, 0, 10, 10}, {0, 20, 10, 10}, {11, 5, 10, 10}, {90, 90, 5, 5}},
         2,
         {{0, 0, 21, 30}, {90, 90, 5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::mergeDamage(c.in, c.maxRects), c.out);
    }
}

// Sparks all over the board: too many to pair off, taken as one.
TEST(DamageRects, AChangeScatteredAllOverIsTakenWhole) {
    std::vector<PixelRect> sparks;
    // 65 sparks lie in 13 columns and 5 rows, 20 pixels apart. The last column ends at 240 + 2 =
    // 242 and the last row at 80 + 2 = 82, which are the expected bounds. With one fewer and a
    // limit of 64, all stay separate.
    for (int i = 0; i < 65; ++i) sparks.push_back({(i % 13) * 20, (i / 13) * 20, 2, 2});
    EXPECT_EQ(engine::mergeDamage(sparks, 16), (std::vector<PixelRect>{{0, 0, 242, 82}}));
    sparks.pop_back();
    EXPECT_EQ(engine::mergeDamage(sparks, 64).size(), 64u);
}

// The share must be exceeded, not just met: 6000 of 10000 pixels is not more than 0.6, 6100 is.
// Two rectangles add up, 5000 + 1050 = 6050. The last one has 15000 pixels, but 5000 of them are
// inside the window.
TEST(DamageRects, MostOfTheWindowIsCountedInsideIt) {
    const PixelRect window{0, 0, 100, 100};
    EXPECT_FALSE(engine::coversMostOf({}, window, 0.6f));
    EXPECT_FALSE(engine::coversMostOf({{0, 0, 100, 60}}, window, 0.6f));
    EXPECT_TRUE(engine::coversMostOf({{0, 0, 100, 61}}, window, 0.6f));
    EXPECT_TRUE(engine::coversMostOf({{0, 0, 50, 100}, {50, 0, 50, 21}}, window, 0.6f));
    // What lies outside the window does not count.
    EXPECT_FALSE(engine::coversMostOf({{-100, 0, 150, 100}}, window, 0.6f));
}

TEST(DamageRects, AWorldRectangleCoversEveryPixelItTouches) {
    const engine::Viewport v{10, 100, 0.5f, 0.5f};
    // x 10 + [3, 9] * 0.5 = [11.5, 14.5]; y 100 - [20, 21] * 0.5 = [89.5, 90].
    EXPECT_EQ(engine::pixelsCovered(engine::Rect{3, 20, 6, 1}, v), (PixelRect{11, 89, 4, 1}));
}

// Quads without a texture on a 100x100 target whose design is its pixels, y up.
class FrameDamageTest : public ::testing::Test {
  protected:
    static constexpr engine::Color4B kWhite{255, 255, 255, 255};
    static constexpr engine::Color4B kInexact{1, 2, 3, 255};
    static constexpr engine::Color4B kTurned{4, 5, 6, 255};
    static constexpr engine::Color4B kSolid{7, 8, 9, 255};

    void quad(engine::DrawList& list, float x, float y, float w, float h,
              engine::Color4B colour = kWhite) {
        const engine::Vertex corners[4] = {{{x, y}, colour, {0, 1}},
                                           {{x + w, y}, colour, {1, 1}},
                                           {{x, y + h}, colour, {0, 0}},
                                           {{x + w, y + h}, colour, {1, 0}}};
        list.quad(nullptr, corners);
    }
    engine::DrawList frame() {
        engine::DrawList list;
        list.begin({0, 0, 0, 255}, viewport);
        return list;
    }
    // Each quad drawn as a copy onto its corners rounded to pixels, except the inexact colour,
    // which is geometry that is not exact when cut.
    static engine::QuadDrawing howDrawn(const engine::Texture*, const engine::Vertex* q) {
        if (q[0].color == kInexact) return {std::nullopt, false};
        auto px = [](float v) { return static_cast<int>(std::lround(v)); };
        if (q[0].color == kTurned) {
            engine::QuadDrawing drawing;
            drawing.onPixels = engine::QuadDrawing::OnPixels{
                {px(q[0].position.x), px(q[1].position.x), px(q[2].position.x)},
                {px(q[0].position.y), px(q[1].position.y), px(q[2].position.y)}};
            return drawing;
        }
        const int x = px(q[0].position.x), top = px(100 - q[2].position.y);
        const PixelRect at{x, top, px(q[1].position.x) - x, px(100 - q[0].position.y) - top};
        engine::QuadDrawing drawing{engine::QuadDrawing::Copy{{0, 0, at.w, at.h}, at}, true};
        // A solid picture with a see-through rim of a pixel.
        if (q[0].color == kSolid) drawing.hides = {at.x + 1, at.y + 1, at.w - 2, at.h - 2};
        return drawing;
    }
    std::optional<std::vector<PixelRect>> damage(const engine::DrawList& a,
                                                 const engine::DrawList& b) {
        return engine::frameDamage(a, b, {0, 0, 100, 100}, howDrawn, 4);
    }

    engine::Viewport viewport{0, 100, 1, 1};
};

TEST_F(FrameDamageTest, TheSameFrameChangesNothing) {
    engine::DrawList a = frame(), b = frame();
    quad(a, 10, 10, 20, 20), quad(b, 10, 10, 20, 20);
    EXPECT_EQ(damage(a, b), std::vector<PixelRect>{});
}

TEST_F(FrameDamageTest, AMovedQuadDamagesWhereItWasAndWhereItIs) {
    engine::DrawList a = frame(), b = frame();
    // The large quad is the same in both frames and pairs off with itself, so it adds no damage
    // although it lies under the moved one.
    quad(a, 0, 0, 100, 100), quad(a, 10, 80, 10, 10);
    quad(b, 0, 0, 100, 100), quad(b, 60, 80, 10, 10);
    EXPECT_EQ(damage(a, b), (std::vector<PixelRect>{{10, 10, 10, 10}, {60, 10, 10, 10}}));
}

// A board sliding less than a pixel draws the same copies.
TEST_F(FrameDamageTest, AMoveThatLandsOnTheSamePixelsChangesNothing) {
    engine::DrawList a = frame(), b = frame();
    // The left edge 10.2 rounds to 10 and the top edge 100 - 30.1 = 69.9 to 70, the same pixels as
    // in the first frame.
    quad(a, 10, 10, 20, 20), quad(b, 10.2f, 10.1f, 20, 20);
    EXPECT_EQ(damage(a, b), std::vector<PixelRect>{});
}

// A turned sprite drawn from corners on whole pixels: a motion within them draws the same, a
// motion past them or another part of its picture does not.
TEST_F(FrameDamageTest, ATurnedSpriteOnTheSameWholePixelsChangesNothing) {
    auto turned = [](engine::DrawList& list, float x, float y, float v = 1) {
        const engine::Vertex corners[4] = {{{x, y}, kTurned, {0, v}},
                                           {{x + 14, y + 3}, kTurned, {1, v}},
                                           {{x - 3, y + 14}, kTurned, {0, 0}},
                                           {{x + 11, y + 17}, kTurned, {1, 0}}};
        list.quad(nullptr, corners);
    };
    struct Case {
        const char* what;
        float x, y, v;
        bool changes;
    };
    const Case cases[] = {
        {"a fifth of a pixel across", 40.2f, 40.1f, 1, false},
        {"a whole pixel across", 41, 40, 1, true},
        {"another part of the picture", 40, 40, 0.5f, true},
    };
    for (const Case& c : cases) {
        engine::DrawList a = frame(), b = frame();
        turned(a, 40, 40), turned(b, c.x, c.y, c.v);
        const auto d = damage(a, b);
        ASSERT_TRUE(d.has_value()) << c.what;
        EXPECT_EQ(!d->empty(), c.changes) << c.what;
    }
}

// A box drawn the same in both frames hides what moves behind it, and only that.
TEST_F(FrameDamageTest, WhatMovesWhollyBehindASolidBoxChangesNothing) {
    struct Case {
        const char* what;
        float x, y;     // where the small quad moves to from (20, 20)
        bool boxMoves;  // the box is drawn elsewhere in the second frame
        bool boxAbove;  // the box is drawn after the small quad, not before it
        bool changes;
    };
    const Case cases[] = {
        {"behind the box", 30, 30, false, true, false},
        {"out from behind the box", 30, 85, false, true, true},
        {"in front of the box", 30, 30, false, false, true},
        {"behind a box that moves", 30, 30, true, true, true},
    };
    for (const Case& c : cases) {
        engine::DrawList a = frame(), b = frame();
        auto draw = [&](engine::DrawList& list, float x, float y, float boxX) {
            if (!c.boxAbove) quad(list, boxX, 10, 70, 70, kSolid);
            quad(list, x, y, 8, 8);
            if (c.boxAbove) quad(list, boxX, 10, 70, 70, kSolid);
        };
        draw(a, 20, 20, 10);
        draw(b, c.x, c.y, c.boxMoves ? 11 : 10);
        const auto d = damage(a, b);
        ASSERT_TRUE(d.has_value()) << c.what;
        EXPECT_EQ(!d->empty(), c.changes) << c.what;
    }
}

// Where two quads overlap, the one drawn last shows: swapping them changes the overlap.
TEST_F(FrameDamageTest, QuadsDrawnInAnotherOrderDamageWhereTheyMeet) {
    engine::DrawList a = frame(), b = frame();
    quad(a, 10, 10, 20, 20), quad(a, 20, 20, 20, 20, {9, 9, 9, 255});
    quad(b, 20, 20, 20, 20, {9, 9, 9, 255}), quad(b, 10, 10, 20, 20);
    const auto d = damage(a, b);
    ASSERT_TRUE(d.has_value());
    bool overlapCovered = false;
    // The quads share 20 to 30 on both axes, which is pixel row 70 after the flip. Containment is
    // enough, as either quad may be taken for the one that moved.
    for (const PixelRect& r : *d) overlapCovered |= engine::contains(r, {20, 70, 10, 10});
    EXPECT_TRUE(overlapCovered);
}

TEST_F(FrameDamageTest, ADamagedAreaGrowsOverAQuadNotExactWhenCut) {
    engine::DrawList a = frame(), b = frame();
    quad(a, 10, 10, 10, 10), quad(b, 10, 10, 10, 10);
    quad(a, 0, 0, 100, 100, kInexact), quad(b, 0, 0, 100, 100, kInexact);
    // The moved quad damages a small area over the inexact one. That one cannot be redrawn in
    // part, so the damage has to grow to all of it.
    quad(a, 15, 15, 10, 10), quad(b, 16, 15, 10, 10);  // moves under nothing
    const auto d = damage(a, b);
    ASSERT_TRUE(d.has_value());
    // The whole inexact quad, with its margin cut to the target.
    EXPECT_EQ(*d, (std::vector<PixelRect>{{0, 0, 100, 100}}));
}

TEST_F(FrameDamageTest, AnotherViewportOrClearColourIsDrawnWhole) {
    engine::DrawList a = frame(), b = frame(), c;
    quad(a, 10, 10, 20, 20), quad(b, 10, 10, 20, 20);
    c.begin({0, 0, 0, 255}, {0, 100, 0.5f, 0.5f});
    quad(c, 10, 10, 20, 20);
    // The quads are equal and only the viewport differs, so comparing quads alone would wrongly
    // find nothing to redraw.
    EXPECT_FALSE(damage(a, c).has_value());
    engine::DrawList d;
    d.begin({9, 0, 0, 255}, viewport);
    quad(d, 10, 10, 20, 20);
    EXPECT_FALSE(damage(a, d).has_value());
}

}  // namespace
