// The persistent key-value settings store on SQLite: connection, recovery, typed reads and writes.
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps typed values in one SQLite table, held in a file after a successful open() and in an
// in-memory database otherwise, so reads and writes run the same code in both states. An empty
// path_ marks the memory state. Getters go through read() and then a conversion to the type asked
// for; setters go through write(). All share one connection and its cached statements behind the
// recursive mutex. A failed statement raises failures_, by which runInTransaction learns that
// something in its body went wrong and rolls back. open() and close() replace the connection and
// are refused during a transaction.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// The type names stored next to each value; readable when someone opens the file by hand.
constexpr const char* kTypeNames[] = {"integer", "bool", "float", "string"};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "name TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

// The stored value is converted to an integer in SQL by the same rule as getIntegerForKey
// (CAST takes the leading integer of a text, truncates a real), so the addition stays one
// statement and never races another thread's write.
constexpr const char* kAddSql =
    "INSERT INTO entries(name, type, value) VALUES(?1, 'integer', ?2) "
    "ON CONFLICT(name) DO UPDATE SET type = 'integer', "
    "value = MAX(-2147483648, MIN(2147483647, "
    "MAX(-2147483648, MIN(2147483647, COALESCE(CAST(value AS INTEGER), 0))) + ?2)) "
    "RETURNING value";

// Skips the space and the characters from tab to carriage return by value, so the result does not
// depend on the locale.
std::string_view skipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    return text.substr(i);
}

// Takes 64 bits so that a sum or a stored number beyond the 32-bit range can be cut to its limits:
// 3000000000 becomes 2147483647.
std::int32_t clampToInt(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp(v, kIntMin, kIntMax));
}

// Optional sign and leading decimal digits; saturates instead of overflowing.
std::optional<std::int32_t> leadingInteger(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        // The cap is one above kIntMax because the lowest integer is -2147483648. Capping at each
        // digit also keeps the product far inside 64 bits however long the text is: "99999999999"
        // stops at 2147483648 and clampToInt makes it 2147483647.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[digits] - '0'), kIntMax + 1);
    }
    if (digits == 0) return std::nullopt;
    return clampToInt(negative ? -magnitude : magnitude);
}

// The longest leading decimal number (locale-independent); "1.5x" reads 1.5.
std::optional<double> leadingNumber(std::string_view text) {
    text = skipSpace(text);
    // from_chars accepts a leading '-' but not a '+', so the plus is taken off first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// The four-iterator std::equal compares lengths too, so "true1" does not equal "true". tolower
// needs the cast because a negative char is outside its domain.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// No value means that there is no integer reading, and the getter then gives the caller's default.
std::optional<std::int32_t> asInteger(const KeyValueStore::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&v)) {
        if (std::isnan(*f)) return std::nullopt;
        double t = std::trunc(static_cast<double>(*f));
        // Clamps before the cast, since converting a double outside the target's range is
        // undefined: -2.7 gives -2 and 3e9 gives 2147483647.
        return static_cast<std::int32_t>(std::clamp(t, double(kIntMin), double(kIntMax)));
    }
    return leadingInteger(std::get<std::string>(v));
}

std::optional<bool> asBool(const KeyValueStore::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i != 0;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    const std::string& s = std::get<std::string>(v);
    if (equalsIgnoringCase(s, "true")) return true;
    if (equalsIgnoringCase(s, "false")) return false;
    // Only text that is neither word gets here: "0.0" reads as false, "2x" as true, and "yes" has
    // no reading.
    if (auto n = leadingNumber(s)) return *n != 0.0;
    return std::nullopt;
}

// A float holds 24 significant bits, so a large integer may be rounded: 16777217 reads as
// 16777216.
std::optional<float> asFloat(const KeyValueStore::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto n = leadingNumber(std::get<std::string>(v))) return static_cast<float>(*n);
    return std::nullopt;
}

