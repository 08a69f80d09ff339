// The one engine reset: state set in every singleton is gone afterwards, and every singleton a
// header of the engine declares is named in the reset's list.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/core/AssetFailures.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/AudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/run/EngineReset.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/KeyValueStore.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Checks the engine reset from two sides. One test fills the engine's shared objects with state,
// resets them and reads that state back through the same accessors. The other searches the
// engine's headers for such accessors and requires the reset's source to name every type it finds,
// so an object the first test does not touch is still noticed.
struct IdleApplication : Application {
    bool applicationDidFinishLaunching() override { return true; }
};

// A file that cannot be opened gives an empty string and no error, so a caller that needs the
// contents has to check for that.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EngineReset, LeavesEverySingletonAsAFreshProcessHasIt) {
    testsupport::TempDir scratch;
    resetForTests();

    // Director: a running scene with a timer, paused, with a renderer and an application.
    Director& director = Director::instance();
    Ref<Scene> scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoopStep(0);
    int ticks = 0;
    // No step runs between here and the reset, so the count is still zero then and any later tick
    // must come from a timer that survived.
    scene->schedule([&ticks](float) { ++ticks; }, "tick");
    // The renderer and the application are locals whose addresses the director is given, so the
    // reset has to drop both before this test returns.
    enginetest::RecordingRenderer renderer;
    IdleApplication app;
    director.setRenderer(&renderer);
    director.setApplication(&app);
    director.pause();

    // Files and the three caches: the fox armature brings its sheet's frames and texture.
    FileUtils& files = FileUtils::instance();
    files.setAssetRoot(testsupport::assetDir().string());
    files.setSearchPaths({"armature"});
    files.addOverlayFolder(scratch.path().string());
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is looked up.
    std::ofstream(scratch.path() / "overlay-only.txt") << "x";
    ASSERT_TRUE(files.isFileExist("overlay-only.txt"));
    ASSERT_TRUE(
        ArmatureDataManager::shared().addArmatureFileInfo("bb0.png", "bb0.plist", "bb.ExportJson"));
    // Resolved while the search path is still set. The full path serves after the reset too, as
    // the texture's cache key and as a file that can be found without any search path.
    const std::string texturePath = files.fullPathForFilename("bb0.png");
    ASSERT_TRUE(ArmatureDataManager::shared().getArmature("bb"));
    ASSERT_TRUE(SpriteFrameCache::instance().isSheetLoaded("bb0.plist"));
    ASSERT_TRUE(TextureCache::instance().getTextureForKey(texturePath));

    // Audio: every name resolves to a real file, volumes down, one effect recorded.
    AudioEngine& audio = AudioEngine::shared();
    audio.setResolver([texturePath](const std::string&) { return texturePath; });
    audio.setBackgroundMusicVolume(0.25f);
    audio.setEffectsVolume(0.5f);
    ASSERT_NE(audio.playEffect("any-name.mp3"), 0u);
    ASSERT_FALSE(audio.recorded().empty());
    audio.setMusicMuted(true);
    audio.setEffectsMuted(true);
    noteUnusableAsset("broken.png");

    int notified = 0;
    // Only its address matters: it identifies the observer when adding it and when asking for it
    // later.
    const int observer = 0;
    NotificationCenter::shared().addObserver(
        &observer, "ping", [&notified](const NotificationObject&) { ++notified; });
    HttpRequest request;
    request.url = "http://127.0.0.1:9/";
    ASSERT_NE(HttpClient::shared().send(request), 0u);
    ASSERT_TRUE(KeyValueStore::shared().open((scratch.path() / "save.sqlite").string()));
    KeyValueStore::shared().setIntegerForKey("gold", 7);
    Clock::setLocalTime(2001, 2, 3, 4, 5, 6);
    std::vector<std::string> sunk;
    // The sink writes to a local by reference, so it must not stay installed once this test has
    // returned.
    setLogSink([&sunk](const std::string& line) { sunk.push_back(line); });
    const std::filesystem::path logPath = scratch.path() / "log.txt";
    setLogFile(logPath.string());

    resetForTests();
    // Written straight after the reset so that a sink or log file still attached would receive
    // this line; both are searched for it below.
    log("reset: [check] after the reset");

    EXPECT_EQ(director.getRunningScene(), nullptr);
    // The test's own Ref keeps the scene alive after the director has let go of it, so it can
    // still be asked.
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(director.isPaused());
    EXPECT_EQ(director.getRenderer(), nullptr);
    EXPECT_EQ(director.getApplication(), nullptr);
    // A scene or timer left behind would tick in this step.
    director.mainLoopStep(1.0f / 60);
    EXPECT_EQ(ticks, 0);

    EXPECT_EQ(files.getAssetRoot(), PIPPLEFOX_DEFAULT_ASSET_DIR);
    EXPECT_TRUE(files.getSearchPaths().empty());
    // The file is still on disk, so it can only be missing because the overlay folder was
    // forgotten.
    EXPECT_FALSE(files.isFileExist("overlay-only.txt"));
    EXPECT_FALSE(ArmatureDataManager::shared().getArmature("bb"));
    EXPECT_FALSE(SpriteFrameCache::instance().isSheetLoaded("bb0.plist"));
    EXPECT_FALSE(TextureCache::instance().getTextureForKey(texturePath));

    EXPECT_TRUE(audio.recorded().empty());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(lastUnusableAsset(), "");
    EXPECT_EQ(audio.playEffect("any-name.mp3"), 0u);  // the name itself, and no such file
    // Unmuted again: a sound that resolves starts.
    audio.setResolver([texturePath](const std::string&) { return texturePath; });
    EXPECT_NE(audio.playEffect("any-name.mp3"), 0u);
    // This resolver was set after the reset, so the test has to remove it itself.
    audio.setResolver(nullptr);

    NotificationCenter::shared().postNotification("ping");
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(NotificationCenter::shared().hasObserver(&observer, "ping"));
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
    EXPECT_FALSE(KeyValueStore::shared().isOpen());
    EXPECT_FALSE(KeyValueStore::shared().hasKey("gold"));
    EXPECT_FALSE(Clock::isSet());
    // Lines logged before the reset may be here; only the one logged after it must not be.
    for (const std::string& line : sunk) EXPECT_EQ(line.find("after the reset"), std::string::npos);
    EXPECT_EQ(readFile(logPath).find("after the reset"), std::string::npos);
}

