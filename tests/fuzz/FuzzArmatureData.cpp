// libFuzzer entry: arbitrary bytes as the character's skeletal JSON; the parser never throws,
// and every armature it keeps has a draw order naming each of its bones once.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/ArmatureData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogQuiet(true);
    const auto parsed = engine::parseArmatureData(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.ExportJson");
    if (!parsed) return 0;
    for (const engine::ArmatureDef& armature : parsed->armatures) {
        if (armature.drawOrder.size() != armature.bones.size()) __builtin_trap();
        std::vector<bool> seen(armature.bones.size());
        for (int bone : armature.drawOrder) {
            if (bone < 0 || static_cast<size_t>(bone) >= seen.size() || seen[bone]) __builtin_trap();
            seen[bone] = true;
        }
    }
    return 0;
}
