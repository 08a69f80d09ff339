// libFuzzer entry: arbitrary bytes as an icon's name in the catalogue and as an icon's body from
// the server. A name let through is one plain file in the icon folder whose encoding decodes back
// to it; a body kept is a PNG or JPEG within the icon's byte budget.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "promo/IconRules.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // the encoding writes upper case only
}

// The name a request path names, or none when it holds anything but unreserved bytes and %XX.
std::optional<std::string> decoded(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            if (i + 2 >= encoded.size()) return std::nullopt;
            const int high = hexValue(encoded[i + 1]), low = hexValue(encoded[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
                   c == '_' || c == '~') {
            out += c;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

bool plainFileName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxIconNameBytes && name != "." &&
           name.find("..") == std::string_view::npos &&
           name.find_first_of("/\\") == std::string_view::npos;
}

bool pictureSignature(std::string_view body) {
    return body.starts_with("\x89PNG\r\n\x1a\n") || body.starts_with("\xff\xd8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> name = iconRequestName(bytes)) {
        if (!plainFileName(bytes) || decoded(*name) != std::string(bytes)) __builtin_trap();
    }
    if (iconBodyProblem(bytes).empty() && (size > kMaxIconBytes || !pictureSignature(bytes)))
        __builtin_trap();
    return 0;
}
