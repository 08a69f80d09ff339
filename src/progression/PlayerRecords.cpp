// The player's own records.
#include "progression/PlayerRecords.h"

#include <algorithm>
#include <cstdio>

#include "progression/LevelResults.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/LevelSet.h"

namespace results {

// Gathers the player's progress from the stored record into one plain value, and turns parts of it
// into text for display. The reader takes levels by their 1-based number and limits itself to the
// level set in use. The two text makers work from the values passed in, without reading the
// record.
PlayerRecords readPlayerRecords() {
    record::PlayerRecord& rec = record::record();
    PlayerRecords out;
    // A pack cut shorter since it was played counts no level past its end.
    out.levelsCleared = std::min(rec.get(record::kPassLevel), ui::levelSet().count);
    for (int level = 1; level <= ui::levelSet().count; ++level) {
        const LevelRecord row{level, rec.get(record::levelHightScoreKey(level)),
                              rec.get(record::levelHightStarKey(level))};
        // With 5 levels cleared, level 4 is listed even at score 0, level 6 at score 0 is left
        // out, and level 7 with a score is kept.
        if (level <= out.levelsCleared || row.bestScore > 0) out.levels.push_back(row);
    }
    out.totalStars = starSum();
    out.shotsFired = rec.get(record::kShotsFired);
    out.bubblesCleared = rec.get(record::kBubblesCleared);
    out.bestCombo = rec.get(record::kBestCombo);
    out.secondsPlayed = rec.get(record::kSecondsPlayed);
    return out;
}

// The two largest units are shown and the rest cut off: 3725 gives "1 h 02 min" and 75 gives "1
// min 15 s". A negative time reads "0 s".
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
    const ui::LevelSet& levels = ui::levelSet();
    const std::string game =
        levels.pack ? "the pack \"" + levels.name + "\" in Pipplefox" : "Pipplefox";
    // Exactly 1 takes the singular; 0 stars reads "0 stars!".
    return "I have cleared " + std::to_string(records.levelsCleared) + " of " +
           std::to_string(levels.count) + " levels of " + game + " and collected " +
           std::to_string(records.totalStars) + (records.totalStars == 1 ? " star!" : " stars!");
}

}  // namespace results
