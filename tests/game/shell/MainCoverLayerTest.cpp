// The title screen over the real assets, driven by taps: the sound switches as stored, shown and
// heard, the cover music on every entry, the host buttons, play into the map, the back key
// ending a desktop game, and a promotion only when the catalogue holds an app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "game/StandInServices.h"
#include "game/host/PhoneHost.h"
#include "game/play/PlayFieldFixture.h"
#include "play/scene/GameGlobals.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/LoadingLayer.h"
#include "shell/MainCoverLayer.h"
#include "shell/PauseLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"

namespace {

// The taps go to fixed points, so moving the buttons in the title's layout means changing these
// too.
constexpr engine::Vec2 kMusicSwitch{426.04f, 376.47f};
constexpr engine::Vec2 kEffectSwitch{562.5f, 376.47f};

// Builds the title through the screen registry and drives it with queued touches. `title` is a
// bare pointer into the scene made by the latest enter(), so a pointer kept from before another
// enter() must not be used.
class TitleTest : public playtest::PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        // enter() asks the registry for the title, so the screens have to be registered before any
        // test body runs.
        shell::registerScreens();
        LoadingLayer::isHaveSaveFile();
    }
    // The layer is taken as the scene's first child. If that child is of another type the cast
    // gives null, which is why the tests assert on the result.
    MainCoverLayer* enter() {
        engine::Ref<engine::Scene> scene = ui::screens().make(ui::Screen::Title);
        director().replaceScene(scene);
        step();
        title = dynamic_cast<MainCoverLayer*>(scene->getChildren()[0].get());
        return title;
    }
    void tap(engine::Vec2 p) {
        director().queueTouch(engine::TouchPhase::Began, p);
        director().queueTouch(engine::TouchPhase::Ended, p);
        step(2);  // the button's handler runs a frame after the tap
    }
    // Looks for part of the texture's name, so a folder in front of the picture's file name does
    // not matter. False only says that some other picture is shown.
    bool showsOn(engine::Sprite* sprite, const char* onPicture) const {
        return sprite->getSpriteFrame()->getTexture()->getName().find(onPicture) !=
               std::string::npos;
    }
    std::string stored(const record::StringKey& key) const { return record::record().get(key); }

    MainCoverLayer* title = nullptr;
};

// One stored value is given to both switches, and `on` and `volume` are what both must then show.
struct SwitchRow {
    const char* name;
    const char* stored;  // "" for never touched
    bool on;
    float volume;  // what entering leaves; 0.5 stands for the audio engine's untouched volume
};

class TitleSwitches : public TitleTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(TitleSwitches, EnteringShowsAndAppliesTheStoredSwitchesAndATapFlipsAndStoresThem) {
    const SwitchRow& row = GetParam();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Neither switch position sets 0.5, as on gives 1 and off gives 0. A volume still at 0.5 after
    // entering therefore proves that nothing was applied.
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.5f);
    // For the empty string the keys are left out of the record altogether, rather than stored as
    // empty text.
    if (*row.stored) {
        record::record().set(record::kMusic, std::string(row.stored));
        record::record().set(record::kSoundEffect, std::string(row.stored));
    }
    // Taken after the row's own values are written, so the comparison below covers entering alone.
    const auto before = engine::KeyValueStore::shared().allEntries();
    ASSERT_TRUE(enter());
    EXPECT_EQ(title->isMusicOn(), row.on);
    EXPECT_EQ(title->isSoundOn(), row.on);
    EXPECT_EQ(showsOn(title->musicSprite(), "navigation_button_3.png"), row.on);
    EXPECT_EQ(showsOn(title->soundSprite(), "navigation_button_4.png"), row.on);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), row.volume);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), row.volume);
    // Nothing is written until the player taps.
    EXPECT_EQ(engine::KeyValueStore::shared().allEntries(), before);

    tap(kMusicSwitch);
    EXPECT_EQ(stored(record::kMusic), row.on ? "off" : "on");
    EXPECT_EQ(title->isMusicOn(), !row.on);
    EXPECT_EQ(showsOn(title->musicSprite(), "navigation_button_3.png"), !row.on);
    // The row "off" enters at 0 and the tap brings 1. The row "never_touched" enters at 0.5,
    // counts as on, and so the tap stores "off" and brings 0.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), row.on ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), row.volume);  // the other switch is untouched

    tap(kEffectSwitch);
    EXPECT_EQ(stored(record::kSoundEffect), row.on ? "off" : "on");
    EXPECT_EQ(showsOn(title->soundSprite(), "navigation_button_4.png"), !row.on);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), row.on ? 0.0f : 1.0f);
}

