// Cost of one committed set, one get and one atomic addition on a real database file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

// A store in a fresh folder under the temp folder, removed afterwards.
struct BenchStore {
    std::filesystem::path dir;
    engine::KeyValueStore store;
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        store.open((dir / "record.db").string());
        for (int level = 1; level <= 110; ++level) {
            store.setIntegerForKey(std::string("level_") + std::to_string(level) + "_HightScore",
                                   level * 100);
        }
    }
    ~BenchStore() {
        store.close();
        std::filesystem::remove_all(dir);
    }
};

void BM_SetInteger(benchmark::State& state) {
    BenchStore b;
    std::int32_t value = 0;
    for (auto _ : state) b.store.setIntegerForKey("nutTotalCount", ++value);
}
BENCHMARK(BM_SetInteger);

void BM_GetInteger(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store.getIntegerForKey("level_57_HightScore"));
}
BENCHMARK(BM_GetInteger);

void BM_AddInteger(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store.addIntegerForKey("nutTotalCount", 1));
}
BENCHMARK(BM_AddInteger);

}  // namespace

BENCHMARK_MAIN();
