// A picture kept on the screen: moved the least it takes, at both walls and on both axes.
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

TEST(ScreenFit, APictureKeepsInsideTheVisibleRectOnBothAxes) {
    const engine::Rect visible(0, 80, 720, 1120);
    const engine::Size size(300, 100);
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
        const engine::Vec2 got = keepInside(c.centre, size, visible);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

}  // namespace