// A singleton added to the engine without joining the reset would leak one test's state into
// the next; its accessor in a header is enough to be caught here.
TEST(EngineReset, NamesEverySingletonTheEngineDeclares) {
    const std::filesystem::path engineDir = testsupport::sourceDir() / "src" / "engine";
    const std::string resetList = readFile(engineDir / "run" / "EngineReset.cpp");
    ASSERT_FALSE(resetList.empty());
    // Matches a static function named instance or shared, without parameters, that returns a plain
    // type name by reference or pointer. From "static Director& instance()" it captures
    // "Director". A new accessor has to keep this form to be found.
    const std::regex accessor(R"(static\s+(\w+)\s*[&*]\s*(instance|shared)\s*\(\s*\))");
    std::set<std::string> singletons;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engineDir)) {
        if (entry.path().extension() != ".h") continue;
        // Kept in a named variable because the regex matches point into this string while the loop
        // below runs.
        const std::string header = readFile(entry.path());
        for (std::sregex_iterator it(header.begin(), header.end(), accessor), end; it != end; ++it)
            singletons.insert((*it)[1].str());
    }
    // With an empty set the loop below would pass without checking anything, so a minimum count
    // guards the pattern itself.
    EXPECT_GE(singletons.size(), 9u) << "the accessor pattern no longer finds the singletons";
    // Looks for the type name followed by two colons, such as "Director::", anywhere in the text
    // of the reset's source.
    for (const std::string& name : singletons)
        EXPECT_NE(resetList.find(name + "::"), std::string::npos)
            << name << " is a singleton the engine reset does not name";
}

}  // namespace
