// A picture's pixels in memory, in the engine's own terms: 32-bit RGBA (one byte each of red,
// green, blue and alpha, in that order), rows from the top, no padding between rows. Decoders
// fill it; a texture holds one and the renderer uploads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    // Every pixel the same colour.
    Image(int w, int h, Color4B fill) : width(w), height(h), rgba(byteCount()) {
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = fill.r;
            rgba[i + 1] = fill.g;
            rgba[i + 2] = fill.b;
            rgba[i + 3] = fill.a;
        }
    }

    std::size_t byteCount() const {
        return width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 0;
    }
    // Has a size and exactly the bytes that size needs.
    bool valid() const { return byteCount() > 0 && rgba.size() == byteCount(); }
};

}  // namespace engine
