// One call that puts the game's process-wide values back as a fresh launch finds them, after
// the engine's own reset, so each test starts from the same game whatever ran before it.
#pragma once

namespace shell {

// engine::resetForTests(), then: level 1 with no score or gold nuts, the map marker and the
// booster slot at their first values, the visible rectangle read again on its next use, no
// screen, dialog or service registered (so no first scene for a launch), the desktop host with
// nothing installed, the phone's launch resolution rule, the default launch and play options and
// key bindings, no save notice over
// the screens, no damaged install seen, no playback or recorded attempt, and the user folder
// taken as writable until a probe says otherwise.
void resetGameForTests();

}  // namespace shell
