// The store's SQL connection: opening the file, its schema and checksums, reopening it after a
// failure, the in-memory stand-in, closing, statements, roll-backs and checkpoints.
#include <sqlite3.h>

#include <cassert>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RecordSources.h"
#include "engine/store/RowChecksum.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/StoreSql.h"
#include "engine/store/WalDamage.h"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// The browser's file system has no memory shared between mappings, which the log's index needs,
// and its copy in the browser's storage is taken of whole files: a rollback journal leaves the
// database file whole after each commit, so the file that is copied holds every commit.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "name TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, checksum INTEGER) WITHOUT ROWID";

// A record written before rows carried checksums gains the column, every row its checksum.
constexpr const char* kAddChecksums =
    "ALTER TABLE entries ADD COLUMN checksum INTEGER;"
    "UPDATE entries SET checksum = row_checksum(name, type, value)";

// The stored value is converted to an integer in SQL by the same rule as getIntegerForKey
// (CAST takes the leading integer of a text, truncates a real), so the addition stays one
// statement and never races another thread's write.
// The new value appears twice, once stored and once checksummed.
std::string addSql() {
    const std::string added =
        "MAX(-2147483648, MIN(2147483647, "
        "MAX(-2147483648, MIN(2147483647, COALESCE(CAST(value AS INTEGER), 0))) + ?2))";
    return "INSERT INTO entries(name, type, value, checksum) "
           "VALUES(?1, 'integer', ?2, row_checksum(?1, 'integer', ?2)) "
           "ON CONFLICT(name) DO UPDATE SET type = 'integer', value = " +
           added + ", checksum = row_checksum(name, 'integer', " + added + ") RETURNING value";
}

// These codes mean the file itself is unusable; others (busy, I/O, full disk) leave it alone.
bool meansUnusableFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

// A row's checksum, compared in SQL by the one rule in RowChecksum.
#define PIPPLEFOX_ROW_SOUND "checksum IS row_checksum(name, type, value)"

// The store's own checkpoint, in place of SQLite's automatic one (which leaves the frames it
// copied in the log): once the log is this long, everything is copied and the log truncated.
constexpr int kLogFramesBeforeCheckpoint = 1000;

int checkpointLongLog(void*, sqlite3* db, const char* name, int frames) {
    if (frames >= kLogFramesBeforeCheckpoint)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return SQLITE_OK;
}

}  // namespace

int KeyValueStore::Statements::prepare(sqlite3* db) {
    const std::string add = addSql();
    const std::pair<sqlite3_stmt**, const char*> sources[] = {
        {&get, "SELECT type, value, " PIPPLEFOX_ROW_SOUND " FROM entries WHERE name = ?1"},
        {&set,
         "INSERT INTO entries(name, type, value, checksum) "
         "VALUES(?1, ?2, ?3, row_checksum(?1, ?2, ?3)) ON CONFLICT(name) DO UPDATE SET "
         "type = excluded.type, value = excluded.value, checksum = excluded.checksum"},
        {&this->add, add.c_str()},
        {&has, "SELECT " PIPPLEFOX_ROW_SOUND " FROM entries WHERE name = ?1"},
        {&all, "SELECT name, type, value FROM entries ORDER BY name"},
        {&damaged, "SELECT name FROM entries WHERE NOT " PIPPLEFOX_ROW_SOUND},
        {&drop, "DELETE FROM entries WHERE name = ?1"},
    };
    for (auto [target, sql] : sources) {
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

KeyValueStore::Statements::~Statements() {
    for (sqlite3_stmt* s : {get, set, add, has, all, damaged, drop}) sqlite3_finalize(s);
}

#undef PIPPLEFOX_ROW_SOUND

int KeyValueStore::connect(const std::string& path, std::string& why) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        rc = SQLITE_READONLY;
        why = "opened read-only: the file cannot be written";  // sqlite3_errmsg says "not an error"
    }
    if (rc == SQLITE_OK) rc = addRowChecksumFunction(db_);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 5000);
        const char* setup[] = {kJournalMode, "PRAGMA synchronous=NORMAL", kSchema};
        for (const char* sql : setup) {
            rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) break;
        }
    }
    if (rc == SQLITE_OK) {
        why = integrityProblems(db_);
        if (!why.empty()) rc = SQLITE_CORRUPT;
    }
    if (rc == SQLITE_OK) rc = addChecksumColumn();
    if (rc == SQLITE_OK) {
        statements_ = std::make_unique<Statements>();
        rc = statements_->prepare(db_);
    }
    if (rc != SQLITE_OK) {
        if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        dropConnection();
    } else if (path != ":memory:") {
        sqlite3_wal_hook(db_, checkpointLongLog, nullptr);
    }
    return rc;
}

