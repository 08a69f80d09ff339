// Every engine singleton back to its first state, in one list.
#include "engine/EngineReset.h"

#include "engine/ArmatureDataManager.h"
#include "engine/AssetFailures.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

// Puts the engine's shared objects back one after another, starting with the director so that its
// scene ends before the caches, audio and notifications are cleared. State set through separate
// calls, such as the pause, renderer and volumes, is put back the same way here, so a new setting
// on one of these objects needs its own line or must be covered by that object's reset.
void resetForTests() {
    Director& director = Director::instance();
    director.reset();
    director.resume();
    director.setRenderer(nullptr);
    director.setApplication(nullptr);

    // Frames before textures: a frame holds its sheet's texture.
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    // A watcher set by one test must not be called for pictures the next one decodes.
    TextureCache::instance().setDecodeWatcher({});
    TextureCache::instance().setDecodesAwaited(false);
    ArmatureDataManager::shared().removeAll();
    Label::closeFonts();
    FileUtils::instance().reset();
    forgetUnusableAssets();

    AudioEngine& audio = AudioEngine::shared();
    audio.useSilentBackend();
    audio.setResolver(nullptr);
    audio.setBackgroundMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
    audio.setMusicMuted(false);
    audio.setEffectsMuted(false);
    // Comes after the setters, so anything they record is dropped too.
    audio.clearRecorded();

    NotificationCenter::shared().removeEveryObserver();
    HttpClient::shared().cancelAll();
    KeyValueStore::shared().close();
    Clock::useSystemClock();
    // The log is put back last, so messages from the steps above still go where the test sent
    // them.
    setLogSink(nullptr);
    setLogFile("");
    setLogQuiet(false);
}

}  // namespace engine
