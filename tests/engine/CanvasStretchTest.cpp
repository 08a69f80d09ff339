// A window larger than the design enlarged from its canvas: when the canvas is used and how big
// it is, the blend of the nearest four canvas pixels, and that enlarging only the window area a
// changed canvas area reaches gives the picture enlarging the whole canvas again gives.
#include "engine/render/CanvasStretch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::PixelRect;

struct Grid {
    Grid(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    engine::PixelGrid view() { return {pixels.data(), width, height, width}; }
    uint32_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

Grid noise(int w, int h, unsigned seed) {
    Grid g(w, h);
    srand(seed);
    for (uint32_t& p : g.pixels)
        p = static_cast<uint32_t>(rand()) ^ (static_cast<uint32_t>(rand()) << 16);
    return g;
}

Grid stretchedWhole(Grid& canvas, int w, int h, float factor) {
    Grid window(w, h, 0x12345678);
    engine::CanvasStretch(w, h, canvas.width, canvas.height, factor)
        .stretch(canvas.view(), window.view(), {0, 0, w, h});
    return window;
}

TEST(CanvasStretchTest, OnlyAWindowLargerThanTheDesignHasACanvas) {
    const struct {
        float scale, factor;
    } cases[] = {{0.625f, 1}, {0.84375f, 1}, {1, 1}, {1.0005f, 1}, {1.5f, 1.5f}, {3, 3}};
    for (const auto& c : cases) EXPECT_EQ(engine::canvasFactor(c.scale), c.factor) << c.scale;
}

TEST(CanvasStretchTest, TheCanvasHasAPixelUnderEveryWindowPixel) {
    const struct {
        int window;
        float factor;
        int canvas;
    } cases[] = {{1080, 1.5f, 720}, {1920, 1.5f, 1280},    {1081, 1.5f, 721},
                 {3840, 3, 1280},   {2160, 1.6875f, 1280}, {1, 3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::canvasSide(c.window, c.factor), c.canvas) << c.window << " " << c.factor;
        EXPECT_GE(engine::canvasSide(c.window, c.factor) * c.factor, c.window - 0.01f);
    }
}

TEST(CanvasStretchTest, EachWindowPixelBlendsTheTwoNearestAlongEachAxis) {
    // Two canvas pixels doubled: the outer window pixels take one each, the inner ones a
    // quarter and three quarters; each byte is blended on its own.
    Grid canvas(2, 1);
    canvas.at(0, 0) = 0x00FF2080;
    canvas.at(1, 0) = 0xFF0060C0;
    Grid window = stretchedWhole(canvas, 4, 2, 2);
    const uint32_t row[] = {0x00FF2080, 0x3FBF3090, 0xBF3F50B0, 0xFF0060C0};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(window.at(x, y), row[x]) << x << "," << y;
    }
}

TEST(CanvasStretchTest, OneColourStaysOneColour) {
    for (float factor : {1.5f, 1.6875f, 2.25f, 3.0f}) {
        Grid canvas(37, 23, 0xFF80C040);
        const int w = static_cast<int>(37 * factor), h = static_cast<int>(23 * factor);
        Grid window = stretchedWhole(canvas, w, h, factor);
        for (uint32_t p : window.pixels) ASSERT_EQ(p, 0xFF80C040u) << factor;
    }
}

TEST(CanvasStretchTest, EnlargingTheAreaAChangeReachesGivesTheWholePicture) {
    const struct {
        float factor;
        PixelRect changed;
    } cases[] = {{1.5f, {10, 12, 5, 7}}, {1.5f, {0, 0, 3, 2}},    {1.6875f, {30, 20, 9, 4}},
                 {3, {39, 29, 1, 1}},    {2.25f, {0, 17, 40, 1}}, {1.5f, {20, 0, 1, 30}}};
    for (const auto& c : cases) {
        Grid canvas = noise(40, 30, 7);
        const int w = static_cast<int>(40 * c.factor), h = static_cast<int>(30 * c.factor);
        Grid window = stretchedWhole(canvas, w, h, c.factor);
        Grid changed = noise(40, 30, 99);
        for (int y = c.changed.y; y < c.changed.y + c.changed.h; ++y) {
            for (int x = c.changed.x; x < c.changed.x + c.changed.w; ++x) {
                canvas.at(x, y) = changed.at(x, y);
            }
        }
        const PixelRect area = engine::windowAreaOf(c.changed, c.factor, {0, 0, w, h});
        engine::CanvasStretch(w, h, canvas.width, canvas.height, c.factor)
            .stretch(canvas.view(), window.view(), area);
        EXPECT_EQ(window.pixels, stretchedWhole(canvas, w, h, c.factor).pixels)
            << c.factor << " " << c.changed.x << "," << c.changed.y;
        // The area is no larger than the change's own, a margin of two canvas pixels aside.
        EXPECT_LE(area.w, (c.changed.w + 3) * c.factor + 2);
        EXPECT_LE(area.h, (c.changed.h + 3) * c.factor + 2);
    }
}

}  // namespace
