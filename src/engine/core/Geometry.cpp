// Affine transform arithmetic and vector lengths.
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Supplies the out-of-line vector and matrix arithmetic, all of it returning new values and
// leaving its operands unchanged.
float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    // Negated because positive angles turn clockwise while y grows upwards: 90 degrees takes (0,
    // 1) to (1, 0).
    float r = -degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r);
    float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::multiply(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};  // a zero scale collapses space; nothing maps back
    float inv = 1.0f / det;
    // The translation is undone through the inverted matrix: scale 2 with tx 10 inverts to scale
    // 0.5 with tx -5, so 16 maps back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                 apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    // Starts from a real corner, as starting from zero would stretch the box to the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
