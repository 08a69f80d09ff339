// UTF-8 to UTF-16 for strings handed to the host runtime, whose own "UTF" calls take a modified
// form that standard UTF-8 (four-byte sequences, stray bytes) does not always satisfy.
#pragma once

#include <string>
#include <string_view>

// Malformed or overlong sequences and encoded surrogates become U+FFFD; characters beyond the
// basic plane become surrogate pairs.
std::u16string utf8ToUtf16(std::string_view text);
