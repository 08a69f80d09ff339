// The award table.
#include "progression/AwardTable.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace awards {
namespace {

// Units of the booster numbered `number` in the record's family, with its offer's picture.
Award booster(int number, int amount) {
    // Boosters are numbered from 1 but stored from 0, so booster(3, 1) reads kBoosters[2]; 0 is
    // not a valid number.
    return {record::kBoosters[static_cast<std::size_t>(number - 1)].offerPicture,
            &record::bombCountKey(number), amount};
}

const std::array<Award, kAwardCount>& table() {
    // A row's position is its award number, which the treasure boxes use as tag and icon slot, so
    // reordering rows renumbers awards. Rows 0 to 12 are boosters, 13 to 16 gold, 17 the life, 18
    // and 19 keys.
    static const std::array<Award, kAwardCount> rows = {{
        booster(1, 1),
        booster(2, 1),
        booster(3, 1),
        booster(4, 1),
        booster(5, 1),
        booster(6, 1),
        booster(1, 2),
        booster(2, 2),
        booster(3, 2),
        booster(1, 3),
        booster(2, 3),
        booster(3, 3),
        booster(1, 5),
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
    assert(index >= 0 && index < kAwardCount);
    return table()[static_cast<std::size_t>(index)];
}

int valueAfterAward(int index, int current) {
    const Award& a = award(index);
    const int after = current + a.amount;
    // The life award is recognised by its key's address. Award 17 turns 4 lives into 5 and leaves
    // 5 at min(6, 5) = 5; award 15 turns 100 gold into 150.
    return a.key == &record::kLifeCount ? std::min(after, kMostLives) : after;
}

}  // namespace awards
