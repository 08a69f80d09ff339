// The level board's costs: building the game scene of the largest level with warm caches, and
// one headless frame (timers, actions, drawing) of a running game scene.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchEngine.h"
#include "BenchLevel.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/rules/LevelFile.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "shell/GameApp.h"

namespace {

void BuildLargestLevelScene(benchmark::State& state) {
    setUpBenchEngine();
    const int level = largestLevel();
    curLevel = level - 1;
    if (!GameScene::scene()) {  // also warms the texture and frame caches
        state.SkipWithError("no game scene: are the assets built?");
        return;
    }
    for (auto _ : state) {
        engine::Ref<engine::Scene> scene = GameScene::scene();
        benchmark::DoNotOptimize(scene.get());
    }
    state.counters["level"] = level;
    engine::Director::instance().reset();
}
BENCHMARK(BuildLargestLevelScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The largest level's scene, stepped past its intro so the cannon, the fox and the timers of
// play run; none when the assets are missing.
GameScene* startLargestLevel(int level) {
    curLevel = level - 1;
    engine::Ref<engine::Scene> scene = GameScene::scene();
    if (!scene) return nullptr;
    engine::Director& d = engine::Director::instance();
    d.replaceScene(scene);
    for (int i = 0; i < 200; ++i) d.mainLoopStep(1.0f / 60);
    return dynamic_cast<GameScene*>(scene->getChildren().front().get());
}

void RunningGameSceneFrame(benchmark::State& state) {
    setUpBenchEngine();
    auto renderer = engine::HeadlessRenderer::create(720, 1280);
    engine::Director& d = engine::Director::instance();
    d.setRenderer(renderer.get());
    const int level = largestLevel();
    GameScene* game = startLargestLevel(level);
    if (!game) {
        state.SkipWithError("no game scene: are the assets built?");
        return;
    }
    for (auto _ : state) {
        d.mainLoopStep(1.0f / 60);
        // Left alone the board sinks to the line and the level ends; measure play, not the
        // empty board after it, so a finished level starts again off the clock.
        if (game->getGameState() == GameState::Lost ||
            game->getBubbleLayer()->getBubbleList().empty()) {
            state.PauseTiming();
            game = startLargestLevel(level);
            state.ResumeTiming();
        }
    }
    state.counters["quads"] = renderer->lastFrameQuads();
    d.reset();
    d.setRenderer(nullptr);
}
BENCHMARK(RunningGameSceneFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
