// A picture drawn onto a parallelogram of window pixels: a sprite turned, tilted or flipped by
// its node's transform, as the fox's bones and the cannon's turning rings are every frame. A
// pixel whose centre lies inside takes the picture's nearest texel, tinted by one colour and
// blended as the sprite asks. Each pixel's value depends only on where it is, never on the clip,
// so a frame drawn in pieces is the same picture as the frame drawn whole; and no pixel costs a
// division, which is what made SDL's own triangles the dearest part of an idle frame.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/DamageRects.h"

namespace engine {

// 32-bit pixels, each channel a whole byte at these bit offsets; alpha < 0 when there is none.
struct PixelLayout {
    int red, green, blue, alpha;
};

struct PixelPlane {
    uint32_t* pixels;
    int width, height;
    int pitch;  // pixels from one row to the next
    PixelLayout layout;
};

// Texels as 0xAARRGGBB, not premultiplied.
struct TexelPlane {
    const uint32_t* texels;
    int width, height;
    int pitch;  // texels from one row to the next
};

// A corner in window pixels (y down) and the picture point it shows, in texels.
struct TiltedCorner {
    float x, y, u, v;
};

struct TiltedQuad {
    // The origin and its two neighbours; the fourth corner is origin + both edges.
    TiltedCorner origin, alongS, alongT;
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;  // the tint
    bool additive = false;                                    // else blended over
};

// The quad of four corners given in drawing order (lower left, lower right, upper left, upper
// right), when they form a parallelogram on the window and on the picture; nothing otherwise.
std::optional<TiltedQuad> tiltedQuadOf(const TiltedCorner (&corners)[4]);

// The pixels whose centres the quad may hold: all it may draw.
PixelRect pixelsAround(const TiltedQuad& quad);

// The quad with its corners moved to whole pixels: the origin and its two neighbours each to the
// nearest, so they move by half a pixel at most, the far corner by a pixel and a half. A sprite
// moving or turning by less than a pixel a frame, as the fox does breathing, then lands on the same
// corners frame after frame and draws the same pixels: nothing of it need be drawn again.
TiltedQuad onWholePixels(const TiltedQuad& quad);

// How each pixel is worked out. Packed weighs all four channels of a pixel in one multiply when
// the pixels keep their channels where a texel does (a window's XRGB or ARGB) and the sprite is
// untinted and blended over, as most are; otherwise, and always with PerChannel, each channel
// is worked out on its own. Both give the same pixels to the bit.
enum class TiltedPath { Packed, PerChannel };

// Draws the quad's pixels that lie inside `clip` (and the plane).
void drawTiltedQuad(const PixelPlane& target, const TexelPlane& picture, const TiltedQuad& quad,
                    const PixelRect& clip, TiltedPath path = TiltedPath::Packed);

}  // namespace engine
