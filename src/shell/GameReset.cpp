// Every game-wide value back to its first state, in one list.
//
// Every file of the game that keeps a process-wide value (a global, a static in a function, a
// singleton) has its header included here and its value reset below; the game's reset test
// finds each such file in src/ and fails when this file does not include its header.
#include "shell/GameReset.h"

#include <memory>

#include "editor/EditorSession.h"
#include "engine/run/EngineReset.h"
#include "host/QZ_JniManage.h"
#include "host/StandInHost.h"
#include "play/scene/AttemptRecorder.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/PlayOptions.h"
#include "progression/AwardDeal.h"
#include "progression/PreLevelRules.h"
#include "promo/AppsManager.h"
#include "shell/CommandLine.h"
#include "shell/GameApp.h"
#include "shell/ReplayPlayback.h"
#include "shell/UserFolder.h"
#include "ui/DamagedInstall.h"
#include "ui/KeyActions.h"
#include "ui/LevelSet.h"
#include "ui/PlayOrigin.h"
#include "ui/SaveNotice.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"
#include "ui/VisibleRect.h"

namespace shell {

void resetGameForTests() {
    engine::resetForTests();
    AppsManager::getInstance()->reset();
    curLevel = 0;
    m_nScore = 0;
    m_nNutCount = 0;
    attemptTally = {};
    guidLastPoint = {};
    selectMenuTag = 0;
    prelevel::resetOfferSeeds();
    VisibleRect::forget();
    replays::resetForTests();
    awards::forgetDealSeed();
    ui::screens() = ui::ScreenRegistry();
    ui::dialogs() = ui::DialogRegistry();
    ui::services() = ui::Services();
    GameApp::setRecordFolder({});
    GameApp::setShapedByThePlayer(false);
    QZ_JniManage::sharedManage()->setHost(StandInHost::forThisPlatform());
    setLaunchOptions({});
    playOptions() = PlayOptions{};
    ui::setKeyboardBindings(ui::defaultKeyboardBindings());
    ui::setPlayOrigin(ui::PlayOrigin::Map);
    ui::setLevelSet(ui::gameLevels());
    editor::forgetEditorSession();
    ui::SaveNotice::detach();
    ui::forgetDamagedInstall();
    forgetUserFolderProbe();
    // After the engine's reset has closed the record kept in the scratch folder.
    forgetPlayback();
    forgetUserFolderProbe();
}

}  // namespace shell
