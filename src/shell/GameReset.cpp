// Every game-wide value back to its first state, in one list.
#include "shell/GameReset.h"

#include <memory>

#include "engine/EngineReset.h"
#include "host/DesktopHost.h"
#include "host/QZ_JniManage.h"
#include "play/scene/AttemptRecorder.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "play/scene/PlayOptions.h"
#include "progression/AwardDeal.h"
#include "progression/PreLevelRules.h"
#include "promo/AppsManager.h"
#include "shell/CommandLine.h"
#include "shell/GameApp.h"
#include "ui/KeyActions.h"
#include "ui/PromotionCatalogue.h"
#include "ui/ScreenRegistry.h"
#include "ui/VisibleRect.h"

namespace shell {

void resetGameForTests() {
    engine::resetForTests();
    AppsManager::getInstance()->reset();
    curLevel = 0;
    m_nScore = 0;
    m_nNutCount = 0;
    guidLastPoint = {};
    selectMenuTag = 0;
    prelevel::resetOfferSeeds();
    VisibleRect::forget();
    replays::resetForTests();
    awards::forgetDealSeed();
    ui::screens() = ui::ScreenRegistry();
    ui::dialogs() = ui::DialogRegistry();
    ui::setPromotionCatalogue({});
    GameApp::setFirstSceneFactory(nullptr);
    GameApp::setFirstScenePictures({});
    GameApp::setRecordFolder({});
    QZ_JniManage::sharedManage()->setHost(std::make_shared<DesktopHost>());
    setLaunchOptions({});
    playOptions() = PlayOptions{};
    setPlayOptionsChanged(nullptr);
    GameScene::setHintShower(nullptr);
    GameScene::setBoosterBarPictures(nullptr);
    ui::setKeyboardBindings(ui::defaultKeyboardBindings());
}

}  // namespace shell
