// Scroll views: offsets set at once and over a time, the delegate on every change, dragging
// by the drag distance with a glide that slows and stops, springing back into bounds, the
// mouse wheel under the pointer, and clipping to the view.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ScrollView.h"

using namespace engine;

namespace {

struct CountingDelegate : ScrollViewDelegate {
    int scrolls = 0, zooms = 0;
    std::vector<float> seenY;
    void scrollViewDidScroll(ScrollView* view) override {
        ++scrolls;
        // The offset is read inside the callback, so seenY also shows that the view has already
        // moved when the delegate is told.
        seenY.push_back(view->getContentOffset().y);
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
};

class ScrollViewTest : public enginetest::HeadlessTest {
  protected:
    // The level map's shape: a full-screen view onto seven screens stacked up.
    void SetUp() override {
        HeadlessTest::SetUp();
        view = ScrollView::create({720, 1280});
        view->setContentSize({720, 8960});
        view->setDirection(ScrollDirection::Vertical);
        view->setDelegate(&delegate);
        scene->addChild(view);
        step();
    }

    // Each position is worked out from the start and not added up, so the last move lands on from
    // + by. With one frame per move, the finger's speed is by / steps: 200 units in 10 steps is 20
    // units a frame, the figure the glide tests build on. The finger stays down until release is
    // called.
    void drag(Vec2 from, Vec2 by, int steps) {
        director().queueTouch(TouchPhase::Began, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            director().queueTouch(TouchPhase::Moved, from + by * (static_cast<float>(i) / steps));
            step();
        }
    }
    void release(Vec2 at) {
        director().queueTouch(TouchPhase::Ended, at);
        step();
    }

    // Declared before view, so it is destroyed after the fixture has let go of its reference to
    // the view that points to it.
    CountingDelegate delegate;
    Ref<ScrollView> view;
};

TEST_F(ScrollViewTest, OffsetSetAtOnceMovesTheContainerAndTellsTheDelegate) {
    view->setContentOffset({0, -500});
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -500}));
    EXPECT_EQ(view->getContainer()->getPosition(), (Vec2{0, -500}));
    EXPECT_EQ(delegate.scrolls, 1);
    // The lowest offset is the view's height less the content's, 1280 - 8960 = -7680, which brings
    // the top of the content to the top of the view.
    EXPECT_EQ(view->minContainerOffset(), (Vec2{0, 1280 - 8960}));
    EXPECT_EQ(view->maxContainerOffset(), (Vec2{0, 0}));
}

TEST_F(ScrollViewTest, OffsetOverADurationMovesEveryFrameAndEndsOnTarget) {
    view->setContentOffsetInDuration({0, -1000}, 0.5f);
    // Starting the move reports nothing; the first call comes with the first frame.
    EXPECT_EQ(delegate.scrolls, 0);
    // Half a second is 30 frames, so 15 of them cover half the way at an even speed.
    step(enginetest::kFrame, 15);
    EXPECT_NEAR(view->getContentOffset().y, -500, 1);
    EXPECT_EQ(delegate.scrolls, 15);
    // One frame more than the 30 needed, so rounding in the summed frame times cannot leave the
    // move just short of its end.
    step(enginetest::kFrame, 16);
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -1000}));
    int atEnd = delegate.scrolls;
    EXPECT_GE(atEnd, 30);
    step(enginetest::kFrame, 10);
    EXPECT_EQ(delegate.scrolls, atEnd) << "quiet once arrived";
    // The offset may only fall on its way to -1000; a rise would be a visible jerk backwards.
    for (size_t i = 1; i < delegate.seenY.size(); ++i) {
        EXPECT_LE(delegate.seenY[i], delegate.seenY[i - 1]);
    }
}

TEST_F(ScrollViewTest, ZoomTellsTheDelegate) {
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    // Zoom scales the content but not the view: 720 * 2 = 1440 and 8960 * 2 = 17920, so the lowest
    // offset becomes {-720, -16640}.
    EXPECT_EQ(view->minContainerOffset(), (Vec2{720 - 1440, 1280 - 17920}));
}

