// Opacity and colour cascading down the tree, checked on the vertex colours the nodes hand to
// the renderer: off, the child keeps its own; on, the parent's (already cascaded) tint is
// multiplied in, through every node that cascades and no further.

#include <ostream>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/media/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace engine {
// Colours in failure messages as r,g,b,a.
void PrintTo(const Color4B& c, std::ostream* out) {
    *out << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
}
}  // namespace engine

namespace {

Ref<Texture> whiteTexture(int w, int h) {
    return Texture::create(Image(w, h, {255, 255, 255, 255}), "test:white");
}

class CascadeTintTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        director().setRenderer(&recorder);
    }
    void TearDown() override {
        director().setRenderer(nullptr);
        EngineTest::TearDown();
    }
    // The colour of every quad drawn with the texture, in drawing order.
    std::vector<Color4B> colorsOf(const Texture* texture) const {
        std::vector<Color4B> out;
        for (const auto& q : recorder.quads) {
            if (q.texture != texture) continue;
            for (const Vertex& v : q.corners) EXPECT_EQ(v.color, q.corners[0].color);
            out.push_back(q.corners[0].color);
        }
        return out;
    }

    enginetest::RecordingRenderer recorder;
};

// Colours are products of 8-bit fractions: a * b / 255, rounded down, at every level.
constexpr uint8_t mul(int a, int b) {
    return static_cast<uint8_t>(a * b / 255);
}

TEST_F(CascadeTintTest, ThreeLevelsFollowEachParentsCascadeFlags) {
    struct Case {
        const char* name;
        bool rootOpacity, rootColor, middleOpacity, middleColor;
        Color4B middle, leaf;
    };
    // root: opacity 128, colour (255, 128, 0); middle: 200, (128, 255, 255); leaf: 100,
    // (255, 255, 64).
    const Case cases[] = {
        {"no cascade", false, false, false, false, {128, 255, 255, 200}, {255, 255, 64, 100}},
        {"root opacity only",
         true,
         false,
         false,
         false,
         {128, 255, 255, mul(200, 128)},
         {255, 255, 64, 100}},
        {"root and middle opacity",
         true,
         false,
         true,
         false,
         {128, 255, 255, mul(200, 128)},
         {255, 255, 64, mul(100, mul(200, 128))}},
        {"middle opacity without the root's",
         false,
         false,
         true,
         false,
         {128, 255, 255, 200},
         {255, 255, 64, mul(100, 200)}},
        {"root colour only", false, true, false, false, {128, 128, 0, 200}, {255, 255, 64, 100}},
        {"colour through both", false, true, false, true, {128, 128, 0, 200}, {128, 128, 0, 100}},
        {"everything",
         true,
         true,
         true,
         true,
         {128, 128, 0, mul(200, 128)},
         {128, 128, 0, mul(100, mul(200, 128))}},
    };
    Ref<Texture> rootTex = whiteTexture(4, 4), middleTex = whiteTexture(4, 4),
                 leafTex = whiteTexture(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Ref<Sprite> root = Sprite::createWithTexture(rootTex);
        root->setOpacity(128);
        root->setColor({255, 128, 0});
        root->setCascadeOpacityEnabled(c.rootOpacity);
        root->setCascadeColorEnabled(c.rootColor);
        Ref<Sprite> middle = Sprite::createWithTexture(middleTex);
        middle->setOpacity(200);
        middle->setColor({128, 255, 255});
        middle->setCascadeOpacityEnabled(c.middleOpacity);
        middle->setCascadeColorEnabled(c.middleColor);
        Ref<Sprite> leaf = Sprite::createWithTexture(leafTex);
        leaf->setOpacity(100);
        leaf->setColor({255, 255, 64});
        scene->addChild(root);
        root->addChild(middle);
        middle->addChild(leaf);
        step(0);

        EXPECT_EQ(colorsOf(rootTex.get()), std::vector<Color4B>{Color4B({255, 128, 0, 128})});
        EXPECT_EQ(colorsOf(middleTex.get()), std::vector<Color4B>{c.middle});
        EXPECT_EQ(colorsOf(leafTex.get()), std::vector<Color4B>{c.leaf});
    }
}

// Nodes that draw several quads or no texture take the cascaded tint on every quad, and a
// cascading parent that draws nothing itself still passes its tint on.
TEST_F(CascadeTintTest, EveryQuadOfEveryKindOfChildCarriesTheCascadedTint) {
    Ref<Node> holder = Node::create();
    holder->setOpacity(102);
    holder->setColor({0, 255, 128});
    holder->setCascadeOpacityEnabled(true);
    holder->setCascadeColorEnabled(true);
    scene->addChild(holder);
    Ref<Texture> atlas = whiteTexture(40, 8);  // ten 4 x 8 cells
    Ref<LabelAtlas> digits = LabelAtlas::createWithTexture("907", atlas, 4, 8, '0');
    ASSERT_TRUE(digits);
    holder->addChild(digits);
    Ref<LayerColor> layer = LayerColor::create({255, 255, 255, 255}, 50, 50);
    layer->setColor({200, 200, 200});
    holder->addChild(layer);
    step(0);

    EXPECT_EQ(colorsOf(atlas.get()), std::vector<Color4B>(3, Color4B({0, 255, 128, 102})));
    EXPECT_EQ(colorsOf(nullptr), std::vector<Color4B>{Color4B({0, 200, 100, 102})});

    // Turning the cascade off gives the children their own tint back at the next frame.
    holder->setCascadeOpacityEnabled(false);
    holder->setCascadeColorEnabled(false);
    step(0);
    EXPECT_EQ(colorsOf(atlas.get()), std::vector<Color4B>(3, Color4B({255, 255, 255, 255})));
    EXPECT_EQ(colorsOf(nullptr), std::vector<Color4B>{Color4B({200, 200, 200, 255})});
}

// A fully transparent cascade hides the subtree's quads altogether.
TEST_F(CascadeTintTest, ZeroCascadedOpacityDrawsNoChildQuads) {
    Ref<Texture> tex = whiteTexture(4, 4);
    Ref<Sprite> parent = Sprite::createWithTexture(tex);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    Ref<Sprite> child = Sprite::createWithTexture(tex);
    parent->addChild(child);
    scene->addChild(parent);
    step(0);
    EXPECT_TRUE(recorder.quads.empty());
}

}  // namespace
