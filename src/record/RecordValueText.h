// Values of the player record written as text, as a driver script gives them: each key reads its
// text as the type the record's table gives it.
#pragma once

#include <optional>
#include <string_view>

#include "record/RecordKeys.h"

namespace record {

// The table's row for a key name; null when the record has no such key.
const KeyInfo* findKey(std::string_view name);
// What a value of the type is written as, for messages ("true or false").
const char* typeName(std::size_t type);
// The text as a value of the type: a 32-bit decimal integer, "true" or "false", a finite decimal
// number, or any text. None when it does not read as that type.
std::optional<engine::KeyValueStore::Value> parseValue(std::size_t type, std::string_view text);

}  // namespace record
