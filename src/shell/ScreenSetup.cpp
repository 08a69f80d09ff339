// Every screen and dialog the game has, and every service a lower layer asks the top for,
// registered at start-up.
#include "shell/ScreenSetup.h"

#include <memory>
#include <string>
#include <vector>

#include "editor/EditorLayer.h"
#include "play/bot/HintGuide.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "progression/BuyLifeLayer.h"
#include "progression/GameAwardScene.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "progression/MainMenuLayer.h"
#include "progression/PackCompleteLayer.h"
#include "progression/PayLayer.h"
#include "progression/RecordsLayer.h"
#include "progression/noMoreLifeLayer.h"
#include "promo/AppPushDialogLayer.h"
#include "promo/AppsCatalogue.h"
#include "shell/DefaultLayer.h"
#include "shell/EditorLaunch.h"
#include "shell/GameApp.h"
#include "shell/KeyBindingsLayer.h"
#include "shell/LoadingLayer.h"
#include "shell/MainCoverLayer.h"
#include "shell/PauseLayer.h"
#include "shell/ReplayPlayback.h"
#include "shell/SettingsLayer.h"
#include "specials/LockBubbleUi.h"
#include "ui/BuyGoldLayer.h"
#include "ui/DamagedInstall.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"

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

// The splash, which goes on to the loading screen and the title.
class SplashFirst : public LaunchScene {
  public:
    engine::Ref<engine::Scene> make() override { return DefaultLayer::scene(); }
    std::vector<std::string> picturesShownFirst() const override {
        return {"picture/loading/loading_bg.png", "picture/loading/loading_vartemo.png",
                "picture/loading/loading_eye.png"};
    }
};

// A level opened from the command line skips the loading screen, so it does the loading
// screen's two jobs: the first-launch record and the promotion catalogue.
class LevelFirst : public LaunchScene {
  public:
    LevelFirst(int number, bool playback)
        : number_(number),
          playback_(playback),
          pictures_(GameScene::picturesShownFirst(number - 1)) {}
    engine::Ref<engine::Scene> make() override {
        LoadingLayer::isHaveSaveFile();
        // A playback runs on the recorded record and fetches nothing.
        if (playback_) {
            restorePlaybackRecord();
        } else {
            ui::startPromotionCatalogue();
        }
        return ui::screens().make(ui::Screen::Game, number_);
    }
    std::vector<std::string> picturesShownFirst() const override { return pictures_; }

  private:
    int number_;
    bool playback_;
    // Found as the launch is set up, before the window opens.
    std::vector<std::string> pictures_;
};

}  // namespace

void setUpFirstScene(std::optional<int> level, bool playback) {
    if (level) {
        ui::services().provide<LaunchScene>(std::make_shared<LevelFirst>(*level, playback));
    } else {
        ui::services().provide<LaunchScene>(std::make_shared<SplashFirst>());
    }
}

void registerScreens() {
    ui::services().provide<ui::PromotionCatalogue>(std::make_shared<AppsCatalogue>());
    ui::services().provide<BoosterBarPictures>(std::make_shared<LockBubbleUi::Pictures>());
    // The hint key's guide comes from the bot, which sits above the game scene.
    ui::services().provide<HintShower>(std::make_shared<BotHints>());
    ui::screens().add(ui::Screen::Loading, [](int) { return LoadingLayer::scene(); });
    ui::screens().add(ui::Screen::Title, makeTitleScene);
    ui::screens().add(ui::Screen::DamagedInstall, [](int) { return ui::damagedInstallScene(); });
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::screens().add(ui::Screen::TreasureBox, [](int) { return GameAwardScene::scene(); });
    ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
    ui::screens().add(ui::Screen::LevelMap, makeMap);
    ui::screens().add(ui::Screen::PackComplete, [](int) { return PackCompleteLayer::scene(); });
    ui::dialogs().add(ui::Dialog::PreLevel, openAtDepth<PayLayer>);
    ui::dialogs().add(ui::Dialog::BuyLives, openAtDepth<BuyLifeLayer>);
    ui::dialogs().add(ui::Dialog::NoMoreLives, openAtDepth<noMoreLifeLayer>);
    ui::dialogs().add(ui::Dialog::Gold, openAtDepth<BuyGoldLayer>);
    ui::dialogs().add(ui::Dialog::Pause, openOverGame<PauseLayer>);
    ui::dialogs().add(ui::Dialog::LevelComplete, openOverGame<GameWinLayer>);
    ui::dialogs().add(ui::Dialog::LevelFailed, openOverGame<GameOverLayer>);
    ui::dialogs().add(ui::Dialog::Promotion, openAtDepth<AppPushDialogLayer>);
    ui::dialogs().add(ui::Dialog::Records, openAtDepth<RecordsLayer>);
    ui::dialogs().add(ui::Dialog::Settings, openAtDepth<SettingsLayer>);
    ui::dialogs().add(ui::Dialog::KeyBindings, openAtDepth<KeyBindingsLayer>);
    ui::screens().add(ui::Screen::Editor, [](int) { return editor::EditorLayer::scene(); });
    ui::services().provide<editor::PackTrial>(std::make_shared<PackTrialPlay>());
}

}  // namespace shell
