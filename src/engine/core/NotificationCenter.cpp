// Named notifications: registration, removal that is safe during a post, and the post itself.
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

// Delivers named notifications by calling the matching callbacks directly, before the post
// returns. Observers sit in one list of shared pointers in registration order. A post works on its
// own copy of the matching pointers, while removal both drops an observer from the list and marks
// it, and that mark is what a running post checks before each call.
NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     Callback callback) {
    if (hasObserver(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

void NotificationCenter::detachIf(const std::function<bool(const Observer&)>& match) {
    // A post in progress holds its own references; marking keeps it from calling them later.
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (!match(*o)) return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    detachIf([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* target) {
    detachIf([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::removeEveryObserver() {
    detachIf([](const Observer&) { return true; });
}

void NotificationCenter::postNotification(const std::string& name,
                                          const NotificationObject& object) {
    // Callbacks may add or remove observers, which would invalidate iterators into observers_. The
    // copied pointers also keep an observer alive while its own callback removes it.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_)
        if (o->name == name) snapshot.push_back(o);
    for (const auto& o : snapshot)
        if (!o->removed) o->callback(object);
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

}  // namespace engine
