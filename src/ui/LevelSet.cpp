// Which levels this run of the game plays.
#include "ui/LevelSet.h"

#include <utility>

#include "record/RecordKeys.h"

namespace ui {
namespace {

// Keeps the one level set in play: the game's own levels until setLevelSet replaces them. levelSet
// returns a reference to that same object, so its holders see the change.
constexpr int kStarsPerLevel = 3;

LevelSet& current() {
    static LevelSet levels = gameLevels();
    return levels;
}

}  // namespace

int LevelSet::maxStars() const {
    return kStarsPerLevel * count;
}

bool LevelSet::isLast(int levelIndex) const {
    // Indexes start at 0: of 10 levels, index 9 is the last.
    return levelIndex == count - 1;
}

LevelSet gameLevels() {
    return {.count = record::kLevelCount, .name = {}, .author = {}, .pack = false};
}

const LevelSet& levelSet() {
    return current();
}

void setLevelSet(LevelSet levels) {
    current() = std::move(levels);
}

}  // namespace ui
