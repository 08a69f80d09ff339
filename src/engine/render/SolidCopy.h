// An opaque picture copied pixel for pixel into a window's pixels, as a level's or the title's
// background is in every changed area of every frame. SDL's own copy between its picture and
// window pixel formats takes each pixel apart and puts it together again; here each row is a
// straight copy, its top byte cleared for pixels without alpha, the very pixels SDL writes.
#pragma once

#include "engine/render/DamageRects.h"
#include "engine/render/TiltedQuad.h"

namespace engine {

// Whether copySolid can copy into pixels of that layout: a texel's channels where they are.
bool copiesSolidInto(const PixelLayout& layout);

// Copies the texels `from` of the picture onto the pixels `at` (the same size), within `clip`
// and the plane.
void copySolid(const PixelPlane& target, const TexelPlane& picture, const PixelRect& from,
               const PixelRect& at, const PixelRect& clip);

}  // namespace engine
