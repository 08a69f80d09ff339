// The level map's costs: building the map scene with warm caches (the seven pages, all 110
// buttons with their locks and numbers, the marker and the HUD), and one headless frame of the
// map while it scrolls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "progression/MainMenuLayer.h"
#include "record/PlayerRecord.h"
#include "shell/GameApp.h"
#include "shell/ScreenSetup.h"

namespace {

// A player halfway up the map: passed levels, the marker and locked ones all on it.
constexpr int kFrontier = 60;

void setUpEngine() {
    setUpBenchEngine();
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / "pipplefox_map_bench.sqlite";
    std::filesystem::remove(store);
    engine::KeyValueStore::shared().close();
    engine::KeyValueStore::shared().open(store.string());
    record::record().writeFirstLaunchValues();
    record::record().set(record::kPassLevel, kFrontier);
    shell::registerScreens();
}

void BuildMapScene(benchmark::State& state) {
    setUpEngine();
    if (!MainMenuLayer::scene()) {  // also warms the texture cache
        state.SkipWithError("no map: are the assets built?");
        return;
    }
    for (auto _ : state) {
        engine::Ref<engine::Scene> scene = MainMenuLayer::scene();
        benchmark::DoNotOptimize(scene.get());
    }
    engine::Director::instance().reset();
}
BENCHMARK(BuildMapScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void ScrollingMapFrame(benchmark::State& state) {
    setUpEngine();
    auto renderer = engine::HeadlessRenderer::create(720, 1280);
    engine::Director& d = engine::Director::instance();
    d.setRenderer(renderer.get());
    engine::Ref<engine::Scene> scene = MainMenuLayer::scene();
    if (!scene) {
        state.SkipWithError("no map: are the assets built?");
        return;
    }
    d.replaceScene(scene);
    for (int i = 0; i < 120; ++i) d.mainLoopStep(1.0f / 60);  // the marker has arrived
    auto* map = dynamic_cast<MainMenuLayer*>(scene->getChildren().front().get());
    float y = 0;
    for (auto _ : state) {
        // A steady scroll up the pages and back, one wheel-sized step a frame.
        y -= engine::ScrollView::kWheelStep;
        if (y < -7000) y = 0;
        map->scrollView()->setContentOffset({0, y});
        d.mainLoopStep(1.0f / 60);
    }
    state.counters["quads"] = renderer->lastFrameQuads();
    d.reset();
    d.setRenderer(nullptr);
}
BENCHMARK(ScrollingMapFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
