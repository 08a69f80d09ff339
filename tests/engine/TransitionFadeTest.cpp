// The fade between scenes: to black and back over its duration, the old scene's exit before
// the new one's enter and the finish last, and no touch, wheel or back key while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

struct InputLayer : LayerColor {
    std::vector<std::string>* log = nullptr;
    bool onTouchBegan(Touch&) override {
        log->push_back("touch");
        return true;
    }
    void keyBackClicked() override { log->push_back("back"); }
};

struct LoggingScene : Scene {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        log->push_back("enter " + name);
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log->push_back("finish " + name);
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log->push_back("exit-start " + name);
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        log->push_back("exit " + name);
        Scene::onExit();
    }
};

class TransitionFadeTest : public enginetest::HeadlessTest {
  protected:
    Ref<LoggingScene> whiteScene(const std::string& name) {
        Ref<LoggingScene> s = makeRef<LoggingScene>();
        s->log = &log;
        s->name = name;
        Ref<InputLayer> layer = makeRef<InputLayer>();
        layer->log = &log;
        layer->setColor({255, 255, 255});
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        s->addChild(layer);
        return s;
    }
    int brightness() const { return pixelAt(360, 640).r; }

    std::vector<std::string> log;
};

TEST_F(TransitionFadeTest, FadesToBlackAndBackWithExitBeforeEnterAndFinishLast) {
    Ref<LoggingScene> first = whiteScene("first");
    director().replaceScene(first);
    step();
    ASSERT_EQ(brightness(), 255);
    log.clear();
    director().replaceScene(TransitionFade::create(1.0f, whiteScene("second")));
    step(0.25f);  // the switch frame: the fade starts at zero
    EXPECT_EQ(log, (std::vector<std::string>{"exit-start first", "exit first"}));
    step(0.25f);
    EXPECT_NEAR(brightness(), 128, 8) << "half way to black";
    step(0.25f);
    EXPECT_LE(brightness(), 8) << "black at half time";
    EXPECT_EQ(log.back(), "enter second");
    step(0.25f);
    EXPECT_NEAR(brightness(), 128, 8) << "half way back";
    step(0.25f);
    step();
    EXPECT_EQ(brightness(), 255);
    EXPECT_EQ(log, (std::vector<std::string>{"exit-start first", "exit first", "enter second",
                                             "finish second"}));
    EXPECT_FALSE(director().getRunningScene()->isTransition());
}

TEST_F(TransitionFadeTest, InputIsIgnoredWhileItRuns) {
    director().replaceScene(whiteScene("first"));
    step();
    director().replaceScene(TransitionFade::create(1.0f, whiteScene("second")));
    step(0.1f, 7);  // the second scene has entered; the fade still runs
    ASSERT_TRUE(director().getRunningScene()->isTransition());
    log.clear();
    director().queueTouch(TouchPhase::Began, {360, 640});
    director().queueTouch(TouchPhase::Ended, {360, 640});
    director().queueBackKey();
    step(0.01f);
    EXPECT_TRUE(log.empty());
    step(0.1f, 5);
    ASSERT_FALSE(director().getRunningScene()->isTransition());
    log.clear();
    director().queueTouch(TouchPhase::Began, {360, 640});
    director().queueTouch(TouchPhase::Ended, {360, 640});
    director().queueBackKey();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "back"}));
}

// A new scene asked for while the fade is running ends it: the scene the fade was bringing in
// has entered by the second half, so it must leave too, or it would go on taking touches and
// running its timers behind the new scene.
TEST_F(TransitionFadeTest, ASceneAskedForDuringTheFadeEndsTheSceneItWasBringingIn) {
    director().replaceScene(whiteScene("first"));
    step();
    Ref<LoggingScene> second = whiteScene("second");
    int secondTicks = 0;
    second->schedule([&](float) { ++secondTicks; }, "tick");
    director().replaceScene(TransitionFade::create(1.0f, second));
    step(0.1f, 7);  // second half: the second scene has entered
    ASSERT_TRUE(second->isRunning());
    log.clear();
    director().replaceScene(whiteScene("third"));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit-start second", "exit second", "enter third",
                                             "finish third"}));
    EXPECT_FALSE(second->isRunning());
    secondTicks = 0;
    log.clear();
    director().queueTouch(TouchPhase::Began, {360, 640});
    director().queueTouch(TouchPhase::Ended, {360, 640});
    step(0.1f, 10);
    EXPECT_EQ(secondTicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"touch"})) << "only the third scene's layer";
}

// Asked for in the first half, the fade's incoming scene never entered and gets no calls.
TEST_F(TransitionFadeTest, ASceneAskedForInTheFirstHalfSkipsTheFadesScene) {
    director().replaceScene(whiteScene("first"));
    step();
    director().replaceScene(TransitionFade::create(1.0f, whiteScene("second")));
    step(0.1f, 2);
    log.clear();
    director().replaceScene(whiteScene("third"));
    step(0.1f, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"enter third", "finish third"}));
}

// Two requests in one frame: the later wins and the earlier scene is never entered.
TEST_F(TransitionFadeTest, TheLaterOfTwoRequestsInOneFrameWins) {
    director().replaceScene(whiteScene("first"));
    step();
    log.clear();
    director().replaceScene(whiteScene("second"));
    director().replaceScene(whiteScene("third"));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit-start first", "exit first", "enter third",
                                             "finish third"}));
}

}  // namespace
