// The pipplefox executable: reads the command line, sets up files and logging, and runs the
// game in a window, headless for a number of frames, or under a driver script (headless on a
// virtual clock, or in a window in real time).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/run/Runner.h"
#include "engine/sdl/MakeRunner.h"
#include "engine/store/KeyValueStore.h"
#if defined(__EMSCRIPTEN__)
#include "engine/run/PageLoop.h"
#endif
#include "engine/run/RunnerScriptHost.h"
#include "engine/run/ScriptRunner.h"
#include "promo/AppsManager.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSettings.h"
#include "shell/EditorLaunch.h"
#include "shell/EditorLevelCheck.h"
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
#include "ui/Services.h"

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
int runScript(engine::Runner& runner, const std::string& path) {
    engine::ScriptCommandSet commands;
    shell::registerGameScriptCommands(commands);
    engine::RunnerScriptHost host(runner);
    return engine::ScriptRunner(host, commands).runFile(path) ? 0 : 1;
}

int runFrames(engine::Runner& runner, const shell::LaunchOptions& options) {
    for (int i = 0; i < options.frames && !runner.finished(); ++i) runner.frame();
    if (!options.screenshot.empty() && !runner.saveScreenshot(options.screenshot)) return 1;
    return 0;
}

// The playback's verdict is the exit code; a layout other than the recording's cannot be played.
int runPlayback(engine::Runner& runner, const Replay& replay, bool headless) {
    if (std::string problem = shell::playbackProblem(replay); !problem.empty()) {
        engine::log("%s", problem.c_str());
        return 2;
    }
    if (headless) {
        shell::runHeadlessPlayback(runner, replay);
    } else {
        engine::runUntilFinished(runner);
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

#if defined(__EMSCRIPTEN__)
// The browser calls the frames after main has returned to it, so what they use lives on. A
// script given on the command line (the page's own) runs as one handed in later would.
[[noreturn]] void playInPage(engine::Runner& runner, const std::string& script) {
    static engine::ScriptCommandSet commands;
    shell::registerGameScriptCommands(commands);
    static engine::PageLoop page(runner, commands);
    if (!script.empty()) page.driveFile(script);
    page.run();
}
#endif

// Launches the game on the runner and plays what the command line asks for; the exit code.
int play(engine::Runner& runner, GameApp& app, const shell::LaunchOptions& options,
         const std::optional<Replay>& replay) {
    if (!runner.start(app)) return 1;
#if defined(__EMSCRIPTEN__)
    playInPage(runner, options.script);
#endif
    int code = replay                    ? runPlayback(runner, *replay, options.headless)
               : !options.script.empty() ? runScript(runner, options.script)
               : !options.headless       ? engine::runUntilFinished(runner)
                                         : runFrames(runner, options);
    // The player has been told; a driven run must not pass for a good one.
    if (code == 0 && ui::installDamaged()) code = 1;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__EMSCRIPTEN__)
    engine::PageLoop::logToConsole();
    engine::PageLoop::keepRecordInBrowserStorage();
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
        for (const std::string& kept : done.kept) std::printf("pipplefox: %s\n", kept.c_str());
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
    if (!options.editPack.empty()) {
        const std::string problem = shell::prepareEditing(
            options.editPack, engine::FileUtils::instance().getWritablePath());
        if (!problem.empty()) return refuse(problem);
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
    if (options.editPack.empty()) {
        shell::setUpFirstScene(options.level, replay.has_value());
    } else {
        shell::setUpEditorFirst();
    }
    GameApp::setInstalledApps(options.installedApps);
    // A --frame is a phone's shape; a window without one takes any shape the player gives it.
    GameApp::setShapedByThePlayer(!options.headless && !options.frame);
#if defined(__EMSCRIPTEN__)
    static GameApp app;  // the page's frames run after main has returned to the browser
#else
    GameApp app;
#endif
    const std::string userFolder = engine::FileUtils::instance().getWritablePath();
    const shell::DesktopSettings settings = shell::loadSettings(userFolder);
    playOptions() = shell::loadPlayOptions(userFolder);
    // Before the runner starts: it takes the back and fullscreen keys from the same table.
    ui::setKeyboardBindings(shell::loadKeyBindings(userFolder));
    ui::services().provide<PlayOptionsKeeper>(
        std::make_shared<shell::PlaySettingsKeeper>(userFolder));
#if !defined(__EMSCRIPTEN__)
    // Here and not with the screens: only the game itself may start copies of itself, never a
    // test binary that registers the screens. A browser starts no processes, so there the editor
    // has no check.
    ui::services().provide<editor::LevelChecker>(shell::thisProgramsLevelCheck());
#endif
    AppsManager::getInstance()->setServerAddress(options.promoServer.empty() ? settings.promoServer
                                                                             : options.promoServer);
    engine::RunnerOptions run = shell::runnerOptions(options, settings);
    // The window as the player left it, for the next start.
    run.windowClosing = [&settings](const engine::WindowPlace& opened,
                                    const engine::WindowPlace& left) {
        shell::saveWindowSettings(engine::FileUtils::instance().getWritablePath(),
                                  shell::settingsAfterRun(settings, opened, left));
    };
    std::unique_ptr<engine::Runner> runner = engine::makeRunner(run);
    const int code = play(*runner, app, options, replay);
    runner.reset();  // the window closes and the libraries end before the record does
    engine::KeyValueStore::shared().close();
    shell::dropPlaybackFolder();
    engine::log("pipplefox: finished with %d", code);
    return code;
}
