// The player record's first-launch creation: its values, a second launch, and a kill part-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "shell/LoadingLayer.h"
#include "support/TestSupport.h"

using engine::KeyValueStore;
using Entries = std::map<std::string, KeyValueStore::Value>;

namespace {

// Written out here by hand rather than taken from the game's key table, so a misspelt or
// missing key in the game shows up as a difference.
Entries firstLaunchRecord() {
    Entries e;
    // The two helpers fix the type each value is assigned with, a 32-bit integer here and a bool
    // below; the scroll offsets are assigned as floats.
    auto i = [&e](const std::string& k, int v) { e[k] = std::int32_t{v}; };
    auto b = [&e](const std::string& k, bool v) { e[k] = v; };
    b("isHaveSaveFileXml", true);
    e["scrollVieX"] = 0.0f;
    e["scrollVieY"] = 0.0f;
    i("nutTotalCount", 20);
    i("starTotalCount", 0);
    i("passLevel", 0);
    b("isNewpassLevel", false);
    b("isRetry", false);
    i("lifeCount", 5);
    b("isShowTime", false);
    for (const char* k : {"year", "month", "day", "hour", "minute", "second", "paueyear",
                          "pauemonth", "paueday", "pauehour", "paueminute", "pauesecond"}) {
        i(k, 0);
    }
    b("BombItemEnable", false);
    i("BombCount", 1);
    // The first bomb's keys carry no digit, so this loop adds "BombItemEnable2" to
    // "BombItemEnable6" and the counts to match, six pairs in all. The std::string around the
    // literal matters: a bare literal plus a char would move a pointer instead of appending.
    for (char digit = '2'; digit <= '6'; ++digit) {
        b(std::string("BombItemEnable") + digit, false);
        i(std::string("BombCount") + digit, 1);
    }
    i("GameKey", 1);
    // Level keys count from 1, so 110 levels give 220 entries, from "level_1_HightStar" to
    // "level_110_HightScore".
    for (int n = 1; n <= 110; ++n) {
        i("level_" + std::to_string(n) + "_HightStar", 0);
        i("level_" + std::to_string(n) + "_HightScore", 0);
    }
    for (const char* k : {"shotsFired", "bubblesCleared", "bestCombo", "secondsPlayed",
                          "freeGiftMinute", "promotionDay"}) {
        i(k, 0);
    }
    b("firstShotFired", false);
    return e;
}

// Gives each test the shared store opened on a file in its own new folder. TearDown closes the
// store before `dir` is destroyed, as members outlive it.
class PlayerRecord : public testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string path() const { return (dir.path() / "UserDefault.sqlite").string(); }
    void SetUp() override {
        // The store is one object for the whole process, so a file left open by an earlier test is
        // let go first.
        KeyValueStore::shared().close();
        ASSERT_TRUE(KeyValueStore::shared().open(path()));
    }
    void TearDown() override { KeyValueStore::shared().close(); }
};

TEST_F(PlayerRecord, FirstLaunchWritesEveryValue) {
    // The question has a side effect: it answers false when there was no record, and by then it
    // has written one.
    EXPECT_FALSE(LoadingLayer::isHaveSaveFile());
    EXPECT_EQ(KeyValueStore::shared().allEntries(), firstLaunchRecord());
}

TEST_F(PlayerRecord, FirstLaunchSurvivesReopening) {
    LoadingLayer::isHaveSaveFile();
    KeyValueStore::shared().close();
    // A second store object reads the file itself, so values held only in the shared store's
    // memory would be missed here.
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path()));
    EXPECT_EQ(reopened.allEntries(), firstLaunchRecord());
}

