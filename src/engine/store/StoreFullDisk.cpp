// The store's fallback when saving fails (a full disk): writes kept in memory, the log's space
// given back, and the kept transactions saved once writing works again.
#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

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

bool KeyValueStore::commitAgain() {
    if (freeLogSpace() && saveTransaction(transactionWrites_)) return true;
    keepUnsaved(transactionWrites_);
    return false;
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

}  // namespace engine
