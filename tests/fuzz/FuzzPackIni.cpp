// libFuzzer entry: arbitrary bytes as a level pack's pack.ini, which comes with a pack from any
// player. Whatever the text, the reader names a problem or gives a name, and the folder the
// pack's record goes in is one short name of safe characters inside the packs folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/PackInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const shell::PackInfo info =
        shell::packInfoFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!info.error.empty() && (info.name != "?" || info.author != "?")) __builtin_trap();
    const std::string folder = shell::packFolderName(info.name, "/packs/from-a-player");
    if (folder.empty() || folder.size() > shell::kPackFolderNameMax) __builtin_trap();
    for (char c : folder) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!safe) __builtin_trap();
    }
    return 0;
}
