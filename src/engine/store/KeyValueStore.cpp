// The persistent key-value settings store on SQLite: connection, recovery, typed reads and writes.
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextNumber.h"
#include "engine/store/RecordSources.h"
#include "engine/store/RowChecksum.h"
#include "engine/store/StoreFiles.h"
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

// The type names stored next to each value; readable when someone opens the file by hand.
constexpr const char* kTypeNames[] = {"integer", "bool", "float", "string"};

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

void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a cached statement when the operation using it ends, whatever the path out.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator->() const { return stmt_; }
    operator sqlite3_stmt*() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_;
};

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

// How many names a log line spells out before it only counts the rest.
constexpr size_t kNamesLogged = 8;

std::string listNames(const std::vector<std::string>& names) {
    std::string list;
    for (size_t i = 0; i < names.size() && i < kNamesLogged; ++i) {
        if (i > 0) list += ", ";
        list += names[i];
    }
    if (names.size() > kNamesLogged)
        list += ", ... " + std::to_string(names.size() - kNamesLogged) + " more";
    return list;
}

// The store's own checkpoint, in place of SQLite's automatic one (which leaves the frames it
// copied in the log): once the log is this long, everything is copied and the log truncated.
constexpr int kLogFramesBeforeCheckpoint = 1000;

int checkpointLongLog(void*, sqlite3* db, const char* name, int frames) {
    if (frames >= kLogFramesBeforeCheckpoint)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return SQLITE_OK;
}

}  // namespace

struct KeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* damaged = nullptr;
    sqlite3_stmt* drop = nullptr;

    int prepare(sqlite3* db) {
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

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, add, has, all, damaged, drop}) sqlite3_finalize(s);
    }
};

#undef PIPPLEFOX_ROW_SOUND

KeyValueStore::KeyValueStore() {
    openMemory();
}

KeyValueStore::~KeyValueStore() {
    closeConnection();
}

KeyValueStore& KeyValueStore::shared() {
    // Never destroyed: a host thread may still credit gold while the process exits. Every set is
    // already committed; close() at shutdown adds the final checkpoint.
    static KeyValueStore* store = new KeyValueStore();
    return *store;
}

bool KeyValueStore::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        log("store: [%s] open inside a transaction refused; open the store before using it",
            path.c_str());
        return false;
    }
    // Values set before the file was open are newer than the file's; carry them over.
    std::map<std::string, Value> earlier =
        path_.empty() && waitingFor_.empty() ? allEntries() : std::map<std::string, Value>();
    closeConnection();
    bool inFile = openFile(path);
    if (!inFile && waitingFor_.empty()) {
        log("store: [%s] cannot keep values in a file; they will not survive this run",
            path.c_str());
        openMemory();
        warnedUnopened_ = true;
    }
    if (!earlier.empty()) {
        runInTransaction([&] {
            for (const auto& [key, value] : earlier) write(key, value);
            return true;
        });
        log("store: [%s] %zu values set before opening written into it", path.c_str(),
            earlier.size());
    }
    return inFile;
}

void KeyValueStore::close() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        log("store: [%s] close inside a transaction refused", path_.c_str());
        return;
    }
    closeConnection();
    openMemory();
}

bool KeyValueStore::isOpen() const {
    std::lock_guard lock(mutex_);
    return !path_.empty();
}

std::string KeyValueStore::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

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

