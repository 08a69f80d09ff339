// Turns the launch options into the engine's set-up: the log copy, the asset root, overlay and
// writable folders, and the runner's window or headless frame.
#pragma once

#include "engine/AppRunner.h"
#include "shell/CommandLine.h"

namespace shell {

// Points the log, the asset root, the overlays and the writable folder (where the game opens
// its record at launch) where the options say. Call before the engine starts, so the first
// lines already reach the log file.
void prepareEnvironment(const LaunchOptions& options);
engine::RunnerOptions runnerOptions(const LaunchOptions& options);

}  // namespace shell
