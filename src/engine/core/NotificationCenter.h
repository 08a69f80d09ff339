// Named notifications posted synchronously to observers registered by target and name.
//
// Main thread only. A post calls, in registration order, the observers registered for its name
// when the post began: an observer removed during the post (by itself or by another) is not
// called afterwards, and one added during the post waits for the next post. A target registers at
// most once per name; a second addObserver for the same target and name is ignored.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The optional argument of a notification: nothing, or an integer (a booster tag, say).
class NotificationObject {
  public:
    NotificationObject() = default;
    explicit NotificationObject(int value) : integer_(value) {}
    bool hasInteger() const { return integer_.has_value(); }
    // The integer carried, or fallback when there is none.
    int integerValue(int fallback = 0) const { return integer_.value_or(fallback); }

  private:
    std::optional<int> integer_;
};

class NotificationCenter {
  public:
    using Callback = std::function<void(const NotificationObject& object)>;

    static NotificationCenter& shared();

    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Every observer of every target, as safely as removeObserver during a post.
    void removeEveryObserver();
    void postNotification(const std::string& name, const NotificationObject& object = {});
    bool hasObserver(const void* target, const std::string& name) const;

  private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    void detachIf(const std::function<bool(const Observer&)>& match);

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
