// libFuzzer entry: a level pack's folder built from the fuzzer's bytes (names, files of any
// content and size, links to each other, to themselves, to nothing or to a device, folders and
// pipes under a level's name) and read as --check-levels and --levels read it. Whatever the
// folder, reading it never throws, and gives each level at most once, in order, within the
// game's levels, and every other entry with its problem.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/LevelCheck.h"

namespace {

namespace fs = std::filesystem;

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string take(std::size_t count) {
        std::string out;
        while (count-- > 0 && !empty()) out += char(next());
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A name for an entry: most often a level's, sometimes any safe bytes.
std::string nameFrom(Bytes& bytes) {
    const std::uint8_t kind = bytes.next();
    if (kind & 0x80) return "level_(" + std::to_string(bytes.next() % 120) + ").plist";
    std::string name;
    for (char c : bytes.take(kind % 24)) name += (c == '/' || c == '\0') ? '_' : c;
    if (kind & 0x40) name += ".plist";
    return name == "." || name == ".." || name.empty() ? "x.plist" : name;
}

void makeEntry(const fs::path& folder, Bytes& bytes, const std::vector<std::string>& made,
               const std::string& name) {
    const fs::path path = folder / name;
    std::error_code ec;
    switch (bytes.next() % 5) {
        case 0: {
            const std::size_t length = (std::size_t(bytes.next()) << 4) | (bytes.next() & 0x0f);
            std::ofstream(path, std::ios::binary) << bytes.take(length);
            break;
        }
        case 1: {
            const std::uint8_t choice = bytes.next();
            const std::string targets[] = {name, "/dev/zero", "/dev/null", "nothing-here"};
            const std::string target =
                choice % 5 == 4 && !made.empty() ? made[choice % made.size()] : targets[choice % 4];
            fs::create_symlink(target, path, ec);
            break;
        }
        case 2:
            fs::create_directory(path, ec);
            break;
        case 3:
            ::mkfifo(path.c_str(), 0600);
            break;
        default: {
            // A level file around the bytes, so the readers past the name get exercised.
            std::ofstream(path, std::ios::binary)
                << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << bytes.take(200)
                << "</dict></plist>";
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder =
        fs::temp_directory_path() / ("pipplefox-fuzz-pack-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    Bytes bytes(data, size);
    std::vector<std::string> made;
    while (!bytes.empty() && made.size() < 16) {
        const std::string name = nameFrom(bytes);
        // Each name once: writing a file again through a pipe made under its name would wait.
        if (std::find(made.begin(), made.end(), name) != made.end()) continue;
        makeEntry(folder, bytes, made, name);
        made.push_back(name);
    }
    const std::vector<shell::LevelFigures> levels = shell::readLevelFolder(folder.string());
    // The levels first, each once and in order; every other entry after them with its problem.
    bool amongLevels = true;
    int last = 0;
    for (const shell::LevelFigures& l : levels) {
        if (l.level >= 1 && l.level <= 110) {
            if (!amongLevels || l.level <= last) __builtin_trap();
            last = l.level;
        } else {
            amongLevels = false;
            if (l.problem.empty()) __builtin_trap();
        }
    }
    return 0;
}