bool KeyValueStore::rebuild(const std::string& path, std::string why) {
    log("store: [%s] unusable (%s); moving it aside and rebuilding the record from what its "
        "files hold",
        path.c_str(), why.c_str());
    LogLoss loss;
    const std::vector<RecordReading> readings = readRecordFiles(path, loss);
    const std::string aside = moveAside(path, why);
    if (aside.empty()) {
        // A folder that takes no change (read-only): play on with what the files hold.
        log("store: [%s] cannot move aside (%s)", path.c_str(), why.c_str());
        runOnReadings(path, why, readings, false);
        return false;
    }
    log("store: [%s] kept as %s", path.c_str(), aside.c_str());
    const std::string backupPath = backupPathFor(path);
    for (const RecordReading& reading : readings) {
        if (reading.source != kBackupSource || reading.usable) continue;
        const std::string backupAside = moveAside(backupPath, why);
        log("store: [%s] backup unusable (%s); kept as %s", path.c_str(), reading.why.c_str(),
            backupAside.c_str());
    }
    why.clear();
    if (connect(path, why) != SQLITE_OK) {
        // Nothing can be made where the record was: play on with what was read, all of it kept
        // for the fresh file to take once one can be made.
        log("store: [%s] cannot create a fresh record (%s)", path.c_str(), why.c_str());
        runOnReadings(path, why, readings, true);
        return false;
    }
    path_ = path;
    execute("BEGIN");
    const std::string from = writeReadings(readings, nullptr);
    execute("COMMIT");
    ++revision_;
    log("store: [%s] record rebuilt: %s", path.c_str(), from.c_str());
    if (loss.logPresent && (loss.framesLost > 0 || loss.headerBroken)) {
        const std::string lost = loss.headerBroken ? "its header is damaged"
                                                   : std::to_string(loss.framesLost) +
                                                         " frames after them are damaged or "
                                                         "follow damage";
        log("store: [%s] its log gave %d whole transactions; %s, and the writes they held are "
            "lost",
            path.c_str(), loss.transactions, lost.c_str());
    }
    return true;
}

std::string KeyValueStore::writeReadings(const std::vector<RecordReading>& readings, Writes* kept) {
    std::set<std::string> taken;
    std::string from;
    for (const RecordReading& reading : readings) {
        if (reading.damagedRows > 0) {
            log("store: [%s] %d rows of %s failed their checksum and were passed over",
                path_.c_str(), reading.damagedRows, reading.source.c_str());
        }
        std::vector<std::string> names;
        for (const auto& [key, value] : reading.rows) {
            if (!taken.insert(key).second) continue;
            names.push_back(key);
            if (kept) kept->emplace_back(key, value);
            writeRow(key, value);
        }
        if (names.empty()) continue;
        // The newest reading gives the record; an older one only keys the newer lacked.
        if (from.empty()) {
            from = std::to_string(names.size()) + " values restored from " + reading.source;
        } else {
            from += ", " + std::to_string(names.size()) + " from " + reading.source + " (" +
                    listNames(names) + ")";
        }
    }
    if (!from.empty()) return from;
    bool backupSeen = false;
    for (const RecordReading& reading : readings) backupSeen |= reading.source == kBackupSource;
    return std::string("0 values restored from no backup ") +
           (backupSeen ? "(it was damaged too)" : "(none made yet)");
}

