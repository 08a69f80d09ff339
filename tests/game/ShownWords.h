// The words shown in a part of the scene tree: every label's text under a node, for the tests
// that look for a notice.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"

namespace testsupport {

inline void collectWords(const engine::Node& node, std::vector<std::string>& words) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        words.push_back(label->getString());
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) collectWords(*child, words);
}

inline bool showsWords(const engine::Node& root, const std::string& text) {
    std::vector<std::string> words;
    collectWords(root, words);
    return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace testsupport
