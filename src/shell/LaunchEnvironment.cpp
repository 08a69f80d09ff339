// The engine's set-up from the launch options.
#include "shell/LaunchEnvironment.h"

#include <filesystem>
#include <system_error>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "play/rules/LevelFile.h"
#include "shell/GameApp.h"
#include "shell/UserFolder.h"
#include "ui/KeyActions.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Where `cmake --install` puts the data, seen from the binary's folder (PREFIX/games).
constexpr const char* kInstalledDataFolder = "../share/games/pipplefox";
// The user folder's log: enough for a long session, never a growing heap on the player's disk.
constexpr std::size_t kKeptLogBytes = 1024 * 1024;

// The installed data folder beside this binary, or "" when the binary runs from a build tree.
std::string installedDataFolder() {
    std::string exe = engine::FileUtils::executableFolder();
    if (exe.empty()) return "";
    fs::path dir = (fs::path(exe) / kInstalledDataFolder).lexically_normal();
    std::error_code ec;
    return fs::is_directory(dir, ec) ? dir.string() : "";
}

// The 64 pixel desktop icon: installed, beside the icon theme's folder under the data's share/;
// in a build tree, drawn into desktop/ beside the assets.
std::string windowIconFile() {
    const fs::path root = engine::FileUtils::instance().getAssetRoot();
    for (const char* relative : {"../../icons/hicolor/64x64/apps/pipplefox.png",
                                 "../desktop/icons/64x64/apps/pipplefox.png"}) {
        const fs::path icon = (root / relative).lexically_normal();
        std::error_code ec;
        if (fs::is_regular_file(icon, ec)) return icon.string();
    }
    return "";
}

}  // namespace

void prepareEnvironment(const LaunchOptions& options) {
    engine::setLogVerbose(options.verbose);
    if (!options.logFile.empty()) engine::setLogFile(options.logFile);
    engine::FileUtils& files = engine::FileUtils::instance();
    // An installed game reads its own data even while the build tree it came from still exists.
    std::string root = options.assets.empty() ? installedDataFolder() : options.assets;
    if (!root.empty()) files.setAssetRoot(root);
    for (const std::string& dir : options.overlays) files.addOverlayFolder(dir);
    if (!options.userDir.empty()) files.setWritablePath(options.userDir);
    if (const std::string problem = probeUserFolder(files.getWritablePath()); !problem.empty()) {
        engine::log("pipplefox: %s", problem.c_str());
    } else {
        engine::setKeptLog(files.getWritablePath() + "pipplefox.log", kKeptLogBytes);
    }
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.setEffectsMuted(options.noSound);
    audio.setMusicMuted(options.noMusic);
}

std::string launchProblem(const LaunchOptions& options) {
    const engine::FileUtils& files = engine::FileUtils::instance();
    std::error_code ec;
    if (!fs::is_directory(files.getAssetRoot(), ec)) {
        return "the data folder " + files.getAssetRoot() + " does not exist";
    }
    // Without --level the title leads to the map, whose first level must be there.
    const int number = options.level.value_or(1);
    const std::string level = levelFileName(number);
    if (files.isFileExist(level)) return "";
    return "level " + std::to_string(number) + " has no level file (" + level + " in " +
           files.getAssetRoot() + ")";
}

engine::RunnerOptions runnerOptions(const LaunchOptions& options, const DesktopSettings& settings) {
    engine::RunnerOptions run;
    run.headless = options.headless;
    run.fullscreen = !options.headless && options.fullscreen.value_or(settings.fullscreen);
    run.renderer = options.renderer;
    run.frameStatsFile = options.frameStats;
    run.x = settings.x;
    run.y = settings.y;
    // The portrait design's shape, down to three eighths of its size.
    run.shape = GameApp::kDesignSize;
    run.minimumSize = {GameApp::kDesignSize.width * 3 / 8, GameApp::kDesignSize.height * 3 / 8};
    run.windowKeys = {ui::keysFor(ui::KeyAction::Back), ui::keysFor(ui::KeyAction::Fullscreen)};
    if (!options.headless) run.iconFile = windowIconFile();
    if (options.frame) {
        run.frame = *options.frame;
    } else if (options.headless) {
        run.frame = {720, 1280};
    } else {
        run.frame = {static_cast<float>(settings.width), static_cast<float>(settings.height)};
        run.sizeSaved = true;
    }
    return run;
}

}  // namespace shell
