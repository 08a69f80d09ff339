// Quoting outside text for messages: escaped and cut.
#include "engine/QuotedText.h"

#include <cstdio>

namespace engine {

// Copies the text byte by byte between quotes; limit counts bytes read, so escapes can make the
// result longer than limit.
std::string quoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        // Unsigned, so bytes from 0x80 up do not turn negative and get escaped as control bytes;
        // UTF-8 passes through unchanged.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    out += '"';
    if (text.size() > limit) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
