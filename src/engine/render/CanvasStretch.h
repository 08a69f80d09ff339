// A window larger than the design is drawn on a canvas at the design's own scale and enlarged
// into the window only where a frame changed it, so what a frame costs grows with what changed
// rather than with the window. Each window pixel blends the four canvas pixels nearest its
// centre, and its value depends only on where it is: enlarging a frame in pieces gives the
// picture enlarging it whole gives.
#pragma once

#include <cstdint>

#include "engine/render/DamageRects.h"

namespace engine {

// 32-bit pixels of any channel order (each channel a byte); rows `pitch` pixels apart.
struct PixelGrid {
    uint32_t* pixels;
    int width, height;
    int pitch;
};

// How much smaller than the window the canvas is drawn: the viewport's scale where it is above
// one (a window larger than the design), else 1 (drawn straight into the window).
float canvasFactor(float viewportScale);
// The canvas's side for a window side `pixels` at `factor`: every window pixel has canvas under it.
int canvasSide(int pixels, float factor);

// The window pixels whose value takes a canvas pixel of `changed`, within the window.
PixelRect windowAreaOf(const PixelRect& changed, float factor, const PixelRect& window);

// Sets the pixels of `area` (window pixels) from the canvas enlarged by `factor`.
void stretchCanvas(const PixelGrid& canvas, const PixelGrid& window, float factor,
                   const PixelRect& area);

}  // namespace engine
