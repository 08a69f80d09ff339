// A window whose scale is not the design's gets each picture resampled once, at upload: a sprite
// at its own size is then a plain pixel copy, a resize resamples every picture again (decoding
// it anew when its pixels were freed), and a sprite drawn bigger than its picture still scales.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/ImageScale.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

using engine::Color4B;
using engine::Image;

constexpr Color4B kRed{220, 30, 30, 255}, kBlue{30, 60, 220, 255}, kWhite{255, 255, 255, 255};

// 16x16: the left half red, the right half blue.
Image halves() {
    Image image(16, 16, kRed);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            uint8_t* p = &image.rgba[static_cast<size_t>(y * 16 + x) * 4];
            p[0] = kBlue.r, p[1] = kBlue.g, p[2] = kBlue.b, p[3] = kBlue.a;
        }
    }
    return image;
}

class ScaledUploadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        texture = engine::Texture::create(halves(), "halves");
        ASSERT_TRUE(texture);
        texture->setPixelSource([this] {
            ++decodes;
            return std::optional<Image>(halves());
        });
    }
    void TearDown() override {
        renderer.reset();
        texture = nullptr;
        SDL_FreeSurface(surface);
    }
    void makeRenderer(bool scalesPicturesOnce) {
        std::optional<engine::SoftwarePixels> software;
        if (scalesPicturesOnce) software = engine::SoftwarePixels{nullptr, surface};
        renderer = std::make_unique<engine::SdlRenderer>(SDL_CreateSoftwareRenderer(surface), true,
                                                         software);
    }

    // One frame at the given scale: the picture drawn `size` design units a side at the
    // design's lower left, which is the surface's lower left.
    void frame(float scale, float size = 16, Color4B colour = kWhite) {
        renderer->setViewport({0, 64, scale, scale});
        renderer->beginFrame({0, 0, 0, 255});
        const engine::Vertex quad[4] = {{{0, 0}, colour, {0, 1}},
                                        {{size, 0}, colour, {1, 1}},
                                        {{0, size}, colour, {0, 0}},
                                        {{size, size}, colour, {1, 0}}};
        renderer->drawQuad(texture.get(), quad);
        renderer->endFrame();
    }

    Color4B pixel(int x, int y) const {
        const uint8_t* p =
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    SDL_Surface* surface = nullptr;
    engine::Ref<engine::Texture> texture;
    std::unique_ptr<engine::SdlRenderer> renderer;
    int decodes = 0;
};

TEST_F(ScaledUploadTest, APictureIsResampledOnceAndRedoneWhenTheScaleChanges) {
    makeRenderer(true);
    frame(0.5f);
    EXPECT_EQ(renderer->uploadsMade(), 1);
    EXPECT_EQ(renderer->lastFrameCopies(), 1) << "at its own size the picture is a plain copy";
    // 8x8 pixels at the bottom left; the halves meet between columns 3 and 4 with no blend.
    EXPECT_EQ(pixel(3, 60), kRed);
    EXPECT_EQ(pixel(4, 60), kBlue);
    EXPECT_EQ(pixel(7, 56), kBlue);
    EXPECT_EQ(pixel(8, 60), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(3, 55), (Color4B{0, 0, 0, 255}));
    frame(0.5f);
    EXPECT_EQ(renderer->uploadsMade(), 1) << "the same scale keeps the upload";
    EXPECT_EQ(decodes, 0);

    // The window shrinks: a new upload at the new scale, from pixels decoded again since the
    // first upload freed them.
    frame(0.25f);
    EXPECT_EQ(renderer->uploadsMade(), 2);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(renderer->lastFrameCopies(), 1);
    EXPECT_EQ(pixel(1, 62), kRed);
    EXPECT_EQ(pixel(2, 62), kBlue);
    EXPECT_EQ(pixel(4, 62), (Color4B{0, 0, 0, 255}));
}

TEST_F(ScaledUploadTest, ASpriteDrawnBiggerThanItsPictureStillScales) {
    makeRenderer(true);
    frame(0.5f, 32);
    EXPECT_EQ(renderer->lastFrameCopies(), 0);
    EXPECT_EQ(renderer->lastFrameQuads(), 1);
    EXPECT_EQ(pixel(2, 50), kRed);
    EXPECT_EQ(pixel(13, 50), kBlue);
    EXPECT_EQ(pixel(17, 50), (Color4B{0, 0, 0, 255}));
}

// An opaque picture drawn whole covers the clear colour with its own; one with see-through pixels,
// or one drawn see-through, still blends with what is below.
TEST_F(ScaledUploadTest, OnlyWhatIsSeeThroughBlendsWithWhatIsBelow) {
    makeRenderer(true);
    frame(1);
    EXPECT_EQ(renderer->lastFrameCopies(), 1);
    EXPECT_EQ(pixel(2, 60), kRed);
    EXPECT_EQ(pixel(12, 60), kBlue);

    frame(1, 16, {255, 255, 255, 128});
    EXPECT_EQ(renderer->lastFrameCopies(), 1);
    const Color4B halfRed = pixel(2, 60);
    EXPECT_NEAR(halfRed.r, 110, 1) << "half of the red over black";
    EXPECT_EQ(halfRed.b, 15);

    Image seeThrough = halves();
    for (size_t i = 3; i < seeThrough.rgba.size(); i += 4) {
        if (seeThrough.rgba[i - 1] == kBlue.b) seeThrough.rgba[i] = 128;
    }
    texture = engine::Texture::create(std::move(seeThrough), "see-through halves");
    ASSERT_TRUE(texture);
    frame(1);
    EXPECT_EQ(renderer->lastFrameCopies(), 1);
    EXPECT_EQ(pixel(2, 60), kRed) << "its opaque pixels cover";
    EXPECT_NEAR(pixel(12, 60).b, 110, 1) << "its see-through ones blend";
}

