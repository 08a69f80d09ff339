// Building the four corners of a drawn rectangle from a node's world transform.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Texture coordinates of the corners lower left, lower right, upper left, upper right.
struct QuadUV {
    Vec2 corner[4];
};

// The uv of a texture region given in pixels with y down (as sheets give them); a rotated
// region is stored turned a quarter clockwise in the texture.
QuadUV regionUV(const Rect& pixels, Size texture, bool rotated, bool flipX, bool flipY);

inline void makeQuad(Vertex (&out)[4], const AffineTransform& world, const Rect& local,
                     const QuadUV& uv, Color4B color) {
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.minX(), local.maxY()},
                             {local.maxX(), local.maxY()}};
    for (int i = 0; i < 4; ++i) out[i] = Vertex{world.apply(corners[i]), color, uv.corner[i]};
}

inline Color4B tintColor(Color3B c, uint8_t opacity) {
    return {c.r, c.g, c.b, opacity};
}

}  // namespace engine
