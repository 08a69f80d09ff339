// Which levels this run of the game plays.
#include "ui/LevelSet.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "record/RecordKeys.h"

namespace ui {
namespace {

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
    return levelIndex == count - 1;
}

LevelSet gameLevels() {
    return {.count = record::kLevelCount, .name = {}, .author = {}, .pack = false, .folder = {}};
}

const LevelSet& levelSet() {
    return current();
}

void setLevelSet(LevelSet levels) {
    current() = std::move(levels);
}

bool playsFolder(const LevelSet& levels, const std::string& folder) {
    std::error_code ec;
    return levels.pack && !levels.folder.empty() &&
           std::filesystem::equivalent(levels.folder, folder, ec);
}

}  // namespace ui
