// Group, clear and fall searches over the board's kinds.
#include "play/rules/BoardSearch.h"

#include "play/rules/CellSet.h"
#include "play/rules/SpecialSearch.h"

// Works out what a landed shot removes: findClearCells picks the search that suits the kind at the
// shot's cell, and findHangingCells lists what has lost its link to row 0. Cleared cells must
// already be BUBBLE_NONE in the board passed to findHangingCells, or they still hold others up.
// Both walks here scan a list by index while it grows, with a CellSet keeping repeats out.
CellList findSameGroup(const BoardCells& board, RowCol start) {
    const BUBBLE_COLOR kind = board.kindAt(start);
    CellList group{start};
    CellSet listed;
    listed.insert(start);
    CellList around;
    for (std::size_t i = 0; i < group.size(); ++i) {
        around.clear();
        GetAround(group[i].row, group[i].col, around);
        for (RowCol n : around) {
            const BUBBLE_COLOR k = board.kindAt(n);
            // The BUBBLE_NONE test matters when start is empty: kind is then BUBBLE_NONE too, and
            // without the test the walk would spread through the empty cells.
            if (k == BUBBLE_NONE || (k != BUBBLE_RAINBOW && k != kind)) continue;
            if (listed.insert(n)) group.push_back(n);
        }
    }
    return group;
}

CellList findClearCells(const BoardCells& board, RowCol shotCell) {
    CellList cells;
    switch (board.kindAt(shotCell)) {
        case BUBBLE_SMALL_BOMB:
            cells = findSmallBombArea(shotCell);
            break;
        case BUBBLE_BIG_BOMB:
            cells = findBigBombArea(shotCell);
            break;
        case BUBBLE_RAINBOW:
            cells = findRainbowClearCells(board, shotCell);
            break;
        default:
            cells = findSameGroup(board, shotCell);
            break;
    }
    if (cells.size() < static_cast<std::size_t>(kMinClearCount)) cells.clear();
    return cells;
}

CellList findHangingCells(const BoardCells& board) {
    CellList anchored;
    CellSet listed;
    for (int c = 0; c < kGridCols; ++c) {
        if (board.isOccupied({0, c})) {
            anchored.push_back({0, c});
            listed.insert({0, c});
        }
    }
    CellList around;
    for (std::size_t i = 0; i < anchored.size(); ++i) {
        around.clear();
        GetAround(anchored[i].row, anchored[i].col, around);
        for (RowCol n : around) {
            // The occupied test comes before insert, so gaps are never marked and carry no
            // support.
            if (board.isOccupied(n) && listed.insert(n)) anchored.push_back(n);
        }
    }
    // With row 0 empty nothing is anchored, so the loop below returns every bubble.
    CellList hanging;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            if (board.isOccupied({r, c}) && !listed.contains({r, c})) hanging.push_back({r, c});
        }
    }
    return hanging;
}

int countOccupied(const BoardCells& board, const CellList& cells) {
    int n = 0;
    // A cell listed twice counts twice; one off the grid counts as empty.
    for (RowCol c : cells) n += board.isOccupied(c);
    return n;
}
