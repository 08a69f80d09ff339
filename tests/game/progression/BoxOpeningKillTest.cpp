// An opening as one write: a child opening box after box is killed at random points, and the
// record it leaves is always the record after some whole number of openings, never a key spent
// without its award.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "progression/AwardTable.h"
#include "progression/TreasureRecord.h"
#include "record/RecordKeys.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;

constexpr int kKeys = 100000;

std::vector<std::string> awardKeyNames() {
    std::vector<std::string> names = {record::kNutTotalCount.name, record::kLifeCount.name,
                                      record::kGameKey.name};
    for (int b = 1; b <= record::kBoosterCount; ++b) names.push_back(record::bombCountKey(b).name);
    return names;
}

// Opening number i opens the box holding award i mod 20, every award in turn.
int awardOf(int opening) {
    return opening % awards::kAwardCount;
}

// The record after the first `openings` openings, from lives 0, gold 0, no boosters.
std::map<std::string, int> afterOpenings(int openings) {
    std::map<std::string, int> values;
    for (const std::string& name : awardKeyNames()) values[name] = 0;
    values[record::kGameKey.name] = kKeys;
    for (int i = 0; i < openings; ++i) {
        const awards::Award& a = awards::award(awardOf(i));
        values[record::kGameKey.name] -= 1;
        values[a.key->name] = awards::valueAfterAward(awardOf(i), values[a.key->name]);
    }
    return values;
}

// Opens box after box, reporting each opening after it returned.
[[noreturn]] void openForever(const std::string& path, int fd) {
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(path);
    for (std::int32_t i = 0;; ++i) {
        if (!awards::openBox(awardOf(i))) _exit(4);
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

std::map<std::string, int> stored(const std::string& path) {
    KeyValueStore after;
    EXPECT_TRUE(after.open(path));
    std::map<std::string, int> values;
    for (const std::string& name : awardKeyNames()) values[name] = after.getIntegerForKey(name);
    return values;
}

TEST(BoxOpeningKill, TheRecordIsBeforeOrAfterAnOpeningNeverBetween) {
    KeyValueStore::shared().close();
    std::mt19937 random(20240503);
    int openings = 0;
    for (int round = 0; round < 8; ++round) {
        testsupport::TempDir dir;
        const std::string path = (dir.path() / "UserDefault.sqlite").string();
        {
            KeyValueStore start;
            ASSERT_TRUE(start.open(path));
            for (const std::string& name : awardKeyNames()) start.setIntegerForKey(name, 0);
            start.setIntegerForKey(record::kGameKey.name, kKeys);
            start.flush();
        }
        const int reports = 1 + int(random() % 40);
        const std::chrono::microseconds pause(random() % 2000);
        const testsupport::KilledWorker run = testsupport::killPartWay(
            [&](int report) { openForever(path, report); }, reports, pause);
        ASSERT_TRUE(run.killed) << "the opener stopped on its own";
        const std::int32_t last = run.lastReported;

        const std::map<std::string, int> found = stored(path);
        SCOPED_TRACE("round " + std::to_string(round) + ", last opening reported " +
                     std::to_string(last));
        const std::map<std::string, int> reported = afterOpenings(last + 1);
        // The opening the kill interrupted may have committed before its report.
        const std::map<std::string, int> interrupted = afterOpenings(last + 2);
        EXPECT_TRUE(found == reported || found == interrupted)
            << "gold " << found.at(record::kNutTotalCount.name) << ", keys "
            << found.at(record::kGameKey.name) << ", lives " << found.at(record::kLifeCount.name);
        openings += last + 1;
    }
    EXPECT_GT(openings, 50) << "the openers got far enough to mean something";
}

}  // namespace
