// Every engine singleton back to its first state, in one list.
#include "engine/run/EngineReset.h"

#include "engine/core/AssetFailures.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Label.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

// Runs as one straight pass with no result and no check between steps. The director goes first, so
// its scene has ended before the caches are emptied, and the log settings go last, so a line
// logged by an earlier step still meets the sink and file set before.
void resetForTests() {
    Director& director = Director::instance();
    director.reset();
    director.resume();
    // Dropped after reset() has ended the scene, so these lines take neither away from a scene
    // still closing.
    director.setRenderer(nullptr);
    director.setApplication(nullptr);

    // Frames before textures: a frame holds its sheet's texture.
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    TextureCache::instance().setDecodeWatcher({});
    TextureCache::instance().setDecodesAwaited(false);
    ArmatureDataManager::shared().removeAll();
    Label::closeFonts();
    FileUtils::instance().reset();
    forgetUnusableAssets();

    AudioEngine& audio = AudioEngine::shared();
    // The backend changes before the volumes and mutes are set, and clearRecorded() follows them
    // all, so nothing these calls might record stays behind.
    audio.useSilentBackend();
    audio.setResolver(nullptr);
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
    audio.setMusicMuted(false);
    audio.setEffectsMuted(false);
    audio.clearRecorded();

    NotificationCenter::shared().removeEveryObserver();
    HttpClient::shared().cancelAll();
    KeyValueStore::shared().close();
    Clock::useSystemClock();
    setLogSink(nullptr);
    setLogFile("");
    setLogQuiet(false);
}

}  // namespace engine
