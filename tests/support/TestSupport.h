// Paths and scratch folders shared by every test binary.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The repository root, the generated asset root and the game executable of this build.
std::filesystem::path sourceDir();
std::filesystem::path assetDir();
std::filesystem::path gameBinary();
std::string pythonExecutable();

// Names each case of a parametrised test after the `name` field of its row in the table (letters,
// digits and '_' only), so the test list reads "Suite/Test.Case/what_the_case_is" rather than the
// row's bytes.
struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return std::string(info.param.name);
    }
};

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

// A tmpfs of a given size mounted at an empty folder while it lives (the tests run as root);
// a disk that really fills up. When mounting is refused, mounted() is false and why() says why.
class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& folder, const std::string& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // Fills what is left of the disk with the file "ballast"; emptyBallast() gives it back.
    void fill();
    void emptyBallast();

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// Every log line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // True when some line holds `part`.
    bool contains(const std::string& part) const;

    std::vector<std::string> lines;
};

// A child process killed part-way through its work: `work` runs in the child, loops and writes
// each finished step's number (an int32) to the descriptor it is given; the parent waits for
// `reports` of them, lets `pause` pass, kills the child with SIGKILL and reads what was left.
struct KilledWorker {
    bool killed = false;             // false when the child stopped before the kill
    std::int32_t lastReported = -1;  // the last step the child said it had finished
};
KilledWorker killPartWay(const std::function<void(int report)>& work, int reports,
                         std::chrono::microseconds pause);

}  // namespace testsupport
