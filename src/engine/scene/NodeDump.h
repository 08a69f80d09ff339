// The JSON dump of a node tree used by the headless driver and scene tests.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace engine {

// Each node's fields (type, tag, z, world x/y of the anchor, w, h, sx, sy, rot, opacity,
// visible and the subclass fields such as image, text, enabled) and its children in
// drawing order.
nlohmann::json dumpTree(const Node& root);

}  // namespace engine
