// Recording and replaying a frame's drawing.
#include "engine/render/DrawList.h"

#include <cassert>
#include <cstring>

namespace engine {

static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B),
              "corners are compared as bytes, so a vertex has no padding");

// Recording starts here: whatever was recorded before is dropped, so this call comes ahead of the
// frame's quads, blend changes and clips. The viewport is kept because drawnQuads needs it to turn
// clips into pixels and replay hands it to the target.
void DrawList::begin(Color4B clearColor, const Viewport& viewport) {
    clear();
    clearColor_ = clearColor;
    viewport_ = viewport;
}

// The clear colour and viewport keep their last values. Alpha is also the mode drawnQuads starts
// from, so the two must agree or a frame's first quads would be read with the wrong blend.
void DrawList::clear() {
    commands_.clear();
    quads_.clear();
    blend_ = BlendMode::Alpha;
    clipDepth_ = 0;
    runs_ = 0;
}

// Neighbouring quads with one texture share a command, while a blend or clip command in between
// ends the run, so drawing order is kept. Textures A, A, B, A give three runs, with first and
// count of 0 and 2, 2 and 1, 3 and 1.
void DrawList::quad(Texture* texture, const Vertex (&corners)[4]) {
    if (commands_.empty() || commands_.back().kind != Command::Quads ||
        commands_.back().texture.get() != texture) {
        Command run;
        run.texture = texture;
        // An index rather than a pointer, since quads_ may move its storage as it grows.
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

// The clip stays in world coordinates, and nested clips are recorded as given: drawnQuads does the
// intersecting.
void DrawList::pushClip(const Rect& world) {
    ++clipDepth_;
    Command c;
    c.kind = Command::PushClip;
    c.clip = world;
    commands_.push_back(std::move(c));
}

void DrawList::popClip() {
    assert(clipDepth_ > 0 && "popClip without pushClip");
    --clipDepth_;
    Command c;
    c.kind = Command::PopClip;
    commands_.push_back(std::move(c));
}

bool DrawList::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && texture.get() == o.texture.get() &&
           first == o.first && count == o.count && clip.origin.x == o.clip.origin.x &&
           clip.origin.y == o.clip.origin.y && clip.size.width == o.clip.size.width &&
           clip.size.height == o.clip.size.height;
}

// Corners are compared as bytes: a float that merely compares equal (0 and -0) may still land
// on other pixels after the viewport, and a texture is never changed in place, so the same
// texture draws the same.
bool DrawList::sameCanvasAs(const DrawList& other) const {
    return clearColor_ == other.clearColor_ &&
           std::memcmp(&viewport_, &other.viewport_, sizeof viewport_) == 0;
}

// The size check comes before memcmp so that it reads within both arrays, and empty lists skip it
// because their data() may be null.
bool DrawList::drawsTheSameAs(const DrawList& other) const {
    return sameCanvasAs(other) && commands_ == other.commands_ &&
           quads_.size() == other.quads_.size() &&
           (quads_.empty() ||
            std::memcmp(quads_.data(), other.quads_.data(), quads_.size() * sizeof(Corners)) == 0);
}

std::vector<DrawList::Drawn> DrawList::drawnQuads(const PixelRect& output) const {
    std::vector<Drawn> drawn;
    drawn.reserve(quads_.size());
    // The last entry is the clip in force, already cut by those around it. Inside a 100 by 100
    // output, a clip at 10,10 sized 50 by 50 holding one at 40,40 of the same size leaves 40,40
    // sized 20 by 20.
    std::vector<PixelRect> clips{output};
    BlendMode blend = BlendMode::Alpha;
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Command::Quads:
                for (uint32_t i = c.first; i < c.first + c.count; ++i) {
                    // A quad whose clip is empty still gets an entry, so the result matches quads_
                    // index for index.
                    drawn.push_back({c.texture.get(), quads_[i].v, blend, clips.back()});
                }
                break;
            case Command::Blend:
                blend = c.blend;
                break;
            case Command::PushClip:
                clips.push_back(intersect(clips.back(), pixelsCovered(c.clip, viewport_)));
                break;
            case Command::PopClip:
                clips.pop_back();
                break;
        }
    }
    return drawn;
}

// Only changes of blend mode are recorded, counted from Alpha, so the target is expected to begin
// the frame in that mode.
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
