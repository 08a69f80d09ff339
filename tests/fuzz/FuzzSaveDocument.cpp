// libFuzzer entry: arbitrary bytes as a save document handed to --import-save, which a player
// may have from anyone. Whatever the text, the reader either names one short problem, or gives
// entries that are all the record's own keys with sound values, and those entries written out
// and read again are the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "record/SaveDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const record::SaveReading reading = record::readSaveDocument(text);
    if (!reading.entries) {
        // Outside text is quoted cut, so a message stays short whatever the document holds.
        if (reading.problem.empty() || reading.problem.size() > 1024) __builtin_trap();
        return 0;
    }
    if (!reading.problem.empty()) __builtin_trap();
    for (const auto& [key, value] : *reading.entries) {
        if (!record::saveValueProblem(key, value).empty()) __builtin_trap();
    }
    const record::SaveReading again =
        record::readSaveDocument(record::saveDocument(*reading.entries));
    if (!again.entries || *again.entries != *reading.entries) __builtin_trap();
    return 0;
}
