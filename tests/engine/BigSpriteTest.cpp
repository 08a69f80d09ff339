// A sprite as big as the screen, turned, half-turned or mirrored, drawn by SDL's software
// renderer at a window's scale: the result dialog's turning light is one, 720 design units a
// side. Each of its four quarters must land where the turn puts it, at every scale; SDL's own
// triangles read outside the picture once a triangle's area times the picture's size grows past
// what its 32-bit sums hold, so they are never handed a piece that big.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/SdlRenderer.h"

namespace {

using engine::Color4B;
using engine::Image;

constexpr Color4B kRed{220, 30, 30, 255}, kBlue{30, 60, 220, 255}, kGreen{40, 200, 60, 255},
    kYellow{240, 220, 40, 255}, kClear{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr int kSide = 720;                                 // the picture, in design units
constexpr float kDesignWidth = 720, kDesignHeight = 1280;  // the screen, in design units

// The picture's quarters: red upper left, blue upper right, green lower left, yellow lower right.
Color4B quarterAt(double u, double v) {
    if (v < 0.5) return u < 0.5 ? kRed : kBlue;
    return u < 0.5 ? kGreen : kYellow;
}

Image quarters() {
    Image image(kSide, kSide, kRed);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Color4B c = quarterAt((x + 0.5) / kSide, (y + 0.5) / kSide);
            uint8_t* p = &image.rgba[static_cast<size_t>(y * kSide + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return image;
}

struct Case {
    const char* name;
    bool windowPixels;  // the window's renderer, else the headless one
    float scale;
    float degrees;  // the turn, counter-clockwise
    bool mirrored;  // flipped left to right before the turn
};

class BigSpriteTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const Case& c = GetParam();
        width = static_cast<int>(std::lround(kDesignWidth * c.scale));
        height = static_cast<int>(std::lround(kDesignHeight * c.scale));
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface);
        std::optional<engine::SoftwarePixels> software;
        if (c.windowPixels) software = engine::SoftwarePixels{nullptr, surface};
        renderer = std::make_unique<engine::SdlRenderer>(SDL_CreateSoftwareRenderer(surface), false,
                                                         software);
        texture = engine::Texture::create(quarters(), "quarters");
        ASSERT_TRUE(texture);
    }
    void TearDown() override {
        renderer.reset();
        texture = nullptr;
        SDL_FreeSurface(surface);
    }

    // The design point where picture point (u, v) lands: the picture centred on the screen,
    // mirrored and turned as the case asks.
    engine::Vec2 placed(double u, double v) const {
        const Case& c = GetParam();
        double x = (u - 0.5) * kSide, y = (0.5 - v) * kSide;
        if (c.mirrored) x = -x;
        const double a = c.degrees * std::numbers::pi / 180;
        return {static_cast<float>(kDesignWidth / 2 + x * std::cos(a) - y * std::sin(a)),
                static_cast<float>(kDesignHeight / 2 + x * std::sin(a) + y * std::cos(a))};
    }

    void draw() {
        renderer->setViewport({0, static_cast<float>(height), GetParam().scale, GetParam().scale});
        renderer->beginFrame(kClear);
        // Lower left, lower right, upper left, upper right, as a sprite gives them.
        const engine::Vertex quad[4] = {{placed(0, 1), kWhite, {0, 1}},
                                        {placed(1, 1), kWhite, {1, 1}},
                                        {placed(0, 0), kWhite, {0, 0}},
                                        {placed(1, 0), kWhite, {1, 0}}};
        renderer->drawQuad(texture.get(), quad);
        renderer->endFrame();
    }

    // The pixel under a design point.
    Color4B pixelAt(engine::Vec2 design) const {
        const int x = static_cast<int>(design.x * GetParam().scale);
        const int y = static_cast<int>(height - design.y * GetParam().scale);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }

    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    engine::Ref<engine::Texture> texture;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_P(BigSpriteTest, EachQuarterLandsWhereTheTurnPutsIt) {
    draw();
    // Points well inside each quarter, and near its edges (those of a turned picture stay on
    // screen).
    for (double u : {0.15, 0.25, 0.4, 0.6, 0.75, 0.85}) {
        for (double v : {0.15, 0.25, 0.4, 0.6, 0.75, 0.85}) {
            const Color4B want = quarterAt(u, v), got = pixelAt(placed(u, v));
            EXPECT_TRUE(std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
                        std::abs(got.b - want.b) <= 2)
                << "picture point " << u << "," << v << ": " << int(got.r) << "," << int(got.g)
                << "," << int(got.b) << " instead of " << int(want.r) << "," << int(want.g) << ","
                << int(want.b);
        }
    }
    // The screen's corners stay clear: nothing was drawn from outside the picture.
    for (const engine::Vec2 corner :
         {engine::Vec2{4, 4}, engine::Vec2{kDesignWidth - 4, 4}, engine::Vec2{4, kDesignHeight - 4},
          engine::Vec2{kDesignWidth - 4, kDesignHeight - 4}}) {
        EXPECT_EQ(pixelAt(corner), kClear) << corner.x << "," << corner.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BigSpriteTest,
    ::testing::Values(Case{"window_1_half_turned", true, 1, 180, false},
                      Case{"window_1_5_half_turned", true, 1.5f, 180, false},
                      Case{"window_1_5_mirrored", true, 1.5f, 0, true},
                      Case{"window_2_quarter_turned_mirrored", true, 2, 90, true},
                      Case{"window_2_67_half_turned", true, 2.67f, 180, false},
                      Case{"window_1_37_turned", true, 1.37f, 33, false},
                      Case{"headless_1_turned", false, 1, 33, false},
                      Case{"headless_1_5_turned", false, 1.5f, 33, false},
                      Case{"headless_2_half_turned", false, 2, 180, false},
                      Case{"headless_2_67_mirrored", false, 2.67f, 0, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
