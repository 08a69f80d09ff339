// The kind and size a PNG or JPEG picture declares in its first bytes, read without decoding
// it: a picture too large to hold is refused before any memory goes to its pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class ImageKind { Png, Jpeg };

struct ImageHeader {
    ImageKind kind;
    uint32_t width;
    uint32_t height;
};

// The PNG's IHDR, or the JPEG's first start-of-frame marker found by walking its segments.
// None for any other format, a truncated header, or a zero width or height.
std::optional<ImageHeader> readImageHeader(std::string_view bytes);

// The longest side a picture may have; larger ones would take more memory than the game has.
inline constexpr uint32_t kMaxImageSide = 4096;

inline bool fitsImageBudget(const ImageHeader& header) {
    return header.width <= kMaxImageSide && header.height <= kMaxImageSide;
}

}  // namespace engine
