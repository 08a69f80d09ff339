// Opening web pages on the desktop.
#include "host/PageOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"

// Checks an address, finds the desktop's opener and starts it on the page. openPage goes through
// opensAsWebPage first, then findOnPath, then posix_spawn, and each failed step logs a line and
// returns false. storePage builds an address from a package name but opens nothing; its caller
// passes the result on. The functions share no state; only the environment is read, for PATH and
// for the child.
extern char** environ;

namespace host {
namespace {

constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool isNamePart(std::string_view part) {
    // The cast matters: isalpha is undefined for a negative char, which a byte above 0x7f can be.
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
    for (char c : part) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> findOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        // With no colon left, find gives npos and min turns it into the full length, so the last
        // folder is taken whole.
        const size_t colon = std::min(folders.find(':'), folders.size());
        const std::string_view folder = folders.substr(0, colon);
        folders.remove_prefix(std::min(colon + 1, folders.size()));
        // An empty entry means the working folder, which is no place to take a program from.
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        // With an error code, a missing or unreadable folder counts as no match instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

bool isWebPage(std::string_view url) {
    size_t scheme = 0;
    if (url.starts_with("https://")) {
        scheme = 8;
    } else if (url.starts_with("http://")) {
        scheme = 7;
    } else {
        return false;
    }
    if (url.size() == scheme || url[scheme] == '/') return false;
    for (char c : url) {
        // Unsigned, so bytes of 0x80 and above are not taken for control characters by the
        // comparison below.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

std::optional<std::string> storePage(std::string_view packageName) {
    int parts = 0;
    std::string_view rest = packageName;
    while (true) {
        const size_t dot = rest.find('.');
        // "com." leaves an empty last part, which is refused here.
        if (!isNamePart(rest.substr(0, dot))) return std::nullopt;
        ++parts;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (parts < 2) return std::nullopt;
    return std::string(kStorePage) + std::string(packageName);
}

bool opensAsWebPage(const std::string& url) {
    if (isWebPage(url)) return true;
    engine::log("host: [open] \"%s\" is not an http or https page; not opened",
                engine::printableForLog(url).c_str());
    return false;
}

bool openPage(const std::string& url) {
    if (!opensAsWebPage(url)) return false;
    const std::optional<std::string> opener = findOnPath(kPageOpener);
    if (!opener) {
        engine::log("host: [open] no %s on PATH; %s not opened", kPageOpener, url.c_str());
        return false;
    }
    // argv needs writable char pointers, hence the copies.
    std::string program = *opener;
    std::string page = url;
    char* argv[] = {program.data(), page.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself; child is meaningful only after 0.
    if (const int error = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ)) {
        engine::log("host: [open] %s cannot be started (error %d)", program.c_str(), error);
        return false;
    }
    engine::log("host: [open] %s %s", program.c_str(), url.c_str());
    // The opener hands the page to the browser and ends; waited for aside, so it leaves no
    // zombie and the frame never waits on it.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    // True means the opener started, not that a page appeared.
    return true;
}

}  // namespace host
