// Points by ordinal, number pictures, praise grades and the score label's count-up.
#include <gtest/gtest.h>

#include <string>

#include "play/rules/BubbleTables.h"
#include "play/rules/Scoring.h"

namespace {

// Checks scoring by exact values: per-ordinal points and pictures, sums over runs of ordinals, and
// praise chosen from a total count. A grade is worked out first and then looked up as a frame or
// sound. Text goes through a helper that turns a null pointer into "(none)", so a missing picture
// compares by content like the others and never builds a std::string from null.
std::string str(const char* s) {
    return s ? s : "(none)";
}

TEST(Scoring, PointsAndPicturesByOrdinal) {
    struct Case {
        int ordinal, points;
        const char* picture;
    };
    const Case cases[] = {{0, 0, nullptr},
                          {-3, 0, nullptr},
                          {1, 10, "digital_10.png"},
                          {2, 20, "digital_20.png"},
                          {5, 20, "digital_20.png"},
                          {6, 30, "digital_30.png"},
                          {10, 30, "digital_30.png"},
                          {11, 40, "digital_40.png"},
                          {14, 40, "digital_40.png"},
                          {15, 50, "digital_50.png"},
                          {99, 50, "digital_50.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(pointsForOrdinal(c.ordinal), c.points) << c.ordinal;
        EXPECT_EQ(str(scorePictureForOrdinal(c.ordinal)), str(c.picture)) << c.ordinal;
    }
}

TEST(Scoring, GroupOfFiveAndThreeFallingIsTheWorkedExample) {
    // The second run continues at ordinal 6: 10 + 4 × 20 = 90 for the first five, then 3 × 30 =
    // 90.
    EXPECT_EQ(pointsForRun(1, 5) + pointsForRun(6, 3), 180);
    const int grade = encourageGrade(5 + 3);
    EXPECT_EQ(str(encourageFrameFor(grade)), "encourage_great.png");
    EXPECT_EQ(str(encourageSoundFor(grade)), "great.mp3");
}

TEST(Scoring, GroupOfThreeScoresFiftyWithoutPraise) {
    EXPECT_EQ(pointsForRun(1, 3), 50);
    EXPECT_EQ(encourageGrade(3), -1);
    EXPECT_EQ(str(encourageFrameFor(encourageGrade(4))), "encourage_good.png");
}

TEST(Scoring, GradeThresholds) {
    // The index is the bubble count, so grades begin at 4, 6, 10 and 15; below 4 there is none.
    const int expected[] = {-1, -1, -1, -1, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3};
    for (int n = 0; n <= 16; ++n) EXPECT_EQ(encourageGrade(n), expected[n]) << n;
}

}  // namespace
