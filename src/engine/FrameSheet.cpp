// Frame-sheet reading: format 2 keys (frame, offset, rotated, sourceSize) and their format 3
// names (textureRect, spriteOffset, textureRotated, spriteSourceSize).
#include "engine/FrameSheet.h"
#include "engine/FloatText.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {
namespace {

// Frames and textures past this are corrupt data, not art.
constexpr float kMaxCoordinate = 65536.0f;

// Reads `count` numbers from text shaped like "{a,b}" or "{{a,b},{c,d}}": braces, commas and
// blanks are separators; anything else besides the numbers makes it malformed.
bool readNumbers(std::string_view text, float* out, int count) {
    // Braces are skipped, not matched, so "1,2" and "{1 2}" read the same as "{1,2}". A line break
    // is no separator and fails the text. On failure out may already hold some of the numbers.
    int found = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++p;
            continue;
        }
        // Checked before the write below, so a surplus number fails the text instead of running
        // past the end of out.
        if (found == count) return false;
        // fromChars refuses a leading '+', so one is stepped over here; "++5" or a lone "+" still
        // fails.
        if (c == '+') ++p;
        float value = 0;
        const auto result = fromChars(p, end, value);
        // fromChars also accepts "inf" and "nan", which no coordinate may be.
        if (result.ec != std::errc() || !std::isfinite(value)) return false;
        out[found++] = value;
        p = result.ptr;
    }
    return found == count;
}

// Bounds the size on both sides of zero. A sum of two finite floats that overflows to infinity
// fails too, so checkFrame can test f.x + f.w directly.
bool sane(float value) {
    return std::fabs(value) <= kMaxCoordinate;
}

// The first name wins whenever it is present: a malformed value under it is not replaced by the
// one under the second name.
const PlistValue* findEither(const PlistValue& dict, std::string_view a, std::string_view b) {
    const PlistValue* value = dict.find(a);
    return value ? value : dict.find(b);
}

// A missing, malformed, negative or huge size all give nullopt without a log line, and the callers
// put their own default in its place. A zero side is accepted.
std::optional<SheetSize> sizeOf(const PlistValue* value) {
    if (!value) return std::nullopt;
    auto point = parseSheetPoint(value->asString());
    if (!point || point->x < 0 || point->y < 0 || !sane(point->x) || !sane(point->y)) {
        return std::nullopt;
    }
    return SheetSize{point->x, point->y};
}

// Empty when the entry is fine, else why it is skipped.
std::string checkFrame(const FrameSheetEntry& entry, SheetSize texture) {
    const SheetRect& f = entry.frame;
    if (f.x < 0 || f.y < 0 || f.w < 0 || f.h < 0 || !sane(f.x + f.w) || !sane(f.y + f.h)) {
        return "has a negative or huge rectangle";
    }
    if (!sane(entry.offset.x) || !sane(entry.offset.y)) return "has a huge offset";
    // The rectangle keeps the sprite's upright width and height, while a rotated sprite takes up
    // the texture with the two swapped. In a 128 by 64 texture, {{90,0},{30,50}} fits upright,
    // ending at x 120, but rotated it would end at 140 and is refused.
    const float usedW = entry.rotated ? f.h : f.w;
    const float usedH = entry.rotated ? f.w : f.h;
    // A texture size with a zero side counts as unknown and skips this test. A frame that ends
    // exactly on the edge passes.
    if (texture.w > 0 && texture.h > 0 && (f.x + usedW > texture.w || f.y + usedH > texture.h)) {
        return "lies outside the texture";
    }
    return {};
}

