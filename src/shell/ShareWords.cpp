// The title's words for a share.
#include "shell/ShareWords.h"

namespace shell {

// Turns the outcome of a share into the notice a player reads and the word the log gets. For a
// copied line "Score 10" the notice is "Copied to the clipboard:", a line break, then "Score 10".
std::optional<std::string> shareWords(ShareOutcome outcome, const std::string& line) {
    switch (outcome) {
        case ShareOutcome::Copied:
            return "Copied to the clipboard:\n" + line;
        case ShareOutcome::Unreachable:
            return "The clipboard cannot be reached.";
        case ShareOutcome::Shared:
        case ShareOutcome::Cancelled:
            break;
    }
    return std::nullopt;
}

const char* shareOutcomeName(ShareOutcome outcome) {
    switch (outcome) {
        case ShareOutcome::Shared:
            return "shared";
        case ShareOutcome::Cancelled:
            return "cancelled";
        case ShareOutcome::Copied:
            return "copied";
        case ShareOutcome::Unreachable:
            return "unreachable";
    }
    // Reached only by a value outside the four cases, which is then named like an unreachable
    // clipboard.
    return "unreachable";
}

}  // namespace shell
