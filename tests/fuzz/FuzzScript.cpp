// libFuzzer entry: arbitrary bytes as a driver script, parsed against the built-in commands and
// a game-style "level N"; a parse gives either commands or an error naming a line, never both.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/run/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogQuiet(true);
    static const engine::ScriptCommandSet commands = [] {
        engine::ScriptCommandSet set;
        set.add("level", {{engine::ScriptArg::Integer, "N"}},
                [](engine::ScriptHost&, const engine::ScriptCommand&) { return std::nullopt; });
        return set;
    }();
    const engine::ScriptParseResult result = engine::ScriptParser(commands).parse(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.error && !result.commands.empty()) __builtin_trap();
    for (const engine::ScriptCommand& command : result.commands) {
        if (command.line < 1 || !commands.find(command.name)) __builtin_trap();
    }
    return 0;
}
