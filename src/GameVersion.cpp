// The game's version string, shown in logs and by --version.
#include "GameVersion.h"

namespace game {
const char* version() { return "0.1.0"; }
}  // namespace game