std::string asString(const KeyValueStore::Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* f = std::get_if<float>(&v)) {
        char buffer[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // float, such as "0.1" for 0.1f.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::get<std::string>(v);
}

// Reads the value column of a row by the type it was written as.
KeyValueStore::Value columnValue(sqlite3_stmt* stmt, std::string_view type, int column) {
    if (type == "bool") return sqlite3_column_int64(stmt, column) != 0;
    if (type == "float") {
        // SQLite stores a NaN as NULL.
        if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nanf("");
        return static_cast<float>(sqlite3_column_double(stmt, column));
    }
    // The column holds 64 bits, so a number put there by other means may be too wide for the value
    // type.
    if (type == "integer") return clampToInt(sqlite3_column_int64(stmt, column));
    // The text must be fetched before its byte count, so that the count is that of the UTF-8 form.
    // With the count, a string keeps any zero bytes inside it. A type name not matched above also
    // ends here, as a string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call. Its length
// is passed, as a view has no terminating zero.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets a cached statement when the operation using it ends, whatever the path out.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        // A SELECT stopped on a row would otherwise keep its read transaction open and hold back
        // checkpoints. Clearing the bindings frees the copied texts, which a reset alone keeps.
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
    // The low byte is the primary result code; masking lets an extended code such as
    // SQLITE_CORRUPT_INDEX (779, low byte 11) count as SQLITE_CORRUPT.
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

}  // namespace

// The statements belong to one connection: they are prepared after it has its table and must be
// finalized before it is closed.
struct KeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* all = nullptr;

    int prepare(sqlite3* db) {
        const std::pair<sqlite3_stmt**, const char*> sources[] = {
            {&get, "SELECT type, value FROM entries WHERE name = ?1"},
            {&set,
             "INSERT INTO entries(name, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(name) "
             "DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&add, kAddSql},
            {&has, "SELECT 1 FROM entries WHERE name = ?1"},
            {&all, "SELECT name, type, value FROM entries ORDER BY name"},
        };
        for (auto [target, sql] : sources) {
            // The first failure leaves the later pointers null. The destructor copes with that, as
            // finalizing a null statement does nothing.
            int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, add, has, all}) sqlite3_finalize(s);
    }
};

// Starting in memory gives db_ and statements_ a value from the first moment, so reads and writes
// need no check for a missing connection.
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

// Replaces the current connection by one on the file at path, falling back to memory when that
// fails. A transaction's savepoint lives on the old connection, so the swap is refused while one
// is open.
bool KeyValueStore::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        log("store: [%s] open inside a transaction refused; open the store before using it",
            path.c_str());
        return false;
    }
    // Values set before the file was open are newer than the file's; carry them over.
    std::map<std::string, Value> earlier =
        path_.empty() ? allEntries() : std::map<std::string, Value>();
    // The memory database vanishes with its connection, so its entries had to be copied out before
    // this. Values of a file that was open are not carried over.
    closeConnection();
    bool inFile = openFile(path);
    if (!inFile) {
        log("store: [%s] cannot keep values in a file; they will not survive this run",
            path.c_str());
        openMemory();
        // Set after openMemory(), which clears it: the message above has already told of the
        // fallback, so the next use need not warn again.
        warnedUnopened_ = true;
    }
    if (!earlier.empty()) {
        // One transaction covers the whole copy, so the file takes one commit and not one for each
        // value. The writes reach the new connection, be it the file or memory.
        runInTransaction([&] {
            for (const auto& [key, value] : earlier) write(key, value);
            return true;
        });
        log("store: [%s] %zu values set before opening written into it", path.c_str(),
            earlier.size());
    }
    return inFile;
}

// Leaves an empty memory store behind, so calls after close() still work; what they set is carried
// into the next file opened.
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

// Opens, configures and checks a database and prepares its statements. It succeeds completely or
// closes the connection again, leaving db_ null, the reason in why and a result code for
// openFile() to judge. It expects no connection to be open when called.
int KeyValueStore::connect(const std::string& path, std::string& why) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite may open a write-protected file read-only and still report success, so the outcome is
    // asked for here.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        rc = SQLITE_READONLY;
        why = "opened read-only: the file cannot be written";  // sqlite3_errmsg says "not an error"
    }
    if (rc == SQLITE_OK) {
        // Set before the first statement, so that the setup too waits up to five seconds for a
        // lock held by another connection.
        sqlite3_busy_timeout(db_, 5000);
        // The schema comes last but before the statements are prepared, since preparing them needs
        // the table. An in-memory database keeps its own journal mode without reporting an error.
        const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
        for (const char* sql : setup) {
            rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) break;
        }
    }
    if (rc == SQLITE_OK) {
        // The full check, not quick_check: a record whose keys are out of order passes the quick
        // one, and then a lookup misses a key the next insert duplicates. The record is small.
        std::string result;
        rc = sqlite3_exec(
            db_, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
        // A sound database gives the single row "ok"; each problem found is a row of its own, and
        // the callback joins them into the reason.
        if (rc == SQLITE_OK && result != "ok") {
            rc = SQLITE_CORRUPT;
            why = "integrity check: " + result;
        }
    }
    if (rc == SQLITE_OK) {
        statements_ = std::make_unique<Statements>();
        rc = statements_->prepare(db_);
    }
    if (rc != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before closeConnection() frees
        // it.
        if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeConnection();
    }
    return rc;
}

