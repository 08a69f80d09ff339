// The player record: the name and type of every value the game keeps between launches, and the
// one table of them with each key's first-launch value and meaning.
//
// Screens never spell a key: they name one of the typed keys below, so a misspelt name or a
// value read as the wrong type cannot creep into a screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "record/BoosterTable.h"

namespace record {

// The file in the writable folder that holds the record.
inline constexpr const char* kRecordFile = "UserDefault.sqlite";

// A key of the record whose value has the type T.
template <class T>
struct Key {
    std::string name;
};
using IntKey = Key<std::int32_t>;
using BoolKey = Key<bool>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;

inline const BoolKey kIsHaveSaveFileXml{"isHaveSaveFileXml"};
inline const IntKey kNutTotalCount{"nutTotalCount"};
inline const IntKey kLifeCount{"lifeCount"};
inline const IntKey kPassLevel{"passLevel"};
inline const IntKey kStarTotalCount{"starTotalCount"};
inline const BoolKey kIsNewpassLevel{"isNewpassLevel"};
inline const BoolKey kIsRetry{"isRetry"};
inline const FloatKey kScrollVieX{"scrollVieX"};
inline const FloatKey kScrollVieY{"scrollVieY"};
inline const BoolKey kIsShowTime{"isShowTime"};
inline const IntKey kGameKey{"GameKey"};
inline const StringKey kMusic{"Music"};
inline const StringKey kSoundEffect{"SoundEffect"};
inline const IntKey kPauseLife{"pauelife"};
inline const IntKey kPauseTimeRemain{"pauetimeRemain"};
inline const StringKey kAppsXmlReservoir{"__apps__xml__reservoir__key__"};
inline const IntKey kCurrentAppPushIndex{"__current__app__push__index__key__"};
// The player's own records, which the desktop shows in place of the phone's leaderboards.
inline const IntKey kShotsFired{"shotsFired"};
inline const IntKey kBubblesCleared{"bubblesCleared"};
inline const IntKey kBestCombo{"bestCombo"};
inline const IntKey kSecondsPlayed{"secondsPlayed"};
// The desktop's free gold: the minute (since 1970, UTC) the last gift was given; 0, none yet.
inline const IntKey kFreeGiftMinute{"freeGiftMinute"};
// The day (YYYYMMDD, local) the desktop last showed the promotion dialog; 0, never.
inline const IntKey kPromotionDay{"promotionDay"};
// A shot has left the cannon on some level: level 1 no longer shows the hand that teaches it.
inline const BoolKey kFirstShotFired{"firstShotFired"};

// A local time as six integers: year, month, day, hour, minute, second, in that order.
using TimeKeys = std::array<IntKey, 6>;
// When the lives countdown was last saved.
inline const TimeKeys kCountdownTime = {IntKey{"year"}, IntKey{"month"},  IntKey{"day"},
                                        IntKey{"hour"}, IntKey{"minute"}, IntKey{"second"}};
// When the game last went to the background.
inline const TimeKeys kPauseTime = {IntKey{"paueyear"}, IntKey{"pauemonth"},  IntKey{"paueday"},
                                    IntKey{"pauehour"}, IntKey{"paueminute"}, IntKey{"pauesecond"}};

// The booster family, indexed 1 to kBoosterCount in the booster table's order. An index outside
// it is a programming error.
const IntKey& bombCountKey(int booster);
const BoolKey& bombItemEnableKey(int booster);

// The levels whose best stars and score the first launch sets to 0.
inline constexpr int kLevelCount = 110;
// "level_%d_HightStar" and "level_%d_HightScore" for a 1-based level number (any number: a
// level past the last has keys too, which read as 0).
IntKey levelHightStarKey(int level);
IntKey levelHightScoreKey(int level);

// One row of the record's table.
struct KeyInfo {
    std::string name;
    // The type the key is written and read as (the index of its alternative in Value).
    std::size_t type;
    // Written on the first launch; none for keys that come into being when their owner first
    // writes them.
    std::optional<engine::KeyValueStore::Value> firstLaunch;
    const char* meaning;
    // For a key the first launch leaves unwritten: what it belongs to, in the player's words (an
    // import that keeps this record's value names it).
    const char* group = nullptr;
};

// Every key of the record, families expanded, in the order the first launch writes them; the
// keys the first launch leaves unwritten come last.
const std::vector<KeyInfo>& keyTable();

}  // namespace record
