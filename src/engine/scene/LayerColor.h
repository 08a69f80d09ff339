// A layer filled with one colour at an opacity.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Covers the window when no size is given.
    static Ref<LayerColor> create(Color4B color);
    static Ref<LayerColor> create(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) override;
};

}  // namespace engine
