// Base64 (RFC 4648, standard alphabet) for embedded data in property lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Decodes, ignoring blanks and line breaks; padding is optional. None on any other character,
// on misplaced padding or on a dangling single character.
std::optional<std::string> base64Decode(std::string_view text);

std::string base64Encode(std::string_view bytes);

}  // namespace engine
