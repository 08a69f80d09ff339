// Shows recorded frames on a renderer, skipping a frame that draws the same as the one shown
// before it (a paused game, a still menu): the picture on the target would not change, so it
// is neither drawn nor presented. On a target that keeps its pixels from frame to frame (SDL's
// software renderer in a window), only the areas a frame changes may be drawn (FrameDamage).
#pragma once

#include <vector>

#include "engine/render/DamageRects.h"
#include "engine/render/DrawList.h"

namespace engine {

class Renderer;
class SdlRenderer;

class FrameRedraw {
  public:
    // Draws `frame` on the target unless it draws the same as the frame shown; returns whether
    // it drew. `frame` is kept as the frame shown and left holding the one before.
    bool show(DrawList& frame, Renderer& target);
    // As show, drawing only the areas that changed when they are a small part of the target;
    // returns the areas drawn: none, a few, or the whole target.
    std::vector<PixelRect> showChanges(DrawList& frame, SdlRenderer& target);
    // The target lost its picture (a resize, an exposure, a shot to take), or goes: the next
    // frame is drawn, and the frame shown lets its textures go.
    void forget() {
        shown_.clear();
        valid_ = false;
    }

  private:
    DrawList shown_;
    bool valid_ = false;
};

}  // namespace engine
