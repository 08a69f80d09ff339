// Displayed frames turned into fixed steps and one drawing, scene replacement between frames,
// the back key, lifecycle events and the resolution policies.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/Layer.h"
#include "engine/ResolutionPolicy.h"
#include "engine/TransitionFade.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Drives the director by hand and checks what reaches scenes, timers, layers and the application,
// and in which order. Requests such as replaceScene and the queue calls are made first and take
// effect in a later step, so the tests make the request, step, then look. step() from the fixture
// runs the main loop directly with a given time, while runFrame takes the duration of a displayed
// frame and decides itself how many fixed steps are due. Scenes of this type write their enter and
// exit into a log owned by the test, which makes the order comparable as a list. The resolution
// tests at the end need no engine and work on sizes alone.
struct LoggingScene : Scene {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        log->push_back("enter " + name);
        Scene::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + name);
        Scene::onExit();
    }
};

// log is kept by address, so the vector must outlive the scene; both fields have to be set before
// the scene is run, since onEnter writes through the pointer.
Ref<LoggingScene> loggingScene(std::vector<std::string>& log, const std::string& name) {
    Ref<LoggingScene> s = makeRef<LoggingScene>();
    s->log = &log;
    s->name = name;
    return s;
}

class DirectorTest : public EngineTest {
  protected:
    // It is a fixture member for that reason: a vector local to a test body would be gone when
    // TearDown resets the engine and a scene still running logs its exit.
    std::vector<std::string> log;  // outlives the scenes, which log until TearDown
};

// Counts the drawings the director starts.
struct CountingRenderer : enginetest::RecordingRenderer {
    int frames = 0;
    void beginFrame(Color4B clear) override {
        ++frames;
        RecordingRenderer::beginFrame(clear);
    }
};

struct WheelCounter : WheelHandler {
    int turns = 0;
    // Counts and reports true in one expression, as the incremented count is above zero.
    bool onWheel(Vec2, Vec2) override { return ++turns > 0; }
};

TEST_F(DirectorTest, ADisplayedFrameRunsTheStepsDueEachOfAFixedStepThenDrawsOnce) {
    struct Case {
        const char* name;
        double frame;
        int frames;
        int steps;
    };
    // The first three rows all last one second, so 144, 60 or 30 displayed frames must all give 60
    // steps. A stall of 3 s would be worth 180 steps at that rate but stops at kMaxStepsPerFrame.
    // A frame of zero length runs no step and is still drawn once.
    const Case cases[] = {
        {"144 Hz", 1.0 / 144, 144, 60},
        {"60 Hz", 1.0 / 60, 60, 60},
        {"30 Hz", 1.0 / 30, 30, 60},
        {"a stall", 3.0, 1, kMaxStepsPerFrame},
        {"a frame that took no time", 0.0, 1, 0},
    };
    CountingRenderer renderer;
    director().setRenderer(&renderer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();  // nothing carried over from the case before
        Ref<Scene> fresh = Scene::create();
        director().runWithScene(fresh);
        std::vector<float> dts;
        fresh->schedule([&](float dt) { dts.push_back(dt); }, "each step", 0);
        step();  // the scene starts and the timer waits for the next step
        renderer.frames = 0;
        // Read after the starting step, so the difference below covers the loop alone. The
        // director's total counts steps, not displayed frames: at 144 Hz it grows by 60 while the
        // renderer counts 144.
        const uint64_t before = director().getTotalFrames();
        for (int i = 0; i < c.frames; ++i) director().runFrame(c.frame);
        EXPECT_EQ(renderer.frames, c.frames);
        EXPECT_EQ(director().getTotalFrames() - before, static_cast<uint64_t>(c.steps));
        // Compares the number of timer calls and their times at once: a timer gets the fixed step
        // whatever the length of the displayed frame.
        EXPECT_EQ(dts, std::vector<float>(c.steps, static_cast<float>(kFixedStepSeconds)));
    }
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, InputQueuedBeforeAFrameWithoutAStepWaitsForTheNextStep) {
    WheelCounter wheel;
    director().addWheelHandler(&wheel);
    director().queueWheel({360, 640}, {0, 1});
    // 1/144 s is about 0.0069 s, less than a step of 1/60 s (0.0167 s), so no step runs and the
    // wheel turn stays queued. Two such frames make 0.0139 s, still too little.
    director().runFrame(1.0 / 144);
    EXPECT_EQ(wheel.turns, 0);
    director().runFrame(1.0 / 144);
    director().runFrame(1.0 / 144);  // 3/144 s passed: the first step runs
    EXPECT_EQ(wheel.turns, 1);
    // The director holds the address of a local, so the handler is taken off before the test
    // returns.
    director().removeWheelHandler(&wheel);
}

