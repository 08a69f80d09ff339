// Whether two recorded frames draw the same: any change to what or where a quad draws, or to
// the frame around the quads, makes them differ; recording the same frame again does not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace {

using engine::DrawList;
using engine::Ref;

// Describes a frame as plain values, records it into a draw list and checks that two lists compare
// as the same only when those values match. A case copies the base frame, changes one thing in the
// copy, records both and compares the lists.
struct Frame {
    engine::Color4B clear{0, 0, 0, 255};
    engine::Viewport viewport{0, 1280, 1, 1};
    float x = 100;
    engine::Texture* texture = nullptr;
    engine::BlendMode blend = engine::BlendMode::Alpha;
    bool clipped = false;
    bool extraQuad = false;
};

void record(DrawList& list, const Frame& f) {
    list.begin(f.clear, f.viewport);
    const engine::Vertex quad[4] = {{{f.x, 100}, {}, {0, 1}},
                                    {{f.x + 50, 100}, {}, {1, 1}},
                                    {{f.x, 150}, {}, {0, 0}},
                                    {{f.x + 50, 150}, {}, {1, 0}}};
    list.blendMode(f.blend);
    // The clip holds the whole quad, which spans 100 to 150 on both axes, so the clipped case must
    // differ although nothing is cut off. It is popped before the extra quad, which stays
    // unclipped.
    if (f.clipped) list.pushClip({0, 0, 300, 300});
    list.quad(f.texture, quad);
    if (f.clipped) list.popClip();
    if (f.extraQuad) list.quad(nullptr, quad);
}

TEST(DrawList, FramesDrawTheSameOnlyWhenNothingAboutThemChanged) {
    Ref<engine::Texture> picture =
        engine::Texture::create(engine::Image(4, 4, {255, 255, 255, 255}), "test:white");
    // Same size, pixels and name as the first, so only the texture object itself tells the two
    // apart.
    Ref<engine::Texture> other =
        engine::Texture::create(engine::Image(4, 4, {255, 255, 255, 255}), "test:white");
    struct Case {
        const char* name;
        std::function<void(Frame&)> change;
        bool same;
    };
    const Case cases[] = {
        {"recorded again", [](Frame&) {}, true},
        {"a quad moved by a hair", [](Frame& f) { f.x += 0.001f; }, false},
        {"another texture with the same pixels", [&](Frame& f) { f.texture = other.get(); }, false},
        {"additive", [](Frame& f) { f.blend = engine::BlendMode::Additive; }, false},
        {"clipped", [](Frame& f) { f.clipped = true; }, false},
        {"another clear colour",
         [](Frame& f) {
             f.clear = {0, 0, 40, 255};
         },
         false},
        {"another viewport", [](Frame& f) { f.viewport.scaleX = 0.625f; }, false},
        {"one quad more", [](Frame& f) { f.extraQuad = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame base;
        // A raw pointer: the Ref above keeps the texture alive while the lists are compared.
        base.texture = picture.get();
        Frame changed = base;
        c.change(changed);
        DrawList a, b;
        record(a, base);
        record(b, changed);
        EXPECT_EQ(a.drawsTheSameAs(b), c.same);
        // Asked both ways round, since a comparison that walked only its own quads would miss the
        // extra one when started from the shorter list.
        EXPECT_EQ(b.drawsTheSameAs(a), c.same);
    }
}

}  // namespace
