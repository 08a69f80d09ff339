// Searches and board changes of the special bubbles.
#include "play/rules/SpecialSearch.h"

#include "play/rules/BoardSearch.h"
#include "play/rules/CellSet.h"

namespace {

// Finds what a special bubble or shot reaches, as ordered cell lists, and applies the changes that
// follow from them. The searches only read the board; collectGold, growCrystals and repaintCells
// write to it, and they look at a cell again before changing it, since a list can be older than
// the board. List order matters to later steps, as it decides the gold cell where a shot ends.
constexpr int kRippleLimit = 3;
constexpr int kSmallBombLimit = 2;
constexpr int kBigBombLimit = 4;

CellList neighboursOf(RowCol c) {
    CellList around;
    GetAround(c.row, c.col, around);
    return around;
}

CellList neighboursOfKind(const BoardCells& board, RowCol c, BUBBLE_COLOR kind) {
    CellList found;
    for (RowCol n : neighboursOf(c)) {
        if (board.kindAt(n) == kind) found.push_back(n);
    }
    return found;
}

}  // namespace

CellList findExpansionArea(RowCol start, int limit) {
    CellList area{start};
    CellSet listed;
    listed.insert(start);
    // The limit counts expanded cells, not rings: with 2, start and its first listed neighbour are
    // expanded. Walking by index stays valid while push_back grows area.
    for (std::size_t taken = 0; taken < area.size() && static_cast<int>(taken) < limit; ++taken) {
        for (RowCol n : neighboursOf(area[taken])) {
            if (listed.insert(n)) area.push_back(n);
        }
    }
    return area;
}

CellList findRippleArea(RowCol shotCell) {
    return findExpansionArea(shotCell, kRippleLimit);
}
CellList findSmallBombArea(RowCol shotCell) {
    return findExpansionArea(shotCell, kSmallBombLimit);
}
CellList findBigBombArea(RowCol shotCell) {
    return findExpansionArea(shotCell, kBigBombLimit);
}

CellList findGoldChain(const BoardCells& board, RowCol shotCell) {
    CellList chain{shotCell};
    CellSet listed;
    listed.insert(shotCell);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        for (RowCol n : neighboursOfKind(board, chain[i], BUBBLE_GOLD)) {
            if (listed.insert(n)) chain.push_back(n);
        }
    }
    chain.erase(chain.begin());
    return chain;
}

RowCol collectGold(BoardCells& board, RowCol shotCell, const CellList& chain, bool hitIsGold) {
    for (RowCol g : chain) {
        if (!board.isOccupied(g)) continue;
        if (hitIsGold) {
            // The shot hops cell by cell: with chain A, B it moves to A, then to B, and A is
            // emptied on the second hop. Its kind must be read before its cell is cleared.
            const BUBBLE_COLOR shotKind = board.kindAt(shotCell);
            board.clear(shotCell);
            board.set(g, shotKind);
            shotCell = g;
        } else {
            board.clear(g);
        }
    }
    return shotCell;
}

// Predicts collectGold's final cell without moving anything, so the two must follow the chain in
// the same order.
RowCol restingCell(const BoardCells& board, RowCol target, bool hitIsGold) {
    if (!hitIsGold) return target;
    // Every cell of the chain holds gold when the step starts, so the shot passes through all
    // of them; the target itself is never part of the chain, whatever it held.
    const CellList chain = findGoldChain(board, target);
    return chain.empty() ? target : chain.back();
}

CellList findRainbowClearCells(const BoardCells& board, RowCol shotCell) {
    CellList cells{shotCell};
    CellSet listed;
    listed.insert(shotCell);
    for (RowCol n : neighboursOf(shotCell)) {
        if (!board.isOccupied(n)) continue;
        // Two neighbours can belong to one group; listed keeps that group's cells from appearing
        // twice.
        for (RowCol g : findSameGroup(board, n)) {
            if (listed.insert(g)) cells.push_back(g);
        }
    }
    return cells;
}

CellList findCrystalNeighbours(const BoardCells& board, RowCol shotCell) {
    return neighboursOfKind(board, shotCell, BUBBLE_CRYSTAL);
}

CellList growCrystals(BoardCells& board, const CellList& crystals, BUBBLE_COLOR kind) {
    CellList made;
    for (RowCol x : crystals) {
        if (board.kindAt(x) != BUBBLE_CRYSTAL) continue;
        const CellList around = neighboursOf(x);
        board.set(x, kind);
        made.push_back(x);
        for (RowCol n : around) {
            // Cells filled by an earlier crystal now count as occupied, so two crystals sharing an
            // empty neighbour make one bubble there.
            if (board.isOccupied(n)) continue;
            board.set(n, kind);
            made.push_back(n);
        }
    }
    return made;
}

LiquidFind findLiquidNeighbours(const BoardCells& board, RowCol shotCell) {
    LiquidFind found;
    CellSet listed;
    for (RowCol n : neighboursOf(shotCell)) {
        const BUBBLE_COLOR k = board.kindAt(n);
        if (!isLiquid(k)) continue;
        // Overwritten on each find, so the last liquid wins; a kind of 14 gives 14 - 12 = 2.
        found.colour = k - BUBBLE_LIQUID_YELLOW;
        found.flashCell = n;
        if (listed.insert(n)) found.cells.push_back(n);
    }
    return found;
}

CellList findColourfulCells(const BoardCells& board, const CellList& liquidCells) {
    CellList rows;
    for (RowCol c : liquidCells) {
        if (isLiquid(board.kindAt(c))) GetRowLine(c.row, c.col, rows);
    }
    return rows;
}

void GetRowLine(int row, int col, CellList& out) {
    if (!IsValidPos(row, col)) return;
    // From column 7 of 10 this lists 7, 8, 9, then 9 down to 0: 13 entries, with 7 to 9 twice.
    for (int c = col; c < kGridCols; ++c) out.push_back({row, c});
    for (int c = kGridCols - 1; c >= 0; --c) out.push_back({row, c});
}

void repaintCells(BoardCells& board, const CellList& cells, int colour) {
    if (!isPlainColour(colour)) return;
    for (RowCol c : cells) {
        if (board.isOccupied(c)) board.set(c, static_cast<BUBBLE_COLOR>(colour));
    }
}
