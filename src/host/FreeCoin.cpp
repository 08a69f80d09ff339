// The host's gold reward.
#include "host/FreeCoin.h"

#include "engine/core/Log.h"
#include "record/PlayerRecord.h"

void freeCoin(int amount) {
    // A relative add: no balance is read here that could go stale.
    record::record().add(record::kNutTotalCount, amount);
    engine::log("gold add----%d--seccess", amount);
}
