// The JSON dump of the save record used by the headless driver and scene tests.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"

namespace engine {

// One object, key to value, each value in the type it was written as (integers and floats as
// numbers, booleans as true/false, strings as strings), keys in order.
nlohmann::json dumpStore(KeyValueStore& store);

}  // namespace engine
