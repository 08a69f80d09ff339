// Turned and tilted sprites drawn pixel by pixel: where each texel lands, what a clip changes
// (nothing inside it), how a tint and the two blends mix a texel with the pixel below, and that a
// frame of a sheet never shows its neighbours.
#include "engine/render/TiltedQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::PixelLayout;
using engine::PixelRect;
using engine::TiltedCorner;
using engine::TiltedQuad;

constexpr PixelLayout kXrgb{16, 8, 0, -1};  // a window's pixels
constexpr PixelLayout kRgba{0, 8, 16, 24};  // a picture's bytes in memory order
constexpr uint32_t kBlack = 0xFF000000;

struct Plane {
    Plane(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    engine::PixelPlane view(PixelLayout layout = kXrgb) {
        return {pixels.data(), width, height, width, layout};
    }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> pixels;
};

struct Picture {
    Picture(int w, int h) : width(w), height(h), texels(size_t(w) * h) {}
    engine::TexelPlane view() const { return {texels.data(), width, height, width}; }
    uint32_t& at(int x, int y) { return texels[size_t(y) * width + x]; }
    int width, height;
    std::vector<uint32_t> texels;
};

// A 4x4 picture whose every texel is its own opaque colour: 0xFF, then x, y and 7.
Picture numbered() {
    Picture p(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) p.at(x, y) = 0xFF000007u | uint32_t(x) << 16 | uint32_t(y) << 8;
    }
    return p;
}

uint32_t numberedTexel(int x, int y) {
    return 0x00000007u | uint32_t(x) << 16 | uint32_t(y) << 8;
}

// The picture's whole texel rectangle on the window, corners in drawing order (lower left,
// lower right, upper left, upper right: the picture's bottom row is its last), turned by
// `degrees` about the window point (cx, cy) and `scale` times its size.
TiltedQuad placed(const Picture& p, float cx, float cy, float degrees, float scale = 1) {
    const float w = float(p.width), h = float(p.height);
    const float c = std::cos(degrees * float(M_PI) / 180),
                s = std::sin(degrees * float(M_PI) / 180);
    auto corner = [&](float u, float v) {
        const float dx = (u - w / 2) * scale, dy = (v - h / 2) * scale;
        return TiltedCorner{cx + dx * c - dy * s, cy + dx * s + dy * c, u, v};
    };
    const TiltedCorner corners[4] = {corner(0, h), corner(w, h), corner(0, 0), corner(w, 0)};
    std::optional<TiltedQuad> quad = engine::tiltedQuadOf(corners);
    EXPECT_TRUE(quad.has_value());
    return quad.value_or(TiltedQuad{});
}

void draw(Plane& plane, const Picture& p, const TiltedQuad& q, PixelRect clip = {0, 0, 99, 99},
          PixelLayout layout = kXrgb) {
    engine::drawTiltedQuad(plane.view(layout), p.view(), q, clip);
}

TEST(TiltedQuad, UnturnedEachTexelLandsOnItsPixel) {
    const Picture p = numbered();
    Plane plane(8, 8, kBlack);
    draw(plane, p, placed(p, 4, 4, 0));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(plane.at(2 + x, 2 + y), numberedTexel(x, y));
    }
    EXPECT_EQ(plane.at(1, 2), kBlack) << "nothing outside the quad";
    EXPECT_EQ(plane.at(6, 2), kBlack);
}

TEST(TiltedQuad, TurnsAndMirrorsMoveTheTexels) {
    struct Case {
        const char* what;
        float degrees, scale;
        int pixelX, pixelY;  // where texel (0, 0) lands
        int nextX, nextY;    // where texel (1, 0) lands
    };
    const Case cases[] = {
        {"a quarter turn", 90, 1, 5, 2, 5, 3},
        {"a half turn", 180, 1, 5, 5, 4, 5},
        {"three quarters", 270, 1, 2, 5, 2, 4},
        {"twice the size", 0, 2, 0, 0, 2, 0},
    };
    const Picture p = numbered();
    for (const Case& c : cases) {
        Plane plane(8, 8, kBlack);
        draw(plane, p, placed(p, 4, 4, c.degrees, c.scale));
        EXPECT_EQ(plane.at(c.pixelX, c.pixelY), numberedTexel(0, 0)) << c.what;
        EXPECT_EQ(plane.at(c.nextX, c.nextY), numberedTexel(1, 0)) << c.what;
    }
}

