// A large turning sprite drawn pixel by pixel into a window's pixels, as the title's glow behind
// the play button is every frame: the packed arithmetic against the channel-by-channel one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/TiltedQuad.h"

namespace {

constexpr int kSide = 220;  // the glow's side in a 450x800 window
constexpr int kWidth = 450, kHeight = 800;

// A round glow: solid in the middle, fading to clear at its rim, clear in the corners.
std::vector<uint32_t> glow() {
    std::vector<uint32_t> texels(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double r = std::hypot(x - kSide / 2.0, y - kSide / 2.0) / (kSide / 2.0);
            const auto alpha = static_cast<uint32_t>(std::clamp(1.6 - 1.6 * r, 0.0, 1.0) * 255);
            texels[size_t(y) * kSide + x] = alpha << 24 | 0xF0C040;
        }
    }
    return texels;
}

engine::TiltedQuad turned(float degrees) {
    const float c = std::cos(degrees * float(M_PI) / 180),
                s = std::sin(degrees * float(M_PI) / 180);
    auto corner = [&](float u, float v) {
        const float dx = u - kSide / 2.0f, dy = v - kSide / 2.0f;
        return engine::TiltedCorner{225 + dx * c - dy * s, 400 + dx * s + dy * c, u, v};
    };
    const engine::TiltedCorner corners[4] = {corner(0, kSide), corner(kSide, kSide), corner(0, 0),
                                             corner(kSide, 0)};
    return *engine::tiltedQuadOf(corners);
}

void TurningGlow(benchmark::State& state) {
    const auto path = static_cast<engine::TiltedPath>(state.range(0));
    const std::vector<uint32_t> texels = glow();
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0x204060);
    const engine::PixelPlane target{pixels.data(), kWidth, kHeight, kWidth, {16, 8, 0, -1}};
    const engine::TexelPlane picture{texels.data(), kSide, kSide, kSide};
    float degrees = 0;
    for (auto _ : state) {
        engine::drawTiltedQuad(target, picture, turned(degrees), {0, 0, kWidth, kHeight}, path);
        degrees += 1.2f;  // a turn in five seconds at 60 frames a second
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

}  // namespace

BENCHMARK(TurningGlow)
    ->Arg(static_cast<int>(engine::TiltedPath::Packed))
    ->Arg(static_cast<int>(engine::TiltedPath::PerChannel))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
