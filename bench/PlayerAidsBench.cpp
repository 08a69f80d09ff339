// What the player's aids cost on level 110, on the real game scene past its intro: the aim
// preview per frame (a finger down in the aiming area, the preview's drawing, which works out
// the flight and snap through the board, for a fan of aims, most of them off the walls), and
// one hint (the bot's plan for the ready bubble and its guide put up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlRenderer.h"
#include "play/bot/HintGuide.h"
#include "play/bot/ShotPlanner.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "play/scene/PlayOptions.h"
#include "shell/GameApp.h"

namespace {

// Takes its samples by value, so sorting leaves the caller's vector as it was. The index is cut
// down, not rounded: with 10 samples, 0.99 * 9 = 8.91 gives index 8, the second largest. It needs
// at least one sample, since size() - 1 wraps on an empty vector.
double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Returns a borrowed pointer: the local reference ends here and the director keeps the scene
// alive, so use it only until the director is reset or given another scene. The level reaches the
// scene through the zero-based global curLevel (110 is stored as 109), which must therefore be set
// before the scene is built.
GameScene* startLevel(int level) {
    setUpBenchEngine();
    engine::Director& d = engine::Director::instance();
    curLevel = level - 1;
    engine::Ref<engine::Scene> scene = GameScene::scene();
    if (!scene) return nullptr;
    d.replaceScene(scene);
    d.mainLoopStep(1.0f / 60);
    d.queueTouch(engine::TouchPhase::Began, {360, 640});  // skips the intro
    // Half a second of game time; the touch queued above is handled within these steps.
    for (int i = 0; i < 30; ++i) d.mainLoopStep(1.0f / 60);
    // The cast yields null when the first child is not a GameScene, so callers have one null check
    // for both failures.
    return dynamic_cast<GameScene*>(scene->getChildren().front().get());
}

void BM_AimPreviewFrameLevel110(benchmark::State& state) {
    auto renderer = engine::HeadlessRenderer::create(720, 1280);
    engine::Director& d = engine::Director::instance();
    GameScene* game = startLevel(110);
    if (!game || !renderer) {
        state.SkipWithError("no game scene: are the assets built?");
        return;
    }
    // Attached only now, so the steps that open the level run without this renderer.
    d.setRenderer(renderer.get());
    playOptions().aimPreview = AimPreviewMode::Full;
    const std::vector<engine::Vec2> aims = aimReleasePoints(720, 1280, 4.0f);
    // No Ended touch follows, so the finger stays down throughout the measurement.
    d.queueTouch(engine::TouchPhase::Began, aims.front());
    d.mainLoopStep(1.0f / 60);
    AimPreview* preview = game->getAimPreview();
    if (!preview) {
        state.SkipWithError("the preview did not open");
        return;
    }
    std::vector<double> micros;
    std::size_t next = 0, corners = 0, outlined = 0;
    for (auto _ : state) {
        // Moving the aim stays outside the clock pair, so the percentiles cover drawing alone,
        // while the benchmark's own mean includes this call. The index wraps, so the fan repeats
        // once every aim has been used.
        preview->aimAt(aims[next++ % aims.size()]);
        const auto start = std::chrono::steady_clock::now();
        renderer->beginFrame({0, 0, 0, 255});
        preview->draw(*renderer, engine::AffineTransform::identity(), engine::Tint{});
        renderer->endFrame();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        // Read after the draw, which is what works out the path.
        corners += preview->path().size();
        // Adds 0 or 1, so the counter below becomes the share of frames that outlined a cell.
        outlined += preview->outlinedCell().has_value();
    }
    state.counters["bubbles"] = static_cast<double>(game->getBubbleLayer()->getBubbleList().size());
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(micros.size());
    state.counters["outlined"] = static_cast<double>(outlined) / static_cast<double>(micros.size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    // The director was given a raw pointer to a renderer this function owns, so it is detached
    // before that renderer is destroyed.
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_AimPreviewFrameLevel110)->Unit(benchmark::kMicrosecond);

// The main loop is not stepped between hints, so each one is planned from the same moment of play.
void BM_HintLevel110(benchmark::State& state) {
    GameScene* game = startLevel(110);
    if (!game) {
        state.SkipWithError("no game scene: are the assets built?");
        return;
    }
    std::vector<double> micros;
    int shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shown += showHint(*game);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["shown"] = shown / static_cast<double>(micros.size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    engine::Director::instance().reset();
}
BENCHMARK(BM_HintLevel110)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