// A frame drawn in pieces must be the frame drawn whole: only the areas that changed are drawn
// again, each cut by its clip.
TEST(TiltedQuad, ACutDrawsInsideItExactlyWhatTheWholeDraws) {
    Picture p(13, 9);
    for (size_t i = 0; i < p.texels.size(); ++i)
        p.texels[i] = 0x80000000u | uint32_t(i * 2654435761u >> 8);
    const TiltedQuad quad = placed(p, 20, 17, 33, 2.3f);
    Plane whole(40, 40, 0xFF204060);
    draw(whole, p, quad);
    const PixelRect clips[] = {
        {0, 0, 40, 40}, {10, 10, 7, 5}, {19, 3, 1, 30}, {0, 21, 40, 1}, {25, 25, 30, 30}};
    for (const PixelRect& clip : clips) {
        Plane cut(40, 40, 0xFF204060);
        draw(cut, p, quad, clip);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool inside =
                    x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                ASSERT_EQ(cut.at(x, y), inside ? whole.at(x, y) : 0xFF204060u)
                    << "pixel " << x << "," << y << " clip " << clip.x << "," << clip.y;
            }
        }
    }
}

TEST(TiltedQuad, TintsAndBlendsMixTheTexelWithThePixelBelow) {
    struct Case {
        const char* what;
        uint32_t texel;
        uint8_t red, green, blue, alpha;
        bool additive;
        uint32_t below, result;
    };
    const Case cases[] = {
        {"a solid texel covers", 0xFF102030, 255, 255, 255, 255, false, 0xFF808080, 0x102030},
        {"a clear one leaves the pixel", 0x00FFFFFF, 255, 255, 255, 255, false, 0xFF808080,
         0xFF808080},
        // 200 * 128 / 255 = 100, then 100 + 127 * 100 / 255 = 149.
        {"half see-through", 0x80C8C8C8, 255, 255, 255, 255, false, 0xFF646464, 0x959595},
        {"a half-faded sprite", 0xFFC8C8C8, 255, 255, 255, 128, false, 0xFF646464, 0x959595},
        // Red 200 * 128 / 255 = 100: the green and blue channels are tinted away.
        {"a red tint", 0xFFC8C8C8, 128, 0, 0, 255, false, 0xFF000000, 0x640000},
        {"added light", 0xFF505050, 255, 255, 255, 255, true, 0xFF202020, 0x707070},
        {"added light stops at white", 0xFFC0C0C0, 255, 255, 255, 255, true, 0xFF808080, 0xFFFFFF},
        {"added light is weighed by its opacity", 0x80FF0000, 255, 255, 255, 255, true, 0xFF000010,
         0x800010},
    };
    for (const Case& c : cases) {
        Picture p(2, 2);
        std::fill(p.texels.begin(), p.texels.end(), c.texel);
        TiltedQuad quad = placed(p, 2, 2, 0);
        quad.red = c.red, quad.green = c.green, quad.blue = c.blue, quad.alpha = c.alpha;
        quad.additive = c.additive;
        Plane plane(4, 4, c.below);
        draw(plane, p, quad);
        EXPECT_EQ(plane.at(1, 1) & 0xFFFFFF, c.result & 0xFFFFFF) << c.what;
    }
}

TEST(TiltedQuad, ChannelsGoWhereThePixelsKeepThem) {
    Picture p(2, 2);
    std::fill(p.texels.begin(), p.texels.end(), 0x80112233u);
    Plane plane(4, 4, 0);
    draw(plane, p, placed(p, 2, 2, 0), {0, 0, 4, 4}, kRgba);
    // Over a clear pixel, half see-through: 0x11 * 128 / 255 = 8, 0x22 -> 17, 0x33 -> 25.
    EXPECT_EQ(plane.at(1, 1), 0x80191108u) << "alpha, blue, green, red from the high byte down";
}

