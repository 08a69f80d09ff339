// The director's input tap and tape: every delivered touch and back key is heard with its step,
// and a tape delivers its inputs at their steps while live input is dropped.
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/InputTape.h"
#include "engine/scene/Layer.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;
using Kind = TapedInput::Kind;

namespace {

// Keeps what reaches it, in the same form the tap hears it.
struct TouchLog : Layer {
    std::vector<TapedInput> got;
    void note(Kind kind, const Touch& t) {
        got.push_back({Director::instance().getTotalFrames(), kind, t.getLocation()});
    }
    bool onTouchBegan(Touch& t) override {
        note(Kind::Down, t);
        return true;
    }
    void onTouchMoved(Touch& t) override { note(Kind::Move, t); }
    void onTouchEnded(Touch& t) override { note(Kind::Up, t); }
    void keyBackClicked() override {
        got.push_back({Director::instance().getTotalFrames(), Kind::Back, {}});
    }
};

class InputTapeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = makeRef<TouchLog>();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
    }
    Ref<TouchLog> layer;
};

TEST_F(InputTapeTest, TheTapHearsEachInputWithTheStepItWasDeliveredIn) {
    std::vector<TapedInput> heard;
    director().setInputTap([&](const TapedInput& input) { heard.push_back(input); });
    const std::uint64_t start = director().getTotalFrames();
    director().queueTouch(TouchPhase::Began, {10, 20});
    step();
    director().queueTouch(TouchPhase::Moved, {11.5f, 21});
    director().queueTouch(TouchPhase::Ended, {12, 22});
    step(kFrame, 3);
    director().queueBackKey();
    step();
    const std::vector<TapedInput> expected = {{start + 1, Kind::Down, {10, 20}},
                                              {start + 2, Kind::Move, {11.5f, 21}},
                                              {start + 2, Kind::Up, {12, 22}},
                                              {start + 5, Kind::Back, {}}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(layer->got, expected);
}

TEST_F(InputTapeTest, ATapeDeliversAtItsStepsAndDropsLiveInputUntilItEnds) {
    const std::uint64_t now = director().getTotalFrames();
    const std::vector<TapedInput> tape = {
        {now + 2, Kind::Down, {5, 6}}, {now + 2, Kind::Up, {5, 6}}, {now + 4, Kind::Back, {}}};
    director().playInputTape(tape);
    EXPECT_TRUE(director().isPlayingTape());
    director().queueTouch(TouchPhase::Began, {300, 300});  // a hand on the mouse
    step();
    EXPECT_TRUE(layer->got.empty());
    step(kFrame, 3);
    EXPECT_EQ(layer->got, tape);
    EXPECT_FALSE(director().isPlayingTape());
    // Once the tape is over, live input is delivered again.
    director().queueBackKey();
    step();
    EXPECT_EQ(layer->got.size(), 4u);
}

}  // namespace
