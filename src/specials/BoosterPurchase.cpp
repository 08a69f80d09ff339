// The gold-for-a-unit transaction of the booster bar.
#include "specials/BoosterPurchase.h"

#include "engine/Log.h"
#include "record/PlayerRecord.h"
#include "specials/BoosterRules.h"

// Sells one booster unit: gold and stock are read, worked out by buyOneUnit and written back
// inside one record transaction. With 120 gold, a price of 100 and a stock of 0, the record ends
// at 20 gold and a stock of 1.
bool buyBoosterUnit(int tag) {
    const record::Booster* booster = boosterOf(tag);
    if (!booster) return false;
    const int price = booster->price;
    const record::IntKey& stockKey = record::bombCountKey(boosterNumber(*booster));
    record::PlayerRecord& rec = record::record();
    bool bought = false;
    const bool committed = rec.transaction([&] {
        const Purchase p = buyOneUnit(rec.get(record::kNutTotalCount), price, rec.get(stockKey));
        bought = p.bought;
        if (!p.bought) return;
        rec.set(record::kNutTotalCount, p.gold);
        rec.set(stockKey, p.stock);
    });
    if (bought && !committed) engine::log("boosters: [%d] the purchase could not be saved", tag);
    // Both are needed: with gold short, bought stays false whatever the transaction returns.
    return bought && committed;
}