TEST_F(PlayerRecord, SecondLaunchChangesNothingEvenAfterSpending) {
    ASSERT_FALSE(LoadingLayer::isHaveSaveFile());
    KeyValueStore& store = KeyValueStore::shared();
    // A spent count of 0 must not be taken for a missing one, or each launch would hand the 20
    // nuts out again.
    store.setIntegerForKey("nutTotalCount", 0);
    store.setIntegerForKey("BombCount3", 0);
    store.setIntegerForKey("level_7_HightScore", 4321);
    const Entries before = store.allEntries();
    EXPECT_TRUE(LoadingLayer::isHaveSaveFile());
    EXPECT_EQ(store.allEntries(), before);
    // The default of -1 tells a stored 0 from an absent key.
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount", -1), 0);
}

TEST_F(PlayerRecord, LevelsBeyondTheLastAreNeverWritten) {
    LoadingLayer::isHaveSaveFile();
    KeyValueStore& store = KeyValueStore::shared();
    EXPECT_TRUE(store.hasKey("level_110_HightStar"));
    EXPECT_FALSE(store.hasKey("level_111_HightStar"));
    EXPECT_FALSE(store.hasKey("level_111_HightScore"));
    EXPECT_FALSE(store.hasKey("level_0_HightStar"));
    // An absent key reads as 0, the same as a fresh level's score, which is why the checks above
    // ask hasKey instead.
    EXPECT_EQ(store.getIntegerForKey("level_111_HightStar"), 0);
}

TEST_F(PlayerRecord, KeysTheFirstLaunchLeavesToTheirOwners) {
    LoadingLayer::isHaveSaveFile();
    KeyValueStore& store = KeyValueStore::shared();
    for (const char* key :
         {"Music", "SoundEffect", "pauelife", "pauetimeRemain", "__apps__xml__reservoir__key__",
          "__current__app__push__index__key__"}) {
        EXPECT_FALSE(store.hasKey(key)) << key;
    }
}

// Runs the first launch in a child on a real file and kills it after `delay`; returns how the
// child ended (-1 when it was killed before it finished).
int firstLaunchInChild(const std::string& path, std::chrono::microseconds delay, bool kill) {
    pid_t child = fork();
    if (child == 0) {
        KeyValueStore::shared().close();  // nothing the parent held in memory comes along
        KeyValueStore::shared().open(path);
        LoadingLayer::isHaveSaveFile();
        // _exit leaves at once: the child must not return into the test it was copied from, nor
        // run the exit handlers and destructors that belong to the parent.
        _exit(0);
    }
    if (kill) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    // Waiting makes sure the child is gone before the caller opens its file. A child that had
    // already finished when the signal was sent still reports its own exit code, 0.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayerRecordKill, AKilledFirstLaunchLeavesNoRecordOrTheWholeRecord) {
    // Closed before any fork, because an open SQLite connection must not be carried into a child
    // process.
    KeyValueStore::shared().close();
    const Entries whole = firstLaunchRecord();

    // How long an undisturbed first launch takes, so the kills land all over it.
    testsupport::TempDir calibration;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(firstLaunchInChild((calibration.path() / "r.sqlite").string(), {}, false), 0);
    const auto full = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    std::mt19937 random(20160510);
    // Delays run to a quarter past the measured time: a full run of 8000 microseconds gives 0 to
    // 10001, so about one kill in five is aimed after the expected end.
    std::uniform_int_distribution<long> delays(0, full.count() * 5 / 4 + 1);
    int none = 0, complete = 0;
    for (int round = 0; round < 80; ++round) {
        testsupport::TempDir dir;
        const std::string path = (dir.path() / "UserDefault.sqlite").string();
        firstLaunchInChild(path, std::chrono::microseconds(delays(random)), true);
        KeyValueStore after;
        after.open(path);
        const Entries found = after.allEntries();
        // An empty record is a good outcome, since the next launch can start over; a partial one
        // would be taken for a save and never completed.
        if (found.empty()) {
            ++none;
        } else {
            ++complete;
            ASSERT_EQ(found, whole) << "round " << round << " left part of a record";
        }
        after.close();
    }
    // Both outcomes must have happened, or the kills never met the creation.
    EXPECT_GT(none, 0);
    EXPECT_GT(complete, 0);
}

}  // namespace
