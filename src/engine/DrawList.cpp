// Recording and replaying a frame's drawing.
#include "engine/DrawList.h"

#include <cassert>

namespace engine {

void DrawList::begin(Color4B clearColor, const Viewport& viewport) {
    clear();
    clearColor_ = clearColor;
    viewport_ = viewport;
}

void DrawList::clear() {
    commands_.clear();
    quads_.clear();
    // A frame's recording starts out in Alpha, so asking for Alpha before any other mode leaves no
    // command; replay() then relies on the target already being in Alpha.
    blend_ = BlendMode::Alpha;
    clipDepth_ = 0;
    runs_ = 0;
}

// Quads are stored back to back, and a run covers those from first up to first + count. Textures
// A, A, B, A give three runs: two quads from 0, one from 2, one from 3. A clip or blend command in
// between also ends the run, even when the texture stays the same.
void DrawList::quad(Texture* texture, const Vertex (&corners)[4]) {
    if (commands_.empty() || commands_.back().kind != Command::Quads ||
        commands_.back().texture.get() != texture) {
        Command run;
        run.texture = texture;
        run.first = static_cast<uint32_t>(quads_.size());
        commands_.push_back(std::move(run));
        ++runs_;
    }
    Corners& q = quads_.emplace_back();
    for (int i = 0; i < 4; ++i) q.v[i] = corners[i];
    ++commands_.back().count;
}

// A change to the mode already in force draws nothing differently, so it is not kept.
void DrawList::blendMode(BlendMode mode) {
    if (mode == blend_) return;
    blend_ = mode;
    Command c;
    c.kind = Command::Blend;
    c.blend = mode;
    commands_.push_back(std::move(c));
}

void DrawList::pushClip(const Rect& world) {
    ++clipDepth_;
    Command c;
    c.kind = Command::PushClip;
    c.clip = world;
    commands_.push_back(std::move(c));
}

// Needs a pushClip still open in the same recording, since clear() sets the depth back to 0.
void DrawList::popClip() {
    assert(clipDepth_ > 0 && "popClip without pushClip");
    --clipDepth_;
    Command c;
    c.kind = Command::PopClip;
    commands_.push_back(std::move(c));
}

// Leaves the list unchanged, so the same recording can be replayed again. Commands go out in
// recorded order, because a clip or blend mode applies to the quads after it.
void DrawList::replay(Renderer& target) const {
    target.setViewport(viewport_);
    target.beginFrame(clearColor_);
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Command::Quads:
                for (uint32_t i = c.first; i < c.first + c.count; ++i) {
                    target.drawQuad(c.texture.get(), quads_[i].v);
                }
                break;
            case Command::Blend:
                target.setBlendMode(c.blend);
                break;
            case Command::PushClip:
                target.pushClip(c.clip);
                break;
            case Command::PopClip:
                target.popClip();
                break;
        }
    }
    target.endFrame();
}

}  // namespace engine
