// Files, sprites and atlas labels: the search order, refused names, missing files, and the
// atlas cell each character draws.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Checks how file names resolve to paths, and how sprites and atlas labels take their size from
// the pictures found. Small PNGs are written into temporary root and overlay folders, and the
// shared FileUtils is pointed at that root before each FilesTest case. The atlas cell test needs
// no files, as it calls the cell calculation directly.
void writePng(const std::filesystem::path& path, int w, int h) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

class FilesTest : public enginetest::EngineTest {
  protected:
    testsupport::TempDir root, overlay;
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils& f = FileUtils::instance();
        f.setAssetRoot(root.path().string());
        // Order matters: picture is searched before picture/game, and the root itself comes after
        // both.
        f.setSearchPaths({"picture", "picture/game"});
    }
};

TEST_F(FilesTest, SearchOrderOverlayFirstThenFoldersThenRoot) {
    // Each copy of top.png has its own size, so the size of a loaded sprite tells which file was
    // used. The copies are added from lowest to highest priority, and the name is looked up again
    // after each later one, so an earlier answer must not stick.
    writePng(root.path() / "top.png", 4, 4);
    writePng(root.path() / "picture/game/top.png", 5, 5);
    FileUtils& f = FileUtils::instance();
    EXPECT_EQ(f.fullPathForFilename("top.png"), (root.path() / "picture/game/top.png").string());
    writePng(root.path() / "picture/top.png", 6, 6);
    EXPECT_EQ(f.fullPathForFilename("top.png"), (root.path() / "picture/top.png").string());
    writePng(overlay.path() / "top.png", 7, 7);
    f.addOverlayFolder(overlay.path().string());
    EXPECT_EQ(f.fullPathForFilename("top.png"), (overlay.path() / "top.png").string());
    Ref<Sprite> s = Sprite::create("top.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), (Size{7, 7}));
    EXPECT_EQ(f.getFileData("top.png").size(),
              std::filesystem::file_size(overlay.path() / "top.png"));
}

TEST_F(FilesTest, AbsoluteAndParentNamesAreRefusedAndMissingFilesGiveNoSprite) {
    writePng(root.path() / "picture/a.png", 2, 2);
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    FileUtils& f = FileUtils::instance();
    EXPECT_EQ(f.fullPathForFilename((root.path() / "picture/a.png").string()), "");
    EXPECT_EQ(f.fullPathForFilename("../picture/a.png"), "");
    // This path would end up inside the root, yet it is refused for containing a parent step.
    EXPECT_EQ(f.fullPathForFilename("picture/../picture/a.png"), "");
    // The same file is found by a plain relative name, so the refusals above come from the form of
    // the name and not from a missing file.
    EXPECT_NE(f.fullPathForFilename("picture/a.png"), "");
    // Drops whatever the lookups above logged, so the count below covers the missing sprite alone.
    lines.clear();
    Ref<Sprite> missing = Sprite::create("nothere.png");
    // Removed before the assertions, since a failed ASSERT would return while the sink still
    // refers to the local vector.
    setLogSink(nullptr);
    EXPECT_FALSE(missing);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nothere.png"), std::string::npos);
}

TEST(LabelAtlasCells, CharactersMapToCellsLeftToRightThenDown) {
    struct Case {
        char c;
        Size atlas;
        bool inside;
        Rect cell;
    };
    // A cell index is the character's distance from '0', split into column and row by the cells
    // that fit across. With 253 / 23 = 11 columns, ':' is index 10 at x 230, and ';' at index 11
    // would need a second row the 40 high atlas lacks. With 92 / 23 = 4 columns, '5' falls in row
    // 1, column 1, at (23, 40).
    const Case cases[] = {
        {'0', {253, 40}, true, {0, 0, 23, 40}},
        {'9', {253, 40}, true, {207, 0, 23, 40}},
        {':', {253, 40}, true, {230, 0, 23, 40}},  // the eleventh cell
        {';', {253, 40}, false, {}},
        {'/', {253, 40}, false, {}},
        {'5', {92, 80}, true, {23, 40, 23, 40}},  // four per row: second row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        Rect cell;
        EXPECT_EQ(atlasCellFor(c.c, '0', 23, 40, c.atlas, &cell), c.inside);
        // For a character outside the atlas only the returned false is checked, not the rectangle.
        if (c.inside) {
            EXPECT_EQ(cell, c.cell);
        }
    }
}

TEST_F(FilesTest, LabelAtlasSizeFollowsItsString) {
    writePng(root.path() / "digits.png", 253, 40);
    Ref<LabelAtlas> label = LabelAtlas::create("12", "digits.png", 23, 40, '0');
    ASSERT_TRUE(label);
    // Width is the character count times the cell width: 2 x 23 = 46 here, and 5 x 23 = 115 for
    // "10:25", where the colon takes a full cell like a digit.
    EXPECT_EQ(label->getContentSize(), (Size{46, 40}));
    label->setString("10:25");
    EXPECT_EQ(label->getContentSize(), (Size{115, 40}));
    EXPECT_EQ(label->getString(), "10:25");
}

}  // namespace
