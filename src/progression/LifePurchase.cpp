// Selling a life.
#include "progression/LifePurchase.h"

#include "engine/core/Log.h"
#include "record/PlayerRecord.h"

namespace lifeshop {

// Sells one life for gold: sellLife decides on plain numbers, and buyOneLife applies the answer to
// the record in a transaction. Full lives are checked before the price.
LifeSale sellLife(int lives, int gold) {
    if (lives >= kMaxLives) return {Sale::LivesFull, lives, gold};
    if (gold < kLifePrice) return {Sale::ShortOfGold, lives, gold};
    return {Sale::Sold, lives + 1, gold - kLifePrice};
}

Sale buyOneLife() {
    record::PlayerRecord& rec = record::record();
    LifeSale sale{Sale::ShortOfGold, 0, 0};
    const bool committed = rec.transaction([&] {
        sale = sellLife(rec.get(record::kLifeCount), rec.get(record::kNutTotalCount));
        // A refused sale leaves the record untouched.
        if (sale.sale != Sale::Sold) return;
        rec.set(record::kLifeCount, sale.lives);
        rec.set(record::kNutTotalCount, sale.gold);
    });
    // Checked first, so a sale that did not commit is never reported as Sold.
    if (!committed) {
        engine::log("lives: the life bought could not be saved");
        return Sale::NotSaved;
    }
    if (sale.sale == Sale::Sold) rec.flush();
    return sale.sale;
}

}  // namespace lifeshop
