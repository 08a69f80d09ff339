// libFuzzer entry: arbitrary bytes into the frame-sheet loader; every kept frame is sane.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/FrameSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogQuiet(true);
    const auto sheet = engine::parseFrameSheet(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (!sheet) return 0;
    for (const engine::FrameSheetEntry& f : sheet->frames) {
        if (!(f.frame.w >= 0 && f.frame.h >= 0 && std::isfinite(f.offset.x))) __builtin_trap();
    }
    return 0;
}
