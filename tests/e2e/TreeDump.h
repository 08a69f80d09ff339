// Reading the scene trees a driver script dumps (dump-tree): nodes found by what they show, the
// map's level buttons and its star count.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

using nlohmann::json;

json readTree(const std::filesystem::path& file);
// Every node of a dumped tree that `match` takes, in the tree's order.
std::vector<const json*> nodesWhere(const json& node,
                                    const std::function<bool(const json&)>& match);
bool showsText(const json& tree, const std::string& text);
bool holdsType(const json& tree, const std::string& type);
// The texts shown that start with `prefix`, in the tree's order.
std::vector<std::string> textsStartingWith(const json& tree, const std::string& prefix);
// The level buttons on the map: the children of the menu tagged 300 in the container.
std::size_t levelButtons(const json& tree);
// The map's star count as its bottom bar shows it: "won:most".
std::string starsShown(const json& tree);

}  // namespace e2e
