// Reading dumped scene trees.
#include "TreeDump.h"

#include "GameRun.h"

namespace e2e {

json readTree(const std::filesystem::path& file) {
    return json::parse(readFile(file));
}

// The pointers lead into `node` itself, so the caller must keep that tree alive and unchanged
// while using them; passing readTree's result in directly would leave them dangling. A parent
// comes before its children.
std::vector<const json*> nodesWhere(const json& node,
                                    const std::function<bool(const json&)>& match) {
    std::vector<const json*> found;
    // A named std::function, because the lambda has to call itself.
    std::function<void(const json&)> walk = [&](const json& n) {
        if (match(n)) found.push_back(&n);
        // By reference into the tree: value() would hand back a copy the pointers outlive.
        if (n.contains("children")) {
            for (const json& child : n["children"]) walk(child);
        }
    };
    walk(node);
    return found;
}

// The whole text must match, not a part of it. A node without a text counts as "", so an empty
// `text` matches those too.
bool showsText(const json& tree, const std::string& text) {
    return !nodesWhere(tree, [&](const json& n) { return n.value("text", "") == text; }).empty();
}

bool holdsType(const json& tree, const std::string& type) {
    return !nodesWhere(tree, [&](const json& n) { return n.value("type", "") == type; }).empty();
}

std::vector<std::string> textsStartingWith(const json& tree, const std::string& prefix) {
    std::vector<std::string> texts;
    for (const json* n :
         nodesWhere(tree, [&](const json& n) { return n.value("text", "").starts_with(prefix); }))
        texts.push_back(n->value("text", ""));
    return texts;
}

std::size_t levelButtons(const json& tree) {
    const auto menus = nodesWhere(tree, [](const json& n) {
        return n.value("type", "") == "Menu" && n.value("tag", 0) == 300;
    });
    // No such menu and several of them both give 0.
    return menus.size() == 1 ? (*menus[0])["children"].size() : 0;
}

std::string starsShown(const json& tree) {
    std::string shown;
    // The pieces are joined in tree order: texts "12", ":" and "60" give "12:60", and no match
    // gives "".
    for (const json* n : nodesWhere(
             tree, [](const json& n) { return n.value("image", "") == "bottom_digital.png"; })) {
        shown += n->value("text", "");
    }
    return shown;
}

}  // namespace e2e
