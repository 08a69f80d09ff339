// The driver's "check-wait": a script waits for the editor's background check, whose copies of
// the game play in real time while the script's own clock runs as fast as it can.
#pragma once

#include "engine/run/Script.h"

namespace editor {

// "check-wait [SECONDS]": runs frames while the level check runs, at most SECONDS of real time
// (600 by default), so the editor takes in and shows its result before the next command.
void registerCheckWaitCommand(engine::ScriptCommandSet& commands);

}  // namespace editor
