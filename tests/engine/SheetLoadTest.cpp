// Frame sheets loaded from files: generated sheets, a rotated frame drawn upright, the
// texture found beside its sheet, removal per sheet, and missing or broken sheets.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};

// The rect carries the frame's upright size even when it is stored turned: up.png passes
// {{0,0},{4,8}} with rotated true, though it takes up 8 x 4 texels of the texture.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                       const std::string& size) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + size +
           "</string></dict>";
}

// Joins the entries into one sheet. The size {12,8} is fixed, so it fits only the texture
// writeFixtureSheet paints, and the texture is named without a folder, which leaves the loader to
// decide where to look for it.
std::string sheet(const std::string& frames, const std::string& texture) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>" +
           texture + "</string><key>size</key><string>{12,8}</string></dict></dict></plist>";
}

// Alpha is left out of the comparison, so only the colour decides.
bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class SheetLoadTest : public enginetest::HeadlessTest {
  protected:
    // A 12 x 8 texture: "up.png" (4 x 8, red over blue) stored turned a quarter clockwise in
    // the left 8 x 4, and "flat.png" (4 x 8, green over blue) upright at x 8.
    void writeFixtureSheet(const std::string& folder) {
        // A clockwise quarter turn takes a picture's top to the right and its bottom to the left,
        // so up.png's red half is painted at x 4 and its blue half at x 0.
        writeOverlayPng(folder + "/fixture.png", 12, 8,
                        {{{0, 0, 4, 4}, kBlue},
                         {{4, 0, 4, 4}, kRed},
                         {{8, 0, 4, 4}, kGreen},
                         {{8, 4, 4, 4}, kBlue}});
        writeOverlayFile(folder + "/fixture.plist",
                         sheet(frameEntry("up.png", "{{0,0},{4,8}}", true, "{4,8}") +
                                   frameEntry("flat.png", "{{8,0},{4,8}}", false, "{4,8}"),
                               "fixture.png"));
    }

    // Draws the frame 40 x 80 at the centre and reads its top and bottom quarters.
    std::pair<SDL_Color, SDL_Color> drawnTopAndBottom(const std::string& frame) {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(frame);
        EXPECT_TRUE(sprite);
        // EXPECT_TRUE does not end the function, so this return keeps a null sprite from being
        // used. Both colours come back as zeros, which match none of the three constants, so the
        // caller's checks fail too.
        if (!sprite) return {};
        sprite->setPosition(360, 640);
        // Ten times 4 x 8 is 40 x 80, so the sprite spans y 600 to 680 around 640. The points
        // read, 20 above and 20 below the centre, lie in the middle of each colour half, well away
        // from the seam.
        sprite->setScale(10);
        scene->addChild(sprite);
        step();
        auto result = std::make_pair(pixelAt(360, 660), pixelAt(360, 620));
        // The pixels are already read. Taking the sprite out lets a test call this again without
        // the earlier frame lying under the next one.
        sprite->removeFromParent();
        return result;
    }
};

TEST_F(SheetLoadTest, GeneratedSheetRegistersEveryFrameAndRemovesThemAgain) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("battleSundries.plist"));
    EXPECT_TRUE(cache.isSheetLoaded("battleSundries.plist"));
    Ref<SpriteFrame> point = cache.getSpriteFrame("point0.png");
    // An assertion rather than an expectation, because the next lines go through the pointer.
    ASSERT_TRUE(point);
    EXPECT_EQ(point->getRect(), (Rect{0, 0, 24, 520}));
    EXPECT_EQ(point->getTexture()->getName(), "battleSundries.png");
    // The test still holds the frame through point here, so the checks below are about what the
    // cache finds by name, not about whether the frame object lives on.
    cache.removeSpriteFramesFromFile("battleSundries.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("point0.png"));
    EXPECT_FALSE(cache.isSheetLoaded("battleSundries.plist"));
}

TEST_F(SheetLoadTest, RotatedFrameIsDrawnUpright) {
    writeFixtureSheet("sheets");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/fixture.plist"));
    // Turned back the wrong way, the frame would show blue over red, so checking both halves
    // settles the direction as well as the turn.
    auto [upTop, upBottom] = drawnTopAndBottom("up.png");
    EXPECT_TRUE(same(upTop, kRed)) << int(upTop.r) << "," << int(upTop.g) << "," << int(upTop.b);
    EXPECT_TRUE(same(upBottom, kBlue));
    auto [flatTop, flatBottom] = drawnTopAndBottom("flat.png");
    EXPECT_TRUE(same(flatTop, kGreen));
    EXPECT_TRUE(same(flatBottom, kBlue));
}

TEST_F(SheetLoadTest, TextureBesideTheSheetWinsOverTheSearchPath) {
    writeFixtureSheet("sheets");
    // A texture of the same name the search path would find first: all green.
    writeOverlayPng("fixture.png", 12, 8, {{{0, 0, 12, 8}, kGreen}});
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/fixture.plist"));
    auto [top, bottom] = drawnTopAndBottom("up.png");
    // The other texture is green all over, so red can only come from the one in the sheets folder.
    EXPECT_TRUE(same(top, kRed));
}

TEST_F(SheetLoadTest, MissingOrBrokenSheetsAddNothing) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        const char* logged;
    };
    // Each case fails one stage later: no file, a file whose XML breaks off, and a readable sheet
    // whose texture does not exist.
    const Case cases[] = {
        {"absent.plist", "", "absent.plist"},
        {"broken.plist", "<plist><dict><key>frames</key>", "broken.plist"},
        {"notexture.plist",
         sheet(frameEntry("lost.png", "{{0,0},{4,8}}", false, "{4,8}"), "nowhere.png"),
         "nowhere.png"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) writeOverlayFile(c.name, c.text);
        // Lines left from the case before would spoil the count of exactly one below.
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(c.name)) << c.name;
        EXPECT_FALSE(SpriteFrameCache::instance().isSheetLoaded(c.name)) << c.name;
        EXPECT_EQ(logCount(c.logged), 1) << c.name;
    }
    // This frame's entry was well formed, so finding it here would mean frames were registered
    // although their texture failed to load.
    EXPECT_FALSE(SpriteFrameCache::instance().hasSpriteFrame("lost.png"));
}

}  // namespace
