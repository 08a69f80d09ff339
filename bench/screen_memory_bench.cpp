// The real game launched as the executable launches it (any of its options; a window unless
// --headless), then walked screen by screen: level 1 as it comes up, after the bot has played it,
// level 2 opened over it, and level 1 again. Prints the start-up times (launch to the first
// drawn frame, and to the end of the frames that follow it) and the resident memory at every
// stop. Run it under xvfb-run where there is no display.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/run/Runner.h"
#include "engine/run/RunnerScriptHost.h"
#include "engine/run/ScriptRunner.h"
#include "engine/scene/FrameStepper.h"
#include "engine/sdl/MakeRunner.h"
#include "shell/CommandLine.h"
#include "shell/DesktopSettings.h"
#include "shell/GameApp.h"
#include "shell/GameScriptCommands.h"
#include "shell/LaunchEnvironment.h"
#include "shell/ScreenSetup.h"

namespace {

using Clock = std::chrono::steady_clock;

// The screens the walk stops at: each log-mark prints the memory held there.
constexpr const char* kWalk = R"(clock 2024-05-01 09:30:00
wait 2
log-mark level 1 shown
autoplay 90
wait 2
log-mark level 1 played
level 2
wait 2
log-mark level 2 shown
level 1
wait 2
log-mark level 1 again
)";

// The frames after the first that the start-up time includes: the pictures a screen loads late
// (its sheets, its first uploads) land in them.
constexpr int kSettleFrames = 30;

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    }
    return -1;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class MeasuringHost : public engine::RunnerScriptHost {
  public:
    using RunnerScriptHost::RunnerScriptHost;
    void logMark(const std::string& text) override {
        RunnerScriptHost::logMark(text);
        std::printf("%-18s resident %7.1f MB   peak %7.1f MB   decoded pictures %6.1f MB\n",
                    text.c_str(), statusKb("VmRSS") / 1024.0, statusKb("VmHWM") / 1024.0,
                    static_cast<double>(engine::Texture::pixelBytesHeld()) / (1024 * 1024));
    }
};

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point launch = Clock::now();
    shell::CommandLine line = shell::parseCommandLine(argc, argv);
    if (!line.options) {
        std::fprintf(stderr, "screen_memory_bench: %s\n", line.error.c_str());
        return 2;
    }
    shell::setLaunchOptions(*line.options);
    const shell::LaunchOptions& options = shell::launchOptions();
    shell::prepareEnvironment(options);
    shell::registerScreens();
    // The walk starts on a board, as it always has, so its start-up figures stay comparable.
    shell::setUpFirstScene(options.level.value_or(1), false);
    GameApp app;
    const shell::DesktopSettings settings =
        shell::loadSettings(engine::FileUtils::instance().getWritablePath());
    const std::unique_ptr<engine::Runner> runner =
        engine::makeRunner(shell::runnerOptions(options, settings));
    if (!runner->start(app)) return 1;
    const double started = msSince(launch);
    runner->frame(engine::kFixedStepSeconds);
    const double firstFrame = msSince(launch);
    for (int i = 0; i < kSettleFrames; ++i) runner->frame(engine::kFixedStepSeconds);
    const double settled = msSince(launch);
    std::printf(
        "start-up           engine and first scene %6.1f ms   first frame %6.1f ms   "
        "%d frames later %6.1f ms\n",
        started, firstFrame, kSettleFrames, settled);

    engine::ScriptCommandSet commands;
    shell::registerGameScriptCommands(commands);
    MeasuringHost host(*runner);
    const bool walked = engine::ScriptRunner(host, commands).runText(kWalk);
    runner->shutDown();
    return walked ? 0 : 1;
}
