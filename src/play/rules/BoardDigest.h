// A fingerprint of the board's cells, so a replay can prove it ended on the same board without
// storing the board.
#pragma once

#include <cstdint>

#include "play/rules/BoardCells.h"

// FNV-1a over every cell's kind, row by row; two boards have the same digest when every cell
// holds the same kind (collisions aside).
std::uint64_t boardDigest(const BoardCells& cells);
