// Score tables.
#include "play/rules/Scoring.h"

namespace {

struct OrdinalBand {
    int firstOrdinal;
    int points;
    const char* picture;
};

// Highest band first.
constexpr OrdinalBand kBands[] = {
    {15, 50, "digital_50.png"}, {11, 40, "digital_40.png"}, {6, 30, "digital_30.png"},
    {2, 20, "digital_20.png"},  {1, 10, "digital_10.png"},
};

// The first band whose start is reached wins, so kBands must stay highest first. Ordinal 12 misses
// 15, meets 11 and earns 40; an ascending table would give every bubble 10.
const OrdinalBand* bandFor(int ordinal) {
    for (const OrdinalBand& band : kBands) {
        if (ordinal >= band.firstOrdinal) return &band;
    }
    return nullptr;
}

}  // namespace

int pointsForOrdinal(int ordinal) {
    const OrdinalBand* band = bandFor(ordinal);
    return band ? band->points : 0;
}

const char* scorePictureForOrdinal(int ordinal) {
    const OrdinalBand* band = bandFor(ordinal);
    return band ? band->picture : nullptr;
}

// Summed bubble by bubble because a run may cross bands: first 5, count 3 gives 20 + 30 + 30 = 80.
int pointsForRun(int first, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) total += pointsForOrdinal(first + i);
    return total;
}

int encourageGrade(int n) {
    if (n >= 15) return 3;
    if (n >= 10) return 2;
    if (n >= 6) return 1;
    if (n >= 4) return 0;
    return -1;
}
