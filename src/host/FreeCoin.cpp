// The host's gold reward.
#include "host/FreeCoin.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

void freeCoin(int amount) {
    engine::KeyValueStore::shared().addIntegerForKey("nutTotalCount", amount);
    engine::log("gold add----%d--seccess", amount);
}
