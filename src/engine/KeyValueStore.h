// The persistent key-value settings store: typed values in a SQLite database, safe from any thread.
//
// Durability. The database runs in WAL mode with synchronous=NORMAL and every set is its own
// committed transaction, so a value whose setter has returned survives a crash or a kill of the
// process. flush() runs a full WAL checkpoint, which also makes it survive a power loss, and
// writes the backup copy.
//
// Threads. One connection behind one (recursive) mutex serves every thread. addIntegerForKey is a
// single SQL statement, so concurrent additions never lose an update.
//
// Types. Each value is stored with the type it was written as. Reading it as another type converts:
//
//   stored \ read as   integer (int32)          bool                    float          string
//   integer            itself                   != 0                    (float)v       "%d"
//   bool               0 / 1                    itself                  0.0 / 1.0 "true"/"false"
//   float              truncated toward 0,      != 0 (NaN: true)        itself         shortest
//   text
//                      clamped; NaN: default                                           that reads
//                      back
//   string             leading integer prefix   "true"/"false" (any     leading number itself
//                      ("12abc" -> 12, " -3"    case), else its number  ("1.5x"->1.5)
//                      -> -3), clamped; no      != 0; no number:
//                      digits: the default      the default
//
// A key that was never written reads as the caller's default. addIntegerForKey reads the stored
// value by the same integer rule, except that a value with no integer reading counts as 0; the sum
// saturates at the 32-bit limits and the key becomes an integer.
//
// Damage. SQLite keeps no checksums of its pages, so every row carries a CRC-32 of its name, type
// and value (the rule lives in RowChecksum.h), checked on every read. A row that fails it is
// logged, dropped, and restored from the backup when the backup holds it; otherwise the key reads
// as never written. Opening checks the whole record: SQLite's full integrity check, every row's
// checksum, and the write-ahead log for a damaged frame that would make SQLite drop later
// acknowledged writes in silence (WalDamage.h). Keys the backup holds and the record lacks are
// restored too (no key is ever removed, so such a key was lost). One log line says what was
// restored. A record written before rows had checksums gains them on open, every key kept.
//
// Backup. Every flush(), and the close, writes "<path>.backup" with SQLite's online backup: into
// "<path>.backup-new", renamed over the old copy only when whole, after repairing any damaged
// row so damage is never copied. A database that is unusable (garbage bytes, a folder in its
// place, damaged pages, a damaged log) is moved aside to "<path>.corrupt-<n>" together with its
// -wal and -shm, logged, and the record is rebuilt from the backup. A damaged backup is moved
// aside to "<path>.backup.corrupt-<n>"; with both damaged the record starts fresh and both
// files are kept. If no file can be made at all (an unwritable folder) the store keeps working
// in memory and logs that its values will not survive the process. Failures never throw.
//
// A full disk. A write the file refuses (no space, an I/O error) is tried once more after a
// checkpoint that truncates the log; if that fails too, the value is kept in memory, newer than
// the file, and every read returns it, so the game goes on with what it set. A transaction the
// disk refuses is kept in memory whole. savingFails() is true while anything is kept so (the
// game shows a notice); each later write tries to save everything kept, and the first that lands
// ends the failing state. Failures are logged once per kind until saving works again.
//
// Before open(). A store that has not been opened keeps its values in memory and logs the first
// such use; open() then writes every value set so far into the file (they are later than anything
// the file holds), so nothing set before the game opened its record is lost silently.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
  public:
    using Value = std::variant<std::int32_t, bool, float, std::string>;

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The process-wide store (never destroyed); the game opens it in the writable folder at launch
    // and may close() it at shutdown.
    static KeyValueStore& shared();

    // Opens (or creates) the database file at path, closing any file open before. Returns true
    // when the values live in a file, false when the store fell back to memory.
    bool open(const std::string& path);
    // Checkpoints and closes the file; later uses go to memory again, as before open().
    void close();
    bool isOpen() const;
    std::string path() const;

    std::int32_t getIntegerForKey(const std::string& key, std::int32_t defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setIntegerForKey(const std::string& key, std::int32_t value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Adds delta to the key's integer in one statement and returns the new value.
    std::int32_t addIntegerForKey(const std::string& key, std::int32_t delta);

    bool hasKey(const std::string& key);
    // Every key with its value in the type it was written as, ordered by key.
    std::map<std::string, Value> allEntries();

    // Runs body inside one transaction: every set it makes (on this thread) joins the transaction,
    // and other threads wait until it ends. Commits when body returns true and no statement
    // failed; otherwise rolls everything back. Returns true when committed to the file. When the
    // disk refuses the commit, the writes are kept in memory whole (see A full disk) and it
    // returns false. Nests (savepoints).
    bool runInTransaction(const std::function<bool()>& body);

    // Makes everything written durable against power loss (a full WAL checkpoint) and writes the
    // backup copy. Inside a transaction this runs when the outermost transaction commits.
    void flush();

    // Called after each write outside a transaction, each committed transaction and each flush
    // has reached the file: the browser copies the file to its own storage then. Empty: nobody.
    void setSavedListener(std::function<void()> listener);

    // Counts every change of what a read may return: each set and addition that reached the
    // store, each open and close, each rolled-back transaction. A cache of values stays valid
    // while the count it saw stays the same.
    std::uint64_t revision() const { return revision_.load(); }

    // True while some value could not be written to the file (a full disk, an I/O error) and
    // lives only in memory, or while the copy of the file the platform keeps is refused; false
    // again once every such value is saved and the copy lands. Safe to poll from any thread, once
    // a frame.
    bool savingFails() const { return savingFails_.load() || copyRefused_.load(); }
    // The browser keeps the file in its own storage, which a private window or a refused quota
    // denies it: the values then last only as long as the page, as a full disk's do.
    void setCopyRefused(bool refused) { copyRefused_.store(refused); }

  private:
    struct Statements;
    using Writes = std::vector<std::pair<std::string, Value>>;

    int connect(const std::string& path, std::string& why);
    int addChecksumColumn();
    bool openFile(const std::string& path);
    void openMemory();
    void closeConnection();
    void warnIfUnopened();
    void noteFailure(const char* what, const std::string& key);

    // Damage: rows whose checksum fails, repaired from the backup.
    std::vector<std::string> damagedRows();
    void dropRow(const std::string& key);
    bool rowPresent(const std::string& key);
    void repairRows(const std::vector<std::string>& damaged);
    void reconcileWithBackup(bool rebuilding);
    std::string restoreFromBackup(const std::function<bool(const std::string&)>& want,
                                  std::vector<std::string>& restored);
    void makeBackup();

    bool read(const std::string& key, Value& out);
    bool hasRow(const std::string& key);
    bool writeRow(const std::string& key, const Value& value);
    void write(const std::string& key, const Value& value);
    std::optional<std::int32_t> addRow(const std::string& key, std::int32_t delta);

    // A disk that refuses writes: free the log and try once more, else keep values in memory.
    bool freeLogSpace();
    void keepUnsaved(const Writes& writes);
    void saveUnsaved();
    bool commitAgain();

    bool execute(const char* sql);
    void rollBack();
    void flushNow();
    void checkpoint();
    void tellSaved();

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::string path_;
    bool warnedUnopened_ = false;
    int transactionDepth_ = 0;
    std::function<void()> savedListener_;
    int failures_ = 0;
    bool flushPending_ = false;
    std::atomic<std::uint64_t> revision_{0};
    // Values newer than the file, which it refused; reads see them first.
    std::map<std::string, Value> unsaved_;
    // Every write of the open transaction, as the value it left (an addition as its sum).
    Writes transactionWrites_;
    std::set<std::string> loggedFailures_;
    int quietFailures_ = 0;
    std::atomic<bool> savingFails_{false};
    std::atomic<bool> copyRefused_{false};
};

}  // namespace engine