// A turned sprite is drawn by the engine itself into the software renderer's pixels; it must look
// as SDL's own triangles draw it, which headless frames still use.
TEST_F(ScaledUploadTest, ATurnedSpriteLooksAsSdlDrawsIt) {
    auto drawTurned = [this](bool engineDraws) {
        makeRenderer(engineDraws);
        renderer->setViewport({0, 64, 1, 1});
        renderer->beginFrame({0, 0, 0, 255});
        // 16 texels shown 40 units a side, turned by 30 degrees about (32, 32).
        const float c = std::cos(0.5236f) * 20, s = std::sin(0.5236f) * 20;
        auto at = [&](float x, float y) {
            return engine::Vec2{32 + x * c - y * s, 32 + x * s + y * c};
        };
        const engine::Vertex quad[4] = {{at(-1, -1), kWhite, {0, 1}},
                                        {at(1, -1), kWhite, {1, 1}},
                                        {at(-1, 1), kWhite, {0, 0}},
                                        {at(1, 1), kWhite, {1, 0}}};
        renderer->drawQuad(texture.get(), quad);
        renderer->endFrame();
        std::vector<Color4B> pixels;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) pixels.push_back(pixel(x, y));
        }
        return pixels;
    };
    const std::vector<Color4B> bySdl = drawTurned(false), byEngine = drawTurned(true);
    // Within a pixel and a half of the sprite's edges or of the line between its halves, where
    // the two may round a pixel centre to either side.
    auto nearALine = [](int x, int y) {
        const float wx = x + 0.5f - 32, wy = 64 - (y + 0.5f) - 32;
        const float c = std::cos(0.5236f), s = std::sin(0.5236f);
        const float along = (wx * c + wy * s), across = (-wx * s + wy * c);
        return std::fabs(std::fabs(along) - 20) < 1.5f ||
               std::fabs(std::fabs(across) - 20) < 1.5f || std::fabs(along) < 1.5f;
    };
    int shown = 0, differing = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const size_t i = static_cast<size_t>(y) * 64 + x;
            shown += !(bySdl[i] == Color4B{0, 0, 0, 255});
            if (bySdl[i] == byEngine[i]) continue;
            ++differing;
            EXPECT_TRUE(nearALine(x, y)) << "pixel " << x << "," << y;
        }
    }
    EXPECT_NEAR(shown, 40 * 40, 40 * 4) << "about the sprite's area";
    EXPECT_LT(differing, shown / 10);
}

// Headless frames and OpenGL windows scale as they draw; their uploads are the pictures.
TEST_F(ScaledUploadTest, WithoutScalingOnceTheUploadIsThePicture) {
    makeRenderer(false);
    frame(0.5f);
    frame(0.25f);
    EXPECT_EQ(renderer->uploadsMade(), 1);
    EXPECT_EQ(renderer->lastFrameCopies(), 0);
}

TEST(ImageScale, ColoursAreAveragedByCoverAndOpacity) {
    struct Case {
        const char* what;
        std::vector<Color4B> from;
        int toWidth;
        std::vector<Color4B> to;
    };
    auto grey = [](uint8_t v) { return Color4B{v, v, v, 255}; };
    const Case cases[] = {
        {"the same size is the same picture", {grey(7), grey(9)}, 2, {grey(7), grey(9)}},
        {"halving averages pairs",
         {grey(0), grey(100), grey(200), grey(255)},
         2,
         {grey(50), grey(228)}},
        {"a pixel shared between two is split by cover",
         {grey(0), grey(90), grey(180)},
         2,
         {grey(30), grey(150)}},
        {"a transparent neighbour thins an edge without darkening it",
         {{255, 0, 0, 255}, {0, 0, 0, 0}},
         1,
         {{255, 0, 0, 128}}},
        {"enlarging blends the nearest two",
         {grey(0), grey(100)},
         4,
         {grey(0), grey(25), grey(75), grey(100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image row;
        row.width = static_cast<int>(c.from.size());
        row.height = 1;
        for (const Color4B& p : c.from) row.rgba.insert(row.rgba.end(), {p.r, p.g, p.b, p.a});
        const Image scaled = engine::scaleImage(row, c.toWidth, 1);
        ASSERT_EQ(scaled.width, c.toWidth);
        ASSERT_EQ(scaled.height, 1);
        ASSERT_TRUE(scaled.valid());
        for (int x = 0; x < c.toWidth; ++x) {
            const uint8_t* p = &scaled.rgba[static_cast<size_t>(x) * 4];
            EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), c.to[static_cast<size_t>(x)]) << x;
        }
    }
}

// Down the picture as across it: a 2x4 column halved keeps its rows' averages.
TEST(ImageScale, RowsAreAveragedAsColumnsAre) {
    Image column(1, 4, Color4B{0, 0, 0, 255});
    const uint8_t values[] = {10, 30, 200, 100};
    for (int y = 0; y < 4; ++y) column.rgba[static_cast<size_t>(y) * 4 + 1] = values[y];
    const Image scaled = engine::scaleImage(column, 1, 2);
    ASSERT_TRUE(scaled.valid());
    EXPECT_EQ(scaled.rgba[1], 20);
    EXPECT_EQ(scaled.rgba[5], 150);
}

}  // namespace
