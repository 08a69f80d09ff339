// The kinds of bubble, in the numbering the level files and the tables use.
#pragma once

#include <cstdint>

enum BUBBLE_COLOR : int32_t {
    BUBBLE_YELLOW = 0,
    BUBBLE_VIOLET = 1,
    BUBBLE_BLUE = 2,
    BUBBLE_RED = 3,
    BUBBLE_GREEN = 4,
    BUBBLE_ORANGE = 5,
    BUBBLE_GREY = 6,
    BUBBLE_GOLD = 7,
    BUBBLE_RAINBOW = 8,
    BUBBLE_SMALL_BOMB = 9,
    BUBBLE_BIG_BOMB = 10,
    BUBBLE_IRON = 11,
    BUBBLE_LIQUID_YELLOW = 12,
    BUBBLE_LIQUID_VIOLET = 13,
    BUBBLE_LIQUID_BLUE = 14,
    BUBBLE_LIQUID_RED = 15,
    BUBBLE_LIQUID_GREEN = 16,
    BUBBLE_LIQUID_ORANGE = 17,
    BUBBLE_LIQUID_GREY = 18,
    BUBBLE_CRYSTAL = 19,
    BUBBLE_STONE = 20,
    BUBBLE_NONE = 21,
};

// The seven colours the cannon fires and the level files paint with.
constexpr int kPlainColourCount = 7;

constexpr bool isPlainColour(int kind) {
    return kind >= BUBBLE_YELLOW && kind <= BUBBLE_GREY;
}
constexpr bool isLiquid(int kind) {
    return kind >= BUBBLE_LIQUID_YELLOW && kind <= BUBBLE_LIQUID_GREY;
}
// Shots loaded from the booster bar: rainbow, the two bombs and the line bomb.
constexpr bool isSpecialShot(int kind) {
    return kind >= BUBBLE_RAINBOW && kind <= BUBBLE_IRON;
}
