// Turns the launch options into the engine's set-up: the log copy, the asset root, overlay and
// writable folders, the save record, and the runner's window or headless frame.
#pragma once

#include "engine/AppRunner.h"
#include "shell/CommandLine.h"

namespace shell {

// The save record's file in the writable folder.
inline constexpr const char* kSaveRecordFile = "save.sqlite";

// Points the log, the files and the save record where the options say. Call before the engine
// starts, so the first lines already reach the log file.
void prepareEnvironment(const LaunchOptions& options);
engine::RunnerOptions runnerOptions(const LaunchOptions& options);

}  // namespace shell
