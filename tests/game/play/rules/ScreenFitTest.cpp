// A picture kept on the screen: moved the least it takes, at both walls, on both axes and under
// the top bar through its rise.
#include <gtest/gtest.h>

#include "play/rules/ScreenFit.h"

namespace {

TEST(ScreenFit, ASpanIsMovedTheLeastThatKeepsItWithinTheRange) {
    struct Case {
        float centre;
        float half;
        float expected;
        const char* what;
    };
    const Case cases[] = {
        {360, 150, 360, "in the middle: left where it is"},
        {150, 150, 150, "touching the left wall: left where it is"},
        {40, 150, 150, "over the left wall: moved right just enough"},
        {-30, 150, 150, "centre off the screen on the left"},
        {570, 150, 570, "touching the right wall: left where it is"},
        {690, 150, 570, "over the right wall: moved left just enough"},
        {760, 150, 570, "centre off the screen on the right"},
        {100, 400, 360, "wider than the screen: centred"},
        {100, 360, 360, "exactly as wide as the screen: centred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(fitSpan(c.centre, c.half, 0, 720), c.expected);
    }
}

TEST(ScreenFit, AnUnevenSpanIsMovedTheLeastThatKeepsItWithinTheRange) {
    struct Case {
        float centre;
        float below;
        float above;
        float expected;
        const char* what;
    };
    const Case cases[] = {
        {600, 50, 110, 600, "inside: left where it is"},
        {1065, 50, 110, 1065, "touching the top: left where it is"},
        {1140, 50, 110, 1065, "reaching over the top: moved down by its reach above"},
        {30, 50, 110, 50, "reaching under the bottom: moved up by its reach below"},
        {500, 700, 600, 637.5f, "longer than the range: its span centred"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(fitReach(c.centre, c.below, c.above, 0, 1175), c.expected);
    }
}

// Without a rise a picture keeps inside at its swollen size, on both axes.
TEST(ScreenFit, APictureKeepsInsideTheVisibleRectOnBothAxes) {
    const engine::Rect visible(0, 80, 720, 1120);
    const FloatUp still{{300, 100}, {250, 80}, 0};
    struct Case {
        engine::Vec2 centre;
        engine::Vec2 expected;
    };
    const Case cases[] = {
        {{360, 600}, {360, 600}},    // inside
        {{20, 600}, {150, 600}},     // at the left wall
        {{700, 600}, {570, 600}},    // at the right wall
        {{700, 1190}, {570, 1150}},  // in the top right corner
        {{30, 90}, {150, 130}},      // in the bottom left corner
    };
    for (const Case& c : cases) {
        const engine::Vec2 got = keepFloatInside(c.centre, still, visible);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

// A rising picture is kept low enough that the top of its rise stays inside, and no lower.
TEST(ScreenFit, ARisingPictureKeepsTheTopOfItsRiseInside) {
    const engine::Rect area(0, 0, 720, 1175);
    struct Case {
        FloatUp path;
        float centreY;
        float expectedY;
        const char* what;
    };
    const Case cases[] = {
        {{{240, 120}, {200, 100}, 50}, 1100, 1075, "the rise reaches higher than the swell"},
        {{{240, 240}, {100, 40}, 50}, 1100, 1055, "the swell reaches higher than the rise"},
        {{{240, 120}, {200, 100}, 50}, 1075, 1075, "touching the top at the end of its rise"},
        {{{240, 120}, {200, 100}, 50}, 40, 60, "at the bottom the swell counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 got = keepFloatInside({360, c.centreY}, c.path, area);
        EXPECT_FLOAT_EQ(got.x, 360);
        EXPECT_FLOAT_EQ(got.y, c.expectedY);
    }
}

TEST(ScreenFit, TheAreaBelowTheTopBarEndsAtTheBarsLowerEdge) {
    const engine::Rect visible(0, 0, 720, 1280);
    EXPECT_EQ(belowTop(visible, 1175), engine::Rect(0, 0, 720, 1175));
    EXPECT_EQ(belowTop(visible, 2000), visible) << "a bar above the screen covers nothing";
    EXPECT_EQ(belowTop(visible, -10), engine::Rect(0, 0, 720, 0));
    EXPECT_EQ(belowTop({0, 100, 720, 1080}, 1175), engine::Rect(0, 100, 720, 1075));
}

}  // namespace
