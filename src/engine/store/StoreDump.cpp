// The JSON dump of the save record.
#include "engine/store/StoreDump.h"

namespace engine {

nlohmann::json dumpStore(KeyValueStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : store.allEntries()) {
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    }
    return out;
}

}  // namespace engine
