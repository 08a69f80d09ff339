// Keeping a picture on the screen: a picture placed by where something happened on the board
// (a praise word at the shot's landing place) is moved the least it takes to be seen whole.
#pragma once

#include "engine/core/Geometry.h"

// The centre of a span reaching `below` under and `above` over `centre`, moved the least so
// that the span lies within [low, high]; a span longer than the range is centred in it.
float fitReach(float centre, float below, float above, float low, float high);

// `fitReach` for a span reaching `half` either side of `centre`.
float fitSpan(float centre, float half, float low, float high);

// How a picture floats up from the board: it swells to `swollen` where it is placed, then
// rises by `rise` at its `rest` size while it fades.
struct FloatUp {
    engine::Size swollen;
    engine::Size rest;
    float rise = 0;
};

// The centre of a picture floating up as `path` from `centre`, moved the least so that it lies
// within `area` all the way.
engine::Vec2 keepFloatInside(engine::Vec2 centre, const FloatUp& path, engine::Rect area);

// The part of `visible` below `top`: where the board's pictures are seen, the top bar being
// drawn over the board.
engine::Rect belowTop(engine::Rect visible, float top);
