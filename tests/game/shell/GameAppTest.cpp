// The application object: what the launch sets up, the pause-time record around a stay in the
// background (through the real handlers, with a set clock), and the audio shutdown.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/StandInServices.h"
#include "host/DesktopHost.h"
#include "host/QZ_JniManage.h"
#include "shell/GameApp.h"
#include "shell/GameReset.h"
#include "support/TestSupport.h"
#include "ui/Services.h"

using namespace engine;

namespace {

// Strips each recorded event to its operation, in the order recorded, so a test can compare the
// whole sequence. An extra, missing or misplaced operation then fails the comparison. The list
// grows until clearRecorded is called.
std::vector<AudioOp> recordedOps() {
    std::vector<AudioOp> ops;
    for (const AudioEvent& e : AudioEngine::shared().recorded()) ops.push_back(e.op);
    return ops;
}

// The director, file utilities, store and audio engine are shared by the whole process, so the
// fixture resets before and after each test. TearDown runs before the members are destroyed, so
// the temporary folder and the captured lines still exist during the last reset.
class GameAppTest : public testing::Test {
  protected:
    testsupport::TempDir writable;
    std::vector<std::string> lines;

    void SetUp() override {
        // The reset comes first so that the writable path and log sink set below it stand for the
        // test.
        shell::resetGameForTests();
        FileUtils::instance().setWritablePath(writable.path().string());
        // The sink captures the fixture itself, so it may be called only while this fixture is
        // alive.
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { shell::resetGameForTests(); }
    // Launches on a frame of the given pixel size and applies the first scene.
    void launch(GameApp& app, Size frame = {720, 1280}) {
        // The frame size has to be known before the launch, which picks the design size and policy
        // from it.
        Director::instance().setFrameSize(frame);
        // A failed ASSERT in a helper returns from the helper alone: the scene step below is
        // skipped, but the calling test goes on.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        Director::instance().mainLoopStep(0);
    }
};

// One launch: the frame in pixels, then the layout expected for it. Each scale is the frame's
// length divided by the design's on that axis.
struct ResolutionCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    float scaleX, scaleY;
};
// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const ResolutionCase& c, std::ostream* os) {
    *os << c.name;
}

class GameAppResolution : public GameAppTest, public testing::WithParamInterface<ResolutionCase> {};

