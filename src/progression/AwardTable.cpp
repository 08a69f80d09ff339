// The award table.
#include "progression/AwardTable.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace awards {
namespace {

// Looks up an award by its number and works out what the player's count becomes once it is added.
// A row's position is its award number, so moving rows changes what each number gives. The rows
// hold the addresses of the record keys, which must therefore outlive this static table.
const std::array<Award, kAwardCount>& table() {
    static const std::array<Award, kAwardCount> rows = {{
        {"shop_icon02.png", &record::bombCountKey(1), 1},
        {"shop_icon05.png", &record::bombCountKey(2), 1},
        {"shop_icon03.png", &record::bombCountKey(3), 1},
        {"shop_icon04.png", &record::bombCountKey(4), 1},
        {"shop_icon06.png", &record::bombCountKey(5), 1},
        {"shop_icon07.png", &record::bombCountKey(6), 1},
        {"shop_icon02.png", &record::bombCountKey(1), 2},
        {"shop_icon05.png", &record::bombCountKey(2), 2},
        {"shop_icon03.png", &record::bombCountKey(3), 2},
        {"shop_icon02.png", &record::bombCountKey(1), 3},
        {"shop_icon05.png", &record::bombCountKey(2), 3},
        {"shop_icon03.png", &record::bombCountKey(3), 3},
        {"shop_icon02.png", &record::bombCountKey(1), 5},
        {"box_icon02.png", &record::kNutTotalCount, 10},
        {"box_icon02.png", &record::kNutTotalCount, 20},
        {"box_icon02.png", &record::kNutTotalCount, 50},
        {"box_icon02.png", &record::kNutTotalCount, 70},
        {"box_icon03.png", &record::kLifeCount, 1},
        {"box_icon01.png", &record::kGameKey, 1},
        {"box_icon01.png", &record::kGameKey, 2},
    }};
    return rows;
}

}  // namespace

const Award& award(int index) {
    // assert is compiled out under NDEBUG, so keeping the index in range is the caller's duty.
    assert(index >= 0 && index < kAwardCount);
    return table()[static_cast<std::size_t>(index)];
}

int valueAfterAward(int index, int current) {
    const Award& a = award(index);
    const int after = current + a.amount;
    // The life row is told by its key's address. With 5 lives, 5 + 1 is cut back to 5; other
    // counts are not capped.
    return a.key == &record::kLifeCount ? std::min(after, kMostLives) : after;
}

}  // namespace awards
