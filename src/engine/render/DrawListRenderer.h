// A renderer that records each frame into a DrawList instead of drawing it; what becomes of the
// finished recording (kept for a later picture, or shown on a window) is the subclass's.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawListRenderer : public Renderer {
  public:
    void beginFrame(Color4B clear) override { recording_.begin(clear, viewport_); }
    void drawQuad(Texture* texture, const Vertex (&quad)[4]) override {
        recording_.quad(texture, quad);
    }
    void setBlendMode(BlendMode mode) override { recording_.blendMode(mode); }
    void pushClip(const Rect& world) override { recording_.pushClip(world); }
    void popClip() override { recording_.popClip(); }

  protected:
    DrawList recording_;
};

}  // namespace engine
