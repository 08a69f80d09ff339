// Keeping a picture on the screen: a picture placed by where something happened on the board
// (a praise word at the shot's landing place) is moved the least it takes to be seen whole.
#pragma once

#include "engine/Geometry.h"

// The centre of a span reaching `half` either side of `centre`, moved the least so that the
// span lies within [low, high]; a span wider than the range is centred in it.
float fitSpan(float centre, float half, float low, float high);

// The centre of a picture of `size` around `centre`, moved the least so that the picture lies
// within `visible`, on each axis as `fitSpan`.
engine::Vec2 keepInside(engine::Vec2 centre, engine::Size size, engine::Rect visible);