// The design size is compared exactly and the scales within float rounding, so the table must give
// the design height as the very float the launch computes.
TEST_P(GameAppResolution, LaunchPicksTheDesignSizeAndPolicy) {
    const ResolutionCase& c = GetParam();
    GameApp app;
    launch(app, c.frame);
    const ResolutionLayout& layout = Director::instance().getResolutionLayout();
    EXPECT_EQ(layout.design.width, c.design.width);
    EXPECT_EQ(layout.design.height, c.design.height);
    EXPECT_EQ(layout.policy, c.policy);
    EXPECT_FLOAT_EQ(layout.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(layout.scaleY, c.scaleY);
}

// The tablet is 768/1024 = 0.75 wide for its height, against 0.5625 for 9:16. Its scale is
// 768/720, about 1.0667, and 1024 divided by that is 960, which float rounding leaves at
// 959.99994. The tall phone gets 1080/720 = 1.5 across and 2340/1280 = 1.828125 down.
INSTANTIATE_TEST_SUITE_P(
    Frames, GameAppResolution,
    testing::Values(
        // A tablet: wider than 9:16, the whole area shown with a shorter design height.
        ResolutionCase{"tablet",
                       {768, 1024},
                       {720, 959.99994f},
                       ResolutionPolicy::ShowAll,
                       768.0f / 720,
                       768.0f / 720},
        // Exactly 9:16: the scales are equal, so the stretching branch.
        ResolutionCase{
            "nine_by_sixteen", {1080, 1920}, {720, 1280}, ResolutionPolicy::ExactFit, 1.5f, 1.5f},
        // A tall phone: stretched, each axis on its own.
        ResolutionCase{
            "tall_phone", {1080, 2340}, {720, 1280}, ResolutionPolicy::ExactFit, 1.5f, 1.828125f}),
    testsupport::CaseName());

TEST_F(GameAppTest, LaunchSetsFrameRateSearchOrderAndRecordFile) {
    GameApp app;
    launch(app);
    // The interval is one sixtieth of a second compared as an exact double; a value rounded to
    // float on the way would not match.
    EXPECT_EQ(Director::instance().getAnimationInterval(), 0.016666666666666666);
    const std::vector<std::string> order = {"sounds",
                                            "effect",
                                            "picture",
                                            "picture/loading",
                                            "picture/maincover",
                                            "picture/mainmenu",
                                            "picture/game",
                                            "picture/otherlayer",
                                            "armature",
                                            "picture/awardlayer"};
    // Comparing the vectors checks the order of the folders as well as their presence.
    EXPECT_EQ(FileUtils::instance().getSearchPaths(), order);
    EXPECT_TRUE(KeyValueStore::shared().isOpen());
    // The record lies under the writable path that SetUp pointed at the temporary folder, so each
    // test starts with a record of its own.
    EXPECT_EQ(KeyValueStore::shared().path(), (writable.path() / "UserDefault.sqlite").string());
}

// A playing effect has a nonzero id and 0 means no sound was started. The last, missing name shows
// that the first two checks can fail.
TEST_F(GameAppTest, SoundsAreFoundByBareNameThroughTheSearchOrder) {
    GameApp app;
    launch(app);
    EXPECT_NE(AudioEngine::shared().playEffect("buttonEff.mp3"), 0u);
    EXPECT_NE(AudioEngine::shared().playEffect("sounds/buttonEff.mp3"), 0u);
    EXPECT_EQ(AudioEngine::shared().playEffect("noSuchSound.mp3"), 0u);
}

TEST_F(GameAppTest, LaunchRunsTheSceneTheFactoryMakes) {
    Ref<Scene> made = Scene::create();
    // The factory is provided after SetUp's reset, which drops services, and before the launch,
    // which asks for the scene. The test keeps its own reference to the scene, so the pointer
    // compared below stays valid.
    ui::services().provide<LaunchScene>(
        std::make_shared<standins::MadeLaunch>([made] { return made; }));
    GameApp app;
    launch(app);
    EXPECT_EQ(Director::instance().getRunningScene(), made.get());
    EXPECT_TRUE(made->isRunning());
}

TEST_F(GameAppTest, WithoutAFirstSceneTheLaunchRunsAnEmptyOneAndSaysSo) {
    // The first pass has no factory at all and the second has one that returns a null scene. The
    // order matters, because a provided factory would still be there in a later pass.
    for (bool factoryMakesNothing : {false, true}) {
        if (factoryMakesNothing) {
            ui::services().provide<LaunchScene>(
                std::make_shared<standins::MadeLaunch>([] { return Ref<Scene>(); }));
        }
        // Both passes share one fixture. Without this the second would find two lines, and without
        // the director's reset the first pass's scene could be mistaken for its own.
        lines.clear();
        Director::instance().reset();
        GameApp app;
        launch(app);
        // This must be an ASSERT, since the next line dereferences the scene.
        ASSERT_NE(Director::instance().getRunningScene(), nullptr);
        EXPECT_TRUE(Director::instance().getRunningScene()->getChildren().empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "app: [launch] no first scene was made; running an empty scene");
    }
}

// The inner braces destroy the application before the operations are read. It is never launched,
// so the one End comes from its lifetime alone.
TEST_F(GameAppTest, DestructionEndsTheAudioEngine) {
    { GameApp app; }
    EXPECT_EQ(recordedOps(), std::vector<AudioOp>{AudioOp::End});
}

// When the player left and came back, and the two integers the record must then hold.
struct Absence {
    const char* name;
    LocalTime left, back;
    int pauelife, pauetimeRemain;
};
// Prints both times without padding, so the first case reads "2016-5-10 10:0:20 to 2016-5-10
// 10:31:10".
void PrintTo(const Absence& a, std::ostream* os) {
    auto put = [os](const LocalTime& t) {
        *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
            << t.second;
    };
    put(a.left);
    *os << " to ";
    put(a.back);
}

class GameAppPause : public GameAppTest, public testing::WithParamInterface<Absence> {};

// The integer a key holds in the record's backup copy, read with SQLite alone; -1 when absent.
int backupInteger(const std::string& recordPath, const char* key) {
    sqlite3* db = nullptr;
    int value = -1;
    const std::string backup = recordPath + ".backup";
    // Opening read-only does not create a missing file: the open fails and the value stays -1.
    if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE name = ?", -1, &stmt, nullptr);
        // Bound parameters count from 1, while the result columns below count from 0.
        // SQLITE_STATIC makes SQLite use the caller's text without copying it, so the key must
        // outlive the step.
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        // The statement is finalized before the close, because sqlite3_close refuses a connection
        // that still has one.
        sqlite3_finalize(stmt);
    }
    // The close stands outside the condition because a failed open usually hands back a handle
    // too.
    sqlite3_close(db);
    return value;
}

