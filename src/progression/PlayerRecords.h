// The player's own records, as the desktop shows them in place of the phone's leaderboards: the
// best score and stars of every level played, the totals, and the line a player shares about
// their progress.
#pragma once

#include <string>
#include <vector>

namespace results {

struct LevelRecord {
    int level = 0;  // 1-based
    int bestScore = 0;
    int bestStars = 0;
};

struct PlayerRecords {
    // Every level cleared or scored in, in level order.
    std::vector<LevelRecord> levels;
    int totalStars = 0;
    int levelsCleared = 0;
    int shotsFired = 0;
    int bubblesCleared = 0;
    int bestCombo = 0;
    int secondsPlayed = 0;
};

PlayerRecords readPlayerRecords();
// "2 h 05 min", "7 min 30 s", "45 s".
std::string playTimeText(int seconds);
// What the share button copies: "I have cleared 12 of 110 levels of Pipplefox and collected 30
// stars!"; for a pack, "... of 5 levels of the pack "Woods" in Pipplefox and ...".
std::string progressLine(const PlayerRecords& records);

}  // namespace results
