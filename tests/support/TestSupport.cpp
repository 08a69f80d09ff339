// Paths, scratch folders and child processes shared by every test binary.
#include "support/TestSupport.h"

#include <errno.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace testsupport {

// Supplies build-time paths, scratch folders, a disk of limited size, log capture and a worker
// killed part-way. The folder, disk and capture classes set up in their constructors and undo it
// in their destructors, so a disk mounted inside a scratch folder must be declared after it, to be
// unmounted before the folder is removed.
std::filesystem::path sourceDir() {
    return PIPPLEFOX_SOURCE_DIR;
}
std::filesystem::path assetDir() {
    return PIPPLEFOX_TEST_ASSET_DIR;
}
std::filesystem::path gameBinary() {
    return PIPPLEFOX_BINARY;
}
std::string pythonExecutable() {
    return PIPPLEFOX_PYTHON;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    // The process id keeps parallel test binaries apart and the counter keeps objects within one
    // apart: process 4242 gets names ending 4242-0, then 4242-1.
    path_ =
        base / ("pipplefox-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

SmallDisk::SmallDisk(const std::filesystem::path& folder, const std::string& size)
    : folder_(folder) {
    std::filesystem::create_directories(folder);
    const std::string options = "size=" + size;
    mounted_ =
        ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_) why_ = std::string("mount refused: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH lets the unmount go through even while a file on the disk is still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    std::ofstream ballast(folder_ / "ballast", std::ios::binary);
    const std::string chunk(4096, 'x');
    // Flushing every chunk makes a full disk show at once instead of leaving the data in the
    // stream's buffer.
    while (ballast.write(chunk.data(), std::streamsize(chunk.size())) && ballast.flush()) {
    }
}

void SmallDisk::emptyBallast() {
    std::filesystem::remove(folder_ / "ballast");
}

LogCapture::LogCapture() {
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogSink(nullptr);
}

bool LogCapture::contains(const std::string& part) const {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

KilledWorker killPartWay(const std::function<void(int report)>& work, int reports,
                         std::chrono::microseconds pause) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        work(fds[1]);
        // Leaves without running the exit handlers and static destructors inherited from the test
        // process.
        _exit(0);
    }
    ::close(fds[1]);
    KilledWorker result;
    std::int32_t index = 0;
    // The count is tested before the read, so the parent never blocks for a report beyond those
    // asked for.
    for (int got = 0; got < reports && ::read(fds[0], &index, sizeof index) == sizeof index;) {
        result.lastReported = index;
        ++got;
    }
    std::this_thread::sleep_for(pause);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.killed = WIFSIGNALED(status);
    while (::read(fds[0], &index, sizeof index) == sizeof index) result.lastReported = index;
    ::close(fds[0]);
    return result;
}

}  // namespace testsupport
