// The settings store against real database files: types and conversions, persistence, recovery
// from broken files, transactions and use before open.
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testsupport::LogCapture;
using testsupport::TempDir;

// The largest value an integer key can hold. Readings and additions that would pass it stop here
// instead of wrapping.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Stores a value through the setter of the type it holds, so a table of mixed types can drive the
// typed interface. The lambda is compiled once per alternative and if constexpr drops the setters
// that do not match. An alternative without a branch here would compile and write nothing.
void write(KeyValueStore& store, const std::string& key, const KeyValueStore::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) store.setIntegerForKey(key, v);
            if constexpr (std::is_same_v<T, bool>) store.setBoolForKey(key, v);
            if constexpr (std::is_same_v<T, float>) store.setFloatForKey(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.setStringForKey(key, v);
        },
        value);
}

// Binary mode keeps each byte as it is on disk, which the byte-for-byte comparisons need. A file
// that cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the next line can already open the file.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What a value written as one type reads as in each type; nullopt means "the caller's default".
struct Conversion {
    // The alternative held here picks the setter, so 0, false and "0" are three different cases.
    KeyValueStore::Value written;
    std::optional<std::int32_t> asInteger;
    std::optional<bool> asBool;
    std::optional<float> asFloat;
    // Not optional, unlike the other readings: every value has a string form, so the caller's
    // default is never expected for a key that exists.
    std::string asString;
};

// Floats lose their fraction towards zero (-2.75 reads as -2) and stop at the integer limits (1e10
// reads as 2147483647). A bool reading looks at the value before that cut, so 0.1 is true although
// its integer is 0. Strings give the number they start with, so "12abc" reads as 12; "TRUE" and
// "false" have a bool reading but no number. The last row passes its length, because a plain
// literal would end at the zero byte.
const Conversion kConversions[] = {
    {42, 42, true, 42.0f, "42"},
    {0, 0, false, 0.0f, "0"},
    {-5, -5, true, -5.0f, "-5"},
    {kMax, kMax, true, static_cast<float>(kMax), "2147483647"},
    {true, 1, true, 1.0f, "true"},
    {false, 0, false, 0.0f, "false"},
    {2.75f, 2, true, 2.75f, "2.75"},
    {-2.75f, -2, true, -2.75f, "-2.75"},
    {0.1f, 0, true, 0.1f, "0.1"},
    {1e10f, kMax, true, 1e10f, "1e+10"},
    {-1e10f, std::numeric_limits<std::int32_t>::min(), true, -1e10f, "-1e+10"},
    {std::string("12abc"), 12, true, 12.0f, "12abc"},
    {std::string("  -3.5"), -3, true, -3.5f, "  -3.5"},
    {std::string("+7"), 7, true, 7.0f, "+7"},
    {std::string("0"), 0, false, 0.0f, "0"},
    {std::string("99999999999"), kMax, true, 99999999999.0f, "99999999999"},
    {std::string("TRUE"), std::nullopt, true, std::nullopt, "TRUE"},
    {std::string("false"), std::nullopt, false, std::nullopt, "false"},
    {std::string("abc"), std::nullopt, std::nullopt, std::nullopt, "abc"},
    {std::string(""), std::nullopt, std::nullopt, std::nullopt, ""},
    {std::string("\xe6\x9d\xbe\xe9\xbc\xa0 nut"), std::nullopt, std::nullopt, std::nullopt,
     "\xe6\x9d\xbe\xe9\xbc\xa0 nut"},
    {std::string("a\0b", 3), std::nullopt, std::nullopt, std::nullopt, std::string("a\0b", 3)},
};

class KeyValueStoreFile : public ::testing::Test {
  protected:
    // Must stay above dbPath, whose initializer uses it: members are built in the order they are
    // declared. Each test gets its own fixture object, and with it its own folder.
    TempDir dir;
    std::string dbPath = (dir.path() / "record.db").string();
};

