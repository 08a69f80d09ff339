// The picture the splash and the loading screen share: the background, the logo and the eye,
// and on the loading screen the blinking eye and the running indicator.
#pragma once

#include "engine/scene/Node.h"

namespace shell {

// The sprites of the pictures that exist (a missing one is logged by the texture cache); with
// `animated` the eye glances left and right and blinks, and the indicator runs, for ever.
void addLoadingPicture(engine::Node& layer, bool animated);

}  // namespace shell
