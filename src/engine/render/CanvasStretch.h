// A window larger than the design is drawn on a canvas at the design's own scale and enlarged
// into the window only where a frame changed it, so what a frame costs grows with what changed
// rather than with the window. Each window pixel blends the four canvas pixels nearest its
// centre, and its value depends only on where it is: enlarging a frame in pieces gives the
// picture enlarging it whole gives.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

// Enlarges a canvas into a window of one size by one factor. Where each window pixel's four canvas
// pixels lie and their weights are worked out once, when the window is sized.
class CanvasStretch {
  public:
    CanvasStretch(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight,
                  float factor);
    // Sets the pixels of `area` (window pixels) from the canvas, which is of the size given.
    void stretch(const PixelGrid& canvas, const PixelGrid& window, const PixelRect& area);

    // The two canvas pixels a window pixel blends along one axis, and the second's weight of 256.
    struct Tap {
        int first, second;
        uint16_t weight;
    };
    // A column's weights for each byte of a pixel: four of the first's, then four of the second's.
    using Weights = std::array<uint16_t, 8>;

  private:
    const uint32_t* enlargedRow(const PixelGrid& canvas, int row, int x, int width);

    std::vector<Tap> across_, down_;  // by window column, by window row
    std::vector<Weights> weightsAcross_;
    bool pairs_;  // each column's two canvas pixels lie side by side
    // Two canvas rows enlarged across (for the area's columns), by the canvas row each holds.
    std::vector<uint32_t> rows_[2];
    int rowOf_[2] = {-1, -1};
    int lastRow_ = 0;
};

}  // namespace engine