TEST_F(DirectorTest, ReplaceSceneIsAppliedAfterTheTimersOfTheFrame) {
    Ref<LoggingScene> first = loggingScene(log, "first");
    director().replaceScene(first);
    step();
    Ref<LoggingScene> second = loggingScene(log, "second");
    int laterTimer = 0;
    first->schedule(
        [&](float) {
            log.push_back("timer");
            director().replaceScene(second);
            // Inside the timer the request is only noted: the first scene is still the running one
            // until the timers of this frame are done.
            EXPECT_EQ(director().getRunningScene(), first.get());
        },
        "switch", 0, 0, 0);
    // A second node with its own timer, scheduled after the switching one, shows whether the rest
    // of the frame's timers still run once a replacement has been asked for.
    Ref<Node> other = Node::create();
    first->addChild(other);
    other->schedule([&](float) { ++laterTimer; }, "later", 0);
    // Drops the entry the first scene made on entering, so the list below holds the switching
    // frame alone.
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "exit first", "enter second"}));
    EXPECT_EQ(director().getRunningScene(), second.get());
    EXPECT_EQ(laterTimer, 1);  // the old scene's timers finished their frame, then stopped
    step(enginetest::kFrame, 3);
    EXPECT_EQ(laterTimer, 1);
    EXPECT_FALSE(first->isRunning());
}

// With a fade of 1 s and steps of 0.1 s, the first step takes the old scene out and makes the
// transition the running scene. After six steps, at 0.6 s, the half-way mark is passed and the
// second scene has entered. After eleven, at 1.1 s, the fade is over and the second scene runs by
// itself.
TEST_F(DirectorTest, FadeTransitionSwapsAtHalfTimeAndIgnoresTouches) {
    Ref<LoggingScene> first = loggingScene(log, "first");
    director().replaceScene(first);
    step();
    log.clear();
    Ref<LoggingScene> second = loggingScene(log, "second");
    director().replaceScene(TransitionFade::create(1.0f, second));
    step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"exit first"}));
    EXPECT_TRUE(director().getRunningScene()->isTransition());
    step(0.1f, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "enter second"}));
    step(0.1f, 5);
    EXPECT_EQ(director().getRunningScene(), second.get());
    // Still two entries: the second scene is not entered again when the transition hands over to
    // it.
    EXPECT_EQ(log.size(), 2u);
}

