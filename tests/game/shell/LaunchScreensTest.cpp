// The splash and the loading screen over the real assets: the player record made on the first
// launch and left alone later, the map's pictures counted even when one is broken, and exactly
// one fade into the title.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "game/play/PlayFieldFixture.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/DefaultLayer.h"
#include "shell/LoadingLayer.h"
#include "shell/MainCoverLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/ScreenRegistry.h"

namespace {

class LaunchScreens : public playtest::PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        shell::registerScreens();
        // As in a driven run: each load lands in the frame after it was asked for.
        engine::TextureCache::instance().setDecodesAwaited(true);
        ui::screens().add(ui::Screen::Title, [this](int) {
            ++titlesMade;
            return MainCoverLayer::scene();
        });
    }
    // The type of the one layer of the running scene ("" for none).
    std::string running() const {
        engine::Scene* scene = director().getRunningScene();
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren()[0]->typeName();
    }
    void launch() { director().runWithScene(DefaultLayer::scene()); }
    void breakPicture(const std::string& name) {
        std::filesystem::create_directories((overlay.path() / name).parent_path());
        std::ofstream(overlay.path() / name, std::ios::binary) << "not a picture";
    }

    int titlesMade = 0;
};

TEST_F(LaunchScreens, SplashThenLoadingWithTheRecordThenOneFadeIntoTheTitle) {
    launch();
    step();
    EXPECT_EQ(running(), "DefaultLayer");
    EXPECT_FALSE(record::record().get(record::kIsHaveSaveFileXml));
    step();
    ASSERT_EQ(running(), "LoadingLayer");
    engine::Ref<engine::Node> loading = director().getRunningScene()->getChildren()[0];
    auto* layer = dynamic_cast<LoadingLayer*>(loading.get());
    ASSERT_NE(layer, nullptr);
    // The record is there before the title is.
    EXPECT_TRUE(record::record().get(record::kIsHaveSaveFileXml));
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 20);
    EXPECT_EQ(layer->loadsToWaitFor(), 17);
    EXPECT_EQ(layer->loadsFinished(), 0);

    step();  // the seventeen answers
    EXPECT_EQ(layer->loadsFinished(), 17);
    EXPECT_EQ(titlesMade, 1);
    step(3);
    EXPECT_EQ(std::string(director().getRunningScene()->typeName()), "TransitionFade");
    step(12);  // 0.2 s
    EXPECT_EQ(running(), "MainCoverLayer");
    // A late answer (or a second call) makes no second title.
    layer->loadingCallBack(nullptr);
    layer->loadingFinished();
    step(20);
    EXPECT_EQ(titlesMade, 1);
    EXPECT_EQ(logCount("title: [enter] shown"), 1);
    EXPECT_EQ(running(), "MainCoverLayer");
    EXPECT_EQ(engine::TextureCache::instance().pendingAsyncCount(), 0u);
}

TEST_F(LaunchScreens, ABrokenMapPictureIsCountedAndNamedAndTheTitleStillOpens) {
    for (const char* name : {"picture/mainmenu/checkpoint_background3.jpg",
                             "picture/mainmenu/with_concern04_no.png"}) {
        breakPicture(name);
    }
    launch();
    step(20);
    EXPECT_EQ(running(), "MainCoverLayer");
    EXPECT_EQ(titlesMade, 1);
    EXPECT_EQ(logCount("loading: [picture/mainmenu/checkpoint_background3.jpg] did not load"), 1);
    EXPECT_EQ(logCount("loading: [picture/mainmenu/with_concern04_no.png] did not load"), 1);
    EXPECT_EQ(logCount("loading: [launch] 17 of 17 pictures in"), 1);
}

TEST_F(LaunchScreens, ALaterLaunchChangesNoStoredValue) {
    ASSERT_FALSE(LoadingLayer::isHaveSaveFile());
    record::record().set(record::kNutTotalCount, 0);
    record::record().set(record::kLifeCount, 2);
    const auto before = engine::KeyValueStore::shared().allEntries();
    launch();
    step(20);
    ASSERT_EQ(running(), "MainCoverLayer");
    EXPECT_EQ(engine::KeyValueStore::shared().allEntries(), before);
}

// A screen opened over the loading (a script's "level N") stays when the loads come in.
TEST_F(LaunchScreens, LoadsEndingAfterTheLoadingScreenWasLeftOpenNoTitle) {
    launch();
    step(2);
    ASSERT_EQ(running(), "LoadingLayer");
    engine::Ref<engine::Scene> other = engine::Scene::create();
    other->addChild(engine::Layer::create());
    director().replaceScene(other);
    step(20);
    EXPECT_EQ(director().getRunningScene(), other.get());
    EXPECT_EQ(titlesMade, 0);
}

}  // namespace
