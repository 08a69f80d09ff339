// Decompression of gzip or zlib streams (textures embedded in particle files).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Inflates one gzip or zlib stream, detected from its header. None when the stream is corrupt,
// truncated, or would inflate past `maxOutputBytes`.
std::optional<std::string> inflateBytes(std::string_view compressed, std::size_t maxOutputBytes);

}  // namespace engine
