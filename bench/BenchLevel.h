// Level boards for the benchmarks: a generated level file read into the board's kinds, and the
// largest of the game's levels.
#pragma once

#include <optional>
#include <string>

#include "engine/Plist.h"
#include "play/LevelCells.h"
#include "play/LevelFile.h"

// Row i under "arry<i>", its cells under "arr<j>", as many as each dictionary has keys; a
// missing key reads "". None when the file cannot be read.
inline std::optional<BoardCells> benchLevelBoard(int levelNumber) {
    const std::string path = std::string(PIPPLEFOX_BENCH_ASSET_DIR) + "/level/level_(" +
                             std::to_string(levelNumber) + ").plist";
    const std::optional<engine::PlistValue> root = engine::readPlistFile(path);
    if (!root || !root->isDict()) return std::nullopt;
    LevelRows rows(root->size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::PlistValue* row = root->find("arry" + std::to_string(i));
        if (row == nullptr || !row->isDict()) continue;
        for (std::size_t j = 0; j < row->size(); ++j) {
            const engine::PlistValue* cell = row->find("arr" + std::to_string(j));
            rows[i].push_back(cell ? cell->asString() : "");
        }
    }
    return readLevelCells(rows, path);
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
