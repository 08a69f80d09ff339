// The play button's purchase of the marked boosters, as one change of the player record.
#pragma once

#include <array>

#include "progression/PreLevelRules.h"

namespace prelevel {

// Buys the marked slots (buyMarked) out of "nutTotalCount" and into their stocks in one
// transaction, so a game stopped at any point keeps either all of it or none. False when the
// record could not take the change (logged); nothing is then bought.
bool buyMarkedBoosters(const std::array<bool, kSlotCount>& marked);

}  // namespace prelevel
