// Turns the launch options into the engine's set-up: the log copy, the asset root, overlay and
// writable folders, the save record, and the runner's window or headless frame.
#pragma once

#include "engine/AppRunner.h"
#include "shell/CommandLine.h"

namespace shell {

// The save record's file in the writable folder.
// The same file the game application opens at launch.
inline constexpr const char* kSaveRecordFile = "UserDefault.sqlite";

// Points the log, the files and the save record where the options say. Call before the engine
// starts, so the first lines already reach the log file.
void prepareEnvironment(const LaunchOptions& options);
engine::RunnerOptions runnerOptions(const LaunchOptions& options);

}  // namespace shell
