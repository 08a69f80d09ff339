// One call that puts every process-wide engine object back as a fresh process has it, so each
// test starts from the same engine whatever the test before it left behind.
//
// Every engine singleton (a class reached through a static instance() or shared()) is reset
// here, next to the others; the engine's reset test sets state in each, calls this, and finds
// it gone, and it also fails when a header in src/engine declares a singleton this file does
// not name. The game resets its own process-wide values in its own entry, which calls this.
#pragma once

namespace engine {

// The director ends its scene and drops its timers, actions, handlers and queued input, runs
// again (not paused), and forgets its renderer and application; its frame services stay, as
// they belong to whoever set the engine up (the runner, the texture loader). Sizes stay too:
// every scene fixture sets its own. The caches forget every texture, sprite frame and armature;
// file lookup is back to the default asset root with no search or overlay folders and no
// writable folder chosen; audio plays silently through the default resolver at full volume with
// nothing recorded; no observer waits for a notification; no HTTP request is pending; the save
// record is closed (an empty store in memory); the clock is the system's; the log goes to
// stderr only.
void resetForTests();

}  // namespace engine
