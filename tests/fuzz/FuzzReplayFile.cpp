// libFuzzer entry: arbitrary bytes as a replay file. A refusal always says why; a replay that is
// read writes back to text that reads as the same replay.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "play/rules/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReplayReading reading =
        readReplay(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading.replay) {
        if (reading.problem.empty()) __builtin_trap();
        return 0;
    }
    const ReplayReading again = readReplay(writeReplay(*reading.replay));
    if (!again.replay || !(*again.replay == *reading.replay)) __builtin_trap();
    return 0;
}