void KeyValueStore::runOnReadings(const std::string& path, const std::string& why,
                                  const std::vector<RecordReading>& readings, bool keepAll) {
    dropConnection();
    openMemory();
    Writes rows;
    const std::string from = writeReadings(readings, &rows);
    waitingFor_ = path;
    warnedUnopened_ = true;
    lastReopen_ = std::chrono::steady_clock::now();
    // Rows read from files that were moved aside are the record's only copy: they are saved
    // first, as one transaction, when a file can be made.
    if (keepAll) keepUnsaved(rows);
    savingFails_ = true;
    ++revision_;
    log("store: [%s] cannot open for writing (%s); playing on with %s, kept in memory, and "
        "trying the file again until it opens",
        path.c_str(), why.c_str(), from.c_str());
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

void KeyValueStore::warnIfUnopened() {
    if (!path_.empty() || warnedUnopened_) return;
    warnedUnopened_ = true;
    log("store: [memory] used before open; values stay in memory until the store is opened");
}

void KeyValueStore::noteFailure(const char* what, const std::string& key) {
    ++failures_;
    // A full disk fails every write the same way; one line per kind says it, thousands bury it.
    const std::string kind =
        std::string(what) + "/" + std::to_string(sqlite3_extended_errcode(db_));
    if (!loggedFailures_.insert(kind).second) {
        ++quietFailures_;
        return;
    }
    log("store: [%s] %s failed (%s); more such failures are counted, not logged", key.c_str(), what,
        sqlite3_errmsg(db_));
}

std::vector<std::string> KeyValueStore::damagedRows() {
    std::vector<std::string> names;
    StatementUse stmt(statements_->damaged);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
        names.emplace_back(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    return names;
}

void KeyValueStore::dropRow(const std::string& key) {
    StatementUse stmt(statements_->drop);
    bindText(stmt, 1, key);
    if (sqlite3_step(stmt) != SQLITE_DONE) noteFailure("drop", key);
}

bool KeyValueStore::rowPresent(const std::string& key) {
    StatementUse stmt(statements_->has);
    bindText(stmt, 1, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

void KeyValueStore::repairRows(const std::vector<std::string>& damaged) {
    for (const std::string& key : damaged) dropRow(key);
    ++revision_;
    const std::set<std::string> wanted(damaged.begin(), damaged.end());
    std::vector<std::string> restored;
    const std::string from =
        restoreFromBackup([&](const std::string& key) { return wanted.count(key) > 0; }, restored);
    log("store: [%s] %zu values failed their checksum (%s); %zu restored from %s, the rest "
        "read as never written",
        path_.c_str(), damaged.size(), listNames(damaged).c_str(), restored.size(), from.c_str());
}

void KeyValueStore::reconcileWithBackup() {
    const std::vector<std::string> damaged = damagedRows();
    for (const std::string& key : damaged) dropRow(key);
    const std::set<std::string> wanted(damaged.begin(), damaged.end());
    std::vector<std::string> restored;
    // No key is ever removed, so a key the backup holds and the record lacks was lost from it
    // (a flipped bit in its name leaves a row that fails its checksum and the key missing).
    const std::string from = restoreFromBackup(
        [&](const std::string& key) { return wanted.count(key) > 0 || !rowPresent(key); },
        restored);
    if (damaged.empty() && restored.empty()) return;
    log("store: [%s] %zu values failed their checksum (%s); %zu values restored from %s (%s)",
        path_.c_str(), damaged.size(), listNames(damaged).c_str(), restored.size(), from.c_str(),
        listNames(restored).c_str());
    ++revision_;
}

std::string KeyValueStore::restoreFromBackup(const std::function<bool(const std::string&)>& want,
                                             std::vector<std::string>& restored) {
    const std::string backupPath = backupPathFor(path_);
    std::error_code ec;
    if (!fs::exists(backupPath, ec)) return "no backup (none made yet)";
    BackupFile backup;
    std::string why;
    if (!backup.open(backupPath, why)) {
        const std::string aside = moveAside(backupPath, why);
        log("store: [%s] backup unusable (%s); kept as %s", path_.c_str(), why.c_str(),
            aside.c_str());
        return "no backup (it was damaged too)";
    }
    const int damaged = backup.forEachSoundRow([&](sqlite3_stmt* row) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_blob(row, 0));
        const std::string key(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        if (!want(key)) return;
        StatementUse set(statements_->set);
        bindText(set, 1, key);
        sqlite3_bind_value(set, 2, sqlite3_column_value(row, 1));
        sqlite3_bind_value(set, 3, sqlite3_column_value(row, 2));
        if (sqlite3_step(set) == SQLITE_DONE)
            restored.push_back(key);
        else
            noteFailure("restore", key);
    });
    if (damaged > 0) {
        log("store: [%s] %d rows of the backup failed their checksum and were passed over",
            path_.c_str(), damaged);
    }
    return "the backup";
}

void KeyValueStore::makeBackup() {
    std::string why;
    if (!writeBackup(db_, backupPathFor(path_), why))
        log("store: [%s] backup not written (%s)", path_.c_str(), why.c_str());
}

bool KeyValueStore::read(const std::string& key, Value& out) {
    warnIfUnopened();
    if (auto kept = unsaved_.find(key); kept != unsaved_.end()) {
        out = kept->second;
        return true;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        StatementUse stmt(statements_->get);
        bindText(stmt, 1, key);
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) {
            noteFailure("read", key);
            return false;
        }
        if (sqlite3_column_int(stmt, 2)) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = columnValue(stmt, type ? type : "", 1);
            return true;
        }
        sqlite3_reset(stmt);
        repairRows({key});
    }
    return false;
}

bool KeyValueStore::hasRow(const std::string& key) {
    if (unsaved_.count(key)) return true;
    StatementUse stmt(statements_->has);
    bindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        noteFailure("lookup", key);
        return false;
    }
    if (sqlite3_column_int(stmt, 0)) return true;
    sqlite3_reset(stmt);
    repairRows({key});
    return rowPresent(key);
}

