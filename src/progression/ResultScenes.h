// Where the result and pause dialogs lead: a new game scene, the level map, the treasure boxes.
// Screens are asked for by name; one not built yet (the treasure boxes) gives way to the level
// map (logged), and where not even the map can be made (a registry left empty in tests) a level
// starts instead, only while the player has a life to start it with.
#pragma once

#include "ui/ScreenRegistry.h"

namespace results {

// Replaces the running scene with a new game scene of the level numbered `levelNumber`
// (1-based), at once; false when none could be made.
bool startLevel(int levelNumber);
// Replaces the running scene with `screen` (through a fade of `fade` seconds when above 0). A
// screen that is not built yet falls back on the level map, and without a map on the level
// numbered `standInLevel` when a life is left; false when nothing replaced the running scene.
bool goTo(ui::Screen screen, int standInLevel, float fade = 0);

}  // namespace results
