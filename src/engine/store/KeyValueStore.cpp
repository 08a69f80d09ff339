// The persistent key-value settings store on SQLite: open and close, typed reads and writes,
// additions and transactions. Its connection, repair and full-disk parts have files of their own.
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextNumber.h"
#include "engine/store/StoreSql.h"
#include "engine/store/StoreValue.h"

namespace engine {
namespace {

// The type names stored next to each value; readable when someone opens the file by hand.
constexpr const char* kTypeNames[] = {"integer", "bool", "float", "string"};

}  // namespace

using storesql::bindText;
using storesql::StatementUse;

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

void KeyValueStore::warnIfUnopened() {
    if (!path_.empty() || warnedUnopened_) return;
    warnedUnopened_ = true;
    log("store: [memory] used before open; values stay in memory until the store is opened");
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

}  // namespace engine
