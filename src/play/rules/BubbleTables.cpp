// The name tables. The double underscore of the liquid names and the capital E of
// "encourage_Excellent.png" are the asset names as shipped.
#include "play/rules/BubbleTables.h"

#include <cstddef>

// Turns bubble kinds and encouragement grades into asset names. The position in an array is the
// key, so a name inserted midway shifts every later one onto the wrong kind or grade. The lookup
// functions share one checked path, which reading the arrays directly bypasses. They return
// pointers to string literals, which stay valid for the whole run and must not be freed.
const std::array<const char*, 21> kBubblePictures = {
    "bubble_yellow3.png",
    "bubble_violet3.png",
    "bubble_blue3.png",
    "bubble_red3.png",
    "bubble_green3.png",
    "bubble_orange3.png",
    "bubble_grey3.png",
    "bubble_gold.png",
    "bubble_color.png",
    "bubble_small.png",
    "bubble_big.png",
    "bubble_iron.png",
    "bubble__liquid_yellow.png",
    "bubble__liquid_violet.png",
    "bubble__liquid_blue.png",
    "bubble__liquid_red.png",
    "bubble__liquid_green.png",
    "bubble__liquid_orange.png",
    "bubble__liquid_grey.png",
    "bubble_crystal.png",
    "bubble_stone.png",
};

const std::array<const char*, 7> kSmallBubbleFrames = {
    "small_bubble_yellow.png", "small_bubble_violet.png", "small_bubble_blue.png",
    "small_bubble_red.png",    "small_bubble_green.png",  "small_bubble_orange.png",
    "small_bubble_grey.png",
};

// Entry 0 belongs to liquid kind 12 and entry 6 to kind 18; kLiquidPictures3 has to keep the same
// colour order.
const std::array<const char*, 7> kLiquidPictures2 = {
    "bubble__liquid_yellow2.png", "bubble__liquid_violet2.png", "bubble__liquid_blue2.png",
    "bubble__liquid_red2.png",    "bubble__liquid_green2.png",  "bubble__liquid_orange2.png",
    "bubble__liquid_grey2.png",
};

const std::array<const char*, 7> kLiquidPictures3 = {
    "bubble__liquid_yellow3.png", "bubble__liquid_violet3.png", "bubble__liquid_blue3.png",
    "bubble__liquid_red3.png",    "bubble__liquid_green3.png",  "bubble__liquid_orange3.png",
    "bubble__liquid_grey3.png",
};

// The bombs' frames are crossed on purpose: the small bomb uses the "3" ring and light.
const std::array<const char*, 12> kBarrelRings = {
    "barrel_ring_yellow.png",    "barrel_ring_violet.png",
    "barrel_ring_blue.png",      "barrel_ring_red.png",
    "barrel_ring_green.png",     "barrel_ring_orange.png",
    "barrel_ring_grey.png",      "",
    "barrel_ring_function.png",  "barrel_ring_function3.png",
    "barrel_ring_function2.png", "barrel_ring_function4.png",
};

// The rainbow's light name has a 1 that its ring name lacks, so one cannot be built from the other
// by swapping words. The empty entry keeps kinds 8 to 11 at their own index.
const std::array<const char*, 12> kBarrelLights = {
    "barrel_light_yellow.png",    "barrel_light_violet.png",
    "barrel_light_blue.png",      "barrel_light_red.png",
    "barrel_light_green.png",     "barrel_light_orange.png",
    "barrel_light_grey.png",      "",
    "barrel_light_function1.png", "barrel_light_function3.png",
    "barrel_light_function2.png", "barrel_light_function4.png",
};

// Shares its order with kEncourageSounds: reordering one alone would pair a picture with the wrong
// voice.
const std::array<const char*, 4> kEncourageFrames = {"encourage_good.png", "encourage_great.png",
                                                     "encourage_Excellent.png",
                                                     "encourage_amazing.png"};

const std::array<const char*, 4> kEncourageSounds = {"good.mp3", "great.mp3", "excellent.mp3",
                                                     "amazing.mp3"};

namespace {

template <std::size_t N>
const char* lookup(const std::array<const char*, N>& table, int index) {
    // BUBBLE_NONE is 21, one past the last bubble picture, so it gives nullptr here instead of
    // reading beyond the array.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
    // Each slot needs a string, even an empty one: an entry left out of an initializer would be a
    // null pointer, and the next line reads its first character.
    const char* name = table[static_cast<std::size_t>(index)];
    return name[0] == '\0' ? nullptr : name;
}

}  // namespace

const char* bubblePictureFor(int kind) {
    return lookup(kBubblePictures, kind);
}
const char* smallBubbleFrameFor(int kind) {
    return lookup(kSmallBubbleFrames, kind);
}
// Takes a colour, not a liquid kind: BUBBLE_LIQUID_BLUE (14) must be passed as 2, since 14 itself
// gives nullptr.
const char* liquidPicture2For(int colour) {
    return lookup(kLiquidPictures2, colour);
}
const char* liquidPicture3For(int colour) {
    return lookup(kLiquidPictures3, colour);
}
const char* barrelRingFor(int kind) {
    return lookup(kBarrelRings, kind);
}
const char* barrelLightFor(int kind) {
    return lookup(kBarrelLights, kind);
}
// Grades are not clamped, so 4 gives nullptr and not the top grade's frame.
const char* encourageFrameFor(int grade) {
    return lookup(kEncourageFrames, grade);
}
const char* encourageSoundFor(int grade) {
    return lookup(kEncourageSounds, grade);
}
