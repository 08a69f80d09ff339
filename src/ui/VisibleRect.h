// The part of the design area that is on screen, read from the director on first use and
// kept: the design resolution is fixed at launch. The flight's side walls are its edges.
#pragma once

#include "engine/core/Geometry.h"

class VisibleRect {
  public:
    static engine::Rect getVisibleRect();
    // Midpoint of the left edge: (origin x, origin y + height / 2).
    static engine::Vec2 left();
    // Midpoint of the right edge: (origin x + width, origin y + height / 2).
    static engine::Vec2 right();
    // Reads the director again on the next use; for a relaunch in the same process (tests).
    static void forget();
};
