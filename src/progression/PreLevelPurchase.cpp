// The pre-level purchase transaction.
#include "progression/PreLevelPurchase.h"

#include "engine/core/Log.h"
#include "record/PlayerRecord.h"

namespace prelevel {

// Reads the gold and stocks inside the transaction, lets buyMarked work out the result on plain
// values, and writes back just what differs.
bool buyMarkedBoosters(const std::array<bool, kSlotCount>& marked) {
    record::PlayerRecord& rec = record::record();
    const bool committed = rec.transaction([&] {
        Goods before;
        before.gold = rec.get(record::kNutTotalCount);
        for (int i = 0; i < kSlotCount; ++i) {
            // Slots count from 0 and the stock keys from 1, so slot 0 is stored under
            // bombCountKey(1).
            before.stocks[static_cast<std::size_t>(i)] = rec.get(record::bombCountKey(i + 1));
        }
        const Goods after = buyMarked(before, marked);
        // Unchanged gold is taken to mean that nothing was bought, and the transaction ends
        // without a write.
        if (after.gold == before.gold) return;
        rec.set(record::kNutTotalCount, after.gold);
        for (int i = 0; i < kSlotCount; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (after.stocks[s] != before.stocks[s]) {
                rec.set(record::bombCountKey(i + 1), after.stocks[s]);
            }
        }
    });
    if (!committed) engine::log("pre-level: the boosters bought could not be saved");
    return committed;
}

}  // namespace prelevel
