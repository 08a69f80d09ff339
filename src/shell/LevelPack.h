// --levels DIR: a level pack played in place of the game's own levels. The pack gets its own
// folder in the user folder, "packs/<name>/", holding the link through which the game reads
// the pack's files as its level folder and the pack's own player record, so its progress never
// mixes with the game's.
#pragma once

#include <string>

namespace shell {

struct PackUse {
    std::string problem;       // why the pack cannot be played; nothing is changed then
    std::string recordFolder;  // where its player record lives
};
// Lays the pack's levels over the game's for this run. Refused: a folder that cannot be read,
// holds no level, holds a malformed one, numbers one past the game's 110, or lacks `level`.
PackUse usePack(const std::string& folder, const std::string& userFolder, int level);

}  // namespace shell
