// What the title says when the game's own share line has gone somewhere, or could not.
#pragma once

#include <optional>
#include <string>

#include "host/HostBridge.h"

namespace shell {

// The notice for the outcome: the copied line, or that the clipboard cannot be reached. None
// where the platform's share sheet showed the player all there is to see (shared or put aside).
std::optional<std::string> shareWords(ShareOutcome outcome, const std::string& line);
// The outcome's word in the log: "shared", "cancelled", "copied", "unreachable".
const char* shareOutcomeName(ShareOutcome outcome);

}  // namespace shell
