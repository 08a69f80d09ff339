// The one choice of runner.
#include "engine/Runner.h"

#include "engine/HeadlessRunner.h"
#include "engine/WindowRunner.h"

namespace engine {

std::unique_ptr<Runner> makeRunner(const RunnerOptions& options) {
    if (options.headless) return std::make_unique<HeadlessRunner>(options);
    return std::make_unique<WindowRunner>(options);
}

}  // namespace engine
