// The player record in memory: typed reads served from a cache of the store, writes that go
// straight through to it, and the transactions that keep writes which belong together (a
// purchase, the banking of a win, a spent life with its time) whole.
//
// A label that shows the gold every frame therefore costs no SQL. The cache follows the store's
// revision, so a value written behind the record's back through the same store (a test, the
// store reopened on another file, a transaction rolled back) is read afresh.
//
// Threads: the host credits gold from its own thread; every call takes the record's lock
// before the store's, so the two never wait on each other in opposite orders.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "record/RecordKeys.h"

namespace record {

class PlayerRecord {
  public:
    using Value = engine::KeyValueStore::Value;

    explicit PlayerRecord(engine::KeyValueStore& store) : store_(store) {}
    PlayerRecord(const PlayerRecord&) = delete;
    PlayerRecord& operator=(const PlayerRecord&) = delete;

    // The key's value, or fallback when the key was never written.
    template <class T>
    T get(const Key<T>& key, const T& fallback = T{}) {
        const std::optional<Value> value = load(key.name, Value(T{}).index());
        return value ? std::get<T>(*value) : fallback;
    }
    // The key's value, or none when the key was never written.
    template <class T>
    std::optional<T> find(const Key<T>& key) {
        const std::optional<Value> value = load(key.name, Value(T{}).index());
        if (!value) return std::nullopt;
        return std::get<T>(*value);
    }
    template <class T>
    void set(const Key<T>& key, const T& value) {
        put(key.name, Value(value));
    }
    // Adds delta in one store statement (safe against a concurrent credit); the new value.
    std::int32_t add(const IntKey& key, std::int32_t delta);

    // Runs body as one transaction: every write in it lands, or none does. Committed unless a
    // write failed; a body that throws rolls back and the exception goes on. True when committed.
    bool transaction(const std::function<void()>& body);
    // Writes every key of the table that has a first-launch value.
    void writeFirstLaunchValues();
    // Makes everything written durable against power loss.
    void flush();

  private:
    std::optional<Value> load(const std::string& name, std::size_t type);
    std::optional<Value> read(const std::string& name, std::size_t type);
    void put(const std::string& name, const Value& value);
    void write(const std::string& name, const Value& value);
    // Drops the cache when the store changed in a way the cache did not see.
    void follow();

    engine::KeyValueStore& store_;
    std::recursive_mutex mutex_;
    std::map<std::string, std::optional<Value>, std::less<>> cache_;
    std::uint64_t seen_ = 0;
};

// The record of the game, over the shared store.
PlayerRecord& record();

}  // namespace record
