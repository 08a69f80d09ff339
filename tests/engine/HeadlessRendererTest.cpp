// The headless renderer records frames and rasterises only the last finished one when its
// pixels are wanted: the picture must match drawing the same frame straight away, follow the
// scene's latest change, keep released textures alive, and honour clip rectangles.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "HeadlessFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Rect;
using engine::Ref;
using engine::Renderer;
using engine::Vertex;

Ref<engine::Texture> solidTexture(SDL_Color c, int w = 16, int h = 16) {
    return engine::Texture::create(engine::Image(w, h, {c.r, c.g, c.b, c.a}), "test:solid");
}

// Fills each rectangle (world space) inside a clip, nested clips when asked. The first fill
// is a plain colour; the later ones are drawn with a white texture and additive blending, as
// glows are.
class ClippedFills : public engine::Node {
  public:
    Rect clip{100, 100, 200, 200};
    Rect innerClip{};  // empty: no inner clip
    std::vector<Rect> fills;
    engine::Color4B color{200, 40, 40, 255};
    Ref<engine::Texture> white = solidTexture({255, 255, 255, 255});

    void draw(Renderer& r, const engine::AffineTransform&, const engine::Tint&) override {
        r.pushClip(clip);
        if (innerClip.size.width > 0) r.pushClip(innerClip);
        for (size_t i = 0; i < fills.size(); ++i) {
            if (i == 1) r.setBlendMode(engine::BlendMode::Additive);
            fill(r, fills[i], i == 0 ? nullptr : white.get());
        }
        if (fills.size() > 1) r.setBlendMode(engine::BlendMode::Alpha);
        if (innerClip.size.width > 0) r.popClip();
        r.popClip();
    }

  private:
    void fill(Renderer& r, const Rect& a, engine::Texture* texture) {
        const Vertex quad[4] = {{{a.minX(), a.minY()}, color, {0, 1}},
                                {{a.maxX(), a.minY()}, color, {1, 1}},
                                {{a.minX(), a.maxY()}, color, {0, 0}},
                                {{a.maxX(), a.maxY()}, color, {1, 0}}};
        r.drawQuad(texture, quad);
    }
};

class HeadlessRendererTest : public enginetest::HeadlessTest {
  protected:
    Ref<engine::Sprite> addSprite(SDL_Color c, engine::Vec2 at) {
        Ref<engine::Sprite> s = engine::Sprite::createWithTexture(solidTexture(c));
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }
};

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(HeadlessRendererTest, ARecordedFrameRasterisesExactlyAsDrawingItStraightAway) {
    // Textures changing between quads, a turned and a tinted half-transparent sprite, a
    // colour layer, nested clips and an additive fill: every path of the drawing code.
    scene->addChild(engine::LayerColor::create({20, 60, 90, 255}, 400, 300));
    Ref<engine::Sprite> a = addSprite({250, 200, 10, 255}, {50, 50});
    a->setRotation(33);
    a->setScale(3, 1.5f);
    Ref<engine::Sprite> b = addSprite({10, 200, 250, 160}, {80, 60});
    b->setColor({255, 128, 0});
    b->setOpacity(150);
    b->setScale(4);
    Ref<engine::Texture> sheet = solidTexture({90, 250, 90, 255}, 32, 16);
    Ref<engine::Sprite> turned = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrame::create(sheet, Rect{0, 0, 16, 32}, true, {}, engine::Size{16, 32}));
    turned->setPosition(300, 500);
    turned->setScale(5);
    scene->addChild(turned);
    Ref<ClippedFills> clipped = engine::makeRef<ClippedFills>();
    clipped->innerClip = Rect{150, 50, 400, 400};
    clipped->fills = {{0, 0, 720, 1280}, {120, 120, 100, 100}};
    scene->addChild(clipped);

    std::unique_ptr<engine::SurfaceRenderer> eager = engine::SurfaceRenderer::create(720, 1280);
    ASSERT_TRUE(eager);
    director().setRenderer(eager.get());
    step(0);
    director().setRenderer(renderer.get());
    step(0);

    SDL_Surface* expected = eager->surface();
    SDL_Surface* recorded = renderer->surface();
    ASSERT_EQ(expected->pitch, recorded->pitch);
    EXPECT_EQ(0, std::memcmp(expected->pixels, recorded->pixels,
                             static_cast<size_t>(expected->pitch) * expected->h));
    // The frame drew real pictures: the layer, the clipped fill and the additive fill on it.
    EXPECT_TRUE(sameColor(pixelAt(390, 290), SDL_Color{20, 60, 90, 255}));
    EXPECT_TRUE(sameColor(pixelAt(160, 110), SDL_Color{200, 40, 40, 255}));
    EXPECT_TRUE(sameColor(pixelAt(200, 200), SDL_Color{255, 80, 80, 255}));
    // layer, a, b, the turned sheet (4 runs: each texture differs), then a run per clip
    // and blend change: fill 1 and fill 2.
    EXPECT_EQ(renderer->lastFrameQuads(), 6);
    EXPECT_EQ(renderer->lastFrameBatches(), 6);
}

