// Shot colour choice.
#include "play/rules/ShotChoice.h"

// Picks the next shot's colour in three steps: a board scan marks the plain colours present, the
// marks become a candidate list, and a draw indexes that list by remainder. A slot's index is the
// colour's own number, so repeats just rewrite one slot.
std::array<int, kPlainColourCount> presentColourSlots(const BoardCells& board) {
    std::array<int, kPlainColourCount> slots;
    slots.fill(-1);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const BUBBLE_COLOR k = board.kindAt(r, c);
            if (isPlainColour(k)) slots[static_cast<std::size_t>(k)] = k;
        }
    }
    return slots;
}

bool boardHasColour(const BoardCells& board, int kind) {
    // The range test must come first, since `kind` indexes the slots.
    return isPlainColour(kind) && presentColourSlots(board)[static_cast<std::size_t>(kind)] == kind;
}

std::vector<BUBBLE_COLOR> shotCandidates(const std::array<int, kPlainColourCount>& slots) {
    std::vector<BUBBLE_COLOR> candidates;
    for (int slot : slots) {
        if (slot != -1) candidates.push_back(static_cast<BUBBLE_COLOR>(slot));
    }
    return candidates;
}

BUBBLE_COLOR chooseShotKind(const std::vector<BUBBLE_COLOR>& candidates, const DrawSource& draw) {
    draw();
    const long pick = draw();
    if (candidates.empty()) return static_cast<BUBBLE_COLOR>(pick % kPlainColourCount);
    // With 3 candidates, a draw of 7 picks index 1.
    return candidates[static_cast<std::size_t>(pick % static_cast<long>(candidates.size()))];
}
