// What the catalogue may say about an icon and what a server may send as one.
#include "promo/IconRules.h"

#include <cstdio>

#include "engine/render/ImageHeader.h"

namespace {

// Letters, digits and "-._~" travel as they are; every other byte (a non-ASCII name's UTF-8)
// is percent-encoded.
bool unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Characters that would make the name leave the icon folder or change what the request means.
bool refused(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == ' ' || c == '/' || c == '\\' || c == ':' || c == '?' ||
           c == '#' || c == '%';
}

}  // namespace

std::optional<std::string> iconRequestName(std::string_view name) {
    if (name.empty() || name.size() > kMaxIconNameBytes) return std::nullopt;
    if (name == "." || name.find("..") != std::string_view::npos) return std::nullopt;
    std::string encoded;
    for (unsigned char c : name) {
        if (refused(c)) return std::nullopt;
        if (unreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

std::string iconBodyProblem(std::string_view body) {
    if (body.size() > kMaxIconBytes)
        return "larger than " + std::to_string(kMaxIconBytes) + " bytes";
    const std::optional<engine::ImageHeader> header = engine::readImageHeader(body);
    if (!header) return "not a PNG or JPEG picture";
    if (header->width > kMaxIconSide || header->height > kMaxIconSide) {
        return "a picture of " + std::to_string(header->width) + " x " +
               std::to_string(header->height) + " pixels, over " + std::to_string(kMaxIconSide);
    }
    return {};
}

std::string iconFileName(std::int32_t appid) {
    char name[32];
    std::snprintf(name, sizeof name, "app_icon_%d.png", static_cast<int>(appid));
    return name;
}
