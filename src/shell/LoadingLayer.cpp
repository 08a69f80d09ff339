// First-launch creation of the player record.
#include "shell/LoadingLayer.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "record/PlayerRecord.h"

namespace {

void writeFirstLaunchRecord(engine::KeyValueStore& store) {
    store.setBoolForKey(record::kIsHaveSaveFileXml, true);
    store.setFloatForKey(record::kScrollVieX, 0.0f);
    store.setFloatForKey(record::kScrollVieY, 0.0f);
    store.setIntegerForKey(record::kNutTotalCount, record::kFirstNutTotalCount);
    store.setIntegerForKey(record::kStarTotalCount, 0);
    store.setIntegerForKey(record::kPassLevel, 0);
    store.setBoolForKey(record::kIsNewpassLevel, false);
    store.setBoolForKey(record::kIsRetry, false);
    store.setIntegerForKey(record::kLifeCount, record::kFirstLifeCount);
    store.setBoolForKey(record::kIsShowTime, false);
    for (const char* key : record::kCountdownTime) store.setIntegerForKey(key, 0);
    for (const char* key : record::kPauseTime) store.setIntegerForKey(key, 0);
    for (int booster = 1; booster <= record::kBoosterCount; ++booster) {
        store.setBoolForKey(record::bombItemEnableKey(booster), false);
        store.setIntegerForKey(record::bombCountKey(booster), record::kFirstBombCount);
    }
    store.setIntegerForKey(record::kGameKey, record::kFirstGameKey);
    for (int level = 1; level <= record::kLevelCount; ++level) {
        store.setIntegerForKey(record::levelHightStarKey(level), 0);
        store.setIntegerForKey(record::levelHightScoreKey(level), 0);
    }
}

}  // namespace

bool LoadingLayer::isHaveSaveFile() {
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    if (store.getBoolForKey(record::kIsHaveSaveFileXml)) return true;
    // One transaction: the flag that says "the record exists" commits together with every
    // value, so a launch killed here finds either nothing (and starts over) or all of it.
    const bool committed = store.runInTransaction([&store] {
        writeFirstLaunchRecord(store);
        return true;
    });
    if (!committed) {
        engine::log("record: [%s] the first-launch record was not written; next launch tries again",
                    record::kIsHaveSaveFileXml);
    }
    store.flush();
    return false;
}
