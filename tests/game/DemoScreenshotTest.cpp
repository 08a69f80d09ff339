// Runs the real binary headless and checks the demo's picture at a few places.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/DemoScene.h"
#include "support/TestSupport.h"

namespace {

// Starts the game as a child process at two frame sizes, loads the screenshot it writes and
// samples single pixels against the colours the demo scene declares. Sample points are given in
// design units, 720 wide with y upwards, and are scaled and flipped to reach the image's pixels.
struct Pixel {
    int r, g, b;
};

Pixel at(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    // Pixels may be narrower than four bytes, so only BytesPerPixel bytes are copied into the
    // zeroed value; x and y must lie inside the surface.
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

void expectColour(SDL_Surface* s, engine::Vec2 design, float scale, engine::Color3B want) {
    int x = static_cast<int>(design.x * scale);
    // Image rows run downwards while design y runs upwards: in a 360x640 picture the scale is 0.5,
    // so design (5, 5) is read at x 2, y 640 - 1 - 2 = 637.
    int y = s->h - 1 - static_cast<int>(design.y * scale);
    Pixel p = at(s, x, y);
    SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
    EXPECT_NEAR(p.r, want.r, 3);
    EXPECT_NEAR(p.g, want.g, 3);
    EXPECT_NEAR(p.b, want.b, 3);
}

TEST(DemoScreenshot, HeadlessRunDrawsTheDemoScene) {
    testsupport::TempDir dir;
    std::string shot = (dir.path() / "out.png").string();
    for (std::string frame : {"720x1280", "360x640"}) {
        SCOPED_TRACE(frame);
        std::string cmd = testsupport::gameBinary().string() + " --headless --frames 30 --frame " +
                          frame + " --assets " + dir.path().string() + " --userdir " +
                          dir.path().string() + " --screenshot " + shot + " 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        SDL_Surface* s = IMG_Load(shot.c_str());
        ASSERT_TRUE(s);
        float scale = static_cast<float>(s->w) / 720;
        EXPECT_EQ(s->h, static_cast<int>(1280 * scale));
        const engine::Color4B bg = demo::kBackground;
        expectColour(s, {5, 5}, scale, {bg.r, bg.g, bg.b});
        expectColour(s, {demo::kPanel.midX(), demo::kPanel.midY()}, scale, demo::kPanelOff);
        expectColour(s, demo::kButtonCentre, scale, demo::kButton);
        expectColour(s, demo::kSpinnerCentre, scale, demo::kSpinner);
        SDL_FreeSurface(s);
    }
}

}  // namespace
