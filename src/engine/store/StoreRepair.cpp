// Damage and repair of the store's record: rebuilding it from what its files hold, rows that fail
// their checksum, and the backup that restores them.
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/RecordSources.h"
#include "engine/store/StoreFiles.h"
#include "engine/store/StoreSql.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How many names a log line spells out before it only counts the rest.
constexpr size_t kNamesLogged = 8;

// Ten names a to j give "a, b, c, d, e, f, g, h, ... 2 more"; eight give no tail, and none give an
// empty text.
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

}  // namespace

using storesql::bindText;
using storesql::StatementUse;

// Returns true when a fresh file at path holds the record, and false when the store plays on in
// memory through runOnReadings. The argument why is this function's own copy, reused for the
// message of each later step.
bool KeyValueStore::rebuild(const std::string& path, std::string why) {
    log("store: [%s] unusable (%s); moving it aside and rebuilding the record from what its "
        "files hold",
        path.c_str(), why.c_str());
    LogLoss loss;
    // The files are read before anything is renamed: after moveAside they are no longer found
    // under path.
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
    // A backup that could be read stays where it is. An unusable one is moved aside, since the
    // next writeBackup would rename its new copy over it.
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
    // Set before the rows are written, because writeReadings names path_ in its log lines.
    path_ = path;
    // One transaction around all the rows, so they reach the file together and not with a commit
    // for each.
    execute("BEGIN");
    const std::string from = writeReadings(readings, nullptr);
    execute("COMMIT");
    // The rows came in through writeRow and not through write(), which does its own counting, so
    // the change is counted here.
    ++revision_;
    log("store: [%s] record rebuilt: %s", path.c_str(), from.c_str());
    // Damage to the log is told only when there was a log. A broken header is named in place of
    // the count of lost frames.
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

// Readings must come newest first, since the first one to hold a key decides its value. With kept
// given, the rows are also collected there in the order written. If the first reading holds a and
// b and the second b and c, the result reads "2 values restored from" the first, ", 1 from" the
// second "(c)".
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
            // insert reports false for a key already taken, so an older value never overwrites a
            // newer one.
            if (!taken.insert(key).second) continue;
            names.push_back(key);
            if (kept) kept->emplace_back(key, value);
            writeRow(key, value);
        }
        // A reading that added no key of its own is left out of the summary.
        if (names.empty()) continue;
        // The newest reading gives the record; an older one only keys the newer lacked.
        if (from.empty()) {
            from = std::to_string(names.size()) + " values restored from " + reading.source;
        } else {
            from += ", " + std::to_string(names.size()) + " from " + reading.source + " (" +
                    listNames(names) + ")";
        }
    }
    // Still empty only when no reading gave a single row; the text then says whether a backup was
    // among them.
    if (!from.empty()) return from;
    bool backupSeen = false;
    for (const RecordReading& reading : readings) backupSeen |= reading.source == kBackupSource;
    return std::string("0 values restored from no backup ") +
           (backupSeen ? "(it was damaged too)" : "(none made yet)");
}

// Puts an in-memory database in place of the connection and fills it from the readings. keepAll
// says whether the rows must also be saved later: false while the files still lie at path and hold
// them, true once those were moved aside.
void KeyValueStore::runOnReadings(const std::string& path, const std::string& why,
                                  const std::vector<RecordReading>& readings, bool keepAll) {
    dropConnection();
    openMemory();
    Writes rows;
    const std::string from = writeReadings(readings, &rows);
    // While path_ is empty, keepUnsaved names this path in its log line, so it is set before that
    // call.
    waitingFor_ = path;
    warnedUnopened_ = true;
    lastReopen_ = std::chrono::steady_clock::now();
    // Rows read from files that were moved aside are the record's only copy: they are saved
    // first, as one transaction, when a file can be made.
    if (keepAll) keepUnsaved(rows);
    // keepUnsaved sets this only when it is handed rows; here it must hold for an empty record and
    // without keepAll as well.
    savingFails_ = true;
    ++revision_;
    log("store: [%s] cannot open for writing (%s); playing on with %s, kept in memory, and "
        "trying the file again until it opens",
        path.c_str(), why.c_str(), from.c_str());
}

// The names are gathered into a list first, so the callers drop rows only after this query has
// been reset.
std::vector<std::string> KeyValueStore::damagedRows() {
    std::vector<std::string> names;
    StatementUse stmt(statements_->damaged);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Read as a blob with its byte count, a damaged name comes through byte for byte, zero
        // bytes included. SQLite gives a null pointer for an empty blob, hence the "" below.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
        names.emplace_back(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    return names;
}

void KeyValueStore::dropRow(const std::string& key) {
    StatementUse stmt(statements_->drop);
    bindText(stmt, 1, key);
    // A failed drop is counted and logged, and the caller goes on with its next key.
    if (sqlite3_step(stmt) != SQLITE_DONE) noteFailure("drop", key);
}

bool KeyValueStore::rowPresent(const std::string& key) {
    StatementUse stmt(statements_->has);
    bindText(stmt, 1, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

// Handles just the keys it is given, unlike reconcileWithBackup, which finds the damaged ones
// itself and also looks for missing keys.
void KeyValueStore::repairRows(const std::vector<std::string>& damaged) {
    // The rows go before the backup is asked, so a key it cannot give back reads as never written
    // and not as a damaged value.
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
    // A record that needed nothing leaves no log line and keeps its revision.
    if (damaged.empty() && restored.empty()) return;
    log("store: [%s] %zu values failed their checksum (%s); %zu values restored from %s (%s)",
        path_.c_str(), damaged.size(), listNames(damaged).c_str(), restored.size(), from.c_str(),
        listNames(restored).c_str());
    ++revision_;
}

// Writes back each sound row of the backup whose key want accepts, adds the key to restored once
// it is written, and returns the words the callers' log lines use for the source.
std::string KeyValueStore::restoreFromBackup(const std::function<bool(const std::string&)>& want,
                                             std::vector<std::string>& restored) {
    const std::string backupPath = backupPathFor(path_);
    std::error_code ec;
    if (!fs::exists(backupPath, ec)) return "no backup (none made yet)";
    BackupFile backup;
    std::string why;
    if (!backup.open(backupPath, why)) {
        // Moving the bad copy away frees the name for the next makeBackup; why changes only if the
        // move fails.
        const std::string aside = moveAside(backupPath, why);
        log("store: [%s] backup unusable (%s); kept as %s", path_.c_str(), why.c_str(),
            aside.c_str());
        return "no backup (it was damaged too)";
    }
    const int damaged = backup.forEachSoundRow([&](sqlite3_stmt* row) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_blob(row, 0));
        const std::string key(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        if (!want(key)) return;
        // Made anew for each row, so the cached statement is reset and its bindings cleared before
        // the next one.
        StatementUse set(statements_->set);
        bindText(set, 1, key);
        // Binding the column's value as it stands keeps its SQLite type, with no case for each
        // type. The bind takes its own copy, so the backup's query can move on.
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
    // A failure is only logged: the record is untouched, and the previous backup stays because
    // writeBackup renames only a finished copy over it.
    if (!writeBackup(db_, backupPathFor(path_), why))
        log("store: [%s] backup not written (%s)", path_.c_str(), why.c_str());
}

}  // namespace engine
