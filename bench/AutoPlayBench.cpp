// The bot through the real game scene, headless: a frame of the largest level in full play (a
// shot in flight while the last clear's bursts, droplets and falling group still run), one bot
// decision read from the scene, and the bot playing level 1 to its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchEngine.h"
#include "BenchLevel.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "play/bot/AutoPlayer.h"
#include "play/rules/LevelFile.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/LevelCommand.h"

namespace {

constexpr float kFrame = 1.0f / 60;

engine::Director& director() {
    return engine::Director::instance();
}

// Opens the level and steps until its scene runs; none when it cannot be opened.
GameScene* openAndRun(int level) {
    engine::Ref<engine::Scene> scene = makeLevelScene(level);
    if (!scene) return nullptr;
    director().replaceScene(scene);
    director().mainLoopStep(kFrame);
    return runningGameScene();
}

void step(AutoPlayer& bot) {
    director().mainLoopStep(kFrame);
    bot.update(kFrame);
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The board holds more children than listed bubbles while cleared bubbles burst and fallen
// ones drop.
bool animating(const GameScene& scene) {
    const BubbleLayer& board = *scene.getBubbleLayer();
    return board.getChildrenCount() > board.getBubbleList().size() + 2;
}

// Plays the bot until a shot's clear has just finished (its group now falls, its droplets fly),
// then fires the next shot at once; false when the level ends first.
bool reachFullPlay(AutoPlayer& bot, ShotPlanner& planner) {
    GameScene* scene = nullptr;
    bool wasClearing = false;
    while (bot.status() == AutoPlayStatus::Playing) {
        step(bot);
        scene = bot.scene();
        if (!scene) continue;
        const bool clearing = scene->isClearing();
        if (wasClearing && !clearing && animating(*scene)) {
            const ShotPlan plan = planForScene(*scene, planner, {});
            if (!plan.found) return false;
            director().queueTouch(engine::TouchPhase::Began, plan.release);
            director().queueTouch(engine::TouchPhase::Ended, plan.release);
            return true;
        }
        wasClearing = clearing;
    }
    return false;
}

void FullPlayFrameLargestLevel(benchmark::State& state) {
    setUpBenchEngine();
    auto renderer = engine::HeadlessRenderer::create(720, 1280);
    director().setRenderer(renderer.get());
    const int level = largestLevel();
    std::vector<double> frameMs;
    ShotPlanner planner;
    for (auto _ : state) {
        state.PauseTiming();
        director().reset();
        if (!openAndRun(level)) {
            state.SkipWithError("no game scene: are the assets built?");
            break;
        }
        AutoPlayOptions options;
        options.logShots = false;
        AutoPlayer bot(options);
        const bool full = reachFullPlay(bot, planner);
        state.ResumeTiming();
        if (!full) continue;
        // The frames of the new shot's flight, with the earlier clear's animations running.
        GameScene* scene = bot.scene();
        for (int i = 0; i < 40; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            director().mainLoopStep(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            if (!scene->isFlying() && i > 4) break;
            if (animating(*scene))
                frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    if (!frameMs.empty()) {
        state.counters["frames"] = static_cast<double>(frameMs.size());
        state.counters["median_ms"] = percentile(frameMs, 0.5);
        state.counters["p99_ms"] = percentile(frameMs, 0.99);
    }
    state.counters["level"] = level;
    director().reset();
    director().setRenderer(nullptr);
}
BENCHMARK(FullPlayFrameLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(30);

// One decision as the bot takes it: the board, the list and the queue read from the scene,
// then every probe.
void BotDecisionThroughScene(benchmark::State& state) {
    setUpBenchEngine();
    const int level = static_cast<int>(state.range(0));
    GameScene* scene = openAndRun(level);
    if (!scene) {
        state.SkipWithError("no game scene: are the assets built?");
        return;
    }
    for (int i = 0; i < 200; ++i) director().mainLoopStep(kFrame);
    ShotPlanner planner;
    for (auto _ : state) {
        ShotPlan plan = planForScene(*scene, planner, {});
        benchmark::DoNotOptimize(plan);
    }
    state.counters["level"] = level;
    director().reset();
}
BENCHMARK(BotDecisionThroughScene)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

// Level 1 from its opening to the bot's win, headless, in wall time.
void BotPlaysLevelOne(benchmark::State& state) {
    setUpBenchEngine();
    auto renderer = engine::HeadlessRenderer::create(720, 1280);
    director().setRenderer(renderer.get());
    int shots = 0, won = 0;
    for (auto _ : state) {
        director().reset();
        engine::Clock::setLocalTime(2024, 5, 1, 12, 0, 0);
        if (!openAndRun(1)) {
            state.SkipWithError("no game scene: are the assets built?");
            break;
        }
        AutoPlayOptions options;
        options.logShots = false;
        AutoPlayer bot(options);
        while (bot.status() == AutoPlayStatus::Playing) step(bot);
        shots = bot.shots();
        won = bot.status() == AutoPlayStatus::Won;
    }
    state.counters["shots"] = shots;
    state.counters["won"] = won;
    director().reset();
    director().setRenderer(nullptr);
}
BENCHMARK(BotPlaysLevelOne)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
