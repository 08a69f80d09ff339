// Level boards for the benchmarks: a generated level file read into the board's kinds, and the
// largest of the game's levels.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Plist.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelFile.h"

// The board of a generated level file, read the way the game reads it; none when the file
// cannot be read.
inline std::optional<BoardCells> benchLevelBoard(int levelNumber) {
    const std::string path =
        std::string(PIPPLEFOX_BENCH_ASSET_DIR) + "/" + levelFileName(levelNumber);
    const std::optional<engine::PlistValue> root = engine::readPlistFile(path);
    if (!root || !root->isDict()) return std::nullopt;
    return readLevelCells(levelRowsFromPlist(*root), path);
}

// The level number whose file places the most bubbles, among the game's 110.
inline int largestLevel() {
    int best = 1;
    int most = -1;
    for (int n = 1; n <= 110; ++n) {
        std::optional<LevelRows> rows = readLevelFile(n);
        if (!rows) continue;
        const int count = readLevelCells(*rows, levelFileName(n)).occupiedCount();
        if (count > most) {
            most = count;
            best = n;
        }
    }
    return best;
}
