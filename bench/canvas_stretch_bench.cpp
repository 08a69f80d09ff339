// Enlarging a design-sized canvas into a large window: a whole frame, and the share of one a
// level in play changes (a tenth of the window), at the factors of 1080x1920 and 2160x3840.
// items/s is window pixels a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/CanvasStretch.h"

using namespace engine;

namespace {

void stretch(benchmark::State& state, int windowWidth, int windowHeight, int areaTenths) {
    const float factor = windowWidth / 720.0f;
    const int cw = canvasSide(windowWidth, factor), ch = canvasSide(windowHeight, factor);
    std::vector<uint32_t> canvas(static_cast<size_t>(cw) * ch);
    for (size_t i = 0; i < canvas.size(); ++i) canvas[i] = static_cast<uint32_t>(i * 2654435761u);
    std::vector<uint32_t> window(static_cast<size_t>(windowWidth) * windowHeight);
    CanvasStretch stretcher(windowWidth, windowHeight, cw, ch, factor);
    const PixelRect area{0, 0, windowWidth, windowHeight * areaTenths / 10};
    for (auto _ : state) {
        stretcher.stretch({canvas.data(), cw, ch, cw},
                          {window.data(), windowWidth, windowHeight, windowWidth}, area);
        benchmark::DoNotOptimize(window.data());
    }
    state.SetItemsProcessed(state.iterations() * area.area());
}

}  // namespace

BENCHMARK_CAPTURE(stretch, whole_1080x1920, 1080, 1920, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stretch, tenth_1080x1920, 1080, 1920, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stretch, whole_2160x3840, 2160, 3840, 10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
