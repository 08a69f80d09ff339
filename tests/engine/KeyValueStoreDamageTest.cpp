// A damaged save record: SQLite keeps no checksums of its own, so the store's row checksums,
// its log check and its backup copy must turn every kind of damage into either a restore from
// the backup (with a log line) or a proof that nothing changed.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/RowChecksum.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Entries = std::map<std::string, KeyValueStore::Value>;
using testsupport::LogCapture;
using testsupport::TempDir;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small record of every type, like the game's: counts, flags, a scroll position, a setting.
Entries smallRecord() {
    Entries e;
    for (int level = 1; level <= 12; ++level)
        e["level_" + std::to_string(level) + "_HightScore"] = std::int32_t{level * 1000 + 7};
    e["nutTotalCount"] = std::int32_t{1234};
    e["lifeCount"] = std::int32_t{5};
    e["isHaveSaveFileXml"] = true;
    e["isRetry"] = false;
    e["scrollVieY"] = -812.5f;
    e["Music"] = std::string("on");
    return e;
}

void writeAll(KeyValueStore& store, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        std::visit(
            [&, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) store.setIntegerForKey(key, v);
                if constexpr (std::is_same_v<T, bool>) store.setBoolForKey(key, v);
                if constexpr (std::is_same_v<T, float>) store.setFloatForKey(key, v);
                if constexpr (std::is_same_v<T, std::string>) store.setStringForKey(key, v);
            },
            value);
    }
}

bool loggedDamage(const LogCapture& log) {
    return log.contains("failed their checksum") || log.contains("unusable") ||
           log.contains("restored from the backup");
}

class KeyValueStoreDamage : public testing::Test {
  protected:
    TempDir dir;
    std::string record = (dir.path() / "save.sqlite").string();
    std::string backup = record + ".backup";
    std::string cleanRecord, cleanBackup;

    // A closed record of smallRecord() with its backup, both kept as bytes for the cases.
    void SetUp() override {
        KeyValueStore store;
        ASSERT_TRUE(store.open(record));
        writeAll(store, smallRecord());
        store.close();
        cleanRecord = readFile(record);
        cleanBackup = readFile(backup);
        ASSERT_FALSE(cleanBackup.empty());
    }

    void putFiles(const std::string& recordBytes, const std::string& backupBytes) {
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry);
        writeFile(record, recordBytes);
        writeFile(backup, backupBytes);
    }
};

// Every byte of the file (or every stride-th byte, with the flipped bit turning), one bit each:
// each flip is either seen and restored from the backup, or every key reads back equal.
// PIPPLEFOX_DAMAGE_STRIDE=1 makes the sweep exhaustive; scripts/store-damage-sweep runs it.
TEST_F(KeyValueStoreDamage, EverySingleBitFlipIsRestoredOrHarmless) {
    const char* strideText = std::getenv("PIPPLEFOX_DAMAGE_STRIDE");
    const size_t stride = strideText ? std::max(1, std::atoi(strideText)) : 13;
    const Entries expected = smallRecord();
    int restored = 0, harmless = 0, lost = 0, changedSilently = 0;
    for (size_t byte = 0; byte < cleanRecord.size(); byte += stride) {
        for (int bit = 0; bit < 8; ++bit) {
            if (stride > 1 && bit != int(byte / stride) % 8) continue;
            std::string damaged = cleanRecord;
            damaged[byte] = static_cast<char>(damaged[byte] ^ (1 << bit));
            putFiles(damaged, cleanBackup);
            LogCapture log;
            KeyValueStore store;
            const bool inFile = store.open(record);
            const bool equal = inFile && store.allEntries() == expected;
            const bool seen = loggedDamage(log);
            if (!equal) {
                ++lost;
                if (!seen) ++changedSilently;
                ADD_FAILURE() << "byte " << byte << " bit " << bit << ": a key differs";
            } else if (seen) {
                ++restored;
            } else {
                ++harmless;
            }
        }
    }
    std::printf(
        "single-bit flips over %zu bytes (stride %zu): %d detected and restored, "
        "%d harmless, %d lost (%d of them silently)\n",
        cleanRecord.size(), stride, restored, harmless, lost, changedSilently);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(restored, 0) << "some flips land in the rows";
}

