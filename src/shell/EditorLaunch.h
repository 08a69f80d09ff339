// --edit DIR: the level editor on a pack folder as the run's first screen, the boards it tries
// laid over the game's levels as --levels lays a pack, and its own player record.
#pragma once

#include <map>
#include <string>

#include "editor/PackTrial.h"

namespace shell {

// Opens the pack folder for editing (made if missing, with its pack.ini) and keeps the run's
// player record in the pack's folder of the user folder; why it cannot ("" when done).
std::string prepareEditing(const std::string& folder, const std::string& userFolder);
// The editor as the first scene of the launch.
void setUpEditorFirst();

// The pack saved by the editor laid over the game's levels (shell::usePack) the first time a
// level of it is tried; the link it makes reads the files as they are saved from then on.
class PackTrialPlay : public editor::PackTrial {
  public:
    std::string playFromFolder(const std::string& folder, int level) override;

  private:
    std::string linked_;  // the folder laid over the game's levels
};

}  // namespace shell
