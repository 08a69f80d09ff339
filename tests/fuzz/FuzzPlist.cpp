// libFuzzer entry: arbitrary bytes into the property-list reader and every conversion.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Plist.h"

namespace {

void touch(const engine::PlistValue& value) {
    (void)value.asString();
    (void)value.asInt();
    (void)value.asDouble();
    (void)value.asBool();
    for (const engine::PlistValue& item : value.items()) touch(item);
    for (const engine::PlistValue::Entry& entry : value.entries()) {
        if (value.find(entry.key) == nullptr) __builtin_trap();
        touch(entry.value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto root =
        engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (root)
        touch(*root);
    else if (error.empty())
        __builtin_trap();  // a refusal always says why
    return 0;
}