// The empty first argument leaves the suite without a prefix, and the lambda ends each test's name
// with the row's, such as "never_touched", in place of an index.
INSTANTIATE_TEST_SUITE_P(, TitleSwitches,
                         ::testing::Values(SwitchRow{"never_touched", "", true, 0.5f},
                                           SwitchRow{"on", "on", true, 1.0f},
                                           SwitchRow{"off", "off", false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The switches are the same everywhere: music off on the title is off in a level's pause dialog
// and on the next title, as after a relaunch.
TEST_F(TitleTest, MusicSwitchedOffOnTheTitleStaysOffInThePauseDialogAndOnTheNextTitle) {
    ASSERT_TRUE(enter());
    tap(kMusicSwitch);
    ASSERT_EQ(stored(record::kMusic), "off");
    engine::AudioEngine::shared().setBackgroundMusicVolume(1.0f);  // as a fresh process has it
    engine::Ref<PauseLayer> pause = PauseLayer::create();
    ASSERT_TRUE(pause);
    director().getRunningScene()->addChild(pause, 10);
    EXPECT_FALSE(pause->isMusicOn());
    // Only the music was tapped, and a sound switch with nothing stored counts as on.
    EXPECT_TRUE(pause->isSoundOn());
    // The volume was raised to 1 just before, so this 0 must come from the dialog applying the
    // stored switch, not from the earlier tap.
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0.0f);
    engine::AudioEngine::shared().setBackgroundMusicVolume(1.0f);
    ASSERT_TRUE(enter());
    EXPECT_FALSE(title->isMusicOn());
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0.0f);
}

TEST_F(TitleTest, EveryEntryStopsTheMusicPlayingAndStartsTheCoverMusicOver) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Gives the first entry some music to stop; clearing the record then drops this start from the
    // events compared below.
    audio.playBackgroundMusic("sounds/gameBGM.mp3", true);
    audio.clearRecorded();
    ASSERT_TRUE(enter());
    // The second entry finds the cover music already playing and must still stop it and start it
    // again.
    ASSERT_TRUE(enter());
    std::vector<std::pair<engine::AudioOp, std::string>> music;
    // Keeps the music starts and stops in order and passes over other events, so a sound effect on
    // entry does not upset the comparison.
    for (const engine::AudioEvent& e : audio.recorded()) {
        if (e.op == engine::AudioOp::PlayMusic || e.op == engine::AudioOp::StopMusic) {
            music.emplace_back(e.op, e.file);
            if (e.op == engine::AudioOp::PlayMusic) {
                EXPECT_TRUE(e.loop);
            }
        }
    }
    using engine::AudioOp;
    const std::vector<std::pair<AudioOp, std::string>> expected = {
        {AudioOp::StopMusic, ""},
        {AudioOp::PlayMusic, MainCoverLayer::kCoverMusic},
        {AudioOp::StopMusic, ""},
        {AudioOp::PlayMusic, MainCoverLayer::kCoverMusic}};
    EXPECT_EQ(music, expected);
}