TEST_F(KeyValueStoreDamage, CutRecordsAreRebuiltFromTheBackup) {
    const size_t cuts[] = {0, 50, 100, 4096, cleanRecord.size() - 1};
    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        putFiles(cleanRecord.substr(0, cut), cleanBackup);
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.open(record));
        EXPECT_EQ(store.allEntries(), smallRecord());
        // Cut to nothing it reads as an empty database, cut inside its last row as a row that
        // fails its checksum, and otherwise as an unusable file.
        const char* expectedLine = cut == 0 ? "18 values restored from the backup"
                                   : cut == cleanRecord.size() - 1
                                       ? "1 values restored from the backup (Music)"
                                       : "record rebuilt: 18 values restored from the backup";
        EXPECT_TRUE(log.contains(expectedLine));
    }
}

TEST_F(KeyValueStoreDamage, ADamagedBackupIsKeptAsideAndTheRecordReadsWhole) {
    std::string damagedBackup = cleanBackup;
    for (size_t i = 4096; i < damagedBackup.size(); ++i) damagedBackup[i] = char(0x5A);
    putFiles(cleanRecord, damagedBackup);
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(record));
    EXPECT_EQ(store.allEntries(), smallRecord());
    EXPECT_TRUE(log.contains("backup unusable"));
    EXPECT_EQ(readFile(backup + ".corrupt-1"), damagedBackup);
    store.flush();
    EXPECT_EQ(KeyValueStore().open(backup), true) << "the next flush writes a sound backup";
}

TEST_F(KeyValueStoreDamage, BothDamagedStartsFreshAndKeepsBothFiles) {
    const std::string garbage(8192, char(0x77));
    std::string damagedBackup = cleanBackup;
    damagedBackup.resize(100);
    putFiles(garbage, damagedBackup);
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(record));
    EXPECT_TRUE(store.allEntries().empty());
    EXPECT_EQ(readFile(record + ".corrupt-1"), garbage);
    EXPECT_EQ(readFile(backup + ".corrupt-1"), damagedBackup);
    EXPECT_TRUE(log.contains("backup unusable"));
    EXPECT_TRUE(log.contains("record rebuilt: 0 values restored from no backup (it was damaged"));
}

// A crash image: the record file and its log copied while the store is open, with writes made
// after the last flush living only in the log.
TEST_F(KeyValueStoreDamage, ADamagedLogIsKeptAsideAndItsWholeTransactionsBeforeTheDamageKept) {
    const fs::path image = dir.path() / "image";
    fs::create_directory(image);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(record));
        for (int i = 0; i < 8; ++i) store.setIntegerForKey("late" + std::to_string(i), i);
        fs::copy_file(record, image / "save.sqlite");
        fs::copy_file(record + "-wal", image / "save.sqlite-wal");
        fs::copy_file(backup, image / "save.sqlite.backup");
    }
    const std::string imageRecord = (image / "save.sqlite").string();
    std::string wal = readFile(imageRecord + "-wal");
    ASSERT_GT(wal.size(), 32u + 3 * (24 + 4096)) << "the late writes are in the log";
    // A bit of the second frame's page: SQLite would replay one frame and drop the rest.
    wal[32 + (24 + 4096) + 24 + 100] ^= 0x10;
    writeFile(imageRecord + "-wal", wal);

    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(imageRecord));
    EXPECT_TRUE(log.contains("log frame 2 damaged; later writes would be dropped"));
    // The first late write, whole in the log before the damage, is newer than the backup.
    EXPECT_TRUE(log.contains(
        "record rebuilt: 19 values restored from the file and 1 whole transactions of its log"));
    EXPECT_TRUE(log.contains("its log gave 1 whole transactions; 7 frames after them are damaged"));
    Entries expected = smallRecord();
    expected["late0"] = std::int32_t{0};
    EXPECT_EQ(store.allEntries(), expected);
    EXPECT_EQ(readFile(imageRecord + ".corrupt-1-wal"), wal) << "the damaged log is kept";
    EXPECT_TRUE(fs::exists(imageRecord + ".corrupt-1"));
}

