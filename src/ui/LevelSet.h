// Which levels this run of the game plays: its own 110, or a level pack of 1 to 110 levels with
// a name (and perhaps an author). The map lays out only these levels, the head-up display counts
// their stars, the title and the map name the pack, the records and the share line count its
// levels, and the pack ends after its last level. One value for the whole game, set once at the
// launch by the pack played (`--levels`), and read by every screen that shows the levels.
#pragma once

#include <string>

namespace ui {

struct LevelSet {
    // How many levels there are, numbered 1 to count.
    int count = 0;
    // A pack's name as its pack.ini gives it (else its folder's name); empty for the game's own.
    std::string name;
    // A pack's author, when its pack.ini names one.
    std::string author;
    bool pack = false;

    int maxStars() const;
    // Whether the 0-based `levelIndex` is the set's last level.
    bool isLast(int levelIndex) const;
};

// The game's own 110 levels.
LevelSet gameLevels();
// The levels being played: the game's own until a pack is laid over them.
const LevelSet& levelSet();
void setLevelSet(LevelSet levels);

}  // namespace ui
