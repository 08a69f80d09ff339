// "tap-node PATH".
#include "ui/TapNodeCommand.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace ui {
namespace {

// The whole token must be one int: "30x" stops at the x and is refused, as are an empty token, a
// leading plus and a number out of range. A minus sign is accepted.
std::optional<int> tagOf(std::string_view token) {
    int tag = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), tag);
    if (token.empty() || ec != std::errc() || end != token.data() + token.size()) {
        return std::nullopt;
    }
    return tag;
}

// An empty optional means the tap was sent; a string is the reason it was not.
std::optional<std::string> tapNode(engine::ScriptHost& host, const engine::ScriptCommand& command) {
    const std::string& path = command.text(0);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return "no scene is running";
    std::variant<engine::Node*, std::string> found = nodeAtTagPath(*scene, path);
    if (auto* error = std::get_if<std::string>(&found)) return *error;
    engine::Node* node = std::get<engine::Node*>(found);
    if (!node->isVisibleInTree()) return "the node at " + path + " is not visible";
    const engine::Size size = node->getContentSize();
    // The middle in the node's own space, (50, 20) for a 100 by 40 node, turned into world
    // coordinates. It is worked out before the touch because the frame stepped below may remove
    // the node.
    const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    host.touchDown(centre.x, centre.y);
    // One frame passes between press and release, so the scene runs once with the touch held.
    host.stepFrame();
    host.touchUp(centre.x, centre.y);
    return std::nullopt;
}

// Every node tagged with the path's first tag is a start; the last start in drawing order whose
// children follow the rest of the path wins, so of two stacked dialogs the top one answers.
struct Walk {
    const std::vector<int>* tags = nullptr;
    engine::Node* found = nullptr;
    size_t longest = 0;  // tags matched on the best failed try

    // Visits a node before its children and does not stop at a match, so a later match overwrites
    // an earlier one.
    void visit(engine::Node& node) {
        if (node.getTag() == (*tags)[0]) follow(node);
        for (const engine::Ref<engine::Node>& child : node.getChildren()) visit(*child);
    }
    void follow(engine::Node& start) {
        engine::Node* at = &start;
        // The start has already matched the first tag, so longest stays 0 only when no node
        // carries that tag.
        size_t matched = 1;
        while (matched < tags->size()) {
            engine::Node* next = at->getChildByTag((*tags)[matched]);
            if (!next) break;
            at = next;
            ++matched;
        }
        if (matched == tags->size()) {
            found = at;
        } else {
            longest = std::max(longest, matched);
        }
    }
};

}  // namespace

std::variant<engine::Node*, std::string> nodeAtTagPath(engine::Node& root, std::string_view path) {
    std::vector<int> tags;
    // Without a slash, substr takes all that is left and the loop ends after that tag. A trailing
    // slash, as in "300/", leaves an empty token, which is refused. At least one tag is therefore
    // stored, and the walk can read the first.
    for (std::string_view rest = path;;) {
        const size_t slash = rest.find('/');
        const std::optional<int> tag = tagOf(rest.substr(0, slash));
        if (!tag) return "\"" + std::string(path) + "\" is not a path of tags such as 300/400/500";
        tags.push_back(*tag);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    Walk walk;
    walk.tags = &tags;
    walk.visit(root);
    if (walk.found) return walk.found;
    if (walk.longest == 0)
        return "no node tagged " + std::to_string(tags[0]) + " in the running scene";
    std::string under;
    for (size_t i = 0; i < walk.longest; ++i) under += (i ? "/" : "") + std::to_string(tags[i]);
    // A full match would have set found, so longest is below the tag count here and indexes the
    // first tag that failed: 300/400/500 with longest 2 reports 500 under 300/400.
    return "no child tagged " + std::to_string(tags[walk.longest]) + " under " + under;
}

void registerTapNodeCommand(engine::ScriptCommandSet& commands) {
    commands.add("tap-node", {{engine::ScriptArg::Word, "PATH"}}, tapNode,
                 engine::ScriptTarget::RunningScene);
}

}  // namespace ui
