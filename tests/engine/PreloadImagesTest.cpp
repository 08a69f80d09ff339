// Pictures preloaded for a screen's first frame: the load that later asks for one gets the same
// pixels a load without the preload decodes, once per file, and missing or broken files are
// reported by that load exactly as without a preload. For a window that resamples each picture
// once, the preload resamples too and holds only the resample, which the window shows byte for
// byte as it shows the picture resampled at upload.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "HeadlessFixture.h"

namespace {

using engine::PictureScale;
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

// A preload let go (its screen will not show it) is not taken by a later load, which decodes the
// file as it is then; one kept beside it still is, and a later batch preloads as the first did.
TEST_F(PreloadImagesTest, ADroppedPreloadIsLetGoAndALaterLoadDecodesTheFileItself) {
    writeOverlayPng("kept.png", 4, 4, {{{0, 0, 4, 4}, {10, 20, 30, 255}}});
    writeOverlayPng("dropped.png", 4, 4, {{{0, 0, 4, 4}, {40, 90, 160, 255}}});
    TextureCache::instance().preloadImages({"kept.png", "dropped.png"});
    TextureCache::instance().dropPreloads({"dropped.png", "never-preloaded.png"});
    writeOverlayPng("dropped.png", 4, 4, {{{0, 0, 4, 4}, {200, 100, 50, 255}}});
    std::vector<std::pair<std::string, bool>> decodes;
    TextureCache::instance().setDecodeWatcher(
        [&](const std::string& name, bool preloaded) { decodes.emplace_back(name, preloaded); });

    Ref<Texture> dropped = TextureCache::instance().addImage("dropped.png");
    Ref<Texture> kept = TextureCache::instance().addImage("kept.png");
    ASSERT_TRUE(dropped && kept);
    EXPECT_TRUE(dropped->image().rgba == engine::Image(4, 4, {200, 100, 50, 255}).rgba);
    EXPECT_TRUE(kept->image().rgba == engine::Image(4, 4, {10, 20, 30, 255}).rgba);
    TextureCache::instance().removeAllTextures();
    TextureCache::instance().preloadImages({"dropped.png"});
    EXPECT_TRUE(TextureCache::instance().addImage("dropped.png"));
    const std::vector<std::pair<std::string, bool>> expected = {
        {"dropped.png", false}, {"kept.png", true}, {"dropped.png", true}};
    EXPECT_EQ(decodes, expected);
}

// A window's software renderer, 360 x 640 for the 720 x 1280 frame: half scale.
class ResampledPreloadTest : public PreloadImagesTest {
  protected:
    void SetUp() override {
        PreloadImagesTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        window = std::make_unique<engine::SdlRenderer>(SDL_CreateSoftwareRenderer(surface), true,
                                                       engine::SoftwarePixels{nullptr, surface});
        director().setRenderer(window.get());
        // A picture with a half-transparent patch across the pixels that shrinking averages.
        writeOverlayPng(
            "patched.png", 16, 16,
            {{{0, 0, 16, 16}, {200, 40, 40, 255}}, {{5, 3, 7, 9}, {20, 120, 220, 128}}});
    }
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        director().setRenderer(renderer.get());
        window.reset();
        SDL_FreeSurface(surface);
        PreloadImagesTest::TearDown();
    }

    // The window's pixels after one frame with the picture drawn at its own size in design
    // units, at `scale`, over a transparent clear.
    std::vector<uint8_t> shownAt(Texture* texture, float scale) {
        const engine::Color4B white{255, 255, 255, 255};
        const engine::Vertex quad[4] = {{{0, 0}, white, {0, 1}},
                                        {{16, 0}, white, {1, 1}},
                                        {{0, 16}, white, {0, 0}},
                                        {{16, 16}, white, {1, 0}}};
        window->setViewport({0, 640, scale, scale});
        window->beginFrame({0, 0, 0, 0});
        window->drawQuad(texture, quad);
        window->endFrame();
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        return {bytes, bytes + static_cast<size_t>(surface->pitch) * surface->h};
    }

    // The picture preloaded afresh, as the application does before its window opens when
    // `beforeTheWindow`, and loaded.
    Ref<Texture> preloaded(bool beforeTheWindow = false) {
        TextureCache::instance().removeAllTextures();
        if (beforeTheWindow) director().setRenderer(nullptr);
        TextureCache::instance().preloadImages({"patched.png"});
        director().setRenderer(window.get());
        return TextureCache::instance().addImage("patched.png");
    }

    SDL_Surface* surface = nullptr;
    std::unique_ptr<engine::SdlRenderer> window;
};

TEST_F(ResampledPreloadTest, ThePreloadHoldsOnlyTheResampleAndTheWindowShowsTheSameBytes) {
    ASSERT_EQ(director().pictureScale(), std::optional(PictureScale{0.5f, 0.5f}));
    Ref<Texture> plain = TextureCache::instance().addImage("patched.png");
    ASSERT_TRUE(plain);
    const std::vector<uint8_t> shown = shownAt(plain.get(), 0.5f);
    plain = nullptr;

    const std::size_t heldBefore = Texture::pixelBytesHeld();
    Ref<Texture> texture = preloaded();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 16);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(Texture::pixelBytesHeld(), heldBefore + 8 * 8 * 4);
    EXPECT_TRUE(shownAt(texture.get(), 0.5f) == shown);
    EXPECT_EQ(Texture::pixelBytesHeld(), heldBefore);  // the upload holds it now
    EXPECT_EQ(window->uploadsMade(), 2);
}

TEST_F(ResampledPreloadTest, APreloadStartedBeforeTheWindowIsResampledForTheScaleItsLoadFinds) {
    Ref<Texture> plain = TextureCache::instance().addImage("patched.png");
    ASSERT_TRUE(plain);
    const std::vector<uint8_t> shown = shownAt(plain.get(), 0.5f);
    plain = nullptr;

    Ref<Texture> texture = preloaded(true);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_TRUE(shownAt(texture.get(), 0.5f) == shown);
}

TEST_F(ResampledPreloadTest, AWindowResizedBeforeTheUploadDecodesThePictureAgainForItsScale) {
    Ref<Texture> plain = TextureCache::instance().addImage("patched.png");
    ASSERT_TRUE(plain);
    const std::vector<uint8_t> shown = shownAt(plain.get(), 0.25f);
    plain = nullptr;

    Ref<Texture> texture = preloaded();  // resampled for half scale
    ASSERT_TRUE(texture);
    EXPECT_TRUE(shownAt(texture.get(), 0.25f) == shown);
    EXPECT_EQ(logCount("cannot be decoded again"), 0);
}

}  // namespace
