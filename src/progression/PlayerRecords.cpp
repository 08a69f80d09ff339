// The player's own records.
#include "progression/PlayerRecords.h"

#include <cstdio>

#include "progression/LevelResults.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace results {

PlayerRecords readPlayerRecords() {
    record::PlayerRecord& rec = record::record();
    PlayerRecords out;
    out.levelsCleared = rec.get(record::kPassLevel);
    for (int level = 1; level <= record::kLevelCount; ++level) {
        const LevelRecord row{level, rec.get(record::levelHightScoreKey(level)),
                              rec.get(record::levelHightStarKey(level))};
        if (level <= out.levelsCleared || row.bestScore > 0) out.levels.push_back(row);
    }
    out.totalStars = starSum();
    out.shotsFired = rec.get(record::kShotsFired);
    out.bubblesCleared = rec.get(record::kBubblesCleared);
    out.bestCombo = rec.get(record::kBestCombo);
    out.secondsPlayed = rec.get(record::kSecondsPlayed);
    return out;
}

std::string playTimeText(int seconds) {
    char text[48];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%d h %02d min", seconds / 3600, seconds / 60 % 60);
    } else if (seconds >= 60) {
        std::snprintf(text, sizeof text, "%d min %02d s", seconds / 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d s", seconds < 0 ? 0 : seconds);
    }
    return text;
}

std::string progressLine(const PlayerRecords& records) {
    return "I have cleared " + std::to_string(records.levelsCleared) + " of " +
           std::to_string(record::kLevelCount) + " levels of Pipplefox and collected " +
           std::to_string(records.totalStars) + (records.totalStars == 1 ? " star!" : " stars!");
}

}  // namespace results
