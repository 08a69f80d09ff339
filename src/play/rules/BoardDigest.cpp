// The board digest.
#include "play/rules/BoardDigest.h"

// Folds each cell's kind number, empty cells included, into a wrapping 64-bit hash, so renumbering
// BUBBLE_COLOR or resizing the grid changes existing digests.
std::uint64_t boardDigest(const BoardCells& cells) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < kGridCols; ++col) {
            hash ^= static_cast<std::uint64_t>(cells.kindAt(row, col));
            hash *= 1099511628211ull;
        }
    }
    return hash;
}
