// The user folder tried once by writing a scratch file in it.
#include "shell/UserFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace shell {
namespace {

namespace fs = std::filesystem;

bool& writable() {
    static bool value = true;
    return value;
}

// Why the file cannot be made there, as the system says it.
std::string tryWriting(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
    const fs::path scratch = folder / ".pipplefox-write-test";
    errno = 0;
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        if (!(out << "x") || !out.flush()) {
            return errno ? std::strerror(errno) : "a file cannot be made there";
        }
    }
    fs::remove(scratch, ec);
    return "";
}

}  // namespace

std::string probeUserFolder(const std::string& folder) {
    const std::string why = tryWriting(folder);
    writable() = why.empty();
    if (why.empty()) return "";
    std::string shown = folder;
    while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return "the user folder " + shown + " cannot be written (" + why +
           "): progress and settings will not be saved";
}

bool userFolderWritable() {
    return writable();
}

void forgetUserFolderProbe() {
    writable() = true;
}

}  // namespace shell
