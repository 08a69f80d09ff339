// The colour of each new ordinary shot: one of the plain colours still on the board.
#pragma once

#include <array>
#include <vector>

#include "play/rules/BoardCells.h"
#include "play/rules/LevelCells.h"

// Slot k holds k when plain colour k is on the board, else -1 (the scene's getBubbleColors).
std::array<int, kPlainColourCount> presentColourSlots(const BoardCells& board);
// Whether plain colour `kind` is on the board (isHaveColor); false for every other kind.
bool boardHasColour(const BoardCells& board, int kind);

// The present colours in ascending order.
std::vector<BUBBLE_COLOR> shotCandidates(const std::array<int, kPlainColourCount>& slots);

// randomBubble's choice: one draw thrown away, then candidates[draw mod n]. With no plain
// colour left (only gold, liquid, crystal or stone remain) every plain colour is a candidate,
// so the cannon is never empty and nothing divides by zero.
BUBBLE_COLOR chooseShotKind(const std::vector<BUBBLE_COLOR>& candidates, const DrawSource& draw);