void setClock(const LocalTime& t) {
    Clock::setLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Takes one application through leaving and returning, checking the director, music and record
// after each handler. The clock is set before each call because the handlers take their times from
// it.
TEST_P(GameAppPause, BackgroundAndForegroundRecordTheAbsence) {
    const Absence& c = GetParam();
    GameApp app;
    launch(app);
    ASSERT_TRUE(FileUtils::instance().isFileExist("sounds/gameBGM.mp3"));
    AudioEngine::shared().playBackgroundMusic("sounds/gameBGM.mp3", true);
    // Drops the operations of starting the music, so the sequences below hold only what the
    // handlers did.
    AudioEngine::shared().clearRecorded();
    KeyValueStore& store = KeyValueStore::shared();

    setClock(c.left);
    app.applicationDidEnterBackground();
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_FALSE(AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_EQ(recordedOps(), std::vector<AudioOp>{AudioOp::PauseMusic});
    const int stored[] = {
        store.getIntegerForKey("paueyear"),   store.getIntegerForKey("pauemonth"),
        store.getIntegerForKey("paueday"),    store.getIntegerForKey("pauehour"),
        store.getIntegerForKey("paueminute"), store.getIntegerForKey("pauesecond")};
    const int expected[] = {c.left.year, c.left.month,  c.left.day,
                            c.left.hour, c.left.minute, c.left.second};
    EXPECT_TRUE(std::equal(std::begin(stored), std::end(stored), std::begin(expected)));
    // Leaving stores just the moment; the length of the absence is written on the return.
    EXPECT_FALSE(store.hasKey("pauelife"));
    // Going to the background refreshes the backup: a kill there loses nothing it can restore.
    EXPECT_EQ(backupInteger(store.path(), "paueyear"), c.left.year);
    EXPECT_EQ(backupInteger(store.path(), "pauesecond"), c.left.second);

    setClock(c.back);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_TRUE(AudioEngine::shared().isBackgroundMusicPlaying());
    // The record was not cleared in between, so this also shows that the music was paused once and
    // resumed once, in that order.
    EXPECT_EQ(recordedOps(), (std::vector<AudioOp>{AudioOp::PauseMusic, AudioOp::ResumeMusic}));
    // No case expects -99, so a key that was never written cannot pass for a real 0 or -1.
    EXPECT_EQ(store.getIntegerForKey("pauelife", -99), c.pauelife);
    EXPECT_EQ(store.getIntegerForKey("pauetimeRemain", -99), c.pauetimeRemain);
}

// The short cases fit taking the minutes in half hours, with the seconds' difference added to what
// is left. From 10:00:20 to 10:31:10 is 31 minutes and -10 seconds: one half hour, then 60 - 10 =
// 50. To 10:30:10 it is 30 minutes and -10 seconds, giving 1 and -10. Three hours would be six
// half hours, but 5 is expected.
INSTANTIATE_TEST_SUITE_P(
    Absences, GameAppPause,
    testing::Values(
        Absence{"thirty_minutes_fifty_seconds",
                {2016, 5, 10, 10, 0, 20},
                {2016, 5, 10, 10, 31, 10},
                1,
                50},
        Absence{"twenty_nine_minutes_fifty_seconds",
                {2016, 5, 10, 10, 0, 20},
                {2016, 5, 10, 10, 30, 10},
                1,
                -10},
        Absence{"twenty_minutes_across_the_hour",
                {2016, 5, 10, 10, 50, 0},
                {2016, 5, 10, 11, 10, 0},
                0,
                1200},
        Absence{"three_hours", {2016, 5, 10, 10, 0, 0}, {2016, 5, 10, 13, 0, 0}, 5, 0},
        // Across midnight into the next month: a later month is a long absence.
        Absence{
            "midnight_into_a_new_month", {2016, 5, 31, 23, 50, 0}, {2016, 6, 1, 0, 10, 0}, 5, 0},
        // The clock set back a day: only the hours count, giving negative values.
        Absence{"clock_set_back_a_day", {2016, 5, 11, 10, 30, 0}, {2016, 5, 10, 10, 0, 0}, -1, 0}),
    testsupport::CaseName());

// The fresh record holds no time of leaving, and the result is the same 5 and 0 as after three
// hours away.
TEST_F(GameAppTest, ForegroundWithoutABackgroundOnRecordIsALongAbsence) {
    GameApp app;
    launch(app);
    setClock({2016, 5, 10, 10, 0, 0});
    app.applicationWillEnterForeground();
    EXPECT_EQ(KeyValueStore::shared().getIntegerForKey("pauelife"), 5);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(KeyValueStore::shared().getIntegerForKey("pauetimeRemain", -1), 0);
}

// A host standing in for the device's: it answers every question with yes.
class DeviceHost : public HostBridge {
  public:
    void callVoid(const std::string&, const std::string&) override {}
    void callWithInt(const std::string&, const std::string&, int) override {}
    void callWithString(const std::string&, const std::string&, const std::string&) override {}
    bool callBoolWithString(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
};

// Asks through the shared manager, so the answer comes from whichever host is set at that moment.
bool isExistApp(const std::string& package) {
    return QZ_JniManage::sharedManage()->getStaticMethodWithBool_PR(QZ_JniManage::kHostClass,
                                                                    "isExistApp", package);
}

TEST_F(GameAppTest, InstalledAppsConfigureTheDesktopHostOnly) {
    QZ_JniManage* manage = QZ_JniManage::sharedManage();
    const std::shared_ptr<HostBridge> before = manage->host();
    // Checked before the list is set, so the later yes must come from setInstalledApps.
    EXPECT_FALSE(isExistApp("com.vartemo.tetris"));
    GameApp::setInstalledApps({"com.vartemo.tetris", "com.vartemo.pinball"});
    EXPECT_TRUE(isExistApp("com.vartemo.tetris"));
    EXPECT_FALSE(isExistApp("com.vartemo.chess"));

    auto device = std::make_shared<DeviceHost>();
    manage->setHost(device);
    // With another kind of host in place the call must not swap in a desktop one; the pointer
    // comparison below shows the same object is still set.
    GameApp::setInstalledApps({});
    EXPECT_EQ(manage->host(), device);
    // The manager is shared by the process, so the host found at the start is put back.
    manage->setHost(before);
}

}  // namespace
