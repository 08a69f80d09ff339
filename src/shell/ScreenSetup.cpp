// Every screen and dialog the game has, registered at start-up.
#include "shell/ScreenSetup.h"

#include "play/bot/HintGuide.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "progression/BuyLifeLayer.h"
#include "progression/GameAwardScene.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "progression/MainMenuLayer.h"
#include "progression/PayLayer.h"
#include "progression/noMoreLifeLayer.h"
#include "promo/AppPushDialogLayer.h"
#include "promo/AppsManager.h"
#include "shell/DefaultLayer.h"
#include "shell/GameApp.h"
#include "shell/LoadingLayer.h"
#include "shell/MainCoverLayer.h"
#include "shell/PauseLayer.h"
#include "shell/ReplayPlayback.h"
#include "specials/LockBubbleUi.h"
#include "ui/BuyGoldLayer.h"
#include "ui/DamagedInstall.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenRegistry.h"

namespace shell {
namespace {

// Dialogs whose argument is the depth their opener puts them at: the gold dialog (the booster
// bar 100, the map's head-up display and the treasure boxes 10), the promotion dialog (the
// title screen 999; not made at all when every app is installed), the map's pre-level and
// no-more-lives dialogs (100) and the buy-lives dialog (the lives bar 10, the map 100).
template <class Dialog>
engine::Ref<engine::Node> openAtDepth(engine::Node& parent, int depth) {
    engine::Ref<Dialog> dialog = Dialog::create();
    if (dialog) parent.addChild(dialog, depth);
    return dialog;
}

engine::Ref<engine::Scene> makeMap(int) {
    return MainMenuLayer::scene();
}

// The game scene's dialogs sit over it at depth 10.
constexpr int kGameDialogDepth = 10;

template <class Dialog>
engine::Ref<engine::Node> openOverGame(engine::Node& parent, int) {
    return openAtDepth<Dialog>(parent, kGameDialogDepth);
}

// Every picture of the title is there in a sound install; without one the player is told.
engine::Ref<engine::Scene> makeTitleScene(int) {
    engine::Ref<engine::Scene> scene = MainCoverLayer::scene();
    return scene ? scene : ui::damagedInstallScene();
}

}  // namespace

void setUpFirstScene(std::optional<int> level, bool playback) {
    if (!level) {
        GameApp::setFirstSceneFactory(DefaultLayer::scene);
        GameApp::setFirstScenePictures({"picture/loading/loading_bg.png",
                                        "picture/loading/loading_vartemo.png",
                                        "picture/loading/loading_eye.png"});
        return;
    }
    // A level opened from the command line skips the loading screen, so it does the loading
    // screen's two jobs: the first-launch record and the promotion catalogue.
    GameApp::setFirstSceneFactory([number = *level, playback] {
        LoadingLayer::isHaveSaveFile();
        // A playback runs on the recorded record and fetches nothing.
        if (playback) {
            restorePlaybackRecord();
        } else {
            ui::startPromotionCatalogue();
        }
        return ui::screens().make(ui::Screen::Game, number);
    });
    GameApp::setFirstScenePictures(GameScene::picturesShownFirst(*level - 1));
}

void registerScreens() {
    ui::setPromotionCatalogue({[] { AppsManager::getInstance()->start(); },
                               [] { return AppsManager::getInstance()->getApps().size(); }});
    ui::screens().add(ui::Screen::Loading, [](int) { return LoadingLayer::scene(); });
    ui::screens().add(ui::Screen::Title, makeTitleScene);
    ui::screens().add(ui::Screen::DamagedInstall, [](int) { return ui::damagedInstallScene(); });
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::screens().add(ui::Screen::TreasureBox, [](int) { return GameAwardScene::scene(); });
    ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
    GameScene::setBoosterBarPictures(LockBubbleUi::picturesShown);
    ui::screens().add(ui::Screen::LevelMap, makeMap);
    ui::dialogs().add(ui::Dialog::PreLevel, openAtDepth<PayLayer>);
    ui::dialogs().add(ui::Dialog::BuyLives, openAtDepth<BuyLifeLayer>);
    ui::dialogs().add(ui::Dialog::NoMoreLives, openAtDepth<noMoreLifeLayer>);
    ui::dialogs().add(ui::Dialog::Gold, openAtDepth<BuyGoldLayer>);
    ui::dialogs().add(ui::Dialog::Pause, openOverGame<PauseLayer>);
    ui::dialogs().add(ui::Dialog::LevelComplete, openOverGame<GameWinLayer>);
    ui::dialogs().add(ui::Dialog::LevelFailed, openOverGame<GameOverLayer>);
    ui::dialogs().add(ui::Dialog::Promotion, openAtDepth<AppPushDialogLayer>);
    // The hint key's guide comes from the bot, which sits above the game scene.
    GameScene::setHintShower([](GameScene& scene) { showHint(scene); });
}

}  // namespace shell
