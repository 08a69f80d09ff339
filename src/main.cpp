// The pipplefox executable: reads the command line, sets up files and logging, and runs the
// game in a window, headless for a number of frames, or under a driver script (headless on a
// virtual clock, or in a window in real time).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/AppRunner.h"
#if defined(__EMSCRIPTEN__)
#include "engine/BrowserRunner.h"
#endif
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RunnerScriptHost.h"
#include "engine/ScriptRunner.h"
#include "promo/AppsManager.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSettings.h"
#include "shell/GameApp.h"
#include "shell/GameScriptCommands.h"
#include "shell/KeySettings.h"
#include "shell/LaunchEnvironment.h"
#include "shell/LevelCheck.h"
#include "shell/LevelPack.h"
#include "shell/PlaySettings.h"
#include "shell/ReplayPlayback.h"
#include "shell/SaveTransfer.h"
#include "shell/ScreenSetup.h"
#include "ui/DamagedInstall.h"
#include "ui/KeyActions.h"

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

#if defined(__EMSCRIPTEN__)
// The browser calls the frames after main has returned to it, so what they use lives on. A
// script given on the command line (the page's own) runs as one handed in later would.
[[noreturn]] void runInBrowser(engine::AppRunner& runner, const std::string& script) {
    static engine::ScriptCommandSet commands;
    shell::registerGameScriptCommands(commands);
    static engine::BrowserRunner browser(runner, commands);
    if (!script.empty()) {
        std::ifstream in(script, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        browser.drive(text.str());
    }
    browser.run();
}
#endif

int runFrames(engine::AppRunner& runner, const shell::LaunchOptions& options) {
    runner.stepFrames(options.frames);
    if (!options.screenshot.empty() && !runner.saveScreenshot(options.screenshot)) return 1;
    return 0;
}

// The playback's verdict is the exit code; a layout other than the recording's cannot be played.
int runPlayback(engine::AppRunner& runner, const Replay& replay, bool headless) {
    if (std::string problem = shell::playbackProblem(replay); !problem.empty()) {
        engine::log("%s", problem.c_str());
        return 2;
    }
    if (headless) {
        shell::runHeadlessPlayback(runner, replay);
    } else {
        runner.runWindowLoop();
    }
    return shell::finishPlayback();
}

int checkLevels(const shell::LaunchOptions& options) {
    shell::LevelCheckOptions check;
    check.folder = options.checkLevels;
    check.jobs = options.jobs;
    check.attempts = options.runs;
    check.seedOffset = options.seedOffset;
    check.assets = engine::FileUtils::instance().getAssetRoot();
    check.program = std::filesystem::read_symlink("/proc/self/exe").string();
    return shell::checkLevels(check);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    engine::BrowserRunner::logToConsole();
#endif
    shell::CommandLine line = shell::parseCommandLine(argc, argv);
    if (line.request == shell::LaunchRequest::Help) return answer(shell::commandLineHelp());
    if (line.request == shell::LaunchRequest::Version) return answer(shell::versionLine());
    if (!line.options) return refuse(line.error);
    std::optional<Replay> replay;
    if (!line.options->replay.empty()) {
        shell::ReplayLoad load = shell::loadReplay(line.options->replay);
        if (!load.replay) {
            std::fprintf(stderr, "%s\n", load.line.c_str());
            return 2;
        }
        replay = std::move(load.replay);
        // The launch's level is the replay's, so its level file is checked like any other.
        line.options->level = replay->level;
    }
    shell::setLaunchOptions(*line.options);
    const shell::LaunchOptions& options = shell::launchOptions();
    shell::prepareEnvironment(options);
    if (!options.exportSave.empty() || !options.importSave.empty()) {
        const shell::SaveTransfer done =
            shell::runSaveTransfer(options.exportSave, options.importSave);
        std::fprintf(done.exitCode == 0 ? stdout : stderr, "pipplefox: %s\n", done.line.c_str());
        return done.exitCode;
    }
    if (!options.levelPack.empty()) {
        const shell::PackUse pack =
            shell::usePack(options.levelPack, engine::FileUtils::instance().getWritablePath(),
                           options.level.value_or(1));
        if (!pack.problem.empty()) return refuse(pack.problem);
        GameApp::setRecordFolder(pack.recordFolder);
    }
    // Refused before any window opens, so a typo never shows a black window.
    if (std::string problem = shell::launchProblem(options); !problem.empty()) {
        return refuse(problem);
    }
    if (!options.checkLevels.empty()) return checkLevels(options);
    if (replay) {
        shell::preparePlayback(*replay, options.headless);
    } else {
        shell::keepReplays();
    }
    engine::log("pipplefox: starting%s with the data in %s", options.headless ? " headless" : "",
                engine::FileUtils::instance().getAssetRoot().c_str());

    shell::registerScreens();
    shell::setUpFirstScene(options.level, replay.has_value());
    GameApp::setInstalledApps(options.installedApps);
#if defined(__EMSCRIPTEN__)
    static GameApp app;  // the browser's frames run after main has returned
    static engine::AppRunner runner;
    engine::BrowserRunner::keepRecordInBrowserStorage();
#else
    GameApp app;
    engine::AppRunner runner;
#endif
    const std::string userFolder = engine::FileUtils::instance().getWritablePath();
    const shell::DesktopSettings settings = shell::loadSettings(userFolder);
    playOptions() = shell::loadPlayOptions(userFolder);
    // Before the runner starts: it takes the back and fullscreen keys from the same table.
    ui::setKeyboardBindings(shell::loadKeyBindings(userFolder));
    setPlayOptionsChanged(
        [userFolder](const PlayOptions& changed) { shell::savePlayOptions(userFolder, changed); });
    AppsManager::getInstance()->setServerAddress(options.promoServer.empty() ? settings.promoServer
                                                                             : options.promoServer);
    engine::RunnerOptions runnerOptions = shell::runnerOptions(options, settings);
#if defined(__EMSCRIPTEN__)
    runnerOptions.framesFromDisplay = true;
    if (!runner.start(app, runnerOptions)) return 1;
    runInBrowser(runner, options.script);
#endif
    if (!runner.start(app, runnerOptions)) return 1;
    const std::optional<engine::WindowPlace> opened = runner.windowPlace();
    int code = replay                    ? runPlayback(runner, *replay, options.headless)
               : !options.script.empty() ? runScript(runner, options.script)
               : !options.headless       ? runner.runWindowLoop()
                                         : runFrames(runner, options);
    // The player has been told; a driven run must not pass for a good one.
    if (code == 0 && ui::installDamaged()) code = 1;
    // The window as the player left it, for the next start.
    if (const std::optional<engine::WindowPlace> left = runner.windowPlace(); left && opened) {
        shell::saveWindowSettings(engine::FileUtils::instance().getWritablePath(),
                                  shell::settingsAfterRun(settings, *opened, *left));
    }
    runner.shutDown();
    engine::KeyValueStore::shared().close();
    shell::dropPlaybackFolder();
    engine::log("pipplefox: finished with %d", code);
    return code;
}
