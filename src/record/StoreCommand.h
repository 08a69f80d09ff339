// The driver's "store KEY VALUE": sets one key of the player record, its text read as the type
// the record's table gives the key, so a script can set up gold, lives or progress before or
// during a run.
#pragma once

#include "engine/Script.h"

namespace record {

void registerStoreCommand(engine::ScriptCommandSet& commands);

}  // namespace record
