// Inside the store only: what its connection, repair, full-disk and public parts share.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine::storesql {

inline void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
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

}  // namespace engine::storesql

namespace engine {

// The store's cached statements, prepared once per connection (StoreConnection.cpp).
struct KeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* add = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* damaged = nullptr;
    sqlite3_stmt* drop = nullptr;

    int prepare(sqlite3* db);
    ~Statements();
};

}  // namespace engine
