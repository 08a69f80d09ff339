// Frame sheets in both atlas layouts read back, and bad frames skipped with a log line.
#include "engine/render/FrameSheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace {

// Wraps frame and metadata fragments in a property list, parses the text with parseFrameSheet and
// checks the entries that come back. Two tests cover the two sets of key names, one mixes good and
// bad frames while capturing the log, and the last ones cover sheets that are refused outright and
// the brace notation for points and rectangles. The fragments go in verbatim, so each must already
// be valid markup.
std::string sheet(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" +
           frames + "</dict>\n<key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// The adjacent literals join into two arguments: the comma after the blue frame's closing dict
// ends the frames and begins the metadata. The constant is built during static initialisation.
const std::string kFormat2 = sheet(
    "<key>small_bubble_red.png</key><dict>"
    "<key>frame</key><string>{{2,4},{30,32}}</string>"
    "<key>offset</key><string>{-1.5,2}</string>"
    "<key>rotated</key><false/>"
    "<key>sourceColorRect</key><string>{{0,0},{30,32}}</string>"
    "<key>sourceSize</key><string>{33,34}</string></dict>"
    "<key>small_bubble_blue.png</key><dict>"
    "<key>frame</key><string>{{40,0},{20,60}}</string>"
    "<key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceSize</key><string>{20,60}</string></dict>",
    "<key>format</key><integer>2</integer>"
    "<key>realTextureFileName</key><string>small_bubble.png</string>"
    "<key>size</key><string>{128,64}</string>"
    "<key>textureFileName</key><string>small_bubble.png</string>");

TEST(FrameSheet, ReadsFormatTwoWithRotation) {
    const auto result = engine::parseFrameSheet(kFormat2, "small_bubble.plist");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->textureFile, "small_bubble.png");
    EXPECT_EQ(result->textureSize.w, 128);
    EXPECT_EQ(result->textureSize.h, 64);
    // An ASSERT, because the indexing below would read past the end if a frame were missing.
    ASSERT_EQ(result->frames.size(), 2u);
    const engine::FrameSheetEntry& red = result->frames[0];
    EXPECT_EQ(red.name, "small_bubble_red.png");
    EXPECT_EQ(red.frame.x, 2);
    EXPECT_EQ(red.frame.y, 4);
    EXPECT_EQ(red.frame.w, 30);
    EXPECT_EQ(red.frame.h, 32);
    // Exact comparison works here because -1.5 has an exact binary form.
    EXPECT_EQ(red.offset.x, -1.5f);
    EXPECT_EQ(red.offset.y, 2);
    EXPECT_FALSE(red.rotated);
    EXPECT_EQ(red.sourceSize.w, 33);
    EXPECT_EQ(red.sourceSize.h, 34);
    // Rotated, it occupies 60 x 20 in the texture: inside 128 x 64 although 0 + 60 > 64 would
    // not fit unrotated.
    const engine::FrameSheetEntry& blue = result->frames[1];
    EXPECT_EQ(blue.name, "small_bubble_blue.png");
    EXPECT_TRUE(blue.rotated);
    // The size is reported as the sheet writes it, 20 x 60; the parser does not swap width and
    // height for a rotated frame.
    EXPECT_EQ(blue.frame.w, 20);
    EXPECT_EQ(blue.frame.h, 60);
}

TEST(FrameSheet, ReadsFormatThreeKeys) {
    // The source size must come from spriteSourceSize, {7,8}, and not from spriteSize, {3,4}; the
    // differing numbers would reveal a mix-up. The metadata gives no size.
    const std::string doc = sheet(
        "<key>explosion0</key><dict>"
        "<key>textureRect</key><string>{{1,2},{3,4}}</string>"
        "<key>spriteOffset</key><string>{5,6}</string>"
        "<key>textureRotated</key><true/>"
        "<key>spriteSourceSize</key><string>{7,8}</string>"
        "<key>spriteSize</key><string>{3,4}</string></dict>",
        "<key>format</key><integer>3</integer>"
        "<key>realTextureFileName</key><string>BoomExplosion.png</string>");
    const auto result = engine::parseFrameSheet(doc, "BoomExplosion.plist");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->textureFile, "BoomExplosion.png");
    // A missing size leaves the width at 0, and the frame is still kept, so an unknown texture
    // size is not used as a bound.
    EXPECT_EQ(result->textureSize.w, 0);
    ASSERT_EQ(result->frames.size(), 1u);
    const engine::FrameSheetEntry& f = result->frames[0];
    EXPECT_EQ(f.frame.x, 1);
    EXPECT_EQ(f.frame.h, 4);
    EXPECT_EQ(f.offset.x, 5);
    EXPECT_EQ(f.offset.y, 6);
    EXPECT_TRUE(f.rotated);
    EXPECT_EQ(f.sourceSize.w, 7);
    EXPECT_EQ(f.sourceSize.h, 8);
}

