// Key names of the player record that are built from a number.
#include "record/PlayerRecord.h"

#include <cassert>

namespace record {
namespace {

std::string levelKey(int level, const char* suffix) {
    std::string key = "level_";
    key += std::to_string(level);
    key += suffix;
    return key;
}

}  // namespace

const char* bombCountKey(int booster) {
    assert(booster >= 1 && booster <= kBoosterCount);
    return kBombCount[static_cast<size_t>(booster - 1)];
}

const char* bombItemEnableKey(int booster) {
    assert(booster >= 1 && booster <= kBoosterCount);
    return kBombItemEnable[static_cast<size_t>(booster - 1)];
}

std::string levelHightStarKey(int level) {
    return levelKey(level, "_HightStar");
}

std::string levelHightScoreKey(int level) {
    return levelKey(level, "_HightScore");
}

}  // namespace record
