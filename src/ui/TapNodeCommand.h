// The driver's "tap-node PATH": taps the centre of a node reached from the running scene by a
// path of tags ("300/400/500" is a dialog's main button), so a script presses a button by what
// it is rather than by where it happens to be drawn.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/run/Script.h"
#include "engine/scene/Node.h"

namespace ui {

// The node reached by tags separated by '/': the first tag names a node anywhere under root, each
// next one a child of the node before. Of several such chains the one drawn last (on top) is
// taken. An error message when the path is malformed or leads nowhere.
std::variant<engine::Node*, std::string> nodeAtTagPath(engine::Node& root, std::string_view path);

void registerTapNodeCommand(engine::ScriptCommandSet& commands);

}  // namespace ui
