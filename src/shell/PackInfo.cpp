// pack.ini and the pack's folder name.
#include "shell/PackInfo.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/IniFile.h"

namespace shell {

namespace fs = std::filesystem;

PackInfo packInfoFromText(std::string_view text) {
    PackInfo info;
    const engine::IniRead ini = engine::parseIni(text);
    if (!ini.sections) {
        info.error = ini.error;
        return info;
    }
    auto pack = ini.sections->find("pack");
    if (pack == ini.sections->end()) return info;
    if (auto at = pack->second.find("name"); at != pack->second.end()) info.name = at->second;
    if (auto at = pack->second.find("author"); at != pack->second.end()) info.author = at->second;
    return info;
}

PackInfo readPackInfo(const std::string& folder) {
    const fs::path file = fs::path(folder) / "pack.ini";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return packInfoFromText({});
    const fs::file_status status = fs::status(file, ec);
    PackInfo info;
    if (status.type() == fs::file_type::not_found) {
        info.error = "a link to nothing";
        return info;
    }
    if (status.type() != fs::file_type::regular) {
        info.error = ec ? "cannot be read (" + ec.message() + ")" : "not a plain file";
        return info;
    }
    // Read no further than the limit: a pack.ini linked to an endless device ends here.
    std::ifstream in(file, std::ios::binary);
    std::string text(kPackIniMaxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kPackIniMaxBytes) {
        info.error = "larger than " + std::to_string(kPackIniMaxBytes) + " bytes";
        return info;
    }
    if (in.bad()) {
        info.error = "cannot be read";
        return info;
    }
    return packInfoFromText(text);
}

std::string packFolderName(const std::string& packName, const std::string& folder) {
    fs::path path = fs::path(folder).lexically_normal();
    if (path.filename().empty()) path = path.parent_path();  // "dir/" names dir
    std::string name = packName.empty() || packName == "?" ? path.filename().string() : packName;
    if (name.empty()) name = "pack";
    // A name past the file system's limit would leave the pack unplayable; two packs whose
    // names share their first 128 characters share a record, which a pack author can mend.
    if (name.size() > kPackFolderNameMax) name.resize(kPackFolderNameMax);
    for (char& c : name) {
        const bool kept = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        if (!kept) c = '_';
    }
    return name;
}

}  // namespace shell
