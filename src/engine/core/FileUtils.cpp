// Finding asset files and the writable folder.
#include "engine/core/FileUtils.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// Resolves relative asset names to paths on disk and picks the writable folder, all from one
// shared instance. Reads and existence checks both go through fullPathForFilename(), which vets
// the name and then runs the same findUnder() search on each overlay and finally on the asset
// root. Nothing found is cached, so a change of root, search folders or overlays takes effect on
// the next lookup.
FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    root_ = PIPPLEFOX_DEFAULT_ASSET_DIR;
    searchPaths_.clear();
    overlays_.clear();
    writable_.clear();
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = dir;
    if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
    std::error_code ec;
    // The error_code form does not throw; on failure the path is still kept and returned by
    // getWritablePath().
    fs::create_directories(writable_, ec);
    // The game tells the player itself, once, what an unusable folder means for the progress.
    if (ec)
        log("file: [%s] the writable folder is not there: %s", dir.c_str(), ec.message().c_str());
}

std::string FileUtils::getWritablePath() {
    // Empty means not chosen yet. The choice is stored, so SDL is asked again only after a reset
    // or an empty setWritablePath().
    if (writable_.empty()) {
        char* pref = SDL_GetPrefPath("qz", "Pipplefox");
        if (pref) {
            writable_ = pref;
            SDL_free(pref);
        } else {
            log("file: [prefpath] no per-user folder (%s); using the current folder",
                SDL_GetError());
            writable_ = "./";
        }
    }
    return writable_;
}

std::string FileUtils::executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

bool FileUtils::isSafeAssetName(const std::string& name) {
    if (name.empty()) return false;
    fs::path p(name);
    // Joining a rooted name to a base folder with fs::path would discard the base.
    if (p.is_absolute() || name.front() == '/') return false;
    for (const fs::path& part : p) {
        // Whole parts are compared, so "a/../b.png" is refused while "a..b.png" passes.
        if (part == "..") return false;
    }
    return true;
}

std::string FileUtils::findUnder(const std::string& base, const std::string& name) const {
    std::error_code ec;
    for (const std::string& folder : searchPaths_) {
        // With base "assets" and search folder "hd", "top.png" is tried as assets/hd/top.png, then
        // as assets/top.png; a directory of that name is passed over.
        fs::path candidate = fs::path(base) / folder / name;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    fs::path candidate = fs::path(base) / name;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isSafeAssetName(name)) {
        log("file: [%s] refused: asset names are relative and stay inside the asset folders",
            name.c_str());
        return "";
    }
    for (const std::string& overlay : overlays_) {
        std::string found = findUnder(overlay, name);
        if (!found.empty()) return found;
    }
    return findUnder(root_, name);
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("file: [%s] not found", name.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // A failed open sets the fail bit and ends up here; a file of zero bytes also gives an empty
    // result, but without a log line.
    if (!in.good() && !in.eof()) {
        log("file: [%s] read failed", name.c_str());
        return {};
    }
    return data;
}

}  // namespace engine
