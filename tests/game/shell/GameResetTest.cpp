// The game's one reset: every game-wide value set by a test is back to its first state, and the
// engine's own reset runs with it.
#include "shell/GameReset.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "game/StandInServices.h"
#include "host/DesktopHost.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "shell/CommandLine.h"
#include "shell/GameApp.h"
#include "support/TestSupport.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"
#include "ui/VisibleRect.h"

namespace {

TEST(GameReset, LeavesEveryGameWideValueAsALaunchFindsIt) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize({720, 1280});
    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    shell::resetGameForTests();
    const engine::Rect fullFrame = VisibleRect::getVisibleRect();

    curLevel = 41;
    m_nScore = 9000;
    m_nNutCount = 3;
    guidLastPoint = {12, 34};
    selectMenuTag = 2;
    // The visible rectangle is kept from its first read, though the design area is now smaller.
    director.setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    ASSERT_EQ(VisibleRect::getVisibleRect(), fullFrame);
    bool made = false;
    ui::services().provide<LaunchScene>(std::make_shared<standins::MadeLaunch>([&made] {
        made = true;
        return engine::Scene::create();
    }));
    QZ_JniManage& manage = *QZ_JniManage::sharedManage();
    manage.setHost(std::make_shared<DesktopHost>(std::vector<std::string>{"com.vartemo.fox"}));
    shell::LaunchOptions options;
    options.level = 7;
    options.headless = true;
    shell::setLaunchOptions(options);
    director.pause();
    director.end();
    ui::services().provide<ui::PromotionCatalogue>(std::make_shared<standins::FixedCatalogue>(3));
    ui::screens().add(ui::Screen::LevelMap, [](int) { return engine::Scene::create(); });
    ui::dialogs().add(ui::Dialog::Pause, [](engine::Node& parent, int) {
        engine::Ref<engine::Node> dialog = engine::Node::create();
        parent.addChild(dialog);
        return dialog;
    });

    shell::resetGameForTests();

    EXPECT_EQ(curLevel, 0);
    EXPECT_EQ(m_nScore, 0);
    EXPECT_EQ(m_nNutCount, 0);
    EXPECT_EQ(guidLastPoint, engine::Vec2{});
    EXPECT_EQ(selectMenuTag, 0);
    EXPECT_NE(VisibleRect::getVisibleRect(), fullFrame);
    EXPECT_FALSE(manage.getStaticMethodWithBool_PR(QZ_JniManage::kHostClass, "isExistApp",
                                                   "com.vartemo.fox"));
    EXPECT_EQ(shell::launchOptions().level, std::nullopt);
    EXPECT_FALSE(shell::launchOptions().headless);
    EXPECT_FALSE(director.isPaused());  // the engine's reset ran too
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(ui::promotionAppCount(), 0u);
    EXPECT_FALSE(ui::screens().make(ui::Screen::LevelMap));
    engine::Ref<engine::Node> parent = engine::Node::create();
    EXPECT_FALSE(ui::dialogs().open(ui::Dialog::Pause, *parent));
    // A launch without a factory runs an empty scene of its own.
    testsupport::TempDir writable;
    engine::FileUtils::instance().setWritablePath(writable.path().string());
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    director.mainLoopStep(0);
    EXPECT_FALSE(made);

    director.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    shell::resetGameForTests();
}

}  // namespace
