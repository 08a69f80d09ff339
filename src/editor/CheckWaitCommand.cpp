// The driver's wait for the editor's check.
#include "editor/CheckWaitCommand.h"

#include <chrono>
#include <thread>

#include "editor/LevelChecker.h"
#include "engine/core/Log.h"
#include "engine/run/ScriptHost.h"
#include "ui/Services.h"

namespace editor {
namespace {

// Seconds of real time, used when the script gives no number.
constexpr double kDefaultLimit = 600;

// Drives the frames itself while it waits and returns nullopt in every case: a missing checker or
// a timeout is only logged. The limit is measured on the steady clock, apart from the script's own
// clock. With a limit of 0 the deadline has already passed, so no frame is stepped and a running
// check is reported at once.
std::optional<std::string> waitForCheck(engine::ScriptHost& host,
                                        const engine::ScriptCommand& command) {
    const double limit = command.args.empty() ? kDefaultLimit : command.number(0);
    LevelChecker* checker = ui::services().find<LevelChecker>();
    if (!checker) {
        engine::log("editor: [check] no check in this game to wait for");
        return std::nullopt;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    // The check is running until the editor's frame has taken its result in.
    while (checker->running() && std::chrono::steady_clock::now() < until) {
        host.stepFrame();
        // Without this pause the loop would spin through frames as fast as the processor allows.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (checker->running()) engine::log("editor: [check] still running after %gs", limit);
    return std::nullopt;
}

}  // namespace

void registerCheckWaitCommand(engine::ScriptCommandSet& commands) {
    commands.add("check-wait", {{engine::ScriptArg::NonNegativeNumber, "SECONDS", true}},
                 waitForCheck);
}

}  // namespace editor
