// The one choice of runner.
#include "engine/Runner.h"

#include "engine/HeadlessRunner.h"
#include "engine/WindowRunner.h"
#if defined(__EMSCRIPTEN__)
#include "engine/BrowserRunner.h"
#endif

namespace engine {

// Builds the browser runner in an Emscripten build, without looking at options.headless; elsewhere
// that flag decides between the headless and the window runner.
std::unique_ptr<Runner> makeRunner(const RunnerOptions& options) {
#if defined(__EMSCRIPTEN__)
    return std::make_unique<BrowserRunner>(options);
#endif
    if (options.headless) return std::make_unique<HeadlessRunner>(options);
    return std::make_unique<WindowRunner>(options);
}

}  // namespace engine
