// Texture coordinates of picture regions.
#include "engine/render/Quad.h"

#include <utility>

namespace engine {

// Divides a region's pixel edges by the texture size and deals them out to the corners in
// drawQuad's order, mirroring by swapping opposite edges first.
QuadUV regionUV(const Rect& px, Size texture, bool rotated, bool flipX, bool flipY) {
    // The size given is the upright picture's, so a rotated 30 x 10 picture spans 10 pixels across
    // and 30 down in the texture.
    float w = rotated ? px.size.height : px.size.width;
    float h = rotated ? px.size.width : px.size.height;
    float left = px.minX() / texture.width;
    float right = (px.minX() + w) / texture.width;
    float top = px.minY() / texture.height;
    float bottom = (px.minY() + h) / texture.height;
    QuadUV uv;
    if (!rotated) {
        if (flipX) std::swap(left, right);
        if (flipY) std::swap(top, bottom);
        uv.corner[0] = {left, bottom};
        uv.corner[1] = {right, bottom};
        uv.corner[2] = {left, top};
        uv.corner[3] = {right, top};
    } else {
        // Turned a quarter clockwise: the picture's left edge runs along the region's top.
        if (flipX) std::swap(top, bottom);
        // The picture's height runs across the texture here, so a vertical flip trades left and
        // right.
        if (flipY) std::swap(left, right);
        uv.corner[0] = {left, top};
        uv.corner[1] = {left, bottom};
        uv.corner[2] = {right, top};
        uv.corner[3] = {right, bottom};
    }
    return uv;
}

}  // namespace engine