TEST(FrameSheet, SkipsBadFramesWithALogLineAndKeepsGoodOnes) {
    // Each bad frame fails for its own reason. "outside" reaches x = 60 + 10 = 70 in a texture 64
    // wide. "rotatedOutside" would fit as written, 40 x 10 in 64 x 32, but turned it is 10 x 40
    // and 40 exceeds the height. The metadata has only textureFileName, without the real name the
    // other sheets carry.
    const std::string doc = sheet(
        "<key>good</key><dict><key>frame</key><string>{{0,0},{10,10}}</string></dict>"
        "<key>garbled</key><dict><key>frame</key><string>{{0,0},{10}}</string></dict>"
        "<key>words</key><dict><key>frame</key><string>{{a,0},{1,1}}</string></dict>"
        "<key>outside</key><dict><key>frame</key><string>{{60,0},{10,10}}</string></dict>"
        "<key>rotatedOutside</key><dict><key>frame</key><string>{{0,0},{40,10}}</string>"
        "<key>rotated</key><true/></dict>"
        "<key>negative</key><dict><key>frame</key><string>{{0,0},{-1,5}}</string></dict>"
        "<key>notADict</key><string>{{0,0},{1,1}}</string>",
        "<key>textureFileName</key><string>t.png</string><key>size</key><string>{64,32}</string>");
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it has to be removed before this test
    // returns. That happens ahead of the ASSERTs, which leave the function early when they fail.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const auto result = engine::parseFrameSheet(doc, "t.plist");
    engine::setLogSink(nullptr);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->frames.size(), 1u);
    EXPECT_EQ(result->frames[0].name, "good");
    // Without a source size the frame's own size stands in.
    EXPECT_EQ(result->frames[0].sourceSize.w, 10);
    // Seven frames less the good one make six lines, one per bad frame. They follow document
    // order: garbled is 0, words 1, outside 2.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "frames: [t.plist] frame \"garbled\" has a malformed rectangle or offset");
    EXPECT_EQ(lines[2], "frames: [t.plist] frame \"outside\" lies outside the texture; skipped");
}

TEST(FrameSheet, RefusesASheetWithoutFrames) {
    // This document is well formed but lacks the frames key; the next one is cut off before its
    // closing tags. Both give an empty result.
    EXPECT_FALSE(engine::parseFrameSheet("<plist><dict><key>metadata</key><dict/></dict></plist>",
                                         "x.plist"));
    EXPECT_FALSE(engine::parseFrameSheet("<plist><dict>", "x.plist"));
}

// Spaces around the numbers are accepted, but the count and the separator must match exactly.
// "inf" is refused although C's own number parsing would accept it, which keeps infinite values
// out of the geometry.
TEST(FrameSheet, GeometryStrings) {
    EXPECT_TRUE(engine::parseSheetPoint("{ 1.5 , -2 }"));
    EXPECT_EQ(engine::parseSheetPoint("{1.5,-2}")->y, -2);
    EXPECT_FALSE(engine::parseSheetPoint("{1,2,3}"));
    EXPECT_FALSE(engine::parseSheetPoint("{1}"));
    EXPECT_FALSE(engine::parseSheetPoint("{1;2}"));
    EXPECT_FALSE(engine::parseSheetPoint("{inf,2}"));
    EXPECT_EQ(engine::parseSheetRect("{{1,2},{3,4}}")->w, 3);
    EXPECT_FALSE(engine::parseSheetRect("{{1,2},{3,4},{5}}"));
    EXPECT_FALSE(engine::parseSheetRect(""));
}

}  // namespace
