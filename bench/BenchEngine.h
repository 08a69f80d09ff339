// The engine as the benchmarks run the game: quiet, at the 720x1280 design size, the built
// assets found through the game's own search order, no sound, and a fixed local time.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "shell/GameApp.h"

inline void setUpBenchEngine() {
    engine::setLogQuiet(true);
    engine::Director& d = engine::Director::instance();
    d.reset();
    d.setFrameSize({720, 1280});
    d.setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(PIPPLEFOX_BENCH_ASSET_DIR);
    files.setSearchPaths(GameApp::searchOrder());
    engine::AudioEngine::shared().useSilentBackend();
    engine::Clock::setLocalTime(2024, 5, 1, 12, 0, 0);
}
