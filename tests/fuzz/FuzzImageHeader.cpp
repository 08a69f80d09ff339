// libFuzzer entry: arbitrary bytes into the picture header check; a size it reports is one the
// bytes really declare (never zero), so the budget is decided on real numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto header =
        engine::readImageHeader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (header && (header->width == 0 || header->height == 0)) __builtin_trap();
    if (header) (void)engine::fitsImageBudget(*header);
    return 0;
}
