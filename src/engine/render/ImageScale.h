// Resampling a picture to another pixel size, done once when it is loaded for a window whose
// scale is not the design's, so drawing it each frame is a plain copy. Shrinking averages every
// source pixel a target pixel covers (nothing is skipped, so thin lines and edges keep their
// weight); enlarging blends the nearest four. Colours are weighted by their opacity, so the
// invisible colour of transparent pixels never bleeds into an edge.
#pragma once

#include "engine/render/Image.h"

namespace engine {

// A side of `pixels` at `scale`: rounded to the nearest pixel, at least one.
int scaledSide(int pixels, float scale);

// `source` at width x height (each at least 1); the same picture when the size is its own.
Image scaleImage(const Image& source, int width, int height);

}  // namespace engine
