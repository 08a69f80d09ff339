// Resampling pictures.
#include "engine/render/ImageScale.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each target pixel along one axis, the source pixels it takes and their weights (summing
// to one).
std::vector<std::vector<Tap>> axisTaps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        std::vector<Tap>& out = taps[static_cast<size_t>(i)];
        if (to <= from) {
            const double lo = i * ratio, hi = (i + 1) * ratio;
            for (int j = static_cast<int>(lo); j < from && j < hi; ++j) {
                const double cover = std::min<double>(hi, j + 1) - std::max<double>(lo, j);
                if (cover > 0) out.push_back({j, static_cast<float>(cover / ratio)});
            }
        } else {
            const double centre = (i + 0.5) * ratio - 0.5;
            const int j = static_cast<int>(std::floor(centre));
            const float t = static_cast<float>(centre - j);
            out.push_back({std::clamp(j, 0, from - 1), 1 - t});
            out.push_back({std::clamp(j + 1, 0, from - 1), t});
        }
    }
    return taps;
}

using Premultiplied = std::array<float, 4>;

Premultiplied premultiplied(const uint8_t* p) {
    const float a = p[3] / 255.0f;
    return {p[0] * a, p[1] * a, p[2] * a, static_cast<float>(p[3])};
}

// The nearest byte, halves away from zero, of a value within 0..255: a float plus a half is
// exact in a double, so truncating it rounds as std::lround does, without a library call for
// each of a picture's channels.
uint8_t nearestByte(float v) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5));
}

void store(const Premultiplied& c, uint8_t* out) {
    const float a = std::clamp(c[3], 0.0f, 255.0f);
    const float unmultiply = a > 0 ? 255.0f / a : 0;
    for (int k = 0; k < 3; ++k) out[k] = nearestByte(std::clamp(c[k] * unmultiply, 0.0f, 255.0f));
    out[3] = nearestByte(a);
}

}  // namespace

int scaledSide(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(pixels * scale)));
}

Image scaleImage(const Image& source, int width, int height) {
    assert(source.valid() && width > 0 && height > 0);
    if (width == source.width && height == source.height) return source;
    const auto across = axisTaps(source.width, width);
    const auto down = axisTaps(source.height, height);
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(out.byteCount());
    // One target row at a time: the source rows it takes, blended into one row, then resampled
    // across; only a row of the picture is ever held apart from the two pictures.
    std::vector<Premultiplied> row(static_cast<size_t>(source.width));
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), Premultiplied{});
        for (const Tap& t : down[static_cast<size_t>(y)]) {
            const uint8_t* src = &source.rgba[static_cast<size_t>(t.index) * source.width * 4];
            for (int x = 0; x < source.width; ++x) {
                const Premultiplied c = premultiplied(src + 4 * x);
                for (int k = 0; k < 4; ++k) row[static_cast<size_t>(x)][k] += c[k] * t.weight;
            }
        }
        uint8_t* dst = &out.rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            Premultiplied c{};
            for (const Tap& t : across[static_cast<size_t>(x)]) {
                for (int k = 0; k < 4; ++k) c[k] += row[static_cast<size_t>(t.index)][k] * t.weight;
            }
            store(c, dst + 4 * x);
        }
    }
    return out;
}

}  // namespace engine