std::optional<FrameSheetEntry> readEntry(const std::string& name, const PlistValue& dict,
                                         SheetSize texture, std::string_view sheetName) {
    FrameSheetEntry entry;
    entry.name = name;
    const PlistValue* rect = findEither(dict, "frame", "textureRect");
    std::optional<SheetRect> frame = rect ? parseSheetRect(rect->asString()) : std::nullopt;
    const PlistValue* offsetValue = findEither(dict, "offset", "spriteOffset");
    // A missing offset means {0,0}, but one that is present and malformed leaves this empty and
    // costs the frame. The rectangle has no such default.
    std::optional<SheetPoint> offset =
        offsetValue ? parseSheetPoint(offsetValue->asString()) : SheetPoint{};
    if (!frame || !offset) {
        log("frames: [%.*s] frame \"%s\" has a malformed rectangle or offset",
            static_cast<int>(sheetName.size()), sheetName.data(), name.c_str());
        return std::nullopt;
    }
    entry.frame = *frame;
    entry.offset = *offset;
    const PlistValue* rotated = findEither(dict, "rotated", "textureRotated");
    entry.rotated = rotated && rotated->asBool();
    const PlistValue* source = findEither(dict, "sourceSize", "spriteSourceSize");
    // With no usable source size the sprite counts as untrimmed and takes its frame's upright
    // size, whether it is rotated or not.
    entry.sourceSize = sizeOf(source).value_or(SheetSize{frame->w, frame->h});
    const std::string problem = checkFrame(entry, texture);
    if (!problem.empty()) {
        log("frames: [%.*s] frame \"%s\" %s; skipped", static_cast<int>(sheetName.size()),
            sheetName.data(), name.c_str(), problem.c_str());
        return std::nullopt;
    }
    return entry;
}

}  // namespace

std::optional<SheetPoint> parseSheetPoint(std::string_view text) {
    float n[2];
    if (!readNumbers(text, n, 2)) return std::nullopt;
    return SheetPoint{n[0], n[1]};
}

std::optional<SheetRect> parseSheetRect(std::string_view text) {
    float n[4];
    if (!readNumbers(text, n, 4)) return std::nullopt;
    return SheetRect{n[0], n[1], n[2], n[3]};
}

// Only a missing "frames" dictionary fails the whole sheet. A bad entry is logged and left out, so
// the result may hold fewer frames than the file, or none. sheetName serves the log lines alone.
std::optional<FrameSheet> readFrameSheet(const PlistValue& root, std::string_view sheetName) {
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("frames: [%.*s] no \"frames\" dictionary", static_cast<int>(sheetName.size()),
            sheetName.data());
        return std::nullopt;
    }
    FrameSheet sheet;
    if (const PlistValue* meta = root.find("metadata")) {
        const PlistValue* file = findEither(*meta, "textureFileName", "realTextureFileName");
        if (file) sheet.textureFile = file->asString();
        // Read before the frames, because each entry is checked against this size; the default
        // stands in when the metadata gives no usable one.
        sheet.textureSize = sizeOf(meta->find("size")).value_or(SheetSize{});
        const PlistValue* format = meta->find("format");
        // An unexpected format is only logged, since readEntry looks for both sets of key names
        // whatever the number says.
        if (format && format->asInt() != 2 && format->asInt() != 3) {
            log("frames: [%.*s] format %d is not 2 or 3; its frames are read as format 2 or 3",
                static_cast<int>(sheetName.size()), sheetName.data(), format->asInt());
        }
    }
    for (const PlistValue::Entry& item : frames->entries()) {
        if (!item.value.isDict()) {
            log("frames: [%.*s] frame \"%s\" is not a dictionary; skipped",
                static_cast<int>(sheetName.size()), sheetName.data(), item.key.c_str());
            continue;
        }
        if (auto entry = readEntry(item.key, item.value, sheet.textureSize, sheetName)) {
            sheet.frames.push_back(std::move(*entry));
        }
    }
    return sheet;
}

// Bytes that do not parse as a plist give nullopt, with the parser's own message in the log.
std::optional<FrameSheet> parseFrameSheet(std::string_view bytes, std::string_view sheetName) {
    std::string error;
    std::optional<PlistValue> root = parsePlist(bytes, &error);
    if (!root) {
        log("frames: [%.*s] %s", static_cast<int>(sheetName.size()), sheetName.data(),
            error.c_str());
        return std::nullopt;
    }
    return readFrameSheet(*root, sheetName);
}

}  // namespace engine
