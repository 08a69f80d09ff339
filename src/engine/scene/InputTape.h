// One input as the director delivered it, with the step it was delivered in: what a recording
// of play keeps, and what a playback hands back to the director to deliver again.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

struct TapedInput {
    enum class Kind { Down, Move, Up, Cancel, Back };
    std::uint64_t step = 0;  // Director::getTotalFrames() while it was delivered
    Kind kind = Kind::Down;
    Vec2 point;  // design units; none for Back

    bool operator==(const TapedInput&) const = default;
};

}  // namespace engine
