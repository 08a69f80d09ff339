// The visible rectangle's edge midpoints, read once and kept.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "ui/VisibleRect.h"

using namespace engine;

namespace {

// Checks the midpoints of the visible area's edges and that the first reading outlives a change of
// resolution. That reading is shared by the whole process, so the fixture forgets it before and
// after each test; otherwise one test's sizes would leak into the next.
class VisibleRectTest : public testing::Test {
  protected:
    void SetUp() override { VisibleRect::forget(); }
    void TearDown() override { VisibleRect::forget(); }
    static void resolution(Size frame, float w, float h, ResolutionPolicy policy) {
        Director::instance().setFrameSize(frame);
        Director::instance().setDesignResolutionSize(w, h, policy);
    }
};

TEST_F(VisibleRectTest, EdgeMidpointsOfTheVisibleArea) {
    // Frame and design are both 3:4, so ShowAll leaves no bars and the midpoint is 959.99994 / 2 =
    // 479.99997.
    resolution({768, 1024}, 720, 959.99994f, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(VisibleRect::left().x, 0);
    EXPECT_FLOAT_EQ(VisibleRect::left().y, 479.99997f);
    EXPECT_FLOAT_EQ(VisibleRect::right().x, 720);
    EXPECT_FLOAT_EQ(VisibleRect::right().y, 479.99997f);
}

TEST_F(VisibleRectTest, TheFirstReadingIsKeptUntilForgotten) {
    resolution({1080, 1920}, 720, 1280, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(VisibleRect::right().y, 640);
    resolution({768, 1024}, 720, 959.99994f, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(VisibleRect::right().y, 640);
    VisibleRect::forget();
    EXPECT_FLOAT_EQ(VisibleRect::right().y, 479.99997f);
}

}  // namespace