TEST_F(HeadlessRendererTest, OnlyTheLastFinishedFrameIsRasterised) {
    Ref<engine::Sprite> s = addSprite({255, 255, 255, 255}, {360, 640});
    s->setColor({255, 0, 0});
    s->setScale(4);
    step();
    EXPECT_TRUE(sameColor(pixelAt(360, 640), SDL_Color{255, 0, 0, 255}));

    // Frames drawn while nobody looks: the picture read afterwards is the newest one.
    s->setColor({0, 255, 0});
    step();
    s->setColor({0, 0, 0});
    s->setPosition(100, 100);
    step();
    EXPECT_TRUE(sameColor(pixelAt(360, 640), SDL_Color{0, 0, 0, 255}));
    EXPECT_TRUE(sameColor(pixelAt(100, 100), SDL_Color{0, 0, 0, 255}));

    // A screenshot taken after a change without a pixel read in between shows the change.
    s->setColor({0, 0, 255});
    step();
    std::filesystem::path shot = overlay.path() / "shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(shot.string()));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    const Uint8* px = static_cast<Uint8*>(rgba->pixels) + (1279 - 100) * rgba->pitch + 100 * 4;
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);
    const Uint8* away = static_cast<Uint8*>(rgba->pixels) + (1279 - 640) * rgba->pitch + 360 * 4;
    EXPECT_EQ(away[2], 0);  // where the sprite was before
    SDL_FreeSurface(rgba);
}

TEST_F(HeadlessRendererTest, ATextureDroppedAfterItsFrameStillDrawsInThatFrame) {
    Ref<engine::Sprite> s = addSprite({255, 255, 0, 255}, {200, 200});
    s->setScale(3);
    step();
    // The sprite and its texture go before anyone reads the frame: the recording alone
    // keeps the texture (ASan catches a freed one).
    s->removeFromParent();
    s = nullptr;
    EXPECT_TRUE(sameColor(pixelAt(200, 200), SDL_Color{255, 255, 0, 255}));
    step();
    EXPECT_TRUE(sameColor(pixelAt(200, 200), SDL_Color{0, 0, 0, 255}));
}

TEST_F(HeadlessRendererTest, NothingIsDrawnOutsideTheClipRectangle) {
    struct Case {
        const char* name;
        Rect inner;  // empty: one clip only
        Rect drawnArea;
    };
    const Case cases[] = {
        {"one clip", Rect{}, Rect{100, 100, 200, 200}},
        {"nested clips intersect", Rect{250, 50, 400, 400}, Rect{250, 100, 50, 200}},
        {"disjoint nested clips draw nothing", Rect{500, 500, 50, 50}, Rect{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        Ref<ClippedFills> clipped = engine::makeRef<ClippedFills>();
        clipped->innerClip = c.inner;
        clipped->fills = {{0, 0, 720, 1280}};
        scene->addChild(clipped);
        step();
        for (float y = 1; y < 1280; y += 7) {
            for (float x = 1; x < 720; x += 7) {
                bool inside = c.drawnArea.containsPoint({x, y}) && x < c.drawnArea.maxX() &&
                              y < c.drawnArea.maxY();
                SDL_Color want = inside ? SDL_Color{200, 40, 40, 255} : SDL_Color{0, 0, 0, 255};
                ASSERT_TRUE(sameColor(pixelAt(x, y), want)) << "at " << x << "," << y;
            }
        }
    }
}

}  // namespace
