// The part of a picture that hides whatever lies beneath it: a dialog's box, rounded and shaded
// at its rim, is solid within. What is drawn under it and then covered by it changes no pixel
// of the window, so the frame's damage leaves it out (FrameDamage).
#pragma once

#include "engine/render/DamageRects.h"
#include "engine/render/Image.h"

namespace engine {

// The largest rectangle inset by the same amount from every side whose pixels are all fully
// opaque; empty when there is none (a picture with a see-through middle).
PixelRect solidCore(const Image& image);

// Where the core `solid` of a picture lands when its texels `from` are copied, scaled or not,
// onto the window pixels `at`: the pixels wholly inside it, less two texels' width at each side
// for the resampling of a scaled copy, which blends in the texels around.
PixelRect solidPixels(const PixelRect& solid, const PixelRect& from, const PixelRect& at);

}  // namespace engine