int KeyValueStore::addChecksumColumn() {
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT checksum FROM entries LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_OK) return rc;
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kAddChecksums, nullptr, nullptr, nullptr);
    rc = sqlite3_exec(db_, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        log("store: [%s] rows now carry checksums", sqlite3_db_filename(db_, "main"));
    return rc;
}

bool KeyValueStore::openFile(const std::string& path) {
    std::string why;
    // Checked before SQLite replays the log: it would drop the writes after a bad frame in
    // silence, and a checkpoint would then make the loss permanent.
    std::optional<std::string> walProblem = walDamage(path + "-wal");
    int rc = walProblem ? SQLITE_CORRUPT : connect(path, why);
    if (walProblem) why = *walProblem;
    if (rc == SQLITE_OK) {
        path_ = path;
        reconcileWithBackup();
        return true;
    }
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        log("store: [%s] cannot open (%s)", path.c_str(), why.c_str());
        return false;
    }
    if (!meansUnusableFile(rc)) {
        // The file is there and may well be whole; only writing it fails (a full disk).
        LogLoss loss;
        runOnReadings(path, why, readRecordFiles(path, loss), false);
        return false;
    }
    return rebuild(path, why);
}

void KeyValueStore::reopen(bool now) {
    if (waitingFor_.empty() || transactionDepth_ > 0) return;
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - lastReopen_ < std::chrono::seconds(1)) return;
    lastReopen_ = time;
    // A log damaged meanwhile is left for the next launch to rebuild from.
    if (walDamage(waitingFor_ + "-wal")) return;
    sqlite3* memory = db_;
    std::unique_ptr<Statements> memoryStatements = std::move(statements_);
    db_ = nullptr;
    std::string why;
    if (connect(waitingFor_, why) != SQLITE_OK) {
        db_ = memory;
        statements_ = std::move(memoryStatements);
        return;
    }
    memoryStatements.reset();
    sqlite3_close_v2(memory);
    path_ = waitingFor_;
    waitingFor_.clear();
    warnedUnopened_ = false;
    ++revision_;
    log("store: [%s] the file opens again; saving the %zu transactions kept in memory",
        path_.c_str(), kept_.size());
    reconcileWithBackup();
    // With nothing kept, the file opening is all saving needed to work again.
    savingFails_ = !kept_.empty();
    saveUnsaved();
}

void KeyValueStore::openMemory() {
    std::string why;
    int rc = connect(":memory:", why);
    assert(rc == SQLITE_OK && "an in-memory database always opens");
    (void)rc;
    path_.clear();
    warnedUnopened_ = false;
}

void KeyValueStore::dropConnection() {
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::closeConnection() {
    ++revision_;  // whatever comes next holds other values
    if (!db_) return;
    reopen(true);
    if (!path_.empty()) {
        saveUnsaved();
        makeBackup();
    }
    if (!kept_.empty()) {
        log("store: [%s] closing with %zu values in %zu transactions that could not be saved; "
            "the file keeps the record as it was before them",
            (path_.empty() ? waitingFor_ : path_).c_str(), unsaved_.size(), kept_.size());
    } else if (!waitingFor_.empty()) {
        log("store: [%s] closing; the file never opened for writing, and nothing of this run "
            "waited to be saved in it",
            waitingFor_.c_str());
    }
    kept_.clear();
    unsaved_.clear();
    waitingFor_.clear();
    savingFails_ = false;
    dropConnection();
    path_.clear();
}

bool KeyValueStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure(sql, path_.empty() ? "memory" : path_);
    return false;
}

void KeyValueStore::rollBack() {
    ++revision_;
    execute("ROLLBACK TO record");
    execute("RELEASE record");
    if (transactionDepth_ == 0 && !sqlite3_get_autocommit(db_)) execute("ROLLBACK");
}

void KeyValueStore::checkpoint() {
    if (path_.empty()) return;
    // Truncating, so no frame the file already holds stays in the log (WalDamage.h).
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        log("store: [%s] checkpoint failed (%s)", path_.c_str(), sqlite3_errmsg(db_));
}

}  // namespace engine
