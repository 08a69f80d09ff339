// Export and import of the player record against a real record file: a round trip gives the
// same record back, a refused document changes nothing, and a kill mid-import leaves one whole
// record.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/KeyValueStore.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "record/SaveDocument.h"
#include "shell/SaveTransfer.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Binary mode keeps the bytes as given. Opening truncates, so a test can reuse one file name for
// document after document, and the unnamed stream is closed before the function returns.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The shared store opened on a scratch record with the first launch's values and some play.
class SaveTransferTest : public ::testing::Test {
  protected:
    void SetUp() override { openRecord(); }
    // The store is closed here because dir_ is destroyed only after TearDown, so the database is
    // no longer open when its folder goes.
    void TearDown() override { KeyValueStore::shared().close(); }

    // Closing first lets a test call this again midway, to read the record back from disk as a new
    // launch would.
    void openRecord() {
        KeyValueStore::shared().close();
        ASSERT_TRUE(KeyValueStore::shared().open(recordPath().string()));
    }
    // The changes cover whole numbers, a float and a string, so an export has each of these to
    // carry. -1480.25 is exact in binary, so it can come back from decimal text without rounding
    // and be compared for equality.
    void play() {
        record::PlayerRecord& r = record::record();
        r.writeFirstLaunchValues();
        r.set(record::kNutTotalCount, 777);
        r.set(record::kPassLevel, 9);
        r.set(record::levelHightStarKey(5), 2);
        r.set(record::levelHightScoreKey(5), 41230);
        r.set(record::kScrollVieY, -1480.25f);
        r.set(record::kMusic, std::string("off"));
        r.set(record::bombCountKey(4), 12);
    }
    fs::path recordPath() const { return dir_.path() / record::kRecordFile; }
    fs::path file(const char* name) const { return dir_.path() / name; }

    testsupport::TempDir dir_;
};

TEST_F(SaveTransferTest, ExportWipeImportGivesTheSameRecordBack) {
    play();
    const record::SaveEntries before = record::recordEntries(record::record());
    const shell::SaveTransfer exported = shell::exportSave(file("save.json").string());
    ASSERT_EQ(exported.exitCode, 0) << exported.line;

    KeyValueStore::shared().close();
    // SQLite's -wal and -shm files go with the database, as a leftover log can hold committed
    // changes. Removing a file that is not there is no error, so it does not matter which of the
    // four exist.
    for (const char* suffix : {"", "-wal", "-shm", ".backup"}) {
        fs::remove(recordPath().string() + suffix);
    }
    openRecord();
    // Without this check the comparison after the import could pass on values that were never
    // wiped.
    ASSERT_TRUE(record::recordEntries(record::record()).empty());

    const shell::SaveTransfer imported = shell::importSave(file("save.json").string());
    ASSERT_EQ(imported.exitCode, 0) << imported.line;
    const std::string aside = recordPath().string() + ".before-import-1";
    EXPECT_EQ(imported.line, "the record is imported from " + file("save.json").string() +
                                 "; the old one is kept as " + aside);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_EQ(record::recordEntries(record::record()), before);
    // And it survives the reopen a next launch makes.
    openRecord();
    EXPECT_EQ(record::recordEntries(record::record()), before);
}

// The old database is kept whole beside the record, each import under a new number.
TEST_F(SaveTransferTest, EachImportKeepsTheRecordItReplaced) {
    play();
    ASSERT_EQ(shell::exportSave(file("save.json").string()).exitCode, 0);
    // The gold is changed after the export so the two records can be told apart: the first import
    // sets aside the one with 5 as number 1, the second sets aside the imported one with 777 as
    // number 2.
    record::record().set(record::kNutTotalCount, 5);
    ASSERT_EQ(shell::importSave(file("save.json").string()).exitCode, 0);
    ASSERT_EQ(shell::importSave(file("save.json").string()).exitCode, 0);
    EXPECT_TRUE(fs::exists(recordPath().string() + ".before-import-2"));
    // A second store reads the old file while the shared one stays open on the live record.
    KeyValueStore old;
    ASSERT_TRUE(old.open(recordPath().string() + ".before-import-1"));
    EXPECT_EQ(old.getIntegerForKey("nutTotalCount"), 5);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 777);
}

