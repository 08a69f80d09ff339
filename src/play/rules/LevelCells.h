// Reading a level file's cells into a board, and the special bubbles that replace some of them
// at random from the sixth level on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "play/rules/BoardCells.h"

// A cell value as text: leading blanks, an optional sign and the leading digits; text without
// digits reads 0, values beyond int saturate.
int readCellValue(std::string_view text);

// The level file's rows, row 0 first, each the texts of its cells "arr0", "arr1", ... (a key
// missing below the row's key count is passed as ""). Kinds 0..7 place a bubble, anything else
// leaves the cell empty. Rows past 100 and cells past 10 are dropped with a log line naming
// `source`.
using LevelRows = std::vector<std::vector<std::string>>;
BoardCells readLevelCells(const LevelRows& rows, std::string_view source);
// Whether readLevelCells would place at least one bubble; a level without one is broken.
bool placesAnyBubble(const LevelRows& rows);

// The next value of the game's random generator (lrand48 in the game, a script in tests).
using DrawSource = std::function<long()>;

// The replacement of one accepted cell, in reading order: always one draw, and from the sixth
// level on (curLevel > 4) a 1 in 40 chance each of liquid (a second draw picks its colour),
// crystal, and stone (never in row 0).
BUBBLE_COLOR replaceAtRandom(BUBBLE_COLOR kind, int row, int curLevel, const DrawSource& draw);
// replaceAtRandom over every bubble of the board, row by row and left to right.
void applyRandomReplacements(BoardCells& board, int curLevel, const DrawSource& draw);
