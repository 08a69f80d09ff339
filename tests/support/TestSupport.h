// Paths and scratch folders shared by every test binary.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The repository root, the generated asset root and the game executable of this build.
std::filesystem::path sourceDir();
std::filesystem::path assetDir();
std::filesystem::path gameBinary();
std::string pythonExecutable();

// A fresh empty folder under the system temp folder, removed when the object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
