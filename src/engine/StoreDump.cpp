// The JSON dump of the save record.
#include "engine/StoreDump.h"

namespace engine {

nlohmann::json dumpStore(KeyValueStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : store.allEntries()) {
        std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
    }
    return out;
}

}  // namespace engine
