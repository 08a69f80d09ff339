// The reader of XML property lists (level files, frame sheets, particle files).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/PlistValue.h"

namespace engine {

struct PlistLimits {
    int maxDepth = 64;  // nested arrays and dictionaries
    std::size_t maxBytes = 16 * 1024 * 1024;
};

// Parses a whole property list: a <plist> root holding one value. On failure returns none and,
// when `error` is given, sets it to "line N: what went wrong". Never logs; never throws.
std::optional<PlistValue> parsePlist(std::string_view bytes, std::string* error = nullptr,
                                     const PlistLimits& limits = {});

// Reads the file at `path` (already resolved; no search paths) and parses it. Logs
// "plist: [path] ..." and returns none when the file is missing, too large or malformed; `why`,
// when given, is then set to what the line says after the path ("line 3: ...").
std::optional<PlistValue> readPlistFile(const std::string& path, const PlistLimits& limits = {},
                                        std::string* why = nullptr);

}  // namespace engine
