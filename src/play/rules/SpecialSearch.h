// What special bubbles and special shots reach on the board: ripple and bomb areas, gold
// chains, the rainbow's groups, crystals growing, and liquid repainting rows.
#pragma once

#include "play/rules/BoardCells.h"

// Area rule shared by the ripple and the bombs: from start, breadth-first in neighbour order,
// expanding empty cells like occupied ones, until `limit` cells have been expanded.
CellList findExpansionArea(RowCol start, int limit);
// The landing ripple around a shot (the scene's findSixBubble).
CellList findRippleArea(RowCol shotCell);
// The small and the big bomb's areas (findSmallBoomBubble, findBoomBubble).
CellList findSmallBombArea(RowCol shotCell);
CellList findBigBombArea(RowCol shotCell);

// Every gold bubble linked to the shot through gold, breadth-first, the shot's own cell not
// included (the scene's findNutBubble).
CellList findGoldChain(const BoardCells& board, RowCol shotCell);
// Takes the chain's gold off the board (clearNutBubble). A shot that touched gold follows the
// chain and ends in the last collected cell; otherwise it stays and the gold cells empty.
// Returns the shot's cell afterwards.
RowCol collectGold(BoardCells& board, RowCol shotCell, const CellList& chain, bool hitIsGold);
// Where a shot that snapped into `target` comes to rest once the gold step is over: the target,
// or, when it touched gold, the last cell of the gold chain it follows there. What the aim
// preview rings.
RowCol restingCell(const BoardCells& board, RowCol target, bool hitIsGold);

// A rainbow shot's clear (findColoursBubble): itself, then for each occupied neighbour in
// order, that neighbour's same-kind group (which reaches through the rainbow itself).
CellList findRainbowClearCells(const BoardCells& board, RowCol shotCell);

// The crystals next to the shot, in neighbour order (findCrystalBubble).
CellList findCrystalNeighbours(const BoardCells& board, RowCol shotCell);
// Each crystal in turn becomes `kind` and fills its empty neighbours with it
// (crystalCreatBubble). Returns the cells given a new bubble, in the order they were made.
CellList growCrystals(BoardCells& board, const CellList& crystals, BUBBLE_COLOR kind);

// Liquid neighbours of the shot (findChangeColorBubble). The last one in neighbour order
// decides the colour (its kind minus 12, -1 when there is none) and where the flash shows.
struct LiquidFind {
    CellList cells;
    int colour = -1;
    RowCol flashCell;
};
LiquidFind findLiquidNeighbours(const BoardCells& board, RowCol shotCell);
// Whole rows of the listed cells that still hold liquid (findColourfulBubble).
CellList findColourfulCells(const BoardCells& board, const CellList& liquidCells);
// Appends row `row` starting at (row, col): col, the columns right of it, then 9 down to 0, so
// cells repeat. Nothing for an invalid cell.
void GetRowLine(int row, int col, CellList& out);
// Repaints every listed cell holding a bubble, of any kind, in the plain colour `colour`;
// empty cells stay empty (changeBubbleColour).
void repaintCells(BoardCells& board, const CellList& cells, int colour);
