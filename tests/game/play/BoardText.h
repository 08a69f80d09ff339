// Test boards drawn as text: one string per row from row 0, one letter per column.
//   . empty   y v b r g o e  plain colours (e = grey)   n gold   w rainbow
//   s small bomb   x big bomb   Y V B R G O E  liquid colours   c crystal   t stone
#pragma once

#include <cassert>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "play/rules/BoardCells.h"

inline BUBBLE_COLOR kindFromLetter(char letter) {
    constexpr std::string_view plain = "yvbrgoe";
    constexpr std::string_view liquid = "YVBRGOE";
    if (letter == '.') return BUBBLE_NONE;
    if (auto i = plain.find(letter); i != std::string_view::npos)
        return static_cast<BUBBLE_COLOR>(i);
    if (auto i = liquid.find(letter); i != std::string_view::npos)
        return static_cast<BUBBLE_COLOR>(BUBBLE_LIQUID_YELLOW + static_cast<int>(i));
    switch (letter) {
        case 'n':
            return BUBBLE_GOLD;
        case 'w':
            return BUBBLE_RAINBOW;
        case 's':
            return BUBBLE_SMALL_BOMB;
        case 'x':
            return BUBBLE_BIG_BOMB;
        case 'c':
            return BUBBLE_CRYSTAL;
        case 't':
            return BUBBLE_STONE;
    }
    assert(false && "unknown board letter");
    return BUBBLE_NONE;
}

inline BoardCells boardFromText(std::initializer_list<std::string_view> rows) {
    BoardCells board;
    int r = 0;
    for (std::string_view row : rows) {
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            board.set({r, c}, kindFromLetter(row[static_cast<std::size_t>(c)]));
        }
        ++r;
    }
    return board;
}

// Readable cells in test failure messages.
inline void PrintTo(const RowCol& c, std::ostream* os) {
    *os << "(" << c.row << ", " << c.col << ")";
}
