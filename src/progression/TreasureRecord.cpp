// The treasure boxes' transactions.
#include "progression/TreasureRecord.h"

#include "engine/core/Log.h"
#include "progression/AwardTable.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace awards {

// Spends a key for an award and gold for keys, each in one transaction that leaves early, without
// a write, when the player has too little. A variable outside the lambda tells that refusal from a
// failed commit, and just the failure is logged.
std::optional<int> openBox(int index) {
    const Award& a = award(index);
    record::PlayerRecord& rec = record::record();
    std::optional<int> credited;
    const bool committed = rec.transaction([&] {
        const int keys = rec.get(record::kGameKey);
        if (keys < 1) return;
        // A key award adds to the count the spent key came out of.
        rec.set(record::kGameKey, keys - 1);
        // Read after the key is spent: with 3 keys and an award paid in keys, the award is added
        // to 2, not 3.
        credited = valueAfterAward(index, rec.get(*a.key));
        rec.set(*a.key, *credited);
    });
    if (!credited) return std::nullopt;
    if (!committed) {
        engine::log("award: [%d] the opening could not be saved", index);
        return std::nullopt;
    }
    rec.flush();
    return credited;
}

bool buyKeys() {
    record::PlayerRecord& rec = record::record();
    bool bought = false;
    const bool committed = rec.transaction([&] {
        const int gold = rec.get(record::kNutTotalCount);
        // Exactly kKeyPrice is enough and leaves 0 gold.
        if (gold < kKeyPrice) return;
        rec.set(record::kNutTotalCount, gold - kKeyPrice);
        rec.set(record::kGameKey, rec.get(record::kGameKey) + kKeysPerPurchase);
        bought = true;
    });
    if (bought && !committed) engine::log("award: [keys] the purchase could not be saved");
    return bought && committed;
}

}  // namespace awards
