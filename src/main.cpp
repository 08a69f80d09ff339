// The pipplefox executable: reads the command line, sets up files and logging, and runs the
// game in a window, headless for a number of frames, or headless under a driver script.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/AppRunner.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RunnerScriptHost.h"
#include "engine/ScriptRunner.h"
#include "play/scene/GameScene.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSettings.h"
#include "shell/GameApp.h"
#include "shell/GameScriptCommands.h"
#include "shell/LaunchEnvironment.h"
#include "shell/LevelCheck.h"
#include "shell/LevelPack.h"
#include "shell/LoadingLayer.h"
#include "shell/PlaySettings.h"
#include "shell/ScreenSetup.h"
#include "ui/DamagedInstall.h"
#include "ui/ScreenRegistry.h"

namespace {

int answer(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return 0;
}

// A launch the command line rules out: one line on what is wrong, then where to look.
int refuse(const std::string& error) {
    std::fprintf(stderr, "pipplefox: %s\n%s", error.c_str(), shell::commandLineHint());
    return 2;
}

// The script's error is already in the log as `script:LINE: message`.
int runScript(engine::AppRunner& runner, const std::string& path) {
    engine::ScriptCommandSet commands;
    shell::registerGameScriptCommands(commands);
    engine::RunnerScriptHost host(runner);
    return engine::ScriptRunner(host, commands).runFile(path) ? 0 : 1;
}

int runFrames(engine::AppRunner& runner, const shell::LaunchOptions& options) {
    runner.stepFrames(options.frames);
    if (!options.screenshot.empty() && !runner.saveScreenshot(options.screenshot)) return 1;
    return 0;
}

int checkLevels(const shell::LaunchOptions& options) {
    shell::LevelCheckOptions check;
    check.folder = options.checkLevels;
    check.jobs = options.jobs;
    check.assets = engine::FileUtils::instance().getAssetRoot();
    check.program = std::filesystem::read_symlink("/proc/self/exe").string();
    return shell::checkLevels(check);
}

}  // namespace

int main(int argc, char** argv) {
    shell::CommandLine line = shell::parseCommandLine(argc, argv);
    if (line.request == shell::LaunchRequest::Help) return answer(shell::commandLineHelp());
    if (line.request == shell::LaunchRequest::Version) return answer(shell::versionLine());
    if (!line.options) return refuse(line.error);
    shell::setLaunchOptions(*line.options);
    const shell::LaunchOptions& options = shell::launchOptions();
    shell::prepareEnvironment(options);
    if (!options.levelPack.empty()) {
        const shell::PackUse pack = shell::usePack(
            options.levelPack, engine::FileUtils::instance().getWritablePath(), options.level);
        if (!pack.problem.empty()) return refuse(pack.problem);
        GameApp::setRecordFolder(pack.recordFolder);
    }
    // Refused before any window opens, so a typo never shows a black window.
    if (std::string problem = shell::launchProblem(options); !problem.empty()) {
        return refuse(problem);
    }
    if (!options.checkLevels.empty()) return checkLevels(options);
    engine::log("pipplefox: starting%s with the data in %s", options.headless ? " headless" : "",
                engine::FileUtils::instance().getAssetRoot().c_str());

    // Until the splash and loading screens exist the launch opens a level board, and makes the
    // player record on the first launch here, where the loading screen will.
    shell::registerScreens();
    GameApp::setFirstSceneFactory([level = options.level] {
        LoadingLayer::isHaveSaveFile();
        return ui::screens().make(ui::Screen::Game, level);
    });
    GameApp::setFirstScenePictures(GameScene::picturesShownFirst(options.level - 1));
    GameApp::setInstalledApps(options.installedApps);
    GameApp app;
    engine::AppRunner runner;
    const std::string userFolder = engine::FileUtils::instance().getWritablePath();
    const shell::DesktopSettings settings = shell::loadSettings(userFolder);
    playOptions() = shell::loadPlayOptions(userFolder);
    setPlayOptionsChanged(
        [userFolder](const PlayOptions& changed) { shell::savePlayOptions(userFolder, changed); });
    if (!runner.start(app, shell::runnerOptions(options, settings))) return 1;
    int code = !options.headless        ? runner.runWindowLoop()
               : options.script.empty() ? runFrames(runner, options)
                                        : runScript(runner, options.script);
    // The player has been told; a driven run must not pass for a good one.
    if (code == 0 && ui::installDamaged()) code = 1;
    runner.shutDown();
    engine::KeyValueStore::shared().close();
    engine::log("pipplefox: finished with %d", code);
    return code;
}
