// Finding asset files: overlay folders first (tests put fixtures there), then the search
// folders under the asset root in order, then the root itself; the first existing file wins.
// Also the writable folder for the save record and downloads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& instance();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setAssetRoot(const std::string& dir) { root_ = dir; }
    const std::string& getAssetRoot() const { return root_; }
    // Folders relative to the asset root (and to each overlay), searched in this order.
    void setSearchPaths(const std::vector<std::string>& folders) { searchPaths_ = folders; }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addOverlayFolder(const std::string& dir) { overlays_.push_back(dir); }
    void clearOverlayFolders() { overlays_.clear(); }

    // Defaults to SDL's per-user folder for this game; created when first asked for.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath();

    // Asset names are relative ("top.png", "sounds/gameBGM.mp3"); an absolute name or one
    // with a ".." part is refused (logged) and resolves to "".
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // The whole file; empty (and a log line) when it is missing or unreadable.
    std::vector<uint8_t> getFileData(const std::string& name) const;
    static bool isSafeAssetName(const std::string& name);
    // The folder the running program was started from, with a trailing '/'; "" when the system
    // cannot say. An installed game finds its data folder relative to it.
    static std::string executableFolder();

    // Back to the first state: the default asset root, no search or overlay folders, and the
    // writable folder chosen again on its next use.
    void reset();

  private:
    FileUtils();
    std::string findUnder(const std::string& base, const std::string& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> overlays_;
    std::string writable_;
};

}  // namespace engine
