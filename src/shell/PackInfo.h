// A level pack's pack.ini ([pack] with name and author) and the folder name its player record
// gets from it. Pure over the file's text, as packs come from players.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// pack.ini's [pack] name and author ("?" where missing), or why the text cannot be read.
struct PackInfo {
    std::string name = "?";
    std::string author = "?";
    std::string error;
};
PackInfo packInfoFromText(std::string_view text);
// A pack.ini holds two short keys; a bigger file is refused unread.
inline constexpr std::size_t kPackIniMaxBytes = 64 * 1024;
// FOLDER/pack.ini read; a missing file reads as an empty one, one that is no plain file (a
// device, a pipe, a folder, a link to nothing) or bigger than kPackIniMaxBytes as broken.
PackInfo readPackInfo(const std::string& folder);

// The longest folder name a pack gets: inside every common file system's limit on one name
// (255 bytes on most, 143 under an encrypted home folder).
inline constexpr std::size_t kPackFolderNameMax = 128;

// The pack's folder name in the user folder: its pack.ini name (or the folder's own name
// without one), letters, digits, '-' and '_' kept, anything else '_', cut to
// kPackFolderNameMax characters; never empty.
std::string packFolderName(const std::string& packName, const std::string& folder);

}  // namespace shell
