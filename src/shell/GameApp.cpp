// Launch, background and foreground of the game.
#include "shell/GameApp.h"

#include <array>
#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "host/QZ_JniManage.h"
#include "host/StandInHost.h"
#include "play/scene/GameScene.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/PauseTime.h"
#include "shell/SoundSwitches.h"
#include "shell/UserFolder.h"
#include "ui/SaveNotice.h"
#include "ui/Services.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;

}  // namespace

// Most assets are named by their bare file name; the first folder holding the name wins, and
// names with a folder in them resolve from the asset root.
const std::vector<std::string>& GameApp::searchOrder() {
    static const std::vector<std::string> folders = {"sounds",
                                                     "effect",
                                                     "picture",
                                                     "picture/loading",
                                                     "picture/maincover",
                                                     "picture/mainmenu",
                                                     "picture/game",
                                                     "picture/otherlayer",
                                                     "armature",
                                                     "picture/awardlayer"};
    return folders;
}

namespace {

bool& shapedByThePlayer() {
    static bool shaped = false;
    return shaped;
}

void setUpResolution() {
    engine::Director& director = engine::Director::instance();
    const engine::Size frame = director.getFrameSize();
    const engine::LaunchResolution r =
        shapedByThePlayer() ? engine::chooseWindowResolution(frame, GameApp::kDesignSize)
                            : engine::chooseLaunchResolution(frame, GameApp::kDesignSize);
    director.setFrameSize(r.frame);
    director.setDesignResolutionSize(r.design.width, r.design.height, r.policy);
}

std::string& recordFolder() {
    static std::string folder;
    return folder;
}

void setUpFiles() {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths(GameApp::searchOrder());
    // Sounds are found through the same search order as pictures.
    engine::AudioEngine::shared().setResolver([](const std::string& name) {
        return engine::FileUtils::instance().fullPathForFilename(name);
    });
    const std::filesystem::path record =
        std::filesystem::path(recordFolder().empty() ? files.getWritablePath() : recordFolder()) /
        record::kRecordFile;
    // A record already in a folder that takes no change is still read and played on. The
    // player has been told once that nothing will be saved; the store's own lines on it go to
    // the log files only.
    const bool told = !shell::userFolderWritable();
    if (told) engine::setLogQuiet(true);
    engine::KeyValueStore::shared().open(record.string());
    if (told) engine::setLogQuiet(false);
}

engine::Ref<engine::Scene> makeFirstScene() {
    engine::Ref<engine::Scene> scene;
    if (LaunchScene* first = ui::services().find<LaunchScene>()) scene = first->make();
    if (!scene) {
        engine::log("app: [launch] no first scene was made; running an empty scene");
        scene = engine::Scene::create();
    }
    return scene;
}

ClockFields clockFieldsNow() {
    const engine::LocalTime now = engine::Clock::localTime();
    return ClockFields{now.year, now.month, now.day, now.hour, now.minute, now.second};
}

}  // namespace

GameApp::~GameApp() {
    engine::AudioEngine::shared().end();
}

void GameApp::setRecordFolder(std::string folder) {
    recordFolder() = std::move(folder);
}

void GameApp::setShapedByThePlayer(bool shaped) {
    shapedByThePlayer() = shaped;
}

void GameApp::setInstalledApps(std::vector<std::string> packages) {
    QZ_JniManage* manage = QZ_JniManage::sharedManage();
    // Only the stand-in host has a setting to change; a JNI host asks the real device.
    const std::shared_ptr<HostBridge> current = manage->host();
    if (current && !dynamic_cast<StandInHost*>(current.get())) {
        engine::log("app: [installed-apps] a device host is active; the list is ignored");
        return;
    }
    manage->setHost(StandInHost::forThisPlatform(std::move(packages)));
}

void GameApp::applicationWillLaunch() {
    engine::FileUtils::instance().setSearchPaths(searchOrder());
    if (const LaunchScene* first = ui::services().find<LaunchScene>()) {
        engine::TextureCache::instance().preloadImages(first->picturesShownFirst());
    }
}

bool GameApp::applicationDidFinishLaunching() {
    setUpResolution();
    // The engine draws no statistics overlay, so there is nothing to switch off.
    engine::Director::instance().setAnimationInterval(kFrameInterval);
    setUpFiles();
    shell::applyStoredSwitches();
    // Over every screen, the player hears when progress stops being saved.
    ui::SaveNotice::attach(engine::KeyValueStore::shared(),
                           shell::userFolderWritable() ? ui::SaveNotice::Cause::SavingFails
                                                       : ui::SaveNotice::Cause::FolderUnwritable);
    engine::Director::instance().runWithScene(makeFirstScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    pauseRunningLevel();
    engine::Director::instance().pause();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Music a paused level stopped stays stopped on the way back, under its pause dialog.
    musicPausedHere_ = audio.isBackgroundMusicPlaying();
    if (musicPausedHere_) audio.pauseBackgroundMusic();
    savePauseTime();
    // A game in the background may be killed without a word: make the record durable and its
    // backup fresh while we still can.
    record::record().flush();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    if (musicPausedHere_) engine::AudioEngine::shared().resumeBackgroundMusic();
    musicPausedHere_ = false;
    getPauseTime();
}

void GameApp::applicationDidReceiveKey(const engine::KeyEvent& event) {
    shell::takeSwitchKey(event, shell::flipSwitch);
}

void GameApp::pauseRunningLevel() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    for (const engine::Ref<engine::Node>& child : scene->getChildren()) {
        auto* game = dynamic_cast<GameScene*>(child.get());
        // The back key is on exactly while the level can be paused: in play, no dialog open.
        if (game && game->isKeypadEnabled()) game->keyBackClicked();
    }
}

void GameApp::savePauseTime() {
    const ClockFields now = clockFieldsNow();
    const std::array<int, 6> fields = {now.year, now.month,  now.day,
                                       now.hour, now.minute, now.second};
    record::PlayerRecord& rec = record::record();
    // The six fields are one moment: a half-written time would credit nonsense lives.
    rec.transaction([&] {
        for (size_t i = 0; i < fields.size(); ++i) rec.set(record::kPauseTime[i], fields[i]);
    });
}

void GameApp::getPauseTime() {
    record::PlayerRecord& rec = record::record();
    std::array<int, 6> stored{};
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = rec.get(record::kPauseTime[i]);
    const ClockFields then{stored[0], stored[1], stored[2], stored[3], stored[4], stored[5]};
    const PauseCredit credit = pauseCredit(then, clockFieldsNow());
    rec.transaction([&] {
        rec.set(record::kPauseLife, credit.pauelife);
        rec.set(record::kPauseTimeRemain, credit.pauetimeRemain);
    });
}
