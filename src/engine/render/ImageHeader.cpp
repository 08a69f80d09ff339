// Picture sizes read from PNG and JPEG headers.
#include "engine/render/ImageHeader.h"

namespace engine {
namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::optional<ImageHeader> sized(ImageKind kind, uint32_t width, uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return ImageHeader{kind, width, height};
}

std::optional<ImageHeader> pngHeader(std::string_view bytes) {
    // The signature, then IHDR first: length (13), type, width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return sized(ImageKind::Png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning) share the range without being frames.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool standsAlone(uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

std::optional<ImageHeader> jpegHeader(std::string_view bytes) {
    size_t at = 2;  // past the start-of-image marker
    while (at < bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        while (at < bytes.size() && static_cast<uint8_t>(bytes[at]) == 0xFF) ++at;  // fill bytes
        if (at >= bytes.size()) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(bytes[at++]);
        if (standsAlone(marker)) continue;
        // Image data or its end before any frame: there is no size to read.
        if (marker == 0xDA || marker == 0xD9 || at + 2 > bytes.size()) return std::nullopt;
        const size_t length = bigEndian(bytes, at, 2);
        if (length < 2 || at + length > bytes.size()) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // length, precision, height, width
            if (length < 7) return std::nullopt;
            return sized(ImageKind::Jpeg, bigEndian(bytes, at + 5, 2), bigEndian(bytes, at + 3, 2));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return pngHeader(bytes);
    if (bytes.starts_with("\xFF\xD8")) return jpegHeader(bytes);
    return std::nullopt;
}

}  // namespace engine