struct BackLayer : Layer {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

struct LifecycleApp : Application {
    std::vector<std::string> events;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
};

TEST_F(DirectorTest, BackKeyReachesEnabledRunningLayersAndLifecycleReachesTheApp) {
    Ref<BackLayer> on = makeRef<BackLayer>();
    Ref<BackLayer> off = makeRef<BackLayer>();
    on->setKeypadEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    director().queueBackKey();
    step();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(off->backs, 0);
    // The two layers trade roles to show that the setting is read when the key arrives, and that a
    // layer already in the scene can start or stop listening.
    on->setKeypadEnabled(false);
    off->setKeypadEnabled(true);
    director().queueBackKey();
    step();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(off->backs, 1);

    LifecycleApp app;
    director().setApplication(&app);
    // Both events wait in the queue and one step delivers them in the order they were queued.
    director().queueEnterBackground();
    director().queueEnterForeground();
    step();
    // app is a local, so the director must let go of it before the test ends; TearDown's reset
    // runs after that.
    director().setApplication(nullptr);
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
}

// A dialog opened over a screen listens after it, so the back key is the dialog's alone; once it
// is gone, the screen hears the back key again.
TEST_F(DirectorTest, TheBackKeyGoesToTheNewestListeningLayerOnly) {
    Ref<BackLayer> screen = makeRef<BackLayer>();
    Ref<BackLayer> dialog = makeRef<BackLayer>();
    Ref<BackLayer> deaf = makeRef<BackLayer>();
    screen->setKeypadEnabled(true);
    dialog->setKeypadEnabled(true);
    scene->addChild(screen);
    screen->addChild(dialog);
    scene->addChild(deaf);  // newest, but not listening
    director().queueBackKey();
    step();
    EXPECT_EQ(dialog->backs, 1);
    EXPECT_EQ(screen->backs, 0);
    // The Ref keeps the dialog alive after it leaves the scene, so its count can still be read
    // below.
    dialog->removeFromParent();
    director().queueBackKey();
    step();
    EXPECT_EQ(dialog->backs, 1);
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(deaf->backs, 0);
}

// A frame wider in proportion than the design, 768x1024 with 0.75 against 0.5625, keeps the design
// width of 720 and gets a shorter design height, shown at one scale. Frames as narrow as the
// design or narrower keep 720x1280 and stretch each axis by itself: 1080x2340 gives 1080 / 720 =
// 1.5 across and 2340 / 1280 = 1.828125 up.
TEST(Resolution, LaunchRuleTable) {
    struct Case {
        Size frame;
        Size design;
        ResolutionPolicy policy;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {{768, 1024}, {720, 959.99994f}, ResolutionPolicy::ShowAll, 768.0f / 720, 768.0f / 720},
        {{1080, 1920}, {720, 1280}, ResolutionPolicy::ExactFit, 1.5f, 1.5f},
        {{1080, 2340}, {720, 1280}, ResolutionPolicy::ExactFit, 1.5f, 1.828125f},
        {{450, 800}, {720, 1280}, ResolutionPolicy::ExactFit, 0.625f, 0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        LaunchResolution launch = chooseLaunchResolution(c.frame, {720, 1280});
        EXPECT_EQ(launch.design.width, c.design.width);
        EXPECT_EQ(launch.design.height, c.design.height);  // exact single precision
        EXPECT_EQ(launch.policy, c.policy);
        ResolutionLayout layout = computeResolutionLayout(c.frame, launch.design, launch.policy);
        EXPECT_FLOAT_EQ(layout.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(layout.scaleY, c.scaleY);
        // The design area covers the frame in both cases of the rule.
        EXPECT_NEAR(layout.viewport.size.width, c.frame.width, 0.01);
        EXPECT_NEAR(layout.viewport.size.height, c.frame.height, 0.01);
    }
    // Shows where the height in the first row comes from: single-precision division gives
    // 959.99994, not 960, and the design height above is compared without tolerance.
    EXPECT_EQ(959.99994f, 1024.0f / (768.0f / 720.0f));
}

// A desktop window of any shape keeps the whole portrait design: a wider window lays it on a
// frame of the design's shape at the window's height (bars beside it); a window of the design's
// shape or taller is a phone's, and the launch rule lays it out.
TEST(Resolution, WindowRuleTable) {
    struct Case {
        const char* name;
        Size window;
        Size frame;
        ResolutionPolicy policy;
    };
    const Case cases[] = {
        {"portrait", {450, 800}, {450, 800}, ResolutionPolicy::ExactFit},
        {"square", {800, 800}, {450, 800}, ResolutionPolicy::ShowAll},
        {"landscape", {900, 700}, {393.75f, 700}, ResolutionPolicy::ShowAll},
        {"4K", {3840, 2160}, {1215, 2160}, ResolutionPolicy::ShowAll},
        {"tablet", {768, 1024}, {576, 1024}, ResolutionPolicy::ShowAll},
        {"tall", {400, 1000}, {400, 1000}, ResolutionPolicy::ExactFit},
        {"tiny", {270, 480}, {270, 480}, ResolutionPolicy::ExactFit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchResolution r = chooseWindowResolution(c.window, {720, 1280});
        EXPECT_EQ(r.design.width, 720);
        EXPECT_EQ(r.design.height, 1280);
        EXPECT_EQ(r.policy, c.policy);
        EXPECT_FLOAT_EQ(r.frame.width, c.frame.width);
        EXPECT_FLOAT_EQ(r.frame.height, c.frame.height);
        // The whole design in view, and in the window the frame keeps one scale for both axes
        // unless the window is taller than the design (the phone's stretch).
        const ResolutionLayout layout = computeResolutionLayout(r.frame, r.design, r.policy);
        EXPECT_EQ(layout.visibleSize.height, 1280);
        if (c.window.width * 1280 >= 720 * c.window.height) {
            EXPECT_FLOAT_EQ(layout.scaleX, layout.scaleY);
        }
    }
    // The phone rule for the same tablet shortens the design instead.
    EXPECT_EQ(chooseLaunchResolution({768, 1024}, {720, 1280}).design.height, 959.99994f);
}

// ShowAll takes the smaller of 1000 / 720 and 1280 / 1280, so the scale is 1 and 280 spare pixels
// leave a bar of 140 on either side. Frame points have y down and design points y up: the frame's
// (140, 1280) is the design's origin, and (500, 0) is 500 - 140 = 360 across at the top, 1280.
TEST(Resolution, ShowAllLetterboxesAndMapsFramePointsBack) {
    ResolutionLayout l =
        computeResolutionLayout({1000, 1280}, {720, 1280}, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(l.scaleX, 1);
    EXPECT_FLOAT_EQ(l.viewport.minX(), 140);
    Vec2 p = l.frameToDesign({140, 1280});
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
    Vec2 q = l.frameToDesign({500, 0});
    EXPECT_FLOAT_EQ(q.x, 360);
    EXPECT_FLOAT_EQ(q.y, 1280);
}

}  // namespace
