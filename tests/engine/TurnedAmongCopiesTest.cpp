// A window's software renderer queues the copies it is asked for and draws them later, while the
// engine draws a turned sprite straight into the window's pixels: it has SDL draw its queue
// first only when something queued lies beneath the sprite, and every picture still lands in
// its drawing order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/sdl/SdlRenderer.h"

namespace {

using engine::Color4B;
using engine::Image;

constexpr Color4B kRed{220, 30, 30, 255}, kWhite{255, 255, 255, 255}, kGreen{40, 200, 40, 255};

class TurnedAmongCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("order", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window) << SDL_GetError();
        // As a window's: SDL's own choice of renderer, which queues what it is asked to draw.
        SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_TRUE(sdl) << SDL_GetError();
        renderer = std::make_unique<engine::SdlRenderer>(sdl, false,
                                                         engine::SoftwarePixels{window, nullptr});
        red = engine::Texture::create(Image(8, 8, kRed), "red");
        white = engine::Texture::create(Image(8, 8, kWhite), "white");
        green = engine::Texture::create(Image(8, 8, kGreen), "green");
        ASSERT_TRUE(red && white && green);
        renderer->setViewport({0, 64, 1, 1});
    }
    void TearDown() override {
        renderer.reset();
        red = white = green = nullptr;
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // `size` design units a side about (x, y), turned by `degrees`.
    void draw(engine::Texture* t, float x, float y, float size, float degrees = 0) {
        const float c = std::cos(degrees * float(M_PI) / 180) * size / 2;
        const float s = std::sin(degrees * float(M_PI) / 180) * size / 2;
        auto at = [&](float dx, float dy) {
            return engine::Vec2{x + dx * c - dy * s, y + dx * s + dy * c};
        };
        const engine::Vertex quad[4] = {{at(-1, -1), kWhite, {0, 1}},
                                        {at(1, -1), kWhite, {1, 1}},
                                        {at(-1, 1), kWhite, {0, 0}},
                                        {at(1, 1), kWhite, {1, 0}}};
        renderer->drawQuad(t, quad);
    }
    // The window's pixel, once SDL has drawn all it holds.
    Color4B pixel(int x, int y) {
        SDL_RenderFlush(SDL_GetRenderer(window));
        const SDL_Surface* s = SDL_GetWindowSurface(window);
        uint8_t r, g, b, a;
        SDL_GetRGBA(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r,
                    &g, &b, &a);
        return {r, g, b, 255};
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Ref<engine::Texture> red, white, green;
};

TEST_F(TurnedAmongCopiesTest, EachPictureLandsInItsDrawingOrder) {
    renderer->beginFrame({0, 0, 0, 255});
    draw(red.get(), 8, 8, 16);         // a copy, scaled, at the lower left
    draw(white.get(), 12, 8, 8, 45);   // turned over its right side
    draw(green.get(), 15, 8, 6);       // a copy over the turned sprite's right
    draw(white.get(), 48, 48, 8, 45);  // turned, far from everything
    draw(red.get(), 48, 48, 4);        // a copy over the middle of that one
    renderer->endFrame();
    EXPECT_EQ(pixel(2, 56), kRed) << "the first copy, under nothing";
    EXPECT_EQ(pixel(9, 56), kWhite) << "the turned sprite over the first copy";
    EXPECT_EQ(pixel(14, 56), kGreen) << "the second copy over the turned sprite";
    EXPECT_EQ(pixel(45, 16), kWhite) << "the far turned sprite";
    EXPECT_EQ(pixel(48, 16), kRed) << "the last copy over it";
    EXPECT_EQ(renderer->lastFrameFlushes(), 1) << "only the first copy lay beneath a turned one";
}

}  // namespace
