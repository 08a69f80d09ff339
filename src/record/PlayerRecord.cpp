// The cached, write-through player record.
#include "record/PlayerRecord.h"

#include <variant>

namespace record {
namespace {

// These must match the positions of std::int32_t, bool and float in Value, because load receives
// Value(T{}).index() as the type. Strings fall to the default case of read.
constexpr std::size_t kInteger = 0;
constexpr std::size_t kBool = 1;
constexpr std::size_t kFloat = 2;

}  // namespace

// Expects the caller to hold mutex_. Any difference in revision, not only a higher one, empties
// the whole cache.
void PlayerRecord::follow() {
    const std::uint64_t now = store_.revision();
    if (now == seen_) return;
    cache_.clear();
    seen_ = now;
}

std::optional<PlayerRecord::Value> PlayerRecord::load(const std::string& name, std::size_t type) {
    std::lock_guard lock(mutex_);
    follow();
    auto found = cache_.find(name);
    // A cached none means the key is absent and answers for every type. A cached value of another
    // type is a miss, and the fresh read below replaces it.
    if (found != cache_.end() && (!found->second || found->second->index() == type)) {
        return found->second;
    }
    std::optional<Value> value = read(name, type);
    cache_[name] = value;
    return value;
}

std::optional<PlayerRecord::Value> PlayerRecord::read(const std::string& name, std::size_t type) {
    if (!store_.hasKey(name)) return std::nullopt;
    switch (type) {
        case kInteger:
            return Value(store_.getIntegerForKey(name));
        case kBool:
            return Value(store_.getBoolForKey(name));
        case kFloat:
            return Value(store_.getFloatForKey(name));
        default:
            return Value(store_.getStringForKey(name));
    }
}

void PlayerRecord::write(const std::string& name, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) store_.setIntegerForKey(name, v);
            if constexpr (std::is_same_v<T, bool>) store_.setBoolForKey(name, v);
            if constexpr (std::is_same_v<T, float>) store_.setFloatForKey(name, v);
            if constexpr (std::is_same_v<T, std::string>) store_.setStringForKey(name, v);
        },
        value);
}

void PlayerRecord::put(const std::string& name, const Value& value) {
    std::lock_guard lock(mutex_);
    // Must come before the write, so that seen_ is the revision the write starts from. With seen_
    // at 7, a store at 8 afterwards lets the value be cached; at 9, seen_ stays 7 and the next
    // follow clears the cache.
    follow();
    write(name, value);
    // One step of the revision is this write alone; anything else means the cache may be stale.
    if (store_.revision() == seen_ + 1) {
        cache_[name] = value;
        seen_ = store_.revision();
    }
}

std::int32_t PlayerRecord::add(const IntKey& key, std::int32_t delta) {
    std::lock_guard lock(mutex_);
    follow();
    // The total comes from the store, not from a cached value plus delta, and is cached under the
    // same one-step rule as in put.
    const std::int32_t total = store_.addIntegerForKey(key.name, delta);
    if (store_.revision() == seen_ + 1) {
        cache_[key.name] = Value(total);
        seen_ = store_.revision();
    }
    return total;
}

bool PlayerRecord::transaction(const std::function<void()>& body) {
    // Held until the body ends, so calls from other threads wait. The mutex is recursive because
    // the body calls set on this same thread.
    std::lock_guard lock(mutex_);
    return store_.runInTransaction([&body] {
        body();
        return true;
    });
}

void PlayerRecord::writeFirstLaunchValues() {
    std::lock_guard lock(mutex_);
    for (const KeyInfo& row : keyTable()) {
        // Overwrites whatever the key already holds.
        if (row.firstLaunch) put(row.name, *row.firstLaunch);
    }
}

void PlayerRecord::flush() {
    std::lock_guard lock(mutex_);
    store_.flush();
}

PlayerRecord& record() {
    // Never destroyed, like the store: the host may still credit gold while the process exits.
    static PlayerRecord* shared = new PlayerRecord(engine::KeyValueStore::shared());
    return *shared;
}

}  // namespace record
