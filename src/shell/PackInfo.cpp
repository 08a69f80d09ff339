// pack.ini and the pack's folder name.
#include "shell/PackInfo.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::ifstream in(fs::path(folder) / "pack.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return packInfoFromText(text.str());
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
