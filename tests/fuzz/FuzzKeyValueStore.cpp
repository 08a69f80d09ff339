// libFuzzer entry: arbitrary bytes as the save record's database file. Opening it, reading,
// writing and listing keys must never crash, and a value set must read back as set.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// One scratch folder per fuzzing process; emptied before every input because a corrupt file
// is moved aside next to it.
const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        engine::setLogQuiet(true);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pipplefox-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void readEveryType(engine::KeyValueStore& store, const std::string& key) {
    (void)store.getIntegerForKey(key, 3);
    (void)store.getBoolForKey(key, true);
    (void)store.getFloatForKey(key, 1.5f);
    (void)store.getStringForKey(key, "default");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = folder();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::filesystem::remove_all(entry.path());
    }
    const std::filesystem::path file = dir / "save.sqlite";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::KeyValueStore store;
    store.open(file.string());
    for (const char* key : {"level", "sound", "volume", "player", "odd", "mystery"}) {
        readEveryType(store, key);
    }
    (void)store.allEntries();
    store.setIntegerForKey("level", 7);
    store.setStringForKey("player", "fox");
    const std::int32_t coins = store.addIntegerForKey("coins", 5);
    if (store.getIntegerForKey("level") != 7) __builtin_trap();
    if (store.getStringForKey("player") != "fox") __builtin_trap();
    if (store.getIntegerForKey("coins") != coins) __builtin_trap();
    store.flush();
    store.close();
    return 0;
}
