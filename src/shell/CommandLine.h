// The command line of the pipplefox executable and the options of this run that game code reads
// (the installed-apps list, until the game application takes it over).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/RendererChoice.h"

namespace shell {

struct LaunchOptions {
    bool headless = false;
    std::string script;                 // --script FILE; in a window it runs in real time
    std::string assets;                 // --datadir DIR (or --assets DIR), the asset root
    std::vector<std::string> overlays;  // --overlay DIR..., searched before the asset root
    std::string userDir;                // --userdir DIR, the writable folder
    // --frame WxH, the frame size the resolution policy sees. Without it a window opens at its
    // default size and a headless run uses 720 x 1280.
    std::optional<engine::Size> frame;
    std::string logFile;                     // --log FILE, a copy of the engine log
    std::vector<std::string> installedApps;  // --installed-apps a,b
    // --level N: the first scene is level N's game scene; without it the launch goes through the
    // splash and the loading screen to the title.
    std::optional<int> level;
    // Headless without a script: the frames to run and the picture of the last one.
    int frames = 60;
    std::string screenshot;
    // --fullscreen (true) or --windowed (false); unset, settings.ini decides.
    std::optional<bool> fullscreen;
    // --no-sound, --no-music: silent for this run only; the player's switches stay as they are.
    bool noSound = false;
    bool noMusic = false;
    bool verbose = false;     // --verbose: every log line on the terminal
    std::string promoServer;  // --promo-server URL, an http or https address
    engine::RendererRequest renderer = engine::RendererRequest::Auto;  // --renderer
    std::string frameStats;  // --frame-stats FILE, written at exit
    // --export-save FILE, --import-save FILE: move the player record, then exit without a window.
    std::string exportSave;
    std::string importSave;
    // --replay FILE: play a recorded attempt back, in a window or headless.
    std::string replay;
    // --levels DIR: the level pack in DIR played in place of the game's own levels.
    std::string levelPack;
    // --edit DIR: the level editor on the pack folder DIR (made if missing).
    std::string editPack;
    // --check-levels DIR: no game of its own; the bot plays every level file of DIR.
    std::string checkLevels;
    int jobs = 0;        // --jobs N: games run at once by the check; 0, one per core
    int runs = 4;        // --runs N: the check's games per level for each bot
    int seedOffset = 0;  // --seed-offset K: the check's first seed
};

// What the command line asks for: a run of the game, or one of the answers that need no game.
enum class LaunchRequest { Run, Help, Version };

struct CommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // why the options are missing: the offending argument and what is wrong
    LaunchRequest request = LaunchRequest::Run;
};

// "http://host..." or "https://host..." as given, or none: the promotion catalogue is fetched
// over nothing else, and a server needs a name.
std::optional<std::string> webAddress(std::string_view text);

// Reads the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);
CommandLine parseCommandLine(int argc, const char* const* argv);
// --help: every option, one line each.
std::string commandLineHelp();
// The line printed under a command-line error, pointing at --help.
const char* commandLineHint();
// --version: the game's name and the version it was built as.
std::string versionLine();
// The version this game was built as ("0.4.0").
std::string gameVersion();

// The options this run was started with; main sets them once, before the engine starts.
void setLaunchOptions(LaunchOptions options);
const LaunchOptions& launchOptions();

}  // namespace shell
