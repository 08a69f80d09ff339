// Level cells and their random replacements.
#include "play/rules/LevelCells.h"

#include <cctype>
#include <limits>

#include "engine/core/Log.h"

namespace {

constexpr long kReplacementOdds = 40;

}  // namespace

int readCellValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    constexpr long long kCap = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Once value reaches kCap, further digits are skipped instead of added, so long long
        // cannot overflow however long the text is. kCap is one past int's maximum so that the
        // magnitude of int's minimum can still be reached.
        if (value < kCap) value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Kinds 8 to 11, the special shots, are refused along with negative values and anything above 20,
// which keeps the cast to BUBBLE_COLOR in placeLevelCells within the enum.
bool placesBubble(int value) {
    return (value >= BUBBLE_YELLOW && value <= BUBBLE_GOLD) ||
           (value >= BUBBLE_LIQUID_YELLOW && value <= BUBBLE_STONE);
}

namespace {

void logDroppedCells(const LevelRows& rows, std::string_view source) {
    // The copy gives %s the null terminator that a string_view does not guarantee.
    const std::string name(source);
    if (rows.size() > static_cast<std::size_t>(kGridRows)) {
        engine::log("board: [%s] %zu rows, only the first %d are used", name.c_str(), rows.size(),
                    kGridRows);
    }
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(kGridRows); ++r) {
        if (rows[r].size() > static_cast<std::size_t>(kGridCols)) {
            engine::log("board: [%s] row %zu has %zu cells, only the first %d are used",
                        name.c_str(), r, rows[r].size(), kGridCols);
        }
    }
}

}  // namespace

BoardCells placeLevelCells(const LevelRows& rows) {
    BoardCells board;
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(kGridRows); ++r) {
        const auto& row = rows[r];
        for (std::size_t c = 0; c < row.size() && c < static_cast<std::size_t>(kGridCols); ++c) {
            const int v = readCellValue(row[c]);
            // Text without digits reads 0 and so places a yellow bubble; a refused value such as
            // -1 leaves the cell at BUBBLE_NONE.
            if (!placesBubble(v)) continue;
            board.set({static_cast<int>(r), static_cast<int>(c)}, static_cast<BUBBLE_COLOR>(v));
        }
    }
    return board;
}

BoardCells readLevelCells(const LevelRows& rows, std::string_view source) {
    logDroppedCells(rows, source);
    return placeLevelCells(rows);
}

bool placesAnyBubble(const LevelRows& rows) {
    return placeLevelCells(rows).occupiedCount() > 0;
}

BUBBLE_COLOR replaceAtRandom(BUBBLE_COLOR kind, int row, int curLevel, const DrawSource& draw) {
    // A special bubble the file placed is the designer's own choice, and draws nothing.
    if (!isPlainColour(kind) && kind != BUBBLE_GOLD) return kind;
    // The first draw happens in every level, so a board's later draws do not depend on it.
    const long a = draw() % kReplacementOdds;
    if (curLevel <= 4) return kind;
    // Liquid kinds follow the order of the plain colours, so a second draw of 9 gives 9 % 7 = 2
    // and BUBBLE_LIQUID_BLUE (14).
    if (a == 5) return static_cast<BUBBLE_COLOR>(BUBBLE_LIQUID_YELLOW + draw() % kPlainColourCount);
    if (a == 6) return BUBBLE_CRYSTAL;
    // In row 0 a 7 falls through and the bubble keeps its kind.
    if (a == 7 && row != 0) return BUBBLE_STONE;
    return kind;
}

// The visiting order decides which draw a bubble gets, and empty cells take none, so changing
// either alters the board that a given draw sequence produces. No replacement is BUBBLE_NONE, so
// the number of bubbles stays the same.
void applyRandomReplacements(BoardCells& board, int curLevel, const DrawSource& draw) {
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const BUBBLE_COLOR k = board.kindAt(r, c);
            if (k != BUBBLE_NONE) board.set({r, c}, replaceAtRandom(k, r, curLevel, draw));
        }
    }
}
