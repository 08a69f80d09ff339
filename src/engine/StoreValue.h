// The values of the settings store: the four types a value is written as, the rules that read
// one as another (the table in KeyValueStore.h), and a value read back from a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3_stmt;

namespace engine {

using StoreValue = std::variant<std::int32_t, bool, float, std::string>;

// A value read as another type; nothing where the table gives the caller's default.
std::optional<std::int32_t> asInteger(const StoreValue& v);
std::optional<bool> asBool(const StoreValue& v);
std::optional<float> asFloat(const StoreValue& v);
std::string asString(const StoreValue& v);

// The value column of a row, read by the type it was written as.
StoreValue columnValue(sqlite3_stmt* stmt, std::string_view type, int column);

}  // namespace engine
