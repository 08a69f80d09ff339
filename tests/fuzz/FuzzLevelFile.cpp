// libFuzzer entry: arbitrary bytes as a level file, checked and read into a board the way a level
// opens.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Plist.h"
#include "play/rules/BoardSearch.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto root =
        engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!root || !root->isDict()) return 0;
    const LevelProblems problems = levelFileProblems(*root, 1);
    const BoardCells board = readLevelCells(levelRowsFromPlist(*root), "fuzz");
    // A level without errors places a bubble.
    if (problems.errors.empty() && board.occupiedCount() == 0) __builtin_trap();
    // Every kind a file can place is a level kind; nothing outside the grid exists.
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < kGridCols; ++col) {
            BUBBLE_COLOR kind = board.kindAt(row, col);
            if (kind != BUBBLE_NONE && !placesBubble(kind)) __builtin_trap();
        }
    }
    (void)findHangingCells(board);
    return 0;
}
