// An opaque picture copied row by row into a window's pixels writes the very pixels SDL's own
// copy writes, into pixels with alpha and without, cut by the clip and the picture's edges.
#include "engine/render/SolidCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using engine::PixelRect;

constexpr int kSide = 40;

// Owns one opaque picture and two windows with the same starting pixels, so a difference between
// the windows after both copies comes from the copying alone.
struct Surfaces {
    explicit Surfaces(Uint32 windowFormat)
        : picture(SDL_CreateRGBSurfaceWithFormat(0, 24, 20, 32, SDL_PIXELFORMAT_ARGB8888)),
          bySdl(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, windowFormat)),
          byRows(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, windowFormat)) {
        auto* texels = static_cast<uint32_t*>(picture->pixels);
        // The shift leaves 24 bits of colour, so the top byte stays 0xFF and every texel is
        // opaque.
        for (int i = 0; i < 24 * 20; ++i) texels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        for (SDL_Surface* s : {bySdl, byRows}) {
            auto* p = static_cast<uint32_t*>(s->pixels);
            // A varied background makes a stray write or a skipped pixel show up.
            for (int i = 0; i < kSide * kSide; ++i) p[i] = uint32_t(i * 40503u);
        }
        // SDL gives a surface with alpha the blending mode by default; this asks for a plain copy
        // instead.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    ~Surfaces() {
        SDL_FreeSurface(picture);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byRows);
    }
    SDL_Surface *picture, *bySdl, *byRows;
};

TEST(SolidCopy, RowsAreThePixelsSdlsCopyWrites) {
    struct Case {
        const char* what;
        PixelRect from, at, clip;
    };
    // With the clip, the picture at x 5 to 28 and y 7 to 26 shrinks to x 9 to 14 and y 10 to 26,
    // starting at texel (4, 3). Over the edges, x -6 leaves 18 columns from texel column 6, and y
    // 30 leaves 10 rows.
    const Case cases[] = {
        {"the whole picture", {0, 0, 24, 20}, {5, 7, 24, 20}, {0, 0, kSide, kSide}},
        {"a frame of it", {3, 4, 10, 9}, {20, 1, 10, 9}, {0, 0, kSide, kSide}},
        {"cut by the clip", {0, 0, 24, 20}, {5, 7, 24, 20}, {9, 10, 6, 30}},
        {"over the window's edges", {0, 0, 24, 20}, {-6, 30, 24, 20}, {0, 0, kSide, kSide}},
    };
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const Case& c : cases) {
            Surfaces s(format);
            // SDL ignores the size in the destination rectangle and writes the clipped result back
            // into it, so copySolid below is given the untouched c.at.
            SDL_Rect from{c.from.x, c.from.y, c.from.w, c.from.h}, at{c.at.x, c.at.y, 0, 0};
            const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
            SDL_SetClipRect(s.bySdl, &clip);
            ASSERT_EQ(SDL_BlitSurface(s.picture, &from, s.bySdl, &at), 0) << SDL_GetError();
            const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
            ASSERT_TRUE(engine::copiesSolidInto({16, 8, 0, alpha ? 24 : -1}));
            engine::copySolid({static_cast<uint32_t*>(s.byRows->pixels),
                               kSide,
                               kSide,
                               kSide,
                               {16, 8, 0, alpha ? 24 : -1}},
                              {static_cast<const uint32_t*>(s.picture->pixels), 24, 20, 24}, c.from,
                              c.at, c.clip);
            // The whole window is compared, which covers pixels outside the clip and, without
            // alpha, the unused top byte.
            EXPECT_EQ(std::memcmp(s.bySdl->pixels, s.byRows->pixels, kSide * kSide * 4), 0)
                << c.what << (alpha ? ", with alpha" : ", without alpha");
        }
    }
}

TEST(SolidCopy, OnlyPixelsLaidOutAsTexelsAreCopiedInto) {
    // The numbers are the bit shifts of red, green, blue and alpha, with -1 for no alpha. The
    // refused layouts have red and blue swapped, or each channel moved by a byte.
    EXPECT_TRUE(engine::copiesSolidInto({16, 8, 0, -1}));
    EXPECT_TRUE(engine::copiesSolidInto({16, 8, 0, 24}));
    EXPECT_FALSE(engine::copiesSolidInto({0, 8, 16, 24}));
    EXPECT_FALSE(engine::copiesSolidInto({8, 16, 24, 0}));
}

}  // namespace
