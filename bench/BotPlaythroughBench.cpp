// The bot playing whole levels on the board model. Before the timings it prints how the bot
// does on levels 1 to 20 (one seeded game each, the descent left out); the benchmark is the
// wall time of playing level 1 to its end.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchLevel.h"
#include "play/bot/BotPlaythrough.h"

namespace {

const char* outcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Won:
            return "won";
        case LevelOutcome::Lost:
            return "lost";
        case LevelOutcome::Playing:
            return "limit";
    }
    return "?";
}

PlaythroughOptions optionsFor(int levelNumber, long seed) {
    PlaythroughOptions options;
    options.curLevel = levelNumber - 1;
    options.seed = seed;
    return options;
}

void printLevelTable() {
    std::printf("level  bubbles  result  shots  swaps  score  gold  mispredicted\n");
    for (int level = 1; level <= 20; ++level) {
        const std::optional<BoardCells> board = benchLevelBoard(level);
        if (!board) {
            std::printf("%5d  level file missing\n", level);
            continue;
        }
        const PlaythroughResult r = playLevelModel(*board, optionsFor(level, level));
        std::printf("%5d  %7d  %6s  %5d  %5d  %5d  %4d  %12d\n", level, board->occupiedCount(),
                    outcomeName(r.outcome), r.shots, r.swaps, r.score, r.gold, r.mispredictions);
    }
    std::fflush(stdout);
}

void BM_BotPlaysLevel1(benchmark::State& state) {
    const std::optional<BoardCells> board = benchLevelBoard(1);
    if (!board) {
        state.SkipWithError("level 1 not found under PIPPLEFOX_BENCH_ASSET_DIR");
        return;
    }
    int shots = 0;
    for (auto _ : state) {
        const PlaythroughResult r = playLevelModel(*board, optionsFor(1, 1));
        shots = r.shots;
        benchmark::DoNotOptimize(r);
    }
    state.counters["shots"] = shots;
}
BENCHMARK(BM_BotPlaysLevel1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    printLevelTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
