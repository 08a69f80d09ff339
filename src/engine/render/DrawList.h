// A frame's drawing kept as data: the clear colour and viewport, then quads grouped into runs
// of one texture, blend-mode changes and clip pushes and pops, in the order they were drawn.
// The headless renderer records its frames this way and rasterises one only when its picture
// is wanted; replaying it through a renderer draws exactly what was recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/DamageRects.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawList {
  public:
    // Starts a new frame and forgets the previous one (and the textures it held).
    void begin(Color4B clearColor, const Viewport& viewport);
    void quad(Texture* texture, const Vertex (&corners)[4]);
    void blendMode(BlendMode mode);
    void pushClip(const Rect& world);
    void popClip();
    // Drops everything recorded, releasing the textures it held.
    void clear();

    // Draws the recorded frame through the target, from its beginFrame to its endFrame.
    void replay(Renderer& target) const;

    // Whether replaying both draws the same: the same clear colour and viewport, and the same
    // commands with the same textures and the same corners, bit for bit.
    bool drawsTheSameAs(const DrawList& other) const;

    // Whether both frames start alike: the same clear colour and viewport.
    bool sameCanvasAs(const DrawList& other) const;
    const Viewport& viewport() const { return viewport_; }
    // Draws the recorded frame through another viewport: the same design on a target of
    // another size (a large window's smaller canvas).
    void setViewport(const Viewport& viewport) { viewport_ = viewport; }

    // One quad as it is drawn: its texture, corners, blend mode and the pixels its clips leave.
    struct Drawn {
        const Texture* texture = nullptr;
        const Vertex* corners = nullptr;  // four, into this list
        BlendMode blend = BlendMode::Alpha;
        PixelRect clip;
    };
    // The quads in drawing order, clipped to `output` and to the clips around them.
    std::vector<Drawn> drawnQuads(const PixelRect& output) const;

    int quadCount() const { return static_cast<int>(quads_.size()); }
    // Runs of quads sharing a texture, blend mode and clip: the draw calls a replay takes.
    int runCount() const { return runs_; }

  private:
    struct Corners {
        Vertex v[4];
    };
    struct Command {
        enum Kind : uint8_t { Quads, Blend, PushClip, PopClip } kind = Quads;
        BlendMode blend = BlendMode::Alpha;
        Ref<Texture> texture;  // held so a texture released mid-frame still draws
        uint32_t first = 0;
        uint32_t count = 0;
        Rect clip;
        bool operator==(const Command& o) const;
    };

    Color4B clearColor_;
    Viewport viewport_;
    BlendMode blend_ = BlendMode::Alpha;
    int clipDepth_ = 0;
    int runs_ = 0;
    std::vector<Command> commands_;
    std::vector<Corners> quads_;
};

}  // namespace engine
