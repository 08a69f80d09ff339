// Turns the launch options into the engine's set-up: the log copies, the asset root, overlay and
// writable folders, this run's mutes, and the runner's window or headless frame.
#pragma once

#include <string>

#include "engine/run/RunnerOptions.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSettings.h"

namespace shell {

// Points the log, the asset root, the overlays and the writable folder (where the game opens
// its record at launch) where the options say. Call before the engine starts, so the first
// lines already reach the log file.
// Without --datadir the asset root is the installed data folder beside the binary when there is
// one, else the build tree's. The whole log is kept in the user folder as pipplefox.log.
void prepareEnvironment(const LaunchOptions& options);
// Why this launch cannot start once the asset root is known ("" when it can): a level that has
// no level file would open on an empty board.
std::string launchProblem(const LaunchOptions& options);
// A window takes its size and fullscreen from settings.ini unless the command line says
// otherwise; a headless run ignores the settings. The back and fullscreen keys are the key
// table's (ui::setKeyboardBindings) in either.
engine::RunnerOptions runnerOptions(const LaunchOptions& options, const DesktopSettings& settings);

}  // namespace shell
