// The name tables keep the shipped asset names, odd spellings included.
#include <gtest/gtest.h>

#include <string>

#include "play/rules/BubbleColor.h"
#include "play/rules/BubbleTables.h"

namespace {

// EXPECT_EQ on two char pointers would compare addresses, so the names are compared as
// std::string. A null name becomes "(none)", because building a std::string from null is
// undefined; a missing entry then fails with readable text.
std::string str(const char* s) {
    return s ? s : "(none)";
}

TEST(BubbleTables, KindsKeepTheirNumbers) {
    // Level files store plain kinds as these numbers (7 places gold), so renumbering the enum
    // would change what existing levels show.
    EXPECT_EQ(BUBBLE_GOLD, 7);
    EXPECT_EQ(BUBBLE_IRON, 11);
    EXPECT_EQ(BUBBLE_LIQUID_GREY, 18);
    EXPECT_EQ(BUBBLE_STONE, 20);
    EXPECT_EQ(BUBBLE_NONE, 21);
    EXPECT_EQ(sizeof(BUBBLE_COLOR), 4u);
}

TEST(BubbleTables, PicturesByKind) {
    EXPECT_EQ(str(bubblePictureFor(BUBBLE_YELLOW)), "bubble_yellow3.png");
    EXPECT_EQ(str(bubblePictureFor(BUBBLE_GREY)), "bubble_grey3.png");
    EXPECT_EQ(str(bubblePictureFor(BUBBLE_RAINBOW)), "bubble_color.png");
    EXPECT_EQ(str(bubblePictureFor(BUBBLE_LIQUID_RED)), "bubble__liquid_red.png");
    EXPECT_EQ(str(bubblePictureFor(BUBBLE_STONE)), "bubble_stone.png");
    // Checked as a raw pointer, without str(), so that null itself is what is tested: 21 is just
    // past the last picture, -1 just before the first.
    EXPECT_EQ(bubblePictureFor(BUBBLE_NONE), nullptr);
    EXPECT_EQ(bubblePictureFor(-1), nullptr);
    // The second and third liquid pictures are looked up by colour number, 0 yellow to 6 grey, not
    // by the liquid's own kind, which for grey is 18.
    EXPECT_EQ(str(liquidPicture2For(6)), "bubble__liquid_grey2.png");
    EXPECT_EQ(str(liquidPicture3For(0)), "bubble__liquid_yellow3.png");
    EXPECT_EQ(str(smallBubbleFrameFor(4)), "small_bubble_green.png");
    EXPECT_EQ(smallBubbleFrameFor(BUBBLE_GOLD), nullptr);
}

TEST(BubbleTables, CannonFramesCrossForTheBombsAndSkipGold) {
    EXPECT_EQ(barrelRingFor(BUBBLE_GOLD), nullptr);
    EXPECT_EQ(barrelLightFor(BUBBLE_GOLD), nullptr);
    EXPECT_EQ(str(barrelRingFor(BUBBLE_RAINBOW)), "barrel_ring_function.png");
    EXPECT_EQ(str(barrelLightFor(BUBBLE_RAINBOW)), "barrel_light_function1.png");
    // Ring and light are checked one by one because their numbering need not agree: the rainbow's
    // ring has no number while its light has 1.
    EXPECT_EQ(str(barrelRingFor(BUBBLE_SMALL_BOMB)), "barrel_ring_function3.png");
    EXPECT_EQ(str(barrelLightFor(BUBBLE_SMALL_BOMB)), "barrel_light_function3.png");
    EXPECT_EQ(str(barrelRingFor(BUBBLE_BIG_BOMB)), "barrel_ring_function2.png");
    EXPECT_EQ(str(barrelLightFor(BUBBLE_IRON)), "barrel_light_function4.png");
    EXPECT_EQ(barrelRingFor(BUBBLE_LIQUID_YELLOW), nullptr);
}

TEST(BubbleTables, Encouragement) {
    // Picture and sound spell the same word with different capitals; on a case-sensitive file
    // system a tidied name would not be found.
    EXPECT_EQ(str(encourageFrameFor(2)), "encourage_Excellent.png");
    EXPECT_EQ(str(encourageSoundFor(2)), "excellent.mp3");
    EXPECT_EQ(str(encourageFrameFor(3)), "encourage_amazing.png");
    // Valid indexes run from 0 to 3, so -1 and 4 are the nearest ones outside.
    EXPECT_EQ(encourageFrameFor(-1), nullptr);
    EXPECT_EQ(encourageSoundFor(4), nullptr);
}

}  // namespace
