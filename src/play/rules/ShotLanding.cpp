// The landing steps of one shot on the board's kinds.
#include "play/rules/ShotLanding.h"

#include <cassert>

#include "play/rules/BoardSearch.h"
#include "play/rules/Scoring.h"
#include "play/rules/SpecialSearch.h"

namespace {

void removeCells(BoardCells& board, const CellList& cells) {
    for (RowCol c : cells) board.clear(c);
}

int countKind(const BoardCells& board, const CellList& cells, BUBBLE_COLOR kind) {
    int n = 0;
    for (RowCol c : cells) n += board.kindAt(c) == kind;
    return n;
}

// A liquid beside the shot repaints the rows of every liquid neighbour in the last one's colour.
void repaintFromLiquids(BoardCells& board, RowCol shotCell) {
    const LiquidFind liquids = findLiquidNeighbours(board, shotCell);
    if (liquids.colour < 0) return;
    repaintCells(board, findColourfulCells(board, liquids.cells), liquids.colour);
}

}  // namespace

LandingOutcome settleShot(BoardCells& board, RowCol target, BUBBLE_COLOR kind, bool hitIsGold) {
    assert(kind != BUBBLE_IRON && kind != BUBBLE_NONE);
    LandingOutcome out;
    out.replacedKind = board.kindAt(target);
    board.set(target, kind);

    const CellList chain = findGoldChain(board, target);
    out.goldCollected = countOccupied(board, chain);
    out.shotCell = collectGold(board, target, chain, hitIsGold);

    const CellList clear = findClearCells(board, out.shotCell);
    out.cleared = countOccupied(board, clear);
    removeCells(board, clear);

    if (!isSpecialShot(kind)) growCrystals(board, findCrystalNeighbours(board, out.shotCell), kind);
    repaintFromLiquids(board, out.shotCell);

    const CellList hanging = findHangingCells(board);
    out.fallen = static_cast<int>(hanging.size());
    out.goldFallen = countKind(board, hanging, BUBBLE_GOLD);
    removeCells(board, hanging);

    out.points = pointsForRun(1, out.removed());
    return out;
}