TEST_F(SaveTransferTest, ARefusedImportChangesNothing) {
    play();
    // This record's own export with one key taken out.
    auto withoutKey = [](const char* key) {
        // The entries come from the live record at the time of the call, so play() has to run
        // before the table below is built. With one key gone, the rest of the document is still
        // valid, and the missing key is the only thing to complain of.
        record::SaveEntries entries = record::recordEntries(record::record());
        entries.erase(key);
        return record::saveDocument(entries);
    };
    struct Case {
        const char* name;
        std::string document;
        std::string problem;
    };
    // The short documents also lack passLevel, yet the problem expected is the bad value, key or
    // version, so those complaints have to come before the one about missing keys.
    const Case cases[] = {
        {"bad type", R"({"version": 1, "record": {"lifeCount": "five"}})",
         "\"lifeCount\": \"five\" is not a whole number"},
        {"out of range", R"({"version": 1, "record": {"level_3_HightStar": 7}})",
         "\"level_3_HightStar\": 7 is outside 0..3"},
        {"unknown key", R"({"version": 1, "record": {"nutTotalCount": 5, "cheat": 1}})",
         "\"cheat\": not a key of the record"},
        {"unknown version", R"({"version": 7, "record": {"nutTotalCount": 5}})",
         "version 7 is not one this game reads (it reads 1)"},
        {"broken JSON", R"({"version": 1, "record": {"nutTotalCount": 5)",
         "the file is not a JSON document"},
        {"no progress", withoutKey("passLevel"),
         "\"passLevel\": missing (every exported record has it)"},
        {"no gold", withoutKey("nutTotalCount"),
         "\"nutTotalCount\": missing (every exported record has it)"},
    };
    const auto before = KeyValueStore::shared().allEntries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = file("bad.json");
        writeText(path, c.document);
        const shell::SaveTransfer refused = shell::importSave(path.string());
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.line, path.string() + ": " + c.problem + "; the record is unchanged");
        EXPECT_EQ(KeyValueStore::shared().allEntries(), before);
        // No numbered copy may appear either: a document has to be refused before the old record
        // is set aside.
        EXPECT_FALSE(fs::exists(recordPath().string() + ".before-import-1"));
    }
    const shell::SaveTransfer missing = shell::importSave(file("none.json").string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.line,
              file("none.json").string() + ": cannot read the file; the record is unchanged");
}

// A true export from a machine where the sound switches were never touched: the document replaces
// the progress, and this record's switch stays, said in one line.
TEST_F(SaveTransferTest, KeysTheDocumentNeverHadKeepThisRecordsValues) {
    play();
    // Together with the "off" that play() stores for the music, this gives the record two keys
    // that the first-launch document lacks. The keys it does hold must win, so passLevel goes from
    // 9 to 0 and the gold from 777 to 20.
    record::record().set(record::kPauseLife, 2);
    writeText(file("fresh.json"), record::saveDocument(record::firstLaunchEntries()));
    const shell::SaveTransfer imported = shell::importSave(file("fresh.json").string());
    ASSERT_EQ(imported.exitCode, 0) << imported.line;
    const std::vector<std::string> kept = {
        "the document has no lives earned in the background; this record's \"pauelife\" kept",
        "the document has no sound switches; this record's \"Music\" kept"};
    // The vector comparison fixes the order of the lines as well as their text.
    EXPECT_EQ(imported.kept, kept);
    EXPECT_EQ(record::record().get(record::kMusic), "off");
    EXPECT_EQ(record::record().get(record::kPauseLife), 2);
    EXPECT_EQ(record::record().get(record::kPassLevel), 0);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 20);

    // A document that holds them leaves nothing to say.
    ASSERT_EQ(shell::exportSave(file("full.json").string()).exitCode, 0);
    EXPECT_TRUE(shell::importSave(file("full.json").string()).kept.empty());
}

// A promotion catalogue with a broken byte must not stop the player taking their progress along.
TEST_F(SaveTransferTest, InvalidUtf8InAStoredStringStillExports) {
    play();
    // Neither 0xc0 nor 0xff can occur in valid UTF-8, so each is expected to come out as its own
    // replacement character, the bytes ef bf bd, with the text around them kept.
    record::record().set(record::kAppsXmlReservoir, std::string("<apps>\xc0\xff</apps>"));
    const shell::SaveTransfer exported = shell::exportSave(file("save.json").string());
    ASSERT_EQ(exported.exitCode, 0) << exported.line;
    std::ifstream in(file("save.json"));
    // With exceptions turned off, a syntax error gives a discarded value, which the next line can
    // check, instead of a throw.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(document.is_discarded());
    EXPECT_EQ(document["record"]["nutTotalCount"], 777);
    EXPECT_EQ(document["record"]["__apps__xml__reservoir__key__"],
              "<apps>\xef\xbf\xbd\xef\xbf\xbd</apps>");
}