// A sheet holds many frames side by side: a turned frame must never show its neighbours'
// texels at its edges.
TEST(TiltedQuad, AFrameOfASheetShowsOnlyItsOwnTexels) {
    Picture sheet(12, 12);
    std::fill(sheet.texels.begin(), sheet.texels.end(), 0xFFFF0000u);  // the neighbours: red
    for (int y = 4; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) sheet.at(x, y) = 0xFF00FF00u;  // the frame: green
    }
    for (float degrees : {0.f, 17.f, 45.f, 90.f, 133.f}) {
        auto corner = [&](float u, float v) {
            const float c = std::cos(degrees * float(M_PI) / 180);
            const float s = std::sin(degrees * float(M_PI) / 180);
            const float dx = (u - 6) * 3, dy = (v - 6) * 3;
            return TiltedCorner{20 + dx * c - dy * s, 20 + dx * s + dy * c, u, v};
        };
        const TiltedCorner corners[4] = {corner(4, 8), corner(8, 8), corner(4, 4), corner(8, 4)};
        Plane plane(40, 40, kBlack);
        draw(plane, sheet, *engine::tiltedQuadOf(corners));
        int green = 0;
        for (uint32_t pixel : plane.pixels) {
            ASSERT_NE(pixel & 0xFFFFFF, 0xFF0000u) << degrees << " degrees";
            green += (pixel & 0xFFFFFF) == 0x00FF00;
        }
        EXPECT_NEAR(green, 12 * 12, 12 * 4) << degrees << " degrees: about the frame's area";
    }
}

// The packed arithmetic most sprites take must give the pixels the channel-by-channel one does,
// to the bit: over every opacity from clear to solid, at the picture's edges (where a pixel
// centre falls just inside or outside), turned and scaled, into pixels with and without alpha.
TEST(TiltedQuad, PackedPixelsAreThoseWorkedOutChannelByChannel) {
    struct Case {
        float degrees, scale;
        int width, height;
    };
    const Case cases[] = {{0, 1, 16, 16},      {0.4f, 1, 31, 17},    {7, 0.625f, 40, 40},
                          {45, 1.2f, 23, 9},   {90, 1, 16, 33},      {133, 1.875f, 12, 12},
                          {180, 0.5f, 64, 48}, {271, 0.75f, 37, 21}, {359.6f, 1.5f, 28, 28}};
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const Case& c : cases) {
        Picture p(c.width, c.height);
        for (uint32_t& texel : p.texels) {
            // Every opacity turns up, the clear, the barely there and the solid most often.
            const uint32_t pick = next() >> 24;
            const uint32_t alpha = pick < 40 ? 0 : pick < 80 ? 255 : pick < 90 ? 1 : pick;
            texel = alpha << 24 | (next() >> 8);
        }
        for (PixelLayout layout : {kXrgb, PixelLayout{16, 8, 0, 24}}) {
            Plane packed(72, 72, 0), perChannel(72, 72, 0);
            for (size_t i = 0; i < packed.pixels.size(); ++i) {
                packed.pixels[i] = perChannel.pixels[i] = next();
            }
            const std::vector<uint32_t> below = packed.pixels;
            const TiltedQuad quad = placed(p, 36.3f, 35.8f, c.degrees, c.scale);
            engine::drawTiltedQuad(packed.view(layout), p.view(), quad, {0, 0, 72, 72},
                                   engine::TiltedPath::Packed);
            engine::drawTiltedQuad(perChannel.view(layout), p.view(), quad, {0, 0, 72, 72},
                                   engine::TiltedPath::PerChannel);
            int drawn = 0;
            for (size_t i = 0; i < packed.pixels.size(); ++i) {
                ASSERT_EQ(packed.pixels[i], perChannel.pixels[i])
                    << c.degrees << " degrees, pixel " << i % 72 << "," << i / 72
                    << (layout.alpha < 0 ? " without alpha" : " with alpha");
                drawn += packed.pixels[i] != below[i];
            }
            // Most of the quad's pixels, those under a texel not clear.
            const float area = c.width * c.height * c.scale * c.scale;
            EXPECT_GT(drawn, area / 2) << c.degrees << " degrees";
        }
    }
}

