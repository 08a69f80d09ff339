// The landing steps of one shot on the board's kinds, walked in the game's landing order.
#include "play/rules/ShotLanding.h"

#include <cassert>

#include "play/rules/BoardSearch.h"
#include "play/rules/LandingOrder.h"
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

// One landing under way: the board, the shot, and the cells its clear has still to take.
struct Landing {
    BoardCells& board;
    BUBBLE_COLOR kind;
    bool hitIsGold;
    CellList pendingClear;
    LandingOutcome out;
};

void collectChainedGold(Landing& l) {
    const CellList chain = findGoldChain(l.board, l.out.shotCell);
    l.out.goldCollected = countOccupied(l.board, chain);
    l.out.shotCell = collectGold(l.board, l.out.shotCell, chain, l.hitIsGold);
}

// Whatever no longer hangs from row 0 falls.
void dropHanging(Landing& l) {
    const CellList hanging = findHangingCells(l.board);
    l.out.fallen += static_cast<int>(hanging.size());
    l.out.goldFallen += countKind(l.board, hanging, BUBBLE_GOLD);
    removeCells(l.board, hanging);
}

// The clear takes its first cell (the shot's own) at once and one more every 0.03 s after, so
// the later steps still find the rest of the group on the board. A shot that clears nothing
// ends its clear at once, and the clear's end drops what hangs loose right there.
void startClear(Landing& l) {
    CellList cells = findClearCells(l.board, l.out.shotCell);
    if (cells.empty()) return dropHanging(l);
    l.out.cleared = l.board.isOccupied(cells.front());
    l.board.clear(cells.front());
    l.pendingClear.assign(cells.begin() + 1, cells.end());
}

// The clear's last cells go after every landing step; then the clear's end drops what hangs.
// A pending cell that fell in the meantime holds nothing to clear.
void finishClear(Landing& l) {
    if (l.pendingClear.empty()) return;
    l.out.cleared += countOccupied(l.board, l.pendingClear);
    removeCells(l.board, l.pendingClear);
    l.pendingClear.clear();
    dropHanging(l);
}

// A liquid beside the shot repaints the rows of every liquid neighbour in the last one's colour.
void repaintFromLiquids(Landing& l) {
    const LiquidFind liquids = findLiquidNeighbours(l.board, l.out.shotCell);
    if (liquids.colour < 0) return;
    repaintCells(l.board, findColourfulCells(l.board, liquids.cells), liquids.colour);
}

void applyStep(LandingStep step, Landing& l) {
    switch (step) {
        case LandingStep::Ripple:
            return;
        case LandingStep::Gold:
            return collectChainedGold(l);
        case LandingStep::Clear:
            return startClear(l);
        case LandingStep::Crystal:
            growCrystals(l.board, findCrystalNeighbours(l.board, l.out.shotCell), l.kind);
            return;
        case LandingStep::Liquid:
            return repaintFromLiquids(l);
        case LandingStep::Fall:
            return dropHanging(l);
    }
}

}  // namespace

LandingOutcome settleShot(BoardCells& board, RowCol target, BUBBLE_COLOR kind, bool hitIsGold) {
    assert(kind != BUBBLE_IRON && kind != BUBBLE_NONE);
    Landing landing{board, kind, hitIsGold, {}, {}};
    landing.out.shotCell = target;
    landing.out.replacedKind = board.kindAt(target);
    board.set(target, kind);
    for (LandingStep step : kLandingOrder) {
        if (landingStepRuns(step, kind)) applyStep(step, landing);
    }
    finishClear(landing);
    landing.out.points = pointsForRun(1, landing.out.removed());
    return landing.out;
}
