// A grid cell (row, column) and the ordered cell lists every board search returns.
#pragma once

#include <cstdint>
#include <vector>

struct RowCol {
    int32_t row = 0;
    int32_t col = 0;
    friend bool operator==(const RowCol&, const RowCol&) = default;
};

// Order matters: it is the order of clearing and of scoring.
using CellList = std::vector<RowCol>;
