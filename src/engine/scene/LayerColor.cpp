// A layer filled with one colour.
#include "engine/scene/LayerColor.h"

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

namespace engine {

// Takes the window's size at the moment of the call; the layer does not follow later changes.
Ref<LayerColor> LayerColor::create(Color4B color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

Ref<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    Ref<LayerColor> layer = makeRef<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    // Alpha becomes the node's opacity, so draw() receives it already multiplied by whatever the
    // parents pass down.
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) {
    if (tint.opacity == 0) return;
    Size s = getContentSize();
    Vertex quad[4];
    // The rectangle is in the layer's own space; world places it.
    makeQuad(quad, world, Rect{0, 0, s.width, s.height}, QuadUV{},
             tintColor(tint.color, tint.opacity));
    renderer.drawQuad(nullptr, quad);
}

}  // namespace engine
