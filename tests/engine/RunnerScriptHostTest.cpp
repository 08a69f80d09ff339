// The script host over a headless runner: script frames step the director and the set clock,
// input and lifecycle events reach the scene, and the dumps and screenshots are written.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/HttpTestServer.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/run/RunnerScriptHost.h"
#include "engine/run/ScriptRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/HeadlessRunner.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

// A 100 x 60 button at (200, 300) and a layer that counts back keys.
class ProbeLayer : public Layer {
  public:
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

// Builds the smallest game the script commands can act on: one scene holding a layer, a menu and a
// button. The counters are what the tests read afterwards to see which events got through.
class ProbeApp : public Application {
  public:
    Ref<ProbeLayer> layer;
    int taps = 0, backgrounds = 0, foregrounds = 0;

    bool applicationDidFinishLaunching() override {
        // The headless frame is 360 x 640, exactly half of this design in both directions, so
        // ShowAll scales by 0.5 and leaves no bars. The positions below and the tap coordinates in
        // the scripts are design units, not frame pixels.
        Director::instance().setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
        Ref<Scene> scene = Scene::create();
        layer = makeRef<ProbeLayer>();
        // The layer has to ask for keypad events, or the back command would have no listener to
        // count it.
        layer->setKeypadEnabled(true);
        Ref<MenuItem> button = makeRef<MenuItem>();
        button->setContentSize({100, 60});
        // The anchor in the middle makes the button span x 150 to 250 and y 270 to 330. Moving or
        // resizing it changes which of the scripted taps hit.
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(200, 300);
        button->setTag(7);
        button->setCallback([this](Node*) { ++taps; });
        layer->addChild(Menu::create({button}));
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

class RunnerScriptHostTest : public ::testing::Test {
  protected:
    // Runs from the initializer of runner while the fixture is still being built, so it is static
    // and touches no member.
    static RunnerOptions headless() {
        RunnerOptions options;
        options.headless = true;
        options.frame = {360, 640};
        return options;
    }
    // Starting the runner launches the app, so the scene is already asked for when a test body
    // begins. If the start fails, the fatal assertion makes gtest skip the body, though TearDown
    // still runs.
    void SetUp() override { ASSERT_TRUE(runner.start(app)); }
    void TearDown() override {
        runner.shutDown();
        // The clock is shared by the whole process and a script can set it, so it goes back to
        // system time here; otherwise a later test would inherit the date.
        Clock::useSystemClock();
    }
    bool run(const std::string& script) { return scriptRunner.runText(script); }
    std::string file(const char* name) const { return (dir.path() / name).string(); }

    // The order of these members matters: host is built from runner, and scriptRunner from host
    // and commands, so each must come after what it refers to. Destruction then runs the other way
    // round.
    testsupport::TempDir dir;
    ProbeApp app;
    HeadlessRunner runner{headless()};
    RunnerScriptHost host{runner};
    ScriptCommandSet commands;
    ScriptRunner scriptRunner{host, commands};
};

// A file that is absent or empty makes parse throw, which gtest reports as a failure of the test
// that asked for it.
nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST_F(RunnerScriptHostTest, TapReachesTheMenuItemAndTheTreeShowsIt) {
    // The first tap at x 140 falls 10 units left of the button's edge at 150, the second at x 200
    // hits its centre. A frame follows each tap so that it is handled before the next command.
    ASSERT_TRUE(run("frames 1\ntap 140 300\nframes 1\ntap 200 300\nframes 1\ndump-tree " +
                    file("tree.json")));
    EXPECT_EQ(app.taps, 1) << "only the tap inside the 100 x 60 button counts";
    nlohmann::json scene = readJson(file("tree.json"));
    EXPECT_EQ(scene["type"], "Scene");
    // The path down is scene, probe layer, menu, item, taking the first child at each level.
    const nlohmann::json& item = scene["children"][0]["children"][0]["children"][0];
    EXPECT_EQ(item["type"], "MenuItem");
    EXPECT_EQ(item["tag"], 7);
    EXPECT_EQ(item["enabled"], true);
    EXPECT_FLOAT_EQ(item["x"].get<float>(), 200);  // world position of the anchor point
    EXPECT_FLOAT_EQ(item["y"].get<float>(), 300);
    EXPECT_FLOAT_EQ(item["w"].get<float>(), 100);
    EXPECT_TRUE(item["children"].is_array());
}

// A command that switches scenes is a request for the next frame; the command after it still
// acts on the new scene: the tap misses the old button, the tree is the new scene's, and only
// the one frame that applies the switch is added.
TEST_F(RunnerScriptHostTest, ACommandOnTheSceneActsOnTheSceneAskedForJustBefore) {
    // The handler only asks the director for the switch and returns an empty optional, which means
    // no error; a string there would be the error text.
    ASSERT_TRUE(commands.add("open-plain", {}, [](ScriptHost&, const ScriptCommand&) {
        Ref<Scene> plain = Scene::create();
        Ref<Node> marker = Node::create();
        marker->setTag(99);
        plain->addChild(marker);
        Director::instance().replaceScene(plain);
        return std::optional<std::string>();
    }));
    ASSERT_TRUE(run("frames 1"));
    // Counted after a first frame, so that bringing up the starting scene is not mistaken for part
    // of the switch.
    const uint64_t before = Director::instance().getTotalFrames();
    ASSERT_TRUE(run("open-plain\ntap 200 300\ndump-tree " + file("tree.json")));
    EXPECT_EQ(app.taps, 0);
    const nlohmann::json scene = readJson(file("tree.json"));
    ASSERT_EQ(scene["children"].size(), 1u);
    EXPECT_EQ(scene["children"][0]["tag"], 99);
    // One frame lets the switch take effect, one is the tap's own; the dump adds none.
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 2u);
}

TEST_F(RunnerScriptHostTest, EachFrameIsOneSixtiethOfASecondOfTheSetClock) {
    uint64_t before = Director::instance().getTotalFrames();
    // One second is 60 frames and 30 more follow, so 90 frames move the clock by 1.5 s. From
    // 23:59:59 on a leap day that gives half a second past midnight on 1 March.
    ASSERT_TRUE(run("clock 2024-02-29 23:59:59\nwait 1\nframes 30"));
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 90u);
    EXPECT_EQ(Clock::localTime(), (LocalTime{2024, 3, 1, 0, 0, 0}));
    // The whole seconds drop the fraction that the 30 extra frames left, so the difference shows
    // that the clock moves within a second too.
    EXPECT_NEAR(Clock::wallTime() - static_cast<double>(Clock::epochSeconds()), 0.5, 1e-6);
}

TEST_F(RunnerScriptHostTest, BackKeyAndLifecycleEventsReachTheGame) {
    // A frame is run after each event, so all of them have been delivered by the time the counters
    // are read.
    ASSERT_TRUE(run("frames 1\nback\nframes 1\nbackground\nframes 1\nforeground\nframes 1"));
    EXPECT_EQ(app.layer->backs, 1);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST_F(RunnerScriptHostTest, StoreDumpKeepsEachValueInItsType) {
    KeyValueStore& store = KeyValueStore::shared();
    ASSERT_TRUE(store.open(file("save.sqlite")));
    store.setIntegerForKey("level", -7);
    store.setBoolForKey("music", true);
    store.setFloatForKey("volume", 0.5f);
    store.setStringForKey("name", "fox \"red\"");
    // The result is held back until the store is closed, because a fatal assertion here would
    // return early and leave the shared store open on this test's temporary file.
    bool ok = run("dump-store " + file("store.json"));
    store.close();
    ASSERT_TRUE(ok);
    EXPECT_EQ(readJson(file("store.json")),
              nlohmann::json::parse(
                  R"({"level": -7, "music": true, "volume": 0.5, "name": "fox \"red\""})"));
}

TEST_F(RunnerScriptHostTest, ScreenshotHasTheFrameSize) {
    // The picture is expected at the frame's 360 x 640, not at the 720 x 1280 of the design.
    ASSERT_TRUE(run("frames 2\nscreenshot " + file("shot.png")));
    SDL_Surface* shot = IMG_Load(file("shot.png").c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 360);
    EXPECT_EQ(shot->h, 640);
    SDL_FreeSurface(shot);
}

TEST_F(RunnerScriptHostTest, AFileThatCannotBeWrittenStopsTheScriptAtItsLine) {
    std::string missing = file("no/such/folder/tree.json");
    // The folders in the path do not exist, so the second line fails, and the error must carry
    // that line's number and the quoted path.
    EXPECT_FALSE(run("frames 1\ndump-tree " + missing + "\nback"));
    ASSERT_TRUE(scriptRunner.error());
    EXPECT_EQ(scriptRunner.error()->line, 2);
    EXPECT_EQ(scriptRunner.error()->text(),
              "script:2: dump-tree: could not write \"" + missing + "\"");
}

TEST_F(RunnerScriptHostTest, AnUnreadableScriptFileIsAnError) {
    EXPECT_FALSE(scriptRunner.runFile(file("missing.txt")));
    ASSERT_TRUE(scriptRunner.error());
    EXPECT_EQ(scriptRunner.error()->line, 0);
}

// The runner steps the HTTP client with every frame: a refused connection completes while
// only frames pass.
TEST_F(RunnerScriptHostTest, FramesStepTheHttpClient) {
    // succeeded starts out true so that finding it false at the end proves the callback wrote it.
    bool done = false, succeeded = true;
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/";
    request.onComplete = [&](const HttpResponse& response) {
        done = true;
        succeeded = response.succeeded;
    };
    ASSERT_NE(HttpClient::shared().send(std::move(request)), 0u);
    // Frames do not wait for real time, but the socket needs some, hence the 1 ms pause. The loop
    // ends as soon as the callback has run and gives up after 2000 frames, so a lost completion
    // fails the test instead of hanging it.
    for (int i = 0; i < 2000 && !done; ++i) {
        host.stepFrame();
        SDL_Delay(1);
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(succeeded);
}

}  // namespace