// A sprite breathing or turning by less than a pixel lands on the same whole pixels: its corners
// move to the nearest, and while they stay there it draws the same pixels however its true
// corners moved; once a corner crosses into the next pixel, the picture changes.
TEST(TiltedQuad, OnWholePixelsAMotionWithinAPixelDrawsTheSamePixels) {
    Picture p(9, 7);
    for (size_t i = 0; i < p.texels.size(); ++i) p.texels[i] = 0xFF000000u | uint32_t(i * 40503u);
    auto drawn = [&p](const TiltedQuad& q) {
        Plane plane(40, 40, kBlack);
        draw(plane, p, engine::onWholePixels(q));
        return plane.pixels;
    };
    auto corners = [](const TiltedQuad& q) {
        return std::vector<float>{q.origin.x, q.origin.y, q.alongS.x,
                                  q.alongS.y, q.alongT.x, q.alongT.y};
    };
    int same = 0, moved = 0;
    for (float degrees : {0.f, 12.f, 33.f, 90.f, 200.f}) {
        const TiltedQuad still = placed(p, 20.1f, 19.8f, degrees, 2.1f);
        const TiltedQuad snapped = engine::onWholePixels(still);
        for (size_t i = 0; i < 6; ++i) {
            const float was = corners(still)[i], is = corners(snapped)[i];
            EXPECT_EQ(is, std::round(is)) << degrees << " degrees: on a whole pixel";
            EXPECT_LE(std::fabs(is - was), 0.5f) << degrees << " degrees: to the nearest";
        }
        for (float step : {0.01f, 0.02f, 0.05f, 0.15f, 0.3f, 1.0f, 1.5f}) {
            const TiltedQuad nudged =
                placed(p, 20.1f + step, 19.8f + step / 2, degrees + step, 2.1f);
            const bool samePixels = corners(engine::onWholePixels(nudged)) == corners(snapped);
            if (samePixels) {
                EXPECT_EQ(drawn(nudged), drawn(still)) << degrees << " degrees, by " << step;
                ++same;
            } else {
                EXPECT_NE(drawn(nudged), drawn(still)) << degrees << " degrees, by " << step;
                ++moved;
            }
        }
    }
    EXPECT_GT(same, 5) << "a motion of a hundredth of a pixel mostly stays on the same pixels";
    EXPECT_GE(moved, 10) << "a motion of a pixel or more always moves the picture";
}

TEST(TiltedQuad, OnlyParallelogramsOfUprightPictureRectanglesAreTaken) {
    const TiltedCorner square[4] = {{0, 10, 0, 4}, {10, 10, 4, 4}, {0, 0, 0, 0}, {10, 0, 4, 0}};
    const TiltedCorner turned[4] = {{0, 10, 0, 0}, {10, 10, 0, 4}, {0, 0, 4, 0}, {10, 0, 4, 4}};
    const TiltedCorner kite[4] = {{0, 10, 0, 4}, {10, 12, 4, 4}, {0, 0, 0, 0}, {10, 0, 4, 0}};
    const TiltedCorner skewedPicture[4] = {
        {0, 10, 1, 4}, {10, 10, 5, 4}, {0, 0, 0, 0}, {10, 0, 4, 0}};
    EXPECT_TRUE(engine::tiltedQuadOf(square).has_value());
    EXPECT_TRUE(engine::tiltedQuadOf(turned).has_value());
    EXPECT_FALSE(engine::tiltedQuadOf(kite).has_value());
    EXPECT_FALSE(engine::tiltedQuadOf(skewedPicture).has_value());
}

TEST(TiltedQuad, AQuadWithNoAreaDrawsNothing) {
    const Picture p = numbered();
    const TiltedCorner flat[4] = {{2, 2, 0, 4}, {6, 2, 4, 4}, {2, 2, 0, 0}, {6, 2, 4, 0}};
    Plane plane(8, 8, kBlack);
    draw(plane, p, *engine::tiltedQuadOf(flat));
    for (uint32_t pixel : plane.pixels) EXPECT_EQ(pixel, kBlack);
}

}  // namespace
