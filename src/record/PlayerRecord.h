// The player record: the name of every value the game keeps between launches in the
// key-value store, and the first-launch value of each.
//
// There is no record object: screens read a key when they need it and write it back at once.
// This header is the one list of the names, so a misspelt key cannot creep into a screen.
#pragma once

#include <array>
#include <string>

namespace record {

// The file in the writable folder that holds the record.
inline constexpr const char* kRecordFile = "UserDefault.sqlite";

inline constexpr const char* kIsHaveSaveFileXml = "isHaveSaveFileXml";
inline constexpr const char* kNutTotalCount = "nutTotalCount";
inline constexpr const char* kLifeCount = "lifeCount";
inline constexpr const char* kPassLevel = "passLevel";
inline constexpr const char* kStarTotalCount = "starTotalCount";
inline constexpr const char* kIsNewpassLevel = "isNewpassLevel";
inline constexpr const char* kIsRetry = "isRetry";
inline constexpr const char* kScrollVieX = "scrollVieX";
inline constexpr const char* kScrollVieY = "scrollVieY";
inline constexpr const char* kIsShowTime = "isShowTime";
inline constexpr const char* kGameKey = "GameKey";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSoundEffect = "SoundEffect";
inline constexpr const char* kPauseLife = "pauelife";
inline constexpr const char* kPauseTimeRemain = "pauetimeRemain";
inline constexpr const char* kAppsXmlReservoir = "__apps__xml__reservoir__key__";
inline constexpr const char* kCurrentAppPushIndex = "__current__app__push__index__key__";

// A local time as six integers: year, month, day, hour, minute, second, in that order.
using TimeKeys = std::array<const char*, 6>;
// When the lives countdown was last saved.
inline constexpr TimeKeys kCountdownTime = {"year", "month", "day", "hour", "minute", "second"};
// When the game last went to the background.
inline constexpr TimeKeys kPauseTime = {"paueyear", "pauemonth",  "paueday",
                                        "pauehour", "paueminute", "pauesecond"};

// The booster family, indexed 1 to 6; booster 1's keys carry no digit.
inline constexpr int kBoosterCount = 6;
inline constexpr std::array<const char*, kBoosterCount> kBombCount = {
    "BombCount", "BombCount2", "BombCount3", "BombCount4", "BombCount5", "BombCount6"};
inline constexpr std::array<const char*, kBoosterCount> kBombItemEnable = {
    "BombItemEnable",  "BombItemEnable2", "BombItemEnable3",
    "BombItemEnable4", "BombItemEnable5", "BombItemEnable6"};
// The booster keys by their 1-based index; an index outside 1..6 is a programming error.
const char* bombCountKey(int booster);
const char* bombItemEnableKey(int booster);

// The levels whose best stars and score the first launch sets to 0.
inline constexpr int kLevelCount = 110;
// "level_%d_HightStar" and "level_%d_HightScore" for a 1-based level number.
std::string levelHightStarKey(int level);
std::string levelHightScoreKey(int level);

// First-launch values.
inline constexpr int kFirstNutTotalCount = 20;
inline constexpr int kFirstLifeCount = 5;
inline constexpr int kFirstBombCount = 1;
inline constexpr int kFirstGameKey = 1;

}  // namespace record
