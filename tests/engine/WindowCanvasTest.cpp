// A window larger than the design, in a real (hidden) window on SDL's software renderer: the
// frame is drawn on a canvas at the design's scale, its pictures held at their own size, and
// enlarged into the window; a later frame repaints only the window pixels its change reaches.
// A window at or below the design's size is drawn straight, as it always was.
#include <SDL.h>

#include "HeadlessFixture.h"

namespace {

using engine::Ref;
using engine::Texture;
using engine::TextureCache;

constexpr SDL_Color kRed{220, 30, 30, 255}, kBlue{30, 40, 200, 255}, kGreen{20, 210, 60, 255};
constexpr int kDesign = 64, kWindow = 96;  // a window half as large again as the design

class WindowCanvasTest : public enginetest::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("canvas", 0, 0, kWindow, kWindow, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        windowRenderer =
            engine::WindowRenderer::create(window, false, engine::RendererRequest::Software);
        ASSERT_TRUE(windowRenderer);
        // Left half red, right half blue.
        writeOverlayPng("halves.png", kDesign, kDesign,
                        {{{0, 0, kDesign / 2, kDesign}, kRed},
                         {{kDesign / 2, 0, kDesign / 2, kDesign}, kBlue}});
        halves = TextureCache::instance().addImage("halves.png");
        writeOverlayPng("green.png", 8, 8, {{{0, 0, 8, 8}, kGreen}});
        green = TextureCache::instance().addImage("green.png");
        ASSERT_TRUE(halves && green);
    }
    void TearDown() override {
        halves = green = nullptr;
        HeadlessTest::TearDown();
        windowRenderer.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void quad(engine::Renderer& r, Texture* texture, float x, float y, float side) {
        const engine::Color4B white{255, 255, 255, 255};
        const engine::Vertex corners[4] = {{{x, y}, white, {0, 1}},
                                           {{x + side, y}, white, {1, 1}},
                                           {{x, y + side}, white, {0, 0}},
                                           {{x + side, y + side}, white, {1, 0}}};
        r.drawQuad(texture, corners);
    }

    // One frame: the halves over the whole design, and the green square in its top left corner
    // when asked, through a viewport of `scale` window pixels a design unit.
    void frame(float scale, bool withGreen) {
        windowRenderer->setViewport({0, kDesign * scale, scale, scale});
        windowRenderer->beginFrame({0, 0, 0, 255});
        quad(*windowRenderer, halves.get(), 0, 0, kDesign);
        if (withGreen) quad(*windowRenderer, green.get(), 0, kDesign - 8, 8);
        windowRenderer->endFrame();
    }

    SDL_Color windowPixel(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        SDL_Color c{};
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], s->format, &c.r, &c.g, &c.b, &c.a);
        c.a = 255;
        return c;
    }
    void setWindowPixel(int x, int y, SDL_Color c) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        reinterpret_cast<uint32_t*>(row)[x] = SDL_MapRGB(s->format, c.r, c.g, c.b);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::WindowRenderer> windowRenderer;
    Ref<Texture> halves, green;
};

bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(WindowCanvasTest, PicturesAreHeldAtTheDesignsScaleInAWindowLargerThanIt) {
    const struct { float scale, held; } cases[] = {{0.5f, 0.5f}, {1, 1}, {1.5f, 1}, {3, 1}};
    for (const auto& c : cases) {
        const engine::PictureScale s = windowRenderer->pictureScale({0, 0, c.scale, c.scale});
        EXPECT_EQ(s, (engine::PictureScale{c.held, c.held})) << c.scale;
    }
}

TEST_F(WindowCanvasTest, TheCanvasIsEnlargedIntoTheWholeWindow) {
    frame(1.5f, false);
    EXPECT_EQ(windowRenderer->lastCanvasFactor(), 1.5f);
    // Each half fills its half of the window; only the two columns astride the middle blend.
    for (int y : {0, 40, kWindow - 1}) {
        for (int x : {0, 20, 46, 49, 70, kWindow - 1}) {
            EXPECT_TRUE(same(windowPixel(x, y), x < kWindow / 2 ? kRed : kBlue)) << x << "," << y;
        }
        for (int x : {47, 48}) {
            const SDL_Color c = windowPixel(x, y);
            EXPECT_FALSE(same(c, kRed) || same(c, kBlue)) << x << "," << y;
            EXPECT_GT(c.b, kRed.b);
            EXPECT_GT(c.r, kBlue.r);
        }
    }
}

TEST_F(WindowCanvasTest, ALaterFrameRepaintsOnlyTheWindowPixelsItsChangeReaches) {
    frame(1.5f, false);
    // Marks far from the corner the next frame changes: drawn over again, they would be red.
    setWindowPixel(40, 40, kGreen);
    setWindowPixel(5, 80, kGreen);
    frame(1.5f, true);
    EXPECT_TRUE(same(windowPixel(0, 0), kGreen));
    EXPECT_TRUE(same(windowPixel(10, 10), kGreen));
    EXPECT_TRUE(same(windowPixel(14, 0), kRed));  // the green square ends at 12 window pixels
    EXPECT_TRUE(same(windowPixel(40, 40), kGreen));
    EXPECT_TRUE(same(windowPixel(5, 80), kGreen));
}

TEST_F(WindowCanvasTest, AWindowAtTheDesignsSizeIsDrawnStraight) {
    frame(1.5f, false);
    SDL_SetWindowSize(window, kDesign, kDesign);
    windowRenderer->forgetPicture();
    frame(1, true);
    EXPECT_EQ(windowRenderer->lastCanvasFactor(), 1);
    EXPECT_TRUE(same(windowPixel(4, 4), kGreen));
    EXPECT_TRUE(same(windowPixel(31, 40), kRed));
    EXPECT_TRUE(same(windowPixel(32, 40), kBlue));
}

}  // namespace
