// libFuzzer entry: arbitrary bytes as a settings file. A text that reads is written back by
// formatIni into a text that reads into the very same sections; a broken one says which line.
// The game's own edits of a text that reads (a value set where it stands, a new key, a new
// section) give a text that reads into those sections with the edits made.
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

    engine::IniSections changes{{"keys", {{"fire", "Down, Up"}}}, {"fuzz-new", {{"k", "v"}}}};
    if (!read.sections->empty()) {
        const auto& [name, keys] = *read.sections->begin();
        changes[name]["added-by-fuzz"] = "1";
        if (!keys.empty()) changes[name][keys.begin()->first] = "changed";
    }
    const engine::IniRead edited = engine::parseIni(
        engine::editIni(std::string_view(reinterpret_cast<const char*>(data), size), changes));
    if (!edited.sections) __builtin_trap();
    engine::IniSections expected = *read.sections;
    for (const auto& [name, keys] : changes) {
        for (const auto& [key, value] : keys) expected[name][key] = value;
    }
    if (*edited.sections != expected) __builtin_trap();
    return 0;
}