TEST_F(KeyValueStoreFile, ConversionsBetweenTypes) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    int index = 0;
    // All rows share one store under separate keys, so a row cannot disturb the next one.
    for (const Conversion& c : kConversions) {
        // Built before index is incremented below, so the case number in a failure message is also
        // the number in the key.
        SCOPED_TRACE(std::string("case ") + std::to_string(index));
        const std::string key = std::string("key") + std::to_string(index++);
        write(store, key, c.written);
        // Compares which alternative the variant holds, not its value: a bool that came back as
        // the integer 1 would read correctly everywhere else and fail only here.
        EXPECT_EQ(store.allEntries().at(key).index(), c.written.index()) << "type kept";
        // Two different defaults tell a stored value from a returned default. A row with a reading
        // must give it both times, and a row without one must give back each default in turn.
        for (std::int32_t def : {-777, 777})
            EXPECT_EQ(store.getIntegerForKey(key, def), c.asInteger.value_or(def));
        for (bool def : {false, true})
            EXPECT_EQ(store.getBoolForKey(key, def), c.asBool.value_or(def));
        for (float def : {-0.5f, 8.25f})
            EXPECT_EQ(store.getFloatForKey(key, def), c.asFloat.value_or(def));
        EXPECT_EQ(store.getStringForKey(key, "default"), c.asString);
        // The atomic addition reads the old value by the integer rule (no reading counts as 0).
        std::int64_t expected =
            std::min<std::int64_t>(std::int64_t(c.asInteger.value_or(0)) + 1, kMax);
        // The expected sum is formed in 64 bits so that it cannot overflow before it is clamped:
        // the row holding 2147483647 stays there, while "abc" counts as 0 and becomes 1. This
        // comes after the readings because it overwrites the key and its type.
        EXPECT_EQ(store.addIntegerForKey(key, 1), expected);
        EXPECT_EQ(store.getIntegerForKey(key, -1), expected);
        EXPECT_EQ(store.allEntries().at(key).index(), 0u) << "an addition makes the key an integer";
    }
}

// Kept out of the table because NaN is not equal to itself, so the table's EXPECT_EQ on the float
// would fail even for a correct store.
TEST_F(KeyValueStoreFile, NotANumberFloat) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    store.setFloatForKey("nan", std::nanf(""));
    EXPECT_TRUE(std::isnan(store.getFloatForKey("nan", 1.0f)));
    EXPECT_EQ(store.getIntegerForKey("nan", 9), 9);
    EXPECT_EQ(store.getStringForKey("nan"), "nan");
    // NaN has no integer reading, so the addition starts from 0 and gives 4.
    EXPECT_EQ(store.addIntegerForKey("nan", 4), 4);
}

TEST_F(KeyValueStoreFile, MissingKeysReadTheirDefaults) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_EQ(store.getIntegerForKey("level_111_HightStar"), 0);
    EXPECT_EQ(store.getIntegerForKey("absent", 20), 20);
    EXPECT_FALSE(store.getBoolForKey("absent"));
    EXPECT_TRUE(store.getBoolForKey("absent", true));
    EXPECT_EQ(store.getFloatForKey("absent"), 0.0f);
    EXPECT_EQ(store.getStringForKey("absent"), "");
    EXPECT_EQ(store.getStringForKey("absent", "on"), "on");
    // Asked after the reads above: reading a missing key with a default must not create it.
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.addIntegerForKey("fresh", -3), -3);
    EXPECT_TRUE(store.hasKey("fresh"));
    // The key holds -3 by now, so the true sum lies below the 32-bit range and has to stop at the
    // minimum.
    EXPECT_EQ(store.addIntegerForKey("fresh", std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
}

TEST_F(KeyValueStoreFile, ValuesSurviveReopenWithoutFlush) {
    const std::map<std::string, KeyValueStore::Value> expected = {{"nutTotalCount", 20},
                                                                  {"isRetry", true},
                                                                  {"scrollVieX", -312.5f},
                                                                  {"Music", std::string("off")},
                                                                  {"level_7_HightScore", 123456}};
    {
        // Nothing here calls flush or close; leaving the scope destroys the store, and the values
        // must be in the file all the same.
        KeyValueStore store;
        ASSERT_TRUE(store.open(dbPath));
        for (const auto& [key, value] : expected) write(store, key, value);
        // Goes to 19 and back to 20, so the reopened record must show the last write for a key,
        // not an earlier one.
        store.setIntegerForKey("nutTotalCount", 19);
        store.setIntegerForKey("nutTotalCount", 20);
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dbPath));
    // Variants are equal only if they hold the same alternative, so this checks the stored types
    // as well as the values, and that no extra key appeared.
    EXPECT_EQ(reopened.allEntries(), expected);
    EXPECT_EQ(reopened.path(), dbPath);
    EXPECT_TRUE(reopened.isOpen());
}

TEST_F(KeyValueStoreFile, GarbageFileIsMovedAsideAndReplaced) {
    std::string garbage;
    // The bytes start 11, 48, 85 and run through all 256 values, sixteen times over. The first
    // bytes do not match the header of an SQLite file, so the file cannot pass for a database.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 37 + 11) & 0xff);
    writeFile(dbPath, garbage);
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_EQ(readFile(dbPath + ".corrupt-1"), garbage) << "the broken file is kept, unchanged";
    EXPECT_TRUE(log.contains("kept as " + dbPath + ".corrupt-1"));
    store.setIntegerForKey("lifeCount", 5);
    // Closed before the file is overwritten below, and needed for the backup that the second open
    // restores from.
    store.close();

    // A second broken file does not overwrite the first one kept.
    writeFile(dbPath, "not a database at all, just text");
    KeyValueStore again;
    ASSERT_TRUE(again.open(dbPath));
    EXPECT_EQ(readFile(dbPath + ".corrupt-1"), garbage);
    EXPECT_EQ(readFile(dbPath + ".corrupt-2"), "not a database at all, just text");
    // The close made a backup, and the fresh record is rebuilt from it.
    EXPECT_EQ(again.getIntegerForKey("lifeCount", -1), 5);
    EXPECT_TRUE(log.contains("record rebuilt: 1 values restored from the backup"));
    again.setIntegerForKey("lifeCount", 4);
    EXPECT_EQ(again.getIntegerForKey("lifeCount"), 4);
}