TEST_F(ScrollViewTest, DragMovesByTheDragDistanceThenGlidesToAStop) {
    view->setContentOffset({0, -4000});
    // Setting the offset counted as a scroll, so the count is cleared to leave only the ten moves
    // of the drag.
    delegate.scrolls = 0;
    drag({360, 800}, {90, -200}, 10);  // sideways part ignored: the map scrolls vertically
    EXPECT_TRUE(view->isDragging());
    EXPECT_NEAR(view->getContentOffset().y, -4200, 0.01);
    EXPECT_EQ(view->getContentOffset().x, 0);
    EXPECT_EQ(delegate.scrolls, 10);

    release({450, 600});
    float afterRelease = view->getContentOffset().y;
    step(enginetest::kFrame, 5);
    EXPECT_LT(view->getContentOffset().y, afterRelease - 20) << "the glide carries on";
    int frames = 0;
    float last = view->getContentOffset().y;
    int still = 0;
    // Ten frames in a row without a change count as stopped, since a single one could be a pause.
    // The limit of 600 frames ends the loop if the glide never stops.
    while (still < 10 && frames < 600) {
        step();
        ++frames;
        still = view->getContentOffset().y == last ? still + 1 : 0;
        last = view->getContentOffset().y;
    }
    EXPECT_LT(frames, 300) << "the glide stops";
    // 20 units a frame slowing by 0.95 a frame glides about 400 units.
    EXPECT_NEAR(last, -4200 - 400, 60);
}

// The glide is a property of the flick, not of the frame rate: the same flick travels the same
// distance at 60 or 30 frames a second or with uneven frame times.
TEST_F(ScrollViewTest, GlideDistanceDoesNotDependOnTheFrameTimes) {
    const std::vector<std::vector<float>> patterns = {
        {1.0f / 60}, {1.0f / 30}, {1.0f / 120, 1.0f / 40}, {0.004f, 0.05f, 0.012f}};
    std::vector<float> ends;
    for (const std::vector<float>& pattern : patterns) {
        view->setContentOffset({0, -4000});
        // The drag itself runs at the default frame time for each pattern, so the flick is the
        // same and only the glide sees different times.
        drag({360, 800}, {0, -200}, 10);
        release({360, 600});
        float elapsed = 0;
        // The loop is bounded by time and not by frames, so each pattern gets the same six seconds
        // to come to rest.
        for (size_t i = 0; elapsed < 6; ++i) {
            float dt = pattern[i % pattern.size()];
            step(dt);
            elapsed += dt;
        }
        ends.push_back(view->getContentOffset().y);
    }
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_NEAR(ends[i], ends[0], 2.0f) << "pattern " << i;
    // 380 is the series without its first step: 20 * 0.95 / (1 - 0.95).
    EXPECT_NEAR(ends[0], -4200 - 380, 15) << "20 units a frame slowing by 0.95 a frame";
}

TEST_F(ScrollViewTest, DragPastTheBoundsSpringsBackOnRelease) {
    // The offset starts at 0, its upper bound, so the whole drag lies outside the bounds and still
    // follows the finger at full distance.
    drag({360, 600}, {0, 300}, 6);
    EXPECT_NEAR(view->getContentOffset().y, 300, 0.01);
    step(enginetest::kFrame, 2);  // the finger rests: no glide
    release({360, 900});
    step(enginetest::kFrame, 12);
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, 0}));
}

// Room past the content's top: a drag past it springs back to the room's edge, not the
// content's, and the wheel stops there too; the foot is where it was.
TEST_F(ScrollViewTest, RoomPastTheContentIsWhereTheOffsetRests) {
    view->setRoomPastContent({0, 100});
    EXPECT_EQ(view->minContainerOffset(), (Vec2{0, 1280 - 8960 - 100}));
    view->setContentOffset({0, -7600});
    drag({360, 900}, {0, -400}, 8);
    step(enginetest::kFrame, 2);  // the finger rests: no glide
    release({360, 500});
    step(enginetest::kFrame, 12);
    EXPECT_EQ(view->getContentOffset(), (Vec2{0, -7780}));
    director().queueWheel({360, 640}, {0, 1000});
    step();
    EXPECT_EQ(view->getContentOffset().y, -7780);
    director().queueWheel({360, 640}, {0, -1000});
    step();
    EXPECT_EQ(view->getContentOffset().y, 0);
}

