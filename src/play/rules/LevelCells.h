// Reading a level file's cells into a board, and the special bubbles that replace some of its
// colours and gold at random from the sixth level on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "play/rules/BoardCells.h"

// A cell value as text: leading blanks, an optional sign and the leading digits; text without
// digits reads 0, values beyond int saturate.
int readCellValue(std::string_view text);

// The values that place a bubble: the seven colours and gold (0..7), liquid of each colour
// (12..18), crystal (19) and stone (20), the bubble table's own numbers. The game's own levels
// hold only 0..7 and -1; the special ones are for hand-made levels.
bool placesBubble(int value);
// The value the game's own levels and the editor write for a cell without a bubble.
constexpr int kNoBubbleValue = -1;

// The level file's rows, row 0 first, each the texts of its cells "arr0", "arr1", ... (a key
// missing below the row's key count is passed as ""). The values placesBubble accepts place
// their bubble, anything else leaves the cell empty (findLevelProblems says which). Rows past 100
// and cells past 10 are dropped with a log line naming `source`.
using LevelRows = std::vector<std::vector<std::string>>;
BoardCells readLevelCells(const LevelRows& rows, std::string_view source);
// readLevelCells without its log lines, for the checks that report on the rows themselves.
BoardCells placeLevelCells(const LevelRows& rows);
// Whether readLevelCells would place at least one bubble; a level without one is broken.
bool placesAnyBubble(const LevelRows& rows);

// The next value of the game's random generator (lrand48 in the game, a script in tests).
using DrawSource = std::function<long()>;

// The replacement of one colour or gold cell, in reading order: always one draw, and from the
// sixth level on (curLevel > 4) a 1 in 40 chance each of liquid (a second draw picks its
// colour), crystal, and stone (never in row 0). A special bubble the file placed stays as it is
// and draws nothing.
BUBBLE_COLOR replaceAtRandom(BUBBLE_COLOR kind, int row, int curLevel, const DrawSource& draw);
// replaceAtRandom over every bubble of the board, row by row and left to right.
void applyRandomReplacements(BoardCells& board, int curLevel, const DrawSource& draw);
