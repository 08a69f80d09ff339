// Runs the real pipplefox binary headless under a driver script, in a scratch writable folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

class GameRun {
  public:
    // A fresh user folder; the frame is the one the resolution policy sees.
    explicit GameRun(std::string frame = "720x1280") : frame_(std::move(frame)) {}

    // A folder searched before the assets, as the command line's --overlay.
    void addOverlay(const std::filesystem::path& dir) { overlays_.push_back(dir.string()); }
    // Writes the script next to the user folder and runs the game on it, with any further
    // command-line arguments (such as "--promo-server", URL) after the usual ones.
    RunResult run(const std::string& script, const std::vector<std::string>& arguments = {});
    std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }
    std::filesystem::path userDir() const { return dir_.path() / "user"; }

  private:
    testsupport::TempDir dir_;
    std::string frame_;
    std::vector<std::string> overlays_;
};

std::string readFile(const std::filesystem::path& path);

}  // namespace e2e
