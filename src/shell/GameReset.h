// One call that puts the game's process-wide values back as a fresh launch finds them, after
// the engine's own reset, so each test starts from the same game whatever ran before it.
#pragma once

namespace shell {

// engine::resetForTests(), then: level 1 with no score or gold nuts, the map marker and the
// booster slot at their first values, the visible rectangle read again on its next use, no
// first scene for a launch, the desktop host with nothing installed, the default launch
// options, and the keyboard's keys as the game comes.
void resetGameForTests();

}  // namespace shell