// Damage that happens while the game runs is caught by the read itself.
TEST_F(KeyValueStoreDamage, AValueChangedBehindTheChecksumReadsFromTheBackup) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(record));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(record.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "UPDATE entries SET value = 999999 WHERE name = 'nutTotalCount';"
                           "UPDATE entries SET value = 'off' WHERE name = 'Music'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    LogCapture log;
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 1234);
    EXPECT_TRUE(log.contains("1 values failed their checksum (nutTotalCount); 1 restored"));
    EXPECT_TRUE(store.hasKey("Music"));
    EXPECT_EQ(store.getStringForKey("Music"), "on");
    // A key the backup does not hold reads as never written, and says so.
    store.setIntegerForKey("newer", 3);
    ASSERT_EQ(sqlite3_open(record.c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "UPDATE entries SET value = 4 WHERE name = 'newer'", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(store.getIntegerForKey("newer", -1), -1);
    EXPECT_TRUE(log.contains("(newer); 0 restored from the backup, the rest read as never"));
}

TEST_F(KeyValueStoreDamage, ARecordWithoutChecksumsGainsThemAndKeepsEveryKey) {
    fs::remove(record);
    fs::remove(backup);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(record.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE entries(name TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                           "NULL, value) WITHOUT ROWID;"
                           "INSERT INTO entries VALUES('lifeCount', 'integer', 4),"
                           "('isRetry', 'bool', 1), ('scrollVieY', 'float', -3.5),"
                           "('Music', 'string', 'off')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const Entries legacy = {{"lifeCount", std::int32_t{4}},
                            {"isRetry", true},
                            {"scrollVieY", -3.5f},
                            {"Music", std::string("off")}};
    LogCapture log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(record));
        EXPECT_TRUE(log.contains("rows now carry checksums"));
        EXPECT_EQ(store.allEntries(), legacy);
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(record));
    EXPECT_EQ(reopened.allEntries(), legacy);
    EXPECT_FALSE(log.contains("failed their checksum"));
}

TEST(RowChecksum, IsTheStandardCrc32) {
    const char check[] = "123456789";
    EXPECT_EQ(engine::crc32(0, check, 9), 0xCBF43926u);
    // Continuing from a prefix gives the checksum of the whole.
    EXPECT_EQ(engine::crc32(engine::crc32(0, check, 4), check + 4, 5), 0xCBF43926u);
}

TEST(KeyValueStoreDamageFixture, KeysOutOfOrderAreMovedAsideAndTheFreshRecordIsConsistent) {
    TempDir dir;
    fs::path record = dir.path() / "save.sqlite";
    fs::copy_file(
        testsupport::sourceDir() / "tests/fuzz/corpus/KeyValueStore/keys-out-of-order.sqlite",
        record);
    KeyValueStore store;
    ASSERT_TRUE(store.open(record.string()));
    EXPECT_TRUE(fs::exists(record.string() + ".corrupt-1"));
    EXPECT_FALSE(store.hasKey("coins"));
    std::int32_t coins = store.addIntegerForKey("coins", 5);
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(store.getIntegerForKey("coins"), 5);
    store.close();
}

// The files of a record as a killed process leaves them, after a given step of a run.
struct CrashImage {
    std::string file, wal, backup;
    size_t step;  // the record then is the run's state after this many transactions
};

// A run like the game's over a record of many pages: each level won is one transaction (its
// pass, its score and the key to the next level), gold and the map's scroll position are
// written between wins, and every win is flushed. An image is taken after every step.
class KeyValueStoreLogDamage : public testing::Test {
  protected:
    TempDir dir;
    std::vector<Entries> states;  // states[n]: the record after n transactions
    std::vector<CrashImage> images;

    void SetUp() override {
        const std::string record = (dir.path() / "save.sqlite").string();
        KeyValueStore store;
        ASSERT_TRUE(store.open(record));
        store.runInTransaction([&] {
            for (int level = 1; level <= 110; ++level) {
                const std::string name = "level_" + std::to_string(level);
                store.setIntegerForKey(name + "_HightScore", 0);
                store.setIntegerForKey(name + "_star", 0);
            }
            store.setIntegerForKey("nutTotalCount", 20);
            return true;
        });
        store.flush();
        states.push_back(store.allEntries());
        const auto take = [&] {
            images.push_back({readFile(record), readFile(record + "-wal"),
                              readFile(record + ".backup"), states.size() - 1});
        };
        const auto step = [&](const std::function<void()>& write) {
            write();
            states.push_back(store.allEntries());
            take();
        };
        for (int level = 1; level <= 8; ++level) {
            step([&] {
                store.runInTransaction([&] {
                    store.setIntegerForKey("passLevel", level);
                    store.setIntegerForKey("level_" + std::to_string(level) + "_HightScore",
                                           level * 500 + 470);
                    store.setIntegerForKey("GameKey", level);
                    return true;
                });
            });
            store.flush();
            take();
            step([&] { store.addIntegerForKey("nutTotalCount", 10); });
            step([&] { store.setFloatForKey("scrollVieY", -100.0f * float(level)); });
        }
    }

