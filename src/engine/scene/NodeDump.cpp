// The JSON dump of a node tree.
#include "engine/scene/NodeDump.h"

namespace engine {

nlohmann::json dumpTree(const Node& root) {
    nlohmann::json out = nlohmann::json::object();
    root.dumpFields(out);
    nlohmann::json children = nlohmann::json::array();
    for (const Ref<Node>& child : root.getChildren()) children.push_back(dumpTree(*child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine
