// The one choice of runner, made once at start-up: every runner there is runs on SDL.
#pragma once

#include <memory>

#include "engine/run/Runner.h"
#include "engine/run/RunnerOptions.h"

namespace engine {

// The runner the options ask for: headless or a window (in a browser, the page's).
std::unique_ptr<Runner> makeRunner(const RunnerOptions& options);

}  // namespace engine
