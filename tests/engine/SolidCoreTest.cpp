// The solid middle of a picture, and where it lands on the window when the picture is copied.
#include "engine/render/SolidCore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Image;
using engine::PixelRect;

// A w x h box, opaque but for its see-through corners of `radius` and a see-through rim.
Image box(int w, int h, int radius, int rim = 0) {
    Image image(w, h, {200, 180, 90, 255});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(x + 0.5f, float(radius), float(w - radius));
            const float cy = std::clamp(y + 0.5f, float(radius), float(h - radius));
            const bool corner =
                radius > 0 && std::hypot(x + 0.5f - cx, y + 0.5f - cy) > radius - 0.5f;
            const bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
            if (corner || edge) image.rgba[(size_t(y) * w + x) * 4 + 3] = 120;
        }
    }
    return image;
}

TEST(SolidCore, TheLargestSolidInsetOfAPicture) {
    struct Case {
        const char* what;
        Image image;
        PixelRect core;
    };
    Image holed(10, 10, {0, 0, 0, 255});
    holed.rgba[(5 * 10 + 5) * 4 + 3] = 254;  // one pixel in the middle barely see-through
    Image oneOff(20, 10, {0, 0, 0, 255});
    oneOff.rgba[(0 * 20 + 19) * 4 + 3] = 0;  // the top right corner
    const Case cases[] = {
        {"solid all through", Image(12, 7, {1, 2, 3, 255}), {0, 0, 12, 7}},
        {"see-through all through", Image(12, 7, {1, 2, 3, 254}), {}},
        {"a hole in the middle", holed, {}},
        {"one corner off", oneOff, {1, 1, 18, 8}},
        {"rounded corners", box(40, 30, 10), {3, 3, 34, 24}},
        {"a see-through rim", box(40, 30, 0, 2), {2, 2, 36, 26}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::solidCore(c.image), c.core) << c.what;
    }
}

// Whatever the core, every pixel said to be solid shows only solid texels.
TEST(SolidCore, ItsPixelsOnTheWindowShowOnlySolidTexels) {
    struct Case {
        const char* what;
        PixelRect solid, from, at, pixels;
    };
    const Case cases[] = {
        {"at its own size", {3, 3, 34, 24}, {0, 0, 40, 30}, {100, 50, 40, 30}, {103, 53, 34, 24}},
        {"a frame of a sheet", {3, 3, 34, 24}, {10, 0, 30, 30}, {0, 0, 30, 30}, {0, 3, 27, 24}},
        // Texel 3 begins at pixel 4.5 and texel 37 at 55.5: whole pixels 5 to 54, less two
        // texels' width (three pixels) at each side for the resampling.
        {"drawn half as big again", {3, 3, 34, 24}, {0, 0, 40, 30}, {0, 0, 60, 45}, {8, 8, 44, 29}},
        {"drawn a quarter as big", {4, 4, 32, 20}, {0, 0, 40, 28}, {0, 0, 10, 7}, {2, 2, 6, 3}},
        {"outside the frame copied", {3, 3, 4, 4}, {20, 20, 10, 10}, {0, 0, 10, 10}, {}},
        {"nothing solid", {}, {0, 0, 40, 30}, {0, 0, 40, 30}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::solidPixels(c.solid, c.from, c.at), c.pixels) << c.what;
    }
}

}  // namespace
