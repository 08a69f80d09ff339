// Text from outside (a save document, a settings value, a pack's file) quoted in a message:
// a hostile value must not become a message of its own size, nor cut one short with a NUL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text in double quotes, its quote, backslash and control bytes escaped (a NUL as \0, the
// others as \xNN), cut after `limit` bytes with "..." and the whole size in bytes after it.
std::string quoted(std::string_view text, std::size_t limit = 64);

}  // namespace engine