// Tries the path, and if what lies there is unusable, renames it and tries once more with nothing
// in the way. path_ is set only after success, so a failed attempt still counts as memory.
bool KeyValueStore::openFile(const std::string& path) {
    std::string why;
    int rc = connect(path, why);
    if (rc == SQLITE_OK) {
        path_ = path;
        return true;
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as something to move
    // aside. With nothing at the path, as when its folder is missing, there is nothing to rename
    // and the failure is final.
    if (!meansUnusableFile(rc) || !fs::exists(fs::symlink_status(path, ec))) {
        log("store: [%s] cannot open (%s)", path.c_str(), why.c_str());
        return false;
    }
    log("store: [%s] unusable (%s); moving it aside and starting a fresh record", path.c_str(),
        why.c_str());
    for (int n = 1;; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        // Takes the first free number, so earlier files are kept: with ".corrupt-1" present, this
        // one becomes ".corrupt-2".
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (ec) {
            log("store: [%s] cannot move aside (%s)", path.c_str(), ec.message().c_str());
            return false;
        }
        // The journal files belong to the old database; keep them beside it under its new name.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
        }
        log("store: [%s] kept as %s", path.c_str(), aside.c_str());
        break;
    }
    why.clear();
    rc = connect(path, why);
    if (rc != SQLITE_OK) {
        log("store: [%s] cannot create a fresh record (%s)", path.c_str(), why.c_str());
        return false;
    }
    path_ = path;
    return true;
}

void KeyValueStore::openMemory() {
    std::string why;
    int rc = connect(":memory:", why);
    assert(rc == SQLITE_OK && "an in-memory database always opens");
    (void)rc;
    path_.clear();
    // Each new memory database may warn once about use before open().
    warnedUnopened_ = false;
}

void KeyValueStore::closeConnection() {
    // Counted even when no connection is open, so a cache made before the swap is seen to be
    // stale.
    ++revision_;  // whatever comes next holds other values
    if (!db_) return;
    // Must come before path_ is cleared, as checkpoint() does nothing without a path, and before
    // the connection goes.
    if (!path_.empty()) checkpoint();
    // Finalizes the statements first; with any left, sqlite3_close_v2 would put off the real
    // closing until they were gone.
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
}

void KeyValueStore::warnIfUnopened() {
    if (!path_.empty() || warnedUnopened_) return;
    warnedUnopened_ = true;
    log("store: [memory] used before open; values stay in memory until the store is opened");
}

void KeyValueStore::noteFailure(const char* what, const std::string& key) {
    // Counted apart from the log because runInTransaction compares this number before and after
    // its body.
    ++failures_;
    log("store: [%s] %s failed (%s)", key.c_str(), what, sqlite3_errmsg(db_));
}

// False means that the key is absent or the read failed, and the getter then returns its default.
// Only the failure is counted, so inside a transaction it causes a rollback while a missing key
// does not.
bool KeyValueStore::read(const std::string& key, Value& out) {
    warnIfUnopened();
    StatementUse stmt(statements_->get);
    bindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        noteFailure("read", key);
        return false;
    }
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    out = columnValue(stmt, type ? type : "", 1);
    return true;
}

// Inserts the key or replaces both its type and its value. Outside runInTransaction the statement
// commits by itself.
void KeyValueStore::write(const std::string& key, const Value& value) {
    warnIfUnopened();
    StatementUse stmt(statements_->set);
    bindText(stmt, 1, key);
    // The variant's index picks the name, so kTypeNames must keep the order of the alternatives in
    // Value. The names are constants, so SQLite may use them without a copy.
    sqlite3_bind_text(stmt, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                bindText(stmt, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                // SQLite stores a double, which holds every float exactly, so the value comes back
                // unchanged.
                sqlite3_bind_double(stmt, 3, static_cast<double>(v));
            } else {
                sqlite3_bind_int64(stmt, 3, static_cast<std::int64_t>(v));
            }
        },
        value);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        noteFailure("write", key);
        return;
    }
    // Raised only after the statement has succeeded; a refused write leaves cached values valid.
    ++revision_;
}