bool KeyValueStore::writeRow(const std::string& key, const Value& value) {
    StatementUse stmt(statements_->set);
    bindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                bindText(stmt, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_double(stmt, 3, static_cast<double>(v));
            } else {
                sqlite3_bind_int64(stmt, 3, static_cast<std::int64_t>(v));
            }
        },
        value);
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    noteFailure("write", key);
    return false;
}

void KeyValueStore::write(const std::string& key, const Value& value) {
    warnIfUnopened();
    ++revision_;
    if (transactionDepth_ > 0) {
        // The transaction's writes are remembered so a commit the disk refuses can be kept
        // whole in memory; a value kept there already stays the one reads see.
        transactionWrites_.emplace_back(key, value);
        if (auto kept = unsaved_.find(key); kept != unsaved_.end()) kept->second = value;
        writeRow(key, value);
        return;
    }
    saveEarlier(false);
    if (!keeping() && (writeRow(key, value) || (freeLogSpace() && writeRow(key, value)))) {
        tellSaved();
        return;
    }
    keepUnsaved({{key, value}});
}

bool KeyValueStore::freeLogSpace() {
    if (path_.empty()) return false;
    // A full checkpoint that also truncates the log gives its space back to the disk.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
}

void KeyValueStore::keepUnsaved(const Writes& writes) {
    if (writes.empty()) return;
    kept_.push_back(writes);
    for (const auto& [key, value] : writes) unsaved_[key] = value;
    ++revision_;
    if (!savingFails_) {
        log("store: [%s] saving fails; %zu values are kept in memory until it works again",
            (path_.empty() ? waitingFor_ : path_).c_str(), unsaved_.size());
    }
    savingFails_ = true;
}

void KeyValueStore::saveEarlier(bool now) {
    reopen(now);
    saveUnsaved();
}

void KeyValueStore::saveUnsaved() {
    if (kept_.empty() || path_.empty() || transactionDepth_ > 0) return;
    // Every kept transaction, oldest first, in one commit: the file goes from the record before
    // the first to the record after the last, both states the game was in, and the log takes
    // only the pages they touch (one commit each would fill a small disk's log again).
    Writes all;
    for (const Writes& writes : kept_) all.insert(all.end(), writes.begin(), writes.end());
    if (!saveTransaction(all) && !(freeLogSpace() && saveTransaction(all))) return;
    log("store: [%s] saving works again: %zu values kept in memory saved, %d failures not logged",
        path_.c_str(), unsaved_.size(), quietFailures_);
    kept_.clear();
    unsaved_.clear();
    loggedFailures_.clear();
    quietFailures_ = 0;
    savingFails_ = false;
    tellSaved();
}

bool KeyValueStore::saveTransaction(const Writes& writes) {
    bool saved = execute("BEGIN IMMEDIATE");
    for (auto it = writes.begin(); saved && it != writes.end(); ++it)
        saved = writeRow(it->first, it->second);
    saved = saved && execute("COMMIT");
    if (!saved && !sqlite3_get_autocommit(db_)) execute("ROLLBACK");
    return saved;
}

std::int32_t KeyValueStore::getIntegerForKey(const std::string& key, std::int32_t defaultValue) {
    std::lock_guard lock(mutex_);
    Value v;
    return read(key, v) ? asInteger(v).value_or(defaultValue) : defaultValue;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    Value v;
    return read(key, v) ? asBool(v).value_or(defaultValue) : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard lock(mutex_);
    Value v;
    return read(key, v) ? asFloat(v).value_or(defaultValue) : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    Value v;
    return read(key, v) ? asString(v) : defaultValue;
}

void KeyValueStore::setIntegerForKey(const std::string& key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    write(key, value);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    write(key, value);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    write(key, value);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    write(key, value);
}

std::int32_t KeyValueStore::addIntegerForKey(const std::string& key, std::int32_t delta) {
    std::lock_guard lock(mutex_);
    warnIfUnopened();
    // A damaged row is restored (or dropped) first, so the sum never starts from damage.
    hasRow(key);
    if (transactionDepth_ == 0) saveEarlier(false);
    // Outside a transaction an addition waits behind kept writes like any write; inside one the
    // sum starts from the value reads see.
    if (transactionDepth_ == 0 ? !keeping() : !unsaved_.count(key)) {
        if (auto total = addRow(key, delta)) return *total;
        if (transactionDepth_ == 0 && freeLogSpace()) {
            if (auto total = addRow(key, delta)) return *total;
        }
    }
    // The sum the game goes on with when the disk refuses it, by the same rule as the SQL one.
    Value current;
    const std::int64_t before = read(key, current) ? asInteger(current).value_or(0) : 0;
    const std::int32_t total = clampToInt(before + delta);
    write(key, total);
    return total;
}