    // Opens the damaged image in a folder of its own; the record read, and the log.
    Entries openImage(const CrashImage& image, const std::string& wal) {
        const fs::path folder = dir.path() / "image";
        fs::remove_all(folder);
        fs::create_directory(folder);
        const std::string record = (folder / "save.sqlite").string();
        writeFile(record, image.file);
        if (!wal.empty()) writeFile(record + "-wal", wal);
        writeFile(record + ".backup", image.backup);
        KeyValueStore store;
        store.open(record);
        return store.allEntries();
    }
};

// What a damage does to the log: a 4096-byte block of the file zeroed, or the file cut short.
struct LogDamage {
    std::string name;
    std::function<std::string(std::string)> apply;
};

LogDamage zeroBlock(size_t block) {
    return {"block " + std::to_string(block + 1) + " zeroed", [block](std::string wal) {
                const size_t at = block * 4096;
                if (at < wal.size())
                    wal.replace(at, std::min<size_t>(4096, wal.size() - at),
                                std::min<size_t>(4096, wal.size() - at), '\0');
                return wal;
            }};
}

LogDamage cutTo(size_t size) {
    return {"cut to " + std::to_string(size) + " bytes", [size](std::string wal) {
                if (size < wal.size()) wal.resize(size);
                return wal;
            }};
}

// SQLite replays what checks out of a damaged log over the file; the file must then never hold
// a page newer than what the log lays over it, or the record read is one no transaction wrote
// (a level's score beside the next level's key). Every damage must leave the record as some
// transaction left it, no newer than the image, and at most the newest transaction of a log
// unnoticed when frames of the log survive after the damage.
TEST_F(KeyValueStoreLogDamage, EveryDamagedLogLeavesTheRecordAsSomeTransactionLeftIt) {
    std::vector<LogDamage> damages = {zeroBlock(1), zeroBlock(2), cutTo(11351), cutTo(9624)};
    for (size_t block = 0; block < 8; ++block) damages.push_back(zeroBlock(block));
    for (size_t cut = 0; cut < 40000; cut += 1500) damages.push_back(cutTo(cut));
    int tried = 0, whole = 0, older = 0, mixed = 0;
    for (const CrashImage& image : images) {
        for (const LogDamage& damage : damages) {
            const std::string wal = damage.apply(image.wal);
            if (wal == image.wal) continue;
            ++tried;
            LogCapture log;
            const Entries read = openImage(image, wal);
            const auto end = states.begin() + std::ptrdiff_t(image.step) + 1;
            const auto found = std::find(states.begin(), end, read);
            if (found == end) {
                ++mixed;
                ADD_FAILURE() << damage.name << " of the log after step " << image.step
                              << ": a record no transaction left (passLevel "
                              << std::get<std::int32_t>(read.count("passLevel")
                                                            ? read.at("passLevel")
                                                            : KeyValueStore::Value(-1))
                              << ")";
            } else if (found == end - 1) {
                ++whole;
            } else {
                ++older;
            }
        }
    }
    std::printf(
        "log damages tried: %d over %zu crash images; %d read the image's own record, "
        "%d an older whole one, %d a record no transaction left\n",
        tried, images.size(), whole, older, mixed);
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(tried, 100);
}

// With the log and the backup both damaged, the file itself still holds the record as the last
// flush left it, and the log's whole transactions before the damage come on top of it; with a
// sound backup, which is older than the log, the same reading wins.
TEST_F(KeyValueStoreLogDamage, TheFileAndTheLogsWholeTransactionsWinOverAnOlderOrDamagedBackup) {
    // After the eighth win's gold and scroll, both only in the log.
    const CrashImage& image = images.back();
    for (const bool backupDamaged : {false, true}) {
        SCOPED_TRACE(backupDamaged ? "backup damaged" : "backup sound");
        CrashImage damaged = image;
        if (backupDamaged) damaged.backup.resize(100);
        // The first frame zeroed, with the later transaction's frames after it: seen as damage.
        std::string wal = image.wal;
        ASSERT_GE(wal.size(), 32u + 2 * (24 + 4096));
        wal.replace(32, 24 + 4096, 24 + 4096, '\0');
        LogCapture log;
        EXPECT_EQ(openImage(damaged, wal), states[image.step - 2]) << "the eighth win is kept";
        EXPECT_TRUE(log.contains("log frame 1 damaged"));
        EXPECT_TRUE(
            log.contains("record rebuilt: 224 values restored from the file and 0 "
                         "whole transactions of its log"));
        EXPECT_TRUE(
            log.contains("its log gave 0 whole transactions; 2 frames after them are "
                         "damaged or follow damage"));
        EXPECT_EQ(log.contains("backup unusable"), backupDamaged);
    }
}

}  // namespace