// A touch let go where it came down, or a few units off, is a tap: the handler hears where; a
// drag is not, even one that comes back near where it started after going far.
TEST_F(ScrollViewTest, ATapOnTheViewIsToldToItsTapHandlerAndADragIsNot) {
    std::vector<Vec2> taps;
    view->setTapHandler([&](Vec2 at) { taps.push_back(at); });
    drag({300, 500}, {0, 0}, 0);
    release({300, 500});
    drag({200, 700}, {0, 6}, 2);
    release({200, 706});
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], (Vec2{300, 500}));
    EXPECT_EQ(taps[1], (Vec2{200, 706}));
    drag({360, 600}, {0, 200}, 6);
    release({360, 800});
    EXPECT_EQ(taps.size(), 2u) << "a drag of 200";
    step(enginetest::kFrame, 60);
    drag({360, 600}, {0, 200}, 6);
    director().queueTouch(TouchPhase::Moved, {360, 602});
    step();
    release({360, 602});
    EXPECT_EQ(taps.size(), 2u) << "a drag that came back to where it began";
}

TEST_F(ScrollViewTest, TouchOutsideTheViewIsNotTaken) {
    Ref<ScrollView> small = ScrollView::create({100, 100});
    small->setContentSize({100, 1000});
    // The small view covers 600 to 700 across and 1100 to 1200 up, far from the touch at {100,
    // 100}.
    small->setPosition(600, 1100);
    scene->addChild(small);
    step();
    director().queueTouch(TouchPhase::Began, {100, 100});
    step();
    EXPECT_FALSE(small->isDragging());
}

TEST_F(ScrollViewTest, WheelScrollsTheViewUnderThePointer) {
    Ref<ScrollView> small = ScrollView::create({200, 200});
    small->setContentSize({200, 2000});
    small->setDirection(ScrollDirection::Vertical);
    small->setPosition(100, 100);
    scene->addChild(small);
    step();
    // Both views start away from their bounds, so a wheel step reaching the wrong one would show
    // as a change.
    view->setContentOffset({0, -3000});
    small->setContentOffset({0, -1000});

    director().queueWheel({150, 150}, {0, 2});
    step();
    // A positive wheel step lowers the offset, and a negative one raises it.
    EXPECT_EQ(small->getContentOffset().y, -1000 - 2 * ScrollView::kWheelStep);
    EXPECT_EQ(view->getContentOffset().y, -3000) << "only the view under the pointer";

    director().queueWheel({500, 900}, {0, -1});
    step();
    EXPECT_EQ(view->getContentOffset().y, -3000 + ScrollView::kWheelStep);

    director().queueWheel({500, 900}, {0, -1000});
    step();
    EXPECT_EQ(view->getContentOffset().y, 0) << "the wheel stays inside the bounds";
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView) {
    // The full-screen view goes first, so the small one is the only scroll view in the scene.
    view->removeFromParent();
    Ref<ScrollView> small = ScrollView::create({200, 200});
    small->setContentSize({1000, 1000});
    small->setPosition(100, 100);
    small->getContainer()->addChild(LayerColor::create({255, 255, 255, 255}, 1000, 1000));
    scene->addChild(small);
    step();
    EXPECT_EQ(pixelAt(200, 200).r, 255);
    // The view covers 100 to 300 on both axes, while the white layer would reach 1100. The three
    // empty areas keep 10 units away from the edges, so a blurred edge would not count.
    EXPECT_EQ(litPixels(Rect{310, 0, 410, 1280}), 0);
    EXPECT_EQ(litPixels(Rect{0, 310, 720, 970}), 0);
    EXPECT_EQ(litPixels(Rect{0, 0, 90, 1280}), 0);

    small->setClippingToBounds(false);
    step();
    EXPECT_GT(litPixels(Rect{310, 310, 100, 100}), 0) << "unclipped it would cover these";
}

}  // namespace