std::optional<std::int32_t> KeyValueStore::addRow(const std::string& key, std::int32_t delta) {
    StatementUse stmt(statements_->add);
    bindText(stmt, 1, key);
    sqlite3_bind_int64(stmt, 2, delta);
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        noteFailure("add", key);
        return std::nullopt;
    }
    std::int32_t result = clampToInt(sqlite3_column_int64(stmt, 0));
    // RETURNING hands the row out before the statement finishes; it commits on the final step.
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        noteFailure("add", key);
        return std::nullopt;
    }
    ++revision_;
    if (transactionDepth_ > 0) {
        transactionWrites_.emplace_back(key, Value(result));
    } else {
        tellSaved();
    }
    return result;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    warnIfUnopened();
    return hasRow(key);
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::allEntries() {
    std::lock_guard lock(mutex_);
    if (const std::vector<std::string> damaged = damagedRows(); !damaged.empty())
        repairRows(damaged);
    std::map<std::string, Value> entries;
    StatementUse stmt(statements_->all);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        entries.emplace(std::move(key), columnValue(stmt, type ? type : "", 2));
    }
    if (rc != SQLITE_DONE) noteFailure("listing", "*");
    for (const auto& [key, value] : unsaved_) entries[key] = value;
    return entries;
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

bool KeyValueStore::runInTransaction(const std::function<bool()>& body) {
    std::lock_guard lock(mutex_);
    warnIfUnopened();
    const int failuresBefore = failures_;
    const size_t writesBefore = transactionWrites_.size();
    const std::map<std::string, Value> unsavedBefore = unsaved_;
    const auto undoWrites = [&] {
        transactionWrites_.resize(writesBefore);
        unsaved_ = unsavedBefore;
    };
    if (transactionDepth_ == 0) saveEarlier(false);
    if (!execute("SAVEPOINT record")) return false;
    ++transactionDepth_;
    bool ok = false;
    try {
        ok = body();
    } catch (...) {
        --transactionDepth_;
        rollBack();
        undoWrites();
        throw;
    }
    --transactionDepth_;
    if (!ok) {
        rollBack();
        undoWrites();
    } else if (transactionDepth_ == 0 && keeping()) {
        // Earlier transactions are still kept in memory: this one waits behind them, whole.
        rollBack();
        keepUnsaved(transactionWrites_);
        ok = false;
    } else if (failures_ != failuresBefore || !execute("RELEASE record")) {
        // A write the disk refused: an inner transaction leaves its writes to the outermost,
        // which tries once more after freeing the log and otherwise keeps them all in memory.
        rollBack();
        ok = transactionDepth_ == 0 && commitAgain();
    }
    if (transactionDepth_ == 0) {
        if (ok) tellSaved();
        transactionWrites_.clear();
        if (flushPending_) {
            flushPending_ = false;
            flushNow();
        }
    }
    return ok;
}

bool KeyValueStore::commitAgain() {
    if (freeLogSpace() && saveTransaction(transactionWrites_)) return true;
    keepUnsaved(transactionWrites_);
    return false;
}

void KeyValueStore::flush() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        flushPending_ = true;
        return;
    }
    reopen(true);
    flushNow();
}

void KeyValueStore::flushNow() {
    if (path_.empty()) return;
    saveUnsaved();
    checkpoint();
    // Damage is repaired before the copy is taken, so the backup never inherits it.
    if (const std::vector<std::string> damaged = damagedRows(); !damaged.empty())
        repairRows(damaged);
    makeBackup();
    tellSaved();
}

void KeyValueStore::setSavedListener(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    savedListener_ = std::move(listener);
}

void KeyValueStore::tellSaved() {
    if (savedListener_ && !path_.empty()) savedListener_();
}

void KeyValueStore::checkpoint() {
    if (path_.empty()) return;
    // Truncating, so no frame the file already holds stays in the log (WalDamage.h).
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        log("store: [%s] checkpoint failed (%s)", path_.c_str(), sqlite3_errmsg(db_));
}

}  // namespace engine
