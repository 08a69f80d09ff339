// Trying a level from the level editor: the pack being edited must be the game's level folder
// for the board that plays it. The editor declares what it needs here; the top of the game,
// which lays packs over the game's levels, provides it (ui::services()). Without one the editor
// says that trying is not available.
#pragma once

#include <string>

namespace editor {

class PackTrial {
  public:
    virtual ~PackTrial() = default;
    // Makes the pack in `folder`, as saved there, the level folder of the boards played next,
    // with level `level` among them; why it cannot ("" when it is done).
    virtual std::string playFromFolder(const std::string& folder, int level) = 0;
};

}  // namespace editor
