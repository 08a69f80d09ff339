// libFuzzer entry: arbitrary bytes as a settings file. A text that reads is written back by
// formatIni into a text that reads into the very same sections; a broken one says which line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::IniRead read =
        engine::parseIni(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.sections) {
        if (read.error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    const engine::IniRead again = engine::parseIni(engine::formatIni(*read.sections));
    if (!again.sections || *again.sections != *read.sections) __builtin_trap();
    return 0;
}