TEST_F(TitleTest, BuildingSetsTheLevelToTheFirstAndShowsTheBannerAndTheMirroredFox) {
    // Any level but 0 will do here: it makes the reset to the first level visible.
    curLevel = 7;
    ASSERT_TRUE(enter());
    EXPECT_EQ(curLevel, 0);
    EXPECT_EQ(logCount("ShowBanner"), 2);  // the bridge's announcement and the desktop host
    engine::Node* fox = nullptr;
    for (const auto& child : title->getChildren()) {
        if (std::string(child->typeName()) == "Armature") fox = child.get();
    }
    ASSERT_NE(fox, nullptr);
    // The negative x scale is the mirroring; both axes have the same size of one half.
    EXPECT_FLOAT_EQ(fox->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(fox->getScaleY(), 0.5f);
    EXPECT_EQ(fox->getLocalZOrder(), MainCoverLayer::kCharacterDepth);
    EXPECT_EQ(fox->getPosition(), (engine::Vec2{378.95f, 790.12f}));
}

struct ButtonRow {
    const char* name;
    engine::Vec2 at;
    const char* hostCall;
};

class TitleButtons : public TitleTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(TitleButtons, EachButtonAsksThePhonesHost) {
    // Put in place before the title is entered and kept until the test ends, so the button's call
    // goes to the phone's host.
    hosttest::UsingPhoneHost phone;
    ASSERT_TRUE(enter());
    // For the row "rate" the text ends in "Pipplefox.comment()". It is counted before and after
    // the tap, so a call made by entering alone would fail the test.
    const std::string call =
        std::string("host: [phone] com/qz/Pipplefox/Pipplefox.") + GetParam().hostCall + "()";
    EXPECT_EQ(logCount(call), 0);
    tap(GetParam().at);
    EXPECT_EQ(logCount(call), 1);
    // Asking the host must not leave the title.
    EXPECT_EQ(director().getRunningScene(), title->getParent());
}

INSTANTIATE_TEST_SUITE_P(, TitleButtons,
                         ::testing::Values(ButtonRow{"rate", {150, 376.47f}, "comment"},
                                           ButtonRow{"share", {288, 376.47f}, "share"},
                                           ButtonRow{"ranking", {360, 182}, "ShowLeaderboards"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleTest, PlayAndTheTitleItemShowTheInterstitialAndOpenTheMap) {
    for (engine::Vec2 at : {engine::Vec2{360, 673.68f}, engine::Vec2{360, 948.15f}}) {
        engine::Ref<engine::Scene> map = engine::Scene::create();
        // This maker takes the place of the one registerScreens() added. It hands back the same
        // scene whenever it is asked, so the running scene can be compared by identity.
        ui::screens().add(ui::Screen::LevelMap, [map](int) { return map; });
        ASSERT_TRUE(enter());
        step(60);  // the title item has grown in
        // The log carries over from the first round to the second, so the count is compared with
        // its value just before the tap.
        const int before = logCount("Pipplefox.ShowInterstitialMap()");
        tap(at);
        EXPECT_EQ(logCount("Pipplefox.ShowInterstitialMap()"), before + 1);
        EXPECT_EQ(director().getRunningScene(), map.get()) << at.x << "," << at.y;
    }
}

// Here the registry keeps its real map maker, so this covers the link that the test above replaces
// with an empty scene.
TEST_F(TitleTest, PlayOpensTheLevelMap) {
    ASSERT_TRUE(enter());
    tap({360, 673.68f});
    step(60);  // through the transition
    engine::Scene* running = director().getRunningScene();
    ASSERT_NE(running, nullptr);
    // front() on an empty list is undefined, so the test stops here if the scene has no children.
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->typeName(), "MainMenuLayer");
}

TEST_F(TitleTest, WithoutAMapPlayStaysOnTheTitleAndSaysSo) {
    ASSERT_TRUE(enter());
    // Emptied only after entering, because enter() itself needs the registry to make the title.
    ui::screens() = ui::ScreenRegistry();  // a build without the map
    tap({360, 673.68f});
    EXPECT_EQ(logCount("the level map screen is not built yet"), 1);
    EXPECT_EQ(director().getRunningScene(), title->getParent());
}

// On a desktop the back key leaves the game: the record durable first, then the loop ends.
TEST_F(TitleTest, TheBackKeyAsksTheHostToExitAndTheDesktopGameEnds) {
    ASSERT_TRUE(enter());
    record::record().set(record::kNutTotalCount, 77);
    director().queueBackKey();
    step();
    EXPECT_EQ(logCount("Pipplefox.ExitWithRate()"), 1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(logCount("the player left from the title"), 1);
    // The ended game runs no more frames.
    const uint64_t frames = director().getTotalFrames();
    // The frame is asked for directly, and the unchanged count shows that the ended director
    // ignored it.
    director().runFrame(1.0);
    EXPECT_EQ(director().getTotalFrames(), frames);
    // Flushed: the main database file alone, without its write-ahead log, holds the value.
    testsupport::TempDir copy;
    // In SQLite's write-ahead mode a fresh commit can sit in the separate log until a checkpoint.
    // A value still there would be missing from this copy, and the read below would give the
    // default 0 instead of 77.
    std::filesystem::copy_file(store.path() / "save.sqlite", copy.path() / "save.sqlite");
    engine::KeyValueStore copied;
    ASSERT_TRUE(copied.open((copy.path() / "save.sqlite").string()));
    EXPECT_EQ(copied.getIntegerForKey("nutTotalCount", 0), 77);
}

TEST_F(TitleTest, AnEmptyCatalogueOpensNoPromotionAndLeavesTheGeneratorAlone) {
    int opened = 0;
    // Stands in for the real dialog: it counts how often it is opened and adds a plain node at the
    // depth the title passes.
    ui::dialogs().add(ui::Dialog::Promotion, [&opened](engine::Node& parent, int depth) {
        ++opened;
        engine::Ref<engine::Node> dialog = engine::Node::create();
        parent.addChild(dialog, depth);
        return dialog;
    });
    srand48(42);
    const long expected = [] {
        srand48(42);
        return lrand48();
    }();
    // Working out `expected` used up the first number after the seed, so the generator is seeded
    // again. If entering then drew even one number, the lrand48() below would return the second
    // and differ.
    srand48(42);
    ASSERT_TRUE(enter());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(lrand48(), expected);

    ui::services().provide<ui::PromotionCatalogue>(std::make_shared<standins::FixedCatalogue>(1));
    ASSERT_TRUE(enter());
    EXPECT_EQ(opened, 1);
    bool atDepth = false;
    for (const auto& child : title->getChildren()) {
        // The plain node has no type of its own to look for, so it is recognised by its depth.
        atDepth |= child->getLocalZOrder() == MainCoverLayer::kPromotionDepth;
    }
    EXPECT_TRUE(atDepth);
}

}  // namespace
