// What the catalogue may say about an icon and what a server may send as one. Both come from
// outside: a name must stay a plain file name in the server's folder, and a body is kept only
// when it is a picture small enough to show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxIconBytes = 1024 * 1024;
inline constexpr std::uint32_t kMaxIconSide = 1024;
inline constexpr std::size_t kMaxIconNameBytes = 255;

// The icon's name ready for a request path, percent-encoded where a URL needs it; none when the
// name is not a plain relative file name (empty, too long, a scheme, a folder, "..", "?", "#",
// "%", a space or a control character).
std::optional<std::string> iconRequestName(std::string_view name);

// Why a downloaded body cannot be kept as an icon, or "" when it can: a PNG or JPEG within
// kMaxIconBytes and kMaxIconSide pixels a side.
std::string iconBodyProblem(std::string_view body);

// "app_icon_%d.png", the icon's file in the writable folder.
std::string iconFileName(std::int32_t appid);
