// libFuzzer entry: arbitrary bytes into the particle-file loader, then a short simulation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/media/ParticleConfig.h"
#include "engine/media/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogQuiet(true);
    const auto config = engine::parseParticleConfig(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    // Refused bytes are a normal outcome, not a failure; past here the config can be dereferenced.
    if (!config) return 0;
    engine::ParticleEmitter emitter(*config);
    // Ten steps of 0.1 add up to about 1.0, while x moves from 0 to 9 and y stays 0.
    for (int frame = 0; frame < 10; ++frame) emitter.update(0.1f, {1.0f * frame, 0});
    // The limit is the parsed config's own; going over it traps, which libFuzzer reports as a
    // crash.
    if (emitter.particleCount() > config->maxParticles) __builtin_trap();
    return 0;
}