TEST_F(KeyValueStoreFile, DamagedPagesAreDetected) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dbPath));
        // One transaction makes this a single commit instead of 2000.
        store.runInTransaction([&] {
            for (int i = 0; i < 2000; ++i)
                store.setStringForKey(std::string("key") + std::to_string(i),
                                      std::string(40, 'a' + i % 26));
            return true;
        });
    }
    std::string bytes = readFile(dbPath);
    // Guards the loop below, which writes up to byte 12287 and would otherwise run past the end of
    // a smaller file.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The first 4096 bytes stay intact, header included, so the file still looks like a database
    // and the damage has to be found further in.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    writeFile(dbPath, bytes);

    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_TRUE(fs::exists(dbPath + ".corrupt-1"));
    EXPECT_TRUE(log.contains("unusable"));
    // The backup the first store made when it closed holds every value.
    const auto entries = store.allEntries();
    EXPECT_EQ(entries.size(), 2000u);
    // 1999 % 26 is 23, so the last key must hold forty times the letter x.
    EXPECT_EQ(store.getStringForKey("key1999"), std::string(40, 'a' + 1999 % 26));
}

TEST_F(KeyValueStoreFile, FolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(dbPath);
    writeFile(fs::path(dbPath) / "inside.txt", "keep me");
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_EQ(readFile(fs::path(dbPath + ".corrupt-1") / "inside.txt"), "keep me");
    store.setBoolForKey("isHaveSaveFileXml", true);
    EXPECT_TRUE(store.getBoolForKey("isHaveSaveFileXml"));
    EXPECT_TRUE(fs::is_regular_file(dbPath));
}

TEST_F(KeyValueStoreFile, UncreatableFileFallsBackToMemory) {
    // A regular file used as a parent folder makes the path below impossible to create whatever
    // the permissions, so the test also works as root.
    writeFile(dir.path() / "plain-file", "x");
    const std::string impossible = (dir.path() / "plain-file" / "record.db").string();
    LogCapture log;
    KeyValueStore store;
    EXPECT_FALSE(store.open(impossible));
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(log.contains("will not survive"));
    store.setIntegerForKey("nutTotalCount", 20);
    EXPECT_EQ(store.addIntegerForKey("nutTotalCount", 5), 25);
    EXPECT_EQ(readFile(dir.path() / "plain-file"), "x") << "what is in the way is left alone";
}

TEST_F(KeyValueStoreFile, ValuesSetBeforeOpenAreCarriedIntoTheFile) {
    {
        KeyValueStore earlier;
        ASSERT_TRUE(earlier.open(dbPath));
        earlier.setIntegerForKey("passLevel", 3);
        earlier.setIntegerForKey("lifeCount", 5);
    }
    LogCapture log;
    KeyValueStore store;
    store.setIntegerForKey("lifeCount", 4);
    // Two writes to one key are still one value to carry over, which is why the log is expected to
    // count 1.
    store.setIntegerForKey("lifeCount", 2);
    EXPECT_EQ(store.getIntegerForKey("lifeCount"), 2);
    EXPECT_TRUE(log.contains("used before open"));
    ASSERT_TRUE(store.open(dbPath));
    EXPECT_TRUE(log.contains("1 values set before opening"));
    // The file held 5 for this key: what was set before opening wins, while passLevel, which was
    // not set early, keeps the file's value.
    EXPECT_EQ(store.getIntegerForKey("lifeCount"), 2);
    EXPECT_EQ(store.getIntegerForKey("passLevel"), 3);
    store.close();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dbPath));
    EXPECT_EQ(reopened.getIntegerForKey("lifeCount"), 2);
}

