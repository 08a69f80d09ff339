// How deep a JSON text nests, found by reading its brackets before any parser sees it, so a
// hostile document nested thousands deep is refused before code that recurses over it runs.
#pragma once

#include <string_view>

namespace engine {

// Whether brackets outside strings open more than `limit` levels at some point of the text.
bool jsonNestsDeeperThan(std::string_view text, int limit);

}  // namespace engine
