// Texture-atlas frame sheets (property lists in the widely used format 2/3 layout) read into
// plain data; the sprite-frame cache turns the entries into frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PlistValue.h"

namespace engine {

struct SheetPoint {
    float x = 0;
    float y = 0;
};

struct SheetSize {
    float w = 0;
    float h = 0;
};

struct SheetRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// One named frame. `frame` is the frame's rectangle in the texture as the sheet writes it
// (width and height of the unrotated picture; a rotated frame occupies h x w in the texture).
struct FrameSheetEntry {
    std::string name;
    SheetRect frame;
    SheetPoint offset;
    bool rotated = false;
    SheetSize sourceSize;
};

struct FrameSheet {
    std::string textureFile;              // as the sheet names it, relative to the sheet's folder
    SheetSize textureSize;                // zero when the sheet does not say
    std::vector<FrameSheetEntry> frames;  // in file order
};

// Reads a sheet; `sheetName` only labels log lines. Frames with malformed or out-of-texture
// geometry are skipped with a log line "frames: [sheet] ...". None when the sheet has no
// "frames" dictionary.
std::optional<FrameSheet> readFrameSheet(const PlistValue& root, std::string_view sheetName);
std::optional<FrameSheet> parseFrameSheet(std::string_view bytes, std::string_view sheetName);

// The sheet's "{x,y}" and "{{x,y},{w,h}}" strings; none when malformed or not finite.
std::optional<SheetPoint> parseSheetPoint(std::string_view text);
std::optional<SheetRect> parseSheetRect(std::string_view text);

}  // namespace engine
