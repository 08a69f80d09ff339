// Each picture is held once: a window's renderer frees the decoded pixels of a picture file once
// it holds the upload, a later upload elsewhere decodes them again from the file, and pictures
// with no file behind them (made in code) or drawn headless keep theirs. When a screen leaves,
// the texture cache lets go of the pictures nothing holds any more.
#include <SDL.h>

#include <filesystem>

#include "HeadlessFixture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Ref;
using engine::Texture;
using engine::TextureCache;

constexpr SDL_Color kRed{220, 30, 30, 255};

class UploadedPixelsTest : public enginetest::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("pixels", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        windowRenderer = engine::WindowRenderer::create(window, false, engine::RendererRequest::Software);
        ASSERT_TRUE(windowRenderer);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        windowRenderer.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Ref<Texture> redPictureFile(const std::string& name) {
        writeOverlayPng(name, 8, 8, {{{0, 0, 8, 8}, kRed}});
        return TextureCache::instance().addImage(name);
    }

    // One frame of the window with the texture drawn over its whole area.
    void drawInWindow(Texture* texture) {
        const engine::Color4B white{255, 255, 255, 255};
        const engine::Vertex quad[4] = {{{0, 0}, white, {0, 1}},
                                        {{64, 0}, white, {1, 1}},
                                        {{0, 64}, white, {0, 0}},
                                        {{64, 64}, white, {1, 0}}};
        windowRenderer->setViewport({0, 64, 1, 1});
        windowRenderer->beginFrame({0, 0, 0, 255});
        windowRenderer->drawQuad(texture, quad);
        windowRenderer->endFrame();
    }

    // The texture drawn headless at (100, 100), then the colour found there.
    SDL_Color drawnHeadless(const Ref<Texture>& texture) {
        Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        step();
        return pixelAt(100, 100);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::WindowRenderer> windowRenderer;
};

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(UploadedPixelsTest, TheWindowFreesAPictureFilesPixelsAndAnotherUploadDecodesThemAgain) {
    Ref<Texture> picture = redPictureFile("held_once.png");
    ASSERT_TRUE(picture);
    const std::size_t heldBefore = Texture::pixelBytesHeld();

    drawInWindow(picture.get());
    EXPECT_FALSE(picture->hasPixels());
    EXPECT_EQ(Texture::pixelBytesHeld(), heldBefore - 8 * 8 * 4);
    EXPECT_EQ(picture->getPixelsWide(), 8);
    EXPECT_EQ(picture->getPixelsHigh(), 8);
    drawInWindow(picture.get());  // the window draws its upload without the pixels

    EXPECT_TRUE(sameColor(drawnHeadless(picture), kRed));
    EXPECT_TRUE(picture->hasPixels()) << "headless drawing keeps the pixels it decoded again";
}

TEST_F(UploadedPixelsTest, PicturesWithoutAFileAndPicturesDrawnHeadlessKeepTheirPixels) {
    Ref<Texture> made = Texture::create(engine::Image(4, 4, {10, 200, 10, 255}), "test:made");
    drawInWindow(made.get());
    EXPECT_TRUE(made->hasPixels()) << "nothing could decode a picture made in code again";

    Ref<Texture> picture = redPictureFile("headless_only.png");
    ASSERT_TRUE(sameColor(drawnHeadless(picture), kRed));
    EXPECT_TRUE(picture->hasPixels());
}

TEST_F(UploadedPixelsTest, APictureWhoseFileWentSinceItsPixelsWereFreedIsNotDrawn) {
    Ref<Texture> picture = redPictureFile("gone.png");
    drawInWindow(picture.get());
    ASSERT_FALSE(picture->hasPixels());
    std::filesystem::remove(overlay.path() / "gone.png");

    EXPECT_TRUE(sameColor(drawnHeadless(picture), SDL_Color{0, 0, 0, 255}));
    EXPECT_EQ(logCount("[gone.png] its pixels cannot be decoded again"), 1);
}

TEST_F(UploadedPixelsTest, AScreenLeavingLetsGoOfThePicturesNothingElseHolds) {
    writeOverlayPng("left_behind.png", 4, 4, {{{0, 0, 4, 4}, kRed}});
    writeOverlayPng("kept_by_caller.png", 4, 4, {{{0, 0, 4, 4}, kRed}});
    writeOverlayPng("next_screen.png", 4, 4, {{{0, 0, 4, 4}, kRed}});
    scene->addChild(engine::Sprite::create("left_behind.png"));
    Ref<Texture> held = TextureCache::instance().addImage("kept_by_caller.png");
    TextureCache::instance().addTexture(
        "test:registered", Texture::create(engine::Image(2, 2, {1, 2, 3, 255}), "test:registered"));

    Ref<engine::Scene> next = engine::Scene::create();
    next->addChild(engine::Sprite::create("next_screen.png"));
    director().replaceScene(next);
    scene = nullptr;  // the leaving screen is held by the director alone, as in the game
    step();

    TextureCache& cache = TextureCache::instance();
    EXPECT_FALSE(cache.getTextureForKey("left_behind.png"));
    EXPECT_EQ(cache.getTextureForKey("kept_by_caller.png"), held);
    EXPECT_TRUE(cache.getTextureForKey("next_screen.png"));
    EXPECT_TRUE(cache.getTextureForKey("test:registered"));
}

}  // namespace
