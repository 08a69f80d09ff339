// The ordinary board searches of a landed shot: its group, what clears, what falls.
#pragma once

#include "play/rules/BoardCells.h"

// Fewest cells a clearing list needs; the shot and any rainbows count.
constexpr int kMinClearCount = 3;

// The group of the bubble at start (the scene's findSameBubble): breadth-first in neighbour
// order, taking every neighbour of the start's kind and every rainbow, which thereby links
// groups of that kind. Always compared with the start's kind, never a rainbow's.
CellList findSameGroup(const BoardCells& board, RowCol start);

// What a shot that came to rest at shotCell clears (the scene's findClearBubble): bombs take
// their areas, the rainbow the groups around it, any other kind its group; a list shorter than
// kMinClearCount clears nothing and comes back empty.
CellList findClearCells(const BoardCells& board, RowCol shotCell);

// Every occupied cell no longer connected to row 0, row by row and left to right (the scene's
// checkFallBubble). With row 0 empty the whole board falls.
CellList findHangingCells(const BoardCells& board);

// How many listed cells hold a bubble (area searches list empty cells too).
int countOccupied(const BoardCells& board, const CellList& cells);
