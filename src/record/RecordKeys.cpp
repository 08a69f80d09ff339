// The table of the player record and the keys built from a number.
#include "record/RecordKeys.h"

#include <cassert>
#include <variant>

namespace record {
namespace {

using Value = engine::KeyValueStore::Value;

// The index of T's alternative in Value, computed the same way as PlayerRecord's typed reads
// compute it, so a row's type and a read's type agree.
template <class T>
constexpr std::size_t typeOf() {
    return Value(T{}).index();
}

// levelKey(7, "_HightStar") gives "level_7_HightStar". The level is not checked. These names are
// what the store holds, so a changed spelling would lose touch with values already saved.
IntKey levelKey(int level, const char* suffix) {
    std::string key = "level_";
    key += std::to_string(level);
    key += suffix;
    return IntKey{std::move(key)};
}

// The booster family's keys of one kind, in the table's order.
template <class T>
std::array<Key<T>, kBoosterCount> boosterKeys(const char* Booster::*name) {
    std::array<Key<T>, kBoosterCount> keys;
    // The member pointer picks the column: with &Booster::stockKey, row 0 gives "BombCount" and
    // row 1 "BombCount2". T is not checked against the column, so the caller must pair them
    // rightly.
    for (size_t i = 0; i < keys.size(); ++i) keys[i].name = kBoosters[i].*name;
    return keys;
}

// Built on the first call and kept until the program ends, which lets bombCountKey hand out
// references into it.
const std::array<IntKey, kBoosterCount>& bombCounts() {
    static const auto keys = boosterKeys<std::int32_t>(&Booster::stockKey);
    return keys;
}

const std::array<BoolKey, kBoosterCount>& bombItemEnables() {
    static const auto keys = boosterKeys<bool>(&Booster::unlockKey);
    return keys;
}

// Collects the rows in call order. A row's name, type and first value all come from one typed key,
// so they cannot disagree.
class TableBuilder {
  public:
    // T is deduced from both the key and the value, so they must match exactly: a FloatKey needs
    // 0.0f, as a plain 0 does not compile. The group stays null.
    template <class T>
    void written(const Key<T>& key, T first, const char* meaning) {
        rows_.push_back({key.name, typeOf<T>(), Value(std::move(first)), meaning});
    }
    // An empty firstLaunch marks the key as one the first launch leaves alone; until its owner
    // writes it, PlayerRecord::find returns none.
    template <class T>
    void unwritten(const Key<T>& key, const char* meaning, const char* group) {
        rows_.push_back({key.name, typeOf<T>(), std::nullopt, meaning, group});
    }
    // Moves the rows out, so it is the builder's last call.
    std::vector<KeyInfo> take() { return std::move(rows_); }

  private:
    std::vector<KeyInfo> rows_;
};

// The order of the calls is the order of the table, so a new key with a first value goes before
// the unwritten ones. With 6 boosters and 110 levels this makes 262 rows with a first value and 6
// without.
std::vector<KeyInfo> buildTable() {
    TableBuilder t;
    t.written(kIsHaveSaveFileXml, true, "the record exists");
    t.written(kScrollVieX, 0.0f, "map scroll position, x");
    t.written(kScrollVieY, 0.0f, "map scroll position, y");
    t.written(kNutTotalCount, 20, "the player's gold, counted in nuts");
    t.written(kStarTotalCount, 0, "stars collected over all levels");
    t.written(kPassLevel, 0, "levels passed in order: the 0-based index of the first not passed");
    t.written(kIsNewpassLevel, false, "a level was just passed for the first time");
    t.written(kIsRetry, false, "a retry without a life left sent the player to the map");
    t.written(kLifeCount, 5, "lives left");
    t.written(kIsShowTime, false, "the lives countdown is running");
    // One row for each of the six parts of the time, all sharing one meaning.
    for (const IntKey& key : kCountdownTime)
        t.written(key, 0, "when the lives countdown was saved");
    for (const IntKey& key : kPauseTime) t.written(key, 0, "when the game last went to the back");
    // Counts from 1 because the key functions take the booster's number, not its index. Each
    // booster starts locked, yet with one unit in stock.
    for (int booster = 1; booster <= kBoosterCount; ++booster) {
        t.written(bombItemEnableKey(booster), false, "this booster is unlocked");
        t.written(bombCountKey(booster), 1, "stock of this booster");
    }
    t.written(kGameKey, 1, "keys for treasure boxes");
    // Level numbers here are 1-based, unlike the value of kPassLevel. Both ends are included,
    // which gives 220 rows.
    for (int level = 1; level <= kLevelCount; ++level) {
        t.written(levelHightStarKey(level), 0, "best stars of this level");
        t.written(levelHightScoreKey(level), 0, "best score of this level");
    }
    t.written(kShotsFired, 0, "shots fired in every attempt at a level");
    t.written(kBubblesCleared, 0, "bubbles brought down by every shot");
    t.written(kBestCombo, 0, "the most bubbles one shot brought down");
    t.written(kSecondsPlayed, 0, "seconds played in levels");
    t.written(kFreeGiftMinute, 0, "when the desktop last gave free gold, in minutes since 1970");
    t.written(kPromotionDay, 0, "the day (YYYYMMDD) the desktop last showed a promotion");
    t.written(kFirstShotFired, false, "a shot was fired on some level: no first-press hand");
    // Rows keep the bare pointer to a group or meaning, so these texts must outlive the table, as
    // string literals do.
    const char* background = "lives earned in the background";
    t.unwritten(kPauseLife, "lives earned while in the background", background);
    t.unwritten(kPauseTimeRemain, "seconds of the countdown left over from the background",
                background);
    const char* sound = "sound switches";
    t.unwritten(kMusic, "\"on\" or \"off\": the background music switch", sound);
    t.unwritten(kSoundEffect, "\"on\" or \"off\": the sound effects switch", sound);
    const char* promotion = "promotion catalogue";
    t.unwritten(kAppsXmlReservoir, "the last promotion catalogue received", promotion);
    t.unwritten(kCurrentAppPushIndex, "the app the promotion dialog showed last", promotion);
    return t.take();
}

}  // namespace

// Booster 1 is slot 0. The assert vanishes when NDEBUG is defined and the array access is
// unchecked, so callers must keep to the range themselves.
const IntKey& bombCountKey(int booster) {
    assert(booster >= 1 && booster <= kBoosterCount);
    return bombCounts()[static_cast<size_t>(booster - 1)];
}

const BoolKey& bombItemEnableKey(int booster) {
    assert(booster >= 1 && booster <= kBoosterCount);
    return bombItemEnables()[static_cast<size_t>(booster - 1)];
}

// Returned by value, since the name is built anew at each call. Level 111 gets a valid key but has
// no row in the table.
IntKey levelHightStarKey(int level) {
    return levelKey(level, "_HightStar");
}

IntKey levelHightScoreKey(int level) {
    return levelKey(level, "_HightScore");
}

// Built once, on the first call; later calls return the same vector, so references to its rows
// stay valid.
const std::vector<KeyInfo>& keyTable() {
    static const std::vector<KeyInfo> table = buildTable();
    return table;
}

}  // namespace record
