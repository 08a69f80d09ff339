// Runs the real binary headless on level 1 and checks its picture: a board bubble is drawn
// where its cell is, with its kind's picture, and the cannon appears once the intro is over.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/FileUtils.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/LevelFile.h"
#include "support/TestSupport.h"

namespace {

SDL_Color at(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A design point of a 720 x 1280 screenshot (y up).
SDL_Color shotAt(SDL_Surface* s, engine::Vec2 design) {
    return at(s, static_cast<int>(design.x), s->h - 1 - static_cast<int>(design.y));
}

bool near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

SDL_Surface* runLevelOne(int frames, const testsupport::TempDir& dir) {
    const std::string shot = (dir.path() / "shot.png").string();
    const std::string cmd = testsupport::gameBinary().string() +
                            " --headless --level 1 --frame 720x1280 --frames " +
                            std::to_string(frames) + " --userdir " + dir.path().string() +
                            " --screenshot " + shot + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    return IMG_Load(shot.c_str());
}

TEST(LevelScreenshot, BubblesHangAtTheirCellsAndTheCannonComesWithPlay) {
    engine::FileUtils::instance().setAssetRoot(testsupport::assetDir().string());
    std::optional<LevelRows> rows = readLevelFile(1);
    ASSERT_TRUE(rows);
    // The deepest row is the one in view once the board rests at 384.
    const BoardCells cells = readLevelCells(*rows, "level 1");
    RowCol shown{-1, -1};
    for (int r = 0; r < kGridRows; ++r) {
        if (cells.kindAt(r, 0) != BUBBLE_NONE) shown = {r, 0};
    }
    ASSERT_GE(shown.row, 8);
    const engine::Vec2 centre =
        getPosByRowAndCol(shown.row, shown.col, 1280) + engine::Vec2{0, 384};
    SDL_Surface* picture = IMG_Load(
        (testsupport::assetDir() / "picture/game" / bubblePictureFor(cells.kindAt(shown))).c_str());
    ASSERT_TRUE(picture);
    // Left of the bubble's centre, clear of the emblem drawn in its middle.
    const SDL_Color want = at(picture, picture->w / 2 - 18, picture->h / 2);

    testsupport::TempDir early, late;
    SDL_Surface* intro = runLevelOne(30, early);  // 0.5 s: the board is still rising
    // 1.9 s: the 1.8 s intro is over and the board has sunk only 1.5 units since.
    SDL_Surface* play = runLevelOne(114, late);
    ASSERT_TRUE(intro && play);
    EXPECT_TRUE(near(shotAt(play, centre - engine::Vec2{18, 0}), want, 8));
    // The small circle at the cannon's heart is drawn only once play has started.
    const engine::Vec2 shootPoint{360, 1280.0f / 6};
    EXPECT_FALSE(near(shotAt(intro, shootPoint), shotAt(play, shootPoint), 6));
    SDL_FreeSurface(picture);
    SDL_FreeSurface(intro);
    SDL_FreeSurface(play);
}

}  // namespace
