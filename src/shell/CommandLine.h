// The command line of the pipplefox executable and the options of this run that game code reads
// (the installed-apps list, until the game application takes it over).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace shell {

struct LaunchOptions {
    bool headless = false;
    std::string script;                 // --script FILE; needs --headless
    std::string assets;                 // --assets DIR, the asset root
    std::vector<std::string> overlays;  // --overlay DIR..., searched before the asset root
    std::string userDir;                // --userdir DIR, the writable folder
    // --frame WxH, the frame size the resolution policy sees. Without it a window opens at its
    // default size and a headless run uses 720 x 1280.
    std::optional<engine::Size> frame;
    std::string logFile;                     // --log FILE, a copy of the engine log
    std::vector<std::string> installedApps;  // --installed-apps a,b
    // --level N: the first scene is level N's game scene (level 1 until the splash exists).
    int level = 1;
    // Headless without a script: the frames to run and the picture of the last one.
    int frames = 60;
    std::string screenshot;
};

struct CommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // why the options are missing: the offending argument and what is wrong
};

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);
CommandLine parseCommandLine(int argc, const char* const* argv);
const char* commandLineUsage();

// The options this run was started with; main sets them once, before the engine starts.
void setLaunchOptions(LaunchOptions options);
const LaunchOptions& launchOptions();

}  // namespace shell
