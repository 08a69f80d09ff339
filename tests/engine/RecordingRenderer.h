// A renderer that draws nothing and keeps every quad of the last frame with its texture, so
// tests can check the colours and corners nodes hand to the renderer.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Renderer.h"

namespace enginetest {

class RecordingRenderer : public engine::Renderer {
  public:
    struct Quad {
        engine::Texture* texture;
        std::array<engine::Vertex, 4> corners;
    };

    engine::Size outputSize() const override { return {720, 1280}; }
    void beginFrame(engine::Color4B) override { quads.clear(); }
    void drawQuad(engine::Texture* texture, const engine::Vertex (&q)[4]) override {
        quads.push_back(Quad{texture, {q[0], q[1], q[2], q[3]}});
    }
    void setBlendMode(engine::BlendMode) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

    std::vector<Quad> quads;
};

}  // namespace enginetest
