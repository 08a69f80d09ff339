// The title's words after a share: the copied line or the clipboard's absence; nothing where the
// platform's share sheet was all the player needed to see.
#include "shell/ShareWords.h"

#include <gtest/gtest.h>

namespace {

TEST(ShareWords, EachOutcomeHasItsWords) {
    const std::string line = "I have cleared 3 of 110 levels of Pipplefox and collected 7 stars!";
    struct Case {
        ShareOutcome outcome;
        std::optional<std::string> words;
        const char* name;
    };
    for (const Case& c :
         {Case{ShareOutcome::Copied, "Copied to the clipboard:\n" + line, "copied"},
          Case{ShareOutcome::Unreachable, "The clipboard cannot be reached.", "unreachable"},
          Case{ShareOutcome::Shared, std::nullopt, "shared"},
          Case{ShareOutcome::Cancelled, std::nullopt, "cancelled"}}) {
        EXPECT_EQ(shell::shareWords(c.outcome, line), c.words) << c.name;
        EXPECT_STREQ(shell::shareOutcomeName(c.outcome), c.name);
    }
}

}  // namespace