TEST_F(KeyValueStoreFile, TransactionCommitsAllOrNothing) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    store.setIntegerForKey("nutTotalCount", 7);
    // The body's return value decides the outcome: false undoes its writes, so the new key
    // disappears and the overwritten one goes back to 7.
    EXPECT_FALSE(store.runInTransaction([&] {
        store.setBoolForKey("isHaveSaveFileXml", true);
        store.setIntegerForKey("nutTotalCount", 20);
        store.flush();  // deferred: nothing half-done reaches the file
        return false;
    }));
    EXPECT_FALSE(store.hasKey("isHaveSaveFileXml"));
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 7);

    EXPECT_TRUE(store.runInTransaction([&] {
        store.setBoolForKey("isHaveSaveFileXml", true);
        store.setIntegerForKey("nutTotalCount", 20);
        // A nested transaction that gives up undoes only its own writes. The outer one carries on,
        // and its commit also saves the inner one that succeeded below.
        EXPECT_FALSE(store.runInTransaction([&] {
            store.setIntegerForKey("GameKey", 1);
            return false;
        }));
        EXPECT_TRUE(store.runInTransaction([&] {
            store.setIntegerForKey("lifeCount", 5);
            return true;
        }));
        return true;
    }));
    store.close();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dbPath));
    EXPECT_TRUE(reopened.getBoolForKey("isHaveSaveFileXml"));
    EXPECT_EQ(reopened.getIntegerForKey("nutTotalCount"), 20);
    EXPECT_EQ(reopened.getIntegerForKey("lifeCount"), 5);
    EXPECT_FALSE(reopened.hasKey("GameKey")) << "the inner part that gave up was undone alone";
}

TEST_F(KeyValueStoreFile, OtherThreadsWaitOutATransaction) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    // Declared outside the transaction so that it can be joined after it. Joining inside the body
    // would deadlock, as the thread waits for the transaction to end.
    std::thread other;
    store.runInTransaction([&] {
        store.setIntegerForKey("mine", 1);
        other = std::thread([&] { store.addIntegerForKey("nutTotalCount", 10); });
        // Gives the other thread time to reach the store while the transaction is still open.
        // Without the pause it might start only after the rollback, and the waiting would go
        // untested.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return false;
    });
    other.join();
    EXPECT_FALSE(store.hasKey("mine"));
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 10)
        << "the other thread's write is not rolled back";
}

TEST_F(KeyValueStoreFile, FlushLeavesNothingInTheJournal) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    for (int i = 0; i < 50; ++i) store.setIntegerForKey(std::string("k") + std::to_string(i), i);
    store.flush();
    // After a full checkpoint the main file alone holds every value: copy only it and read it.
    const std::string copy = (dir.path() / "copy.db").string();
    // The store is still open, so no closing step has tidied the file, and nothing beside it is
    // copied: a value left in the journal would be missing from the copy.
    fs::copy_file(dbPath, copy);
    KeyValueStore fromCopy;
    ASSERT_TRUE(fromCopy.open(copy));
    EXPECT_EQ(fromCopy.allEntries().size(), 50u);
    EXPECT_EQ(fromCopy.getIntegerForKey("k49"), 49);
}

TEST(KeyValueStoreShared, IsOneObject) {
    EXPECT_EQ(&KeyValueStore::shared(), &KeyValueStore::shared());
}

}  // namespace

// The browser's storage refusing the copy of the file (a private window) counts as saving
// failing, while the values stay readable, and stops counting once a copy lands.
TEST_F(KeyValueStoreFile, ARefusedCopyCountsAsSavingFailingUntilACopyLands) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(dbPath));
    store.setIntegerForKey("gold", 20);
    EXPECT_FALSE(store.savingFails());
    store.setCopyRefused(true);
    EXPECT_TRUE(store.savingFails());
    store.setIntegerForKey("gold", 25);
    EXPECT_EQ(store.getIntegerForKey("gold"), 25);
    // Clearing the refusal is enough to end the failing state; no further write is needed.
    store.setCopyRefused(false);
    EXPECT_FALSE(store.savingFails());
}

// The browser copies the file to its own storage when told a save reached it: once per write
// outside a transaction, once per committed transaction whatever it wrote, once per flush, and
// never for a transaction rolled back or a store in memory.
TEST_F(KeyValueStoreFile, TheSavedListenerHearsEachSaveThatReachesTheFile) {
    KeyValueStore store;
    int saves = 0;
    store.setSavedListener([&saves] { ++saves; });
    store.setIntegerForKey("in memory", 1);
    EXPECT_EQ(saves, 0);
    ASSERT_TRUE(store.open(dbPath));
    // Opening carries the value set in memory into the file, which may itself count as a save, so
    // the counting starts afresh here.
    saves = 0;
    store.setIntegerForKey("gold", 20);
    EXPECT_EQ(saves, 1);
    store.addIntegerForKey("gold", 5);
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(store.runInTransaction([&] {
        store.setIntegerForKey("a", 1);
        store.setIntegerForKey("b", 2);
        store.addIntegerForKey("gold", 1);
        return true;
    }));
    EXPECT_EQ(saves, 3);
    EXPECT_FALSE(store.runInTransaction([&] {
        store.setIntegerForKey("c", 3);
        return false;
    }));
    EXPECT_EQ(saves, 3);
    store.flush();
    // Everything was already committed, yet the flush is still announced once.
    EXPECT_EQ(saves, 4);
}
