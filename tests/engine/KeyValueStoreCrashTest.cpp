// The settings store under pressure: many threads adding at once, and a writer process killed with
// SIGKILL at random points (every set that returned must read back; transactions are whole or
// absent).
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

constexpr int kBatch = 20;
constexpr const char* kChildEnv = "PIPPLEFOX_STORE_CHILD";

// "b<batch>_<index>", built by appending (gcc 12 at -O3 warns falsely on chained string +).
std::string batchKey(int batch, int index) {
    std::string key = "b";
    key += std::to_string(batch);
    key += '_';
    key += std::to_string(index);
    return key;
}

TEST(KeyValueStoreThreads, ConcurrentAdditionsLoseNothing) {
    testsupport::TempDir dir;
    KeyValueStore store;
    ASSERT_TRUE(store.open((dir.path() / "record.db").string()));
    constexpr int kThreads = 8, kAdds = 10000;
    std::vector<std::vector<std::int32_t>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kAdds; ++i)
                seen[t].push_back(store.addIntegerForKey("nutTotalCount", 1));
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), kThreads * kAdds);
    // Every addition saw a distinct total: no two read the same old value.
    std::vector<std::int32_t> all;
    for (auto& s : seen) all.insert(all.end(), s.begin(), s.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), size_t(kThreads * kAdds));
    for (int i = 0; i < kThreads * kAdds; ++i) ASSERT_EQ(all[size_t(i)], i + 1);
}

// The child side, run by the parent as this same binary with the environment variable set.
// "sets <db> <fd> <first>": sets key k<i> = i for i = first, first+1, ... and reports each i after
// its set returned. "batches <db> <fd> <first>": writes batch b as kBatch keys in one transaction.
TEST(KeyValueStoreChild, DISABLED_Writer) {
    const char* childArgs = std::getenv(kChildEnv);
    if (!childArgs) GTEST_SKIP() << "run only by the kill test";
    char mode[16] = {};
    char db[4096] = {};
    int fd = -1, first = 0;
    ASSERT_EQ(std::sscanf(childArgs, "%15s %4095s %d %d", mode, db, &fd, &first), 4);
    KeyValueStore store;
    ASSERT_TRUE(store.open(db));
    const bool batches = std::string(mode) == "batches";
    for (std::int32_t i = first;; ++i) {
        if (batches) {
            store.runInTransaction([&] {
                for (int j = 0; j < kBatch; ++j) store.setIntegerForKey(batchKey(i, j), i);
                return true;
            });
        } else {
            store.setIntegerForKey(std::string("k") + std::to_string(i), i);
        }
        if (::write(fd, &i, sizeof i) != sizeof i) std::_Exit(3);
    }
}

class KillTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string dbPath = (dir.path() / "record.db").string();
    std::mt19937 random{std::random_device{}()};

    // Starts a writer, lets it report `reports` sets, waits a random few microseconds, kills it,
    // and returns the highest index it reported (first - 1 when none).
    int runAndKill(const char* mode, int first, int reports) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const std::string childArgs = std::string(mode) + " " + dbPath + std::string(" ") +
                                      std::to_string(fds[1]) + std::string(" ") +
                                      std::to_string(first);
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> args = {self, "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=KeyValueStoreChild.DISABLED_Writer"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string env = std::string(kChildEnv) + "=" + childArgs;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::putenv(env.data());
            ::execv(self.c_str(), argv.data());
            std::_Exit(127);
        }
        ::close(fds[1]);
        int last = first - 1, got = 0;
        std::int32_t index;
        while (got < reports && ::read(fds[0], &index, sizeof index) == sizeof index) {
            last = index;
            ++got;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        // Reports already in the pipe were sent after their set returned: they count.
        while (::read(fds[0], &index, sizeof index) == sizeof index) last = index;
        ::close(fds[0]);
        return last;
    }

    void expectNothingMovedAside() {
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
};

TEST_F(KillTest, EverySetThatReturnedSurvivesSigkill) {
    int next = 0;
    for (int round = 0; round < 30; ++round) {
        // Zero reports kills the writer while it opens the database; others kill it mid-stream.
        int reports = round % 6 == 0 ? 0 : int(random() % 400);
        int last = runAndKill("sets", next, reports);
        SCOPED_TRACE(std::string("round ") + std::to_string(round) +
                     std::string(", last reported ") + std::to_string(last));
        KeyValueStore store;
        ASSERT_TRUE(store.open(dbPath));
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store.getIntegerForKey(std::string("k") + std::to_string(i), -1), i);
        next = last + 1;
    }
    EXPECT_GT(next, 1000) << "the writers got far enough to mean something";
    expectNothingMovedAside();
}

TEST_F(KillTest, TransactionsAreWholeOrAbsentAfterSigkill) {
    int next = 0;
    for (int round = 0; round < 12; ++round) {
        int last = runAndKill("batches", next, int(random() % 60));
        SCOPED_TRACE(std::string("round ") + std::to_string(round));
        KeyValueStore store;
        ASSERT_TRUE(store.open(dbPath));
        for (int b = 0; b <= last + 1; ++b) {
            int present = 0;
            for (int j = 0; j < kBatch; ++j) present += store.hasKey(batchKey(b, j));
            if (b <= last)
                ASSERT_EQ(present, kBatch) << "batch " << b << " committed";
            else
                ASSERT_TRUE(present == 0 || present == kBatch) << "batch " << b << " half written";
        }
        next = last + 1;
    }
    expectNothingMovedAside();
}

}  // namespace
