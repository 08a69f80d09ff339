// One bot decision (every probe for both queued bubbles, every landing tried) on the largest
// level's board as the game shows it at the start of play. Reports the median and the 99th
// percentile of single decisions besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "BenchLevel.h"
#include "play/bot/BotPlaythrough.h"

namespace {

constexpr float kW = 720.0f;
constexpr float kH = 1280.0f;

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_BotDecisionLevel110(benchmark::State& state) {
    std::optional<BoardCells> file = benchLevelBoard(110);
    if (!file) {
        state.SkipWithError("level 110 not found under PIPPLEFOX_BENCH_ASSET_DIR");
        return;
    }
    BoardCells board = *file;
    constexpr int curLevel = 109;
    srand48(110);
    applyRandomReplacements(board, curLevel, [] { return lrand48(); });
    const BoardBubbleList list = bubbleListFor(board, kH);
    // The rest height of level 110, pulled down by the catch-up as in play.
    std::vector<float> ys;
    for (const BoardBubble& b : list) ys.push_back(b.pos.y);
    float boardY = ((curLevel + 1) / 8 + 3) * 128.0f;
    boardY -= catchUpDrop(findLowestBubble(ys, boardY, DangerLine{}).gap);

    ShotPlanner planner;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ShotPlan plan = planner.plan(board, list, BUBBLE_RED, BUBBLE_BLUE, boardY, kW, kH);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plan);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["bubbles"] = static_cast<double>(list.size());
    state.counters["aims"] = static_cast<double>(aimReleasePoints(kW, kH, 0.5f).size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_BotDecisionLevel110)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
