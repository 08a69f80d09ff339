// Notifications: delivery by name with the integer argument, and changes to the observers made
// while a post is running.
#include "engine/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using engine::NotificationObject;

// Checks that a notification center delivers posts by name, in the order observers were added, and
// copes with callbacks that add, remove or delete observers during a post. Observers are plain
// addresses used as keys, and the callbacks record or count their calls so the tests can compare
// them with the expected result. Recorder's callback captures its own `this` and, through it, a
// reference to the call list, so both must outlive the posts that reach them.
struct Recorder {
    std::vector<std::string>& calls;
    std::string tag;
    NotificationCenter::Callback callback() {
        return [this](const NotificationObject& o) {
            std::string call = tag;
            // The argument shows up in the text only when present, so a post with 611 gives
            // "scene=611" and a bare post gives "scene".
            if (o.hasInteger()) {
                call += '=';
                call += std::to_string(o.integerValue());
            }
            calls.push_back(call);
        };
    }
};

TEST(NotificationCenter, DeliversByNameWithItsArgument) {
    NotificationCenter center;
    std::vector<std::string> calls;
    Recorder scene{calls, "scene"}, bar{calls, "bar"};
    center.addObserver(&scene, "msg_select", scene.callback());
    center.addObserver(&scene, "msg_pause", scene.callback());
    center.addObserver(&bar, "msg_select", bar.callback());
    // Same observer and name as the registration before it: the second is dropped and the first
    // callback kept, so "duplicate" must not appear.
    center.addObserver(&bar, "msg_select",
                       [&](const NotificationObject&) { calls.push_back("duplicate"); });

    center.postNotification("msg_select", NotificationObject(611));
    center.postNotification("msg_pause");
    center.postNotification("msg_dis_select");
    EXPECT_EQ(calls, (std::vector<std::string>{"scene=611", "bar=611", "scene"}));

    calls.clear();
    // Takes away one name; scene still hears msg_pause until removeAllObservers.
    center.removeObserver(&scene, "msg_select");
    center.postNotification("msg_select", NotificationObject(608));
    center.postNotification("msg_pause");
    center.removeAllObservers(&scene);
    center.postNotification("msg_pause");
    EXPECT_EQ(calls, (std::vector<std::string>{"bar=608", "scene"}));
    EXPECT_FALSE(center.hasObserver(&scene, "msg_pause"));
    EXPECT_TRUE(center.hasObserver(&bar, "msg_select"));
}

TEST(NotificationCenter, ObjectWithoutIntegerGivesTheFallback) {
    EXPECT_FALSE(NotificationObject().hasInteger());
    EXPECT_EQ(NotificationObject().integerValue(-1), -1);
    // Zero is a real value, so the fallback must not replace it.
    EXPECT_EQ(NotificationObject(0).integerValue(-1), 0);
}

TEST(NotificationCenter, ChangesDuringAPost) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // Their values are never read; the addresses just give five distinct observer keys.
    int a, b, c, d, late;
    // a removes itself and c; b adds a late observer; d removes every observer of b.
    center.addObserver(&a, "msg", [&](const NotificationObject&) {
        calls.push_back("a");
        center.removeObserver(&a, "msg");
        center.removeObserver(&c, "msg");
    });
    center.addObserver(&b, "msg", [&](const NotificationObject&) {
        calls.push_back("b");
        center.addObserver(&late, "msg",
                           [&](const NotificationObject&) { calls.push_back("late"); });
    });
    center.addObserver(&c, "msg", [&](const NotificationObject&) { calls.push_back("c"); });
    center.addObserver(&d, "msg", [&](const NotificationObject&) {
        calls.push_back("d");
        center.removeAllObservers(&b);
        center.removeAllObservers(&d);
    });

    center.postNotification("msg");
    // c was removed before its turn came, and late joined after the post had begun, so neither is
    // called.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d"}));
    calls.clear();
    center.postNotification("msg");
    // a, b, c and d have all been removed by now, which leaves late alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(NotificationCenter, ObserverDestroyedDuringAPostIsSafe) {
    NotificationCenter center;
    int calls = 0;
    struct Owner {
        int payload[16] = {};
    };
    auto* owner = new Owner;
    center.addObserver(owner, "msg", [&, owner](const NotificationObject&) {
        ++calls;
        center.removeAllObservers(owner);
        delete owner;  // the callback object itself lives until the post is done with it
    });
    center.addObserver(&calls, "msg", [&](const NotificationObject&) { ++calls; });
    center.postNotification("msg");
    center.postNotification("msg");
    // Two calls in the first post, then one from the remaining observer in the second.
    EXPECT_EQ(calls, 3);
}

TEST(NotificationCenter, SharedIsOneCenter) {
    EXPECT_EQ(&NotificationCenter::shared(), &NotificationCenter::shared());
}

}  // namespace
