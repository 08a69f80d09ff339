// Pictures preloaded for a screen's first frame: the load that later asks for one gets the same
// pixels a load without the preload decodes, once per file, and missing or broken files are
// reported by that load exactly as without a preload.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"

namespace {

using engine::Ref;
using engine::Texture;
using engine::TextureCache;

class PreloadImagesTest : public enginetest::HeadlessTest {};

TEST_F(PreloadImagesTest, APreloadedPictureIsTheOneALoadWithoutPreloadDecodes) {
    const std::vector<std::string> names = {"BoomExplosion.png", "battleSundries.png",
                                            "background.jpg", "small_bubble.png", "top.png"};
    std::vector<engine::Image> plain;
    for (const std::string& name : names) {
        Ref<Texture> texture = TextureCache::instance().addImage(name);
        ASSERT_TRUE(texture) << name;
        plain.push_back(texture->image());
    }
    TextureCache::instance().removeAllTextures();

    TextureCache::instance().preloadImages(names);
    TextureCache::instance().preloadImages(names);  // asked again while decoding: harmless
    for (size_t i = 0; i < names.size(); ++i) {
        Ref<Texture> texture = TextureCache::instance().addImage(names[i]);
        ASSERT_TRUE(texture) << names[i];
        EXPECT_TRUE(texture->image().rgba == plain[i].rgba) << names[i];
        EXPECT_EQ(TextureCache::instance().addImage(names[i]), texture);
    }
}

TEST_F(PreloadImagesTest, ThePreloadDecodesTheFileBeforeAnyLoadAsks) {
    writeOverlayPng("early.png", 4, 4, {{{0, 0, 4, 4}, {40, 90, 160, 255}}});
    TextureCache::instance().preloadImages({"early.png"});
    std::filesystem::remove(overlay.path() / "early.png");

    Ref<Texture> texture = TextureCache::instance().addImageAtPath(
        (overlay.path() / "early.png").string(), "early.png");
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->image().rgba == engine::Image(4, 4, {40, 90, 160, 255}).rgba);
}

TEST_F(PreloadImagesTest, MissingAndBrokenPicturesAreReportedByTheLoadThatAsksForThem) {
    writeOverlayFile("broken.png", "not a picture at all");
    TextureCache::instance().preloadImages({"broken.png", "nowhere.png"});
    EXPECT_EQ(logCount("[nowhere.png]"), 0);

    EXPECT_FALSE(TextureCache::instance().addImage("broken.png"));
    EXPECT_FALSE(TextureCache::instance().addImage("nowhere.png"));
    EXPECT_EQ(logCount("texture: [broken.png] cannot be decoded"), 1);
    EXPECT_EQ(logCount("texture: [nowhere.png] file not found"), 1);
}

}  // namespace
