// Selling a life for gold: the rule, and the one change of the player record it makes.
#pragma once

namespace lifeshop {

inline constexpr int kLifePrice = 80;
inline constexpr int kMaxLives = 5;

enum class Sale { Sold, LivesFull, ShortOfGold, NotSaved };
struct LifeSale {
    Sale sale;
    int lives;
    int gold;
};
// One life for kLifePrice while fewer than kMaxLives are left; full lives come first, whatever
// the gold.
LifeSale sellLife(int lives, int gold);

// sellLife on "lifeCount" and "nutTotalCount", written together in one transaction and flushed.
// A sale the record could not take is logged and changes nothing (NotSaved).
Sale buyOneLife();

}  // namespace lifeshop
