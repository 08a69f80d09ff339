// What the treasure boxes hold: the twenty awards a deal draws from, each a picture, the key of
// the player record it adds to and the amount it adds.
#pragma once

#include "record/RecordKeys.h"

namespace awards {

inline constexpr int kAwardCount = 20;
// A life award never takes the player above a full set.
inline constexpr int kMostLives = 5;

struct Award {
    const char* icon;
    const record::IntKey* key;
    int amount;
};

// The award numbered `index`, 0 to kAwardCount - 1 (any other index is a programming error).
const Award& award(int index);
// What the award's key holds once award `index` is added to `current`: lives stop at a full set.
int valueAfterAward(int index, int current);

}  // namespace awards