std::int32_t KeyValueStore::getIntegerForKey(const std::string& key, std::int32_t defaultValue) {
    std::lock_guard lock(mutex_);
    Value v;
    // The default serves two cases: no such key, and a value with no integer reading, such as
    // "abc".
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

// A new key starts at delta; an existing one is converted, added to and clamped inside the
// statement. A stored "12abc" plus 3 gives 15, and 2147483647 plus 1 stays 2147483647.
std::int32_t KeyValueStore::addIntegerForKey(const std::string& key, std::int32_t delta) {
    std::lock_guard lock(mutex_);
    warnIfUnopened();
    StatementUse stmt(statements_->add);
    bindText(stmt, 1, key);
    sqlite3_bind_int64(stmt, 2, delta);
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        noteFailure("add", key);
        return 0;
    }
    std::int32_t result = clampToInt(sqlite3_column_int64(stmt, 0));
    // RETURNING hands the row out before the statement finishes; it commits on the final step.
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        noteFailure("add", key);
        return result;
    }
    ++revision_;
    return result;
}

bool KeyValueStore::hasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    warnIfUnopened();
    StatementUse stmt(statements_->has);
    bindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) noteFailure("lookup", key);
    // A failed look-up is logged and answers false, as an absent key does.
    return rc == SQLITE_ROW;
}

// Locks again when open() calls it, which the recursive mutex allows. It does not warn about an
// unopened store, so open() can collect the early values without logging a use of its own.
std::map<std::string, KeyValueStore::Value> KeyValueStore::allEntries() {
    std::lock_guard lock(mutex_);
    std::map<std::string, Value> entries;
    StatementUse stmt(statements_->all);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(name ? name : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        entries.emplace(std::move(key), columnValue(stmt, type ? type : "", 2));
    }
    // The loop also ends on an error; the rows read up to then are still returned.
    if (rc != SQLITE_DONE) noteFailure("listing", "*");
    return entries;
}

bool KeyValueStore::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure(sql, path_.empty() ? "memory" : path_);
    return false;
}

// Holds the mutex through the whole body, so other threads wait, while the body can call the store
// again from this thread. The outermost savepoint starts the transaction and its release commits;
// a nested one only joins its writes to the outer. The shared name is no problem, as SQLite takes
// the most recent savepoint that bears it.
bool KeyValueStore::runInTransaction(const std::function<bool()>& body) {
    std::lock_guard lock(mutex_);
    warnIfUnopened();
    // A failure in a nested call also counts for the outer one: if both began at 4 and a write
    // makes it 5, both roll back, even if the body ignores the inner result. A nested body that
    // merely returns false undoes its own writes alone.
    const int failuresBefore = failures_;
    if (!execute("SAVEPOINT record")) return false;
    ++transactionDepth_;
    bool ok = false;
    try {
        ok = body();
    } catch (...) {
        --transactionDepth_;
        // The writes in the body had raised the count already, and a cache may have been filled
        // from them; undoing them is one more change.
        ++revision_;
        execute("ROLLBACK TO record");
        execute("RELEASE record");
        throw;
    }
    --transactionDepth_;
    // The release runs only if the body agreed and nothing failed. At the outermost level it is
    // the commit, so it can fail itself and lead to the rollback below.
    ok = ok && failures_ == failuresBefore && execute("RELEASE record");
    if (!ok) {
        ++revision_;
        // Rolling back to a savepoint undoes its writes but leaves it on the stack; the release
        // takes it off.
        execute("ROLLBACK TO record");
        execute("RELEASE record");
        // If the release could not end the transaction, a plain ROLLBACK does, or later writes
        // would join it and stay uncommitted.
        if (transactionDepth_ == 0 && !sqlite3_get_autocommit(db_)) execute("ROLLBACK");
    }
    if (transactionDepth_ == 0 && flushPending_) {
        flushPending_ = false;
        checkpoint();
    }
    return ok;
}

void KeyValueStore::flush() {
    std::lock_guard lock(mutex_);
    if (transactionDepth_ > 0) {
        // A checkpoint cannot run while this connection is writing in a transaction, so the
        // request waits for the outermost one to end.
        flushPending_ = true;
        return;
    }
    checkpoint();
}

// With synchronous=NORMAL a commit does not sync the log. The full checkpoint syncs it and copies
// it into the database file, which makes earlier commits withstand a power loss. A failure is
// logged but leaves failures_ alone.
void KeyValueStore::checkpoint() {
    if (path_.empty()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK)
        log("store: [%s] checkpoint failed (%s)", path_.c_str(), sqlite3_errmsg(db_));
}

}  // namespace engine
