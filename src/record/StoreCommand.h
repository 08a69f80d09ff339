// The driver's "store KEY VALUE": sets one key of the player record, its text read as the type
// the record's table gives the key, so a script can set up gold, lives or progress before or
// during a run.
#pragma once

#include <functional>

#include "engine/run/Script.h"

namespace record {

// `beforeStoring` runs before each value is set (the game making its record first, so a value
// set early is not overwritten when the record is made).
void registerStoreCommand(engine::ScriptCommandSet& commands,
                          std::function<void()> beforeStoring = {});

}  // namespace record