// A record with every integer key set to n and the others at their first-launch values: two of
// them differ in every integer key, so a mix shows.
record::SaveEntries recordNumbered(std::int32_t n) {
    record::SaveEntries entries;
    for (const record::KeyInfo& row : record::keyTable()) {
        // Type 0 marks the integer keys. Others without a first-launch value are left out. The
        // test passes only 0 and 1, as a larger n could leave a key's range, such as the 0..3 of a
        // level's stars.
        if (row.type == 0) {
            entries.emplace(row.name, engine::KeyValueStore::Value(n));
        } else if (row.firstLaunch) {
            entries.emplace(row.name, *row.firstLaunch);
        }
    }
    return entries;
}

// Runs in the forked child and must not return into the test runner; _exit also skips the exit
// handlers copied from the parent. Even turns import zero.json and odd ones one.json, so each
// import after the first changes every integer key. An index is reported only once its import has
// returned.
[[noreturn]] void importForever(const std::string& recordFile, const fs::path& dir, int fd) {
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(recordFile);
    for (std::int32_t i = 0;; ++i) {
        const fs::path document = dir / (i % 2 ? "one.json" : "zero.json");
        if (shell::importSave(document.string()).exitCode != 0) _exit(3);
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

TEST_F(SaveTransferTest, AKillDuringImportLeavesTheOldRecordOrTheNew) {
    // SQLite connections must not be carried across a fork, so the shared store is closed before
    // the child is made, and again at the end of each round.
    KeyValueStore::shared().close();
    const record::SaveEntries zero = recordNumbered(0), one = recordNumbered(1);
    ASSERT_GT(zero.size(), 200u);
    // The fixed seed repeats the same report counts and pauses on each run, though the exact point
    // of the kill still depends on timing.
    std::mt19937 random(20261224);
    int imports = 0;
    for (int round = 0; round < 8; ++round) {
        testsupport::TempDir dir;
        writeText(dir.path() / "zero.json", record::saveDocument(zero));
        writeText(dir.path() / "one.json", record::saveDocument(one));
        const std::string path = (dir.path() / record::kRecordFile).string();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(fds[0]);
            importForever(path, dir.path(), fds[1]);
        }
        ::close(fds[1]);
        std::int32_t last = -1, index = 0;
        const int wanted = 1 + int(random() % 12);
        // Each read blocks until the child reports. If the child exits early the read returns 0
        // and the loop ends, because the parent has closed its own copy of the write end.
        for (int got = 0; got < wanted && ::read(fds[0], &index, sizeof index) == sizeof index;)
            last = index, ++got;
        // A pause of up to 3 ms moves the kill to a different point of the import that follows the
        // last awaited report.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // An exit through _exit(3) is not a signal, so a failed import or write ends the test
        // here. The loop below then drains reports sent between the last read and the kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the importer stopped on its own";
        while (::read(fds[0], &index, sizeof index) == sizeof index) last = index;
        ::close(fds[0]);

        KeyValueStore::shared().open(path);
        const record::SaveEntries found = record::recordEntries(record::record());
        KeyValueStore::shared().close();
        SCOPED_TRACE("round " + std::to_string(round) + ", last import " + std::to_string(last));
        // An empty record is accepted only if no import was reported. If the kill fell after the
        // commit but before the report, last is still -1 and the record is checked like the
        // others.
        if (last < 0 && found.empty()) continue;  // killed before the first import landed
        // Either record is accepted whatever last says: after report 4, which imported zero, the
        // kill may find import 5 already committed, and then the record equals one.
        const bool isZero = found == zero, isOne = found == one;
        ASSERT_TRUE(isZero || isOne) << "the record mixes two imports";
        // Indexes start at 0, so a last report of 4 counts as five imports.
        imports += last + 1;
    }
    EXPECT_GT(imports, 10) << "the importers got far enough to mean something";
}

}  // namespace
