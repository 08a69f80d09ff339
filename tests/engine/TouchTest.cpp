// Touch dispatch: priorities, registration order, claiming, swallowing, changes during a
// dispatch; and menus: hit rules, pressed state and activation on release.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// A layer that writes each touch event it hears to a log shared with the other probes, so one list
// shows who was asked and in what order. The log must be set before a touch arrives, since the
// handlers use it unchecked.
struct Probe : Layer {
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool claims = true;
    bool secondary = false;
    std::function<void()> onBegan, onMoved, onEnded;
    bool takesSecondaryTouches() const override { return secondary; }
    bool onTouchBegan(Touch&) override {
        log->push_back(name + " began");
        // The hook runs after the line is logged, so a probe that removes itself in a hook still
        // leaves that event in the log.
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch&) override {
        log->push_back(name + " moved");
        if (onMoved) onMoved();
    }
    void onTouchEnded(Touch&) override {
        log->push_back(name + " ended");
        if (onEnded) onEnded();
    }
};

class TouchTest : public EngineTest {
  protected:
    std::vector<std::string> log;
    // The probe is filled in before it is registered, and each call registers at once, so the
    // order of calls in a test is the order of registration.
    Ref<Probe> probe(const std::string& name, int priority, bool swallows, bool claims) {
        Ref<Probe> p = makeRef<Probe>();
        p->log = &log;
        p->name = name;
        p->claims = claims;
        scene->addChild(p);
        director().getTouchDispatcher().addHandler(p.get(), priority, swallows);
        return p;
    }
    // All three phases are queued first and then handled in a single step, so changes made by a
    // hook take effect in the middle of the touch.
    void tap(Vec2 at = {10, 10}) {
        director().queueTouch(TouchPhase::Began, at);
        director().queueTouch(TouchPhase::Moved, at + Vec2{1, 1});
        director().queueTouch(TouchPhase::Ended, at + Vec2{1, 1});
        step();
    }
};

TEST_F(TouchTest, TheRightButtonReachesOnlyTheHandlersThatTakeIt) {
    probe("plain", 0, false, true);
    Ref<Probe> editor = probe("editor", 1, false, true);
    editor->secondary = true;
    // Only the Began is marked as secondary. The Ended below is not, yet it must still go to the
    // editor alone, because the claim made at the start decides who hears the rest.
    director().queueTouch(TouchPhase::Began, {10, 10}, true);
    director().queueTouch(TouchPhase::Ended, {12, 10});
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"editor began", "editor ended"}));
    log.clear();
    // An ordinary tap reaches both probes, so taking the right button does not cost the editor its
    // normal touches.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"plain began", "editor began", "plain moved",
                                             "editor moved", "plain ended", "editor ended"}));
}

TEST_F(TouchTest, LowerPriorityFirstAndNewestFirstAmongEquals) {
    // None of the probes claims the touch, so the log holds nothing but the order of asking: -3,
    // then the later of the two at 0, then the earlier, then 5.
    probe("p5", 5, false, false);
    probe("first0", 0, false, false);
    probe("m3", -3, false, false);
    probe("second0", 0, false, false);
    tap();
    EXPECT_EQ(log,
              (std::vector<std::string>{"m3 began", "second0 began", "first0 began", "p5 began"}));
}

TEST_F(TouchTest, ClaimersGetMovesAndEndsAndSwallowingStopsTheRest) {
    // The watcher is asked but does not claim, so it gets no moves or end. The claimer claims
    // without swallowing, which lets the touch go on to the swallower, and there it stops.
    probe("watcher", -10, false, false);
    probe("claimer", 0, false, true);
    probe("swallower", 1, true, true);
    probe("never", 2, false, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"watcher began", "claimer began", "swallower began",
                                             "claimer moved", "swallower moved", "claimer ended",
                                             "swallower ended"}));
}

TEST_F(TouchTest, HandlersChangedDuringDispatchAreSafe) {
    Ref<Probe> late = probe("late", 5, false, true);
    Ref<Probe> remover = probe("remover", 0, false, false);
    Ref<Probe> added;
    remover->onBegan = [&] {
        late->removeFromParent();  // cleanup drops its handler
        // Priority 1 is still to come in this dispatch, but a handler added during it must wait
        // for the next touch.
        added = probe("added", 1, false, true);
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"remover began"}));
    log.clear();
    // Otherwise the second tap would run the hook again and add another probe.
    remover->onBegan = nullptr;
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"remover began", "added began", "added moved",
                                             "added ended"}));
    EXPECT_FALSE(director().getTouchDispatcher().hasHandler(late.get()));
}

// Claimers that take themselves or another claimer away in the middle of a touch: a removed
// handler hears nothing more of it, the others still get their moves and their end.
TEST_F(TouchTest, ClaimersRemovedDuringMovesAndEndsHearNoMore) {
    struct Case {
        const char* name;
        bool inMoved;     // else in ended
        bool removeSelf;  // else the other claimer
        std::vector<std::string> expected;
    };
    // In every case a hears each event before b. So when a removes b in ended, b has had its move
    // but misses its end, and when a removes itself, b still gets everything.
    const Case cases[] = {
        {"self in moved", true, true, {"a began", "b began", "a moved", "b moved", "b ended"}},
        {"other in moved", true, false, {"a began", "b began", "a moved", "a ended"}},
        {"self in ended",
         false,
         true,
         {"a began", "b began", "a moved", "b moved", "a ended", "b ended"}},
        {"other in ended", false, false, {"a began", "b began", "a moved", "b moved", "a ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Ref<Probe> a = probe("a", 0, false, true);
        Ref<Probe> b = probe("b", 1, true, true);
        // A raw pointer is enough for the hook: a and b hold both probes until the end of the loop
        // body, so the one removed is not destroyed while its own hook is running.
        Probe* gone = c.removeSelf ? a.get() : b.get();
        (c.inMoved ? a->onMoved : a->onEnded) = [gone] { gone->removeFromParent(); };
        tap();
        EXPECT_EQ(log, c.expected);
        log.clear();
        tap();
        // The names are single letters, so the first character of a line tells whose it is.
        for (const std::string& line : log) EXPECT_NE(line[0], gone->name[0]) << line;
        // The survivor has to leave the scene too, or it would write to the next case's log.
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(TouchTest, NodesOutsideTheRunningSceneAreNotAsked) {
    Ref<Probe> p = probe("gone", 0, true, true);
    // Passing false skips the cleanup that would drop the handler, so it stays registered and must
    // be passed over because its node is no longer in the running scene.
    p->removeFromParent(false);
    tap();
    EXPECT_TRUE(log.empty());
}

class MenuTest : public EngineTest {
  protected:
    Ref<Node> box(float w, float h) {
        Ref<Node> n = Node::create();
        n->setContentSize({w, h});
        return n;
    }
    // The callback keeps a reference to hits, so the counter must outlive the item. The three
    // boxes stand for the normal, selected and disabled images, equal in size so that the state
    // does not change the area hit.
    Ref<MenuItemImage> item(int& hits) {
        return MenuItemImage::create(box(100, 50), box(100, 50), box(100, 50),
                                     [&hits](Node*) { ++hits; });
    }
    // Only queues the touch. Unless a test calls step() in between, release delivers the press and
    // the release together.
    void press(Vec2 at) { director().queueTouch(TouchPhase::Began, at); }
    void release(Vec2 at) {
        director().queueTouch(TouchPhase::Ended, at);
        step();
    }
};

TEST_F(MenuTest, ItemIsPressedWhileTouchedAndActivatedOnReleaseInside) {
    int hits = 0;
    Ref<MenuItemImage> button = item(hits);
    button->setPosition(200, 300);  // centred there: covers x 150..250, y 275..325
    Ref<Menu> menu = Menu::create({button});
    scene->addChild(menu);
    press({240, 320});
    // This step delivers the press on its own, so the pressed state can be seen before the release
    // ends it.
    step();
    EXPECT_TRUE(button->isSelected());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    release({241, 321});
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(button->isSelected());

    // Released outside: no activation.
    press({200, 300});
    // The touch began on the button and leaves it before the release, so where it started is not
    // enough to activate.
    director().queueTouch(TouchPhase::Moved, {400, 300});
    release({400, 300});
    EXPECT_EQ(hits, 1);
    press({260, 300});  // just outside
    release({260, 300});
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuTest, HiddenDisabledOrHiddenAncestorItemsAreNotHit) {
    int hits = 0;
    Ref<MenuItemImage> button = item(hits);
    button->setPosition(100, 100);
    Ref<Menu> menu = Menu::create({button});
    Ref<Node> holder = Node::create();
    holder->addChild(menu);
    scene->addChild(holder);
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const std::vector<Case> cases = {
        {"item hidden", [&](bool on) { button->setVisible(!on); }},
        {"item disabled", [&](bool on) { button->setEnabled(!on); }},
        {"menu hidden", [&](bool on) { menu->setVisible(!on); }},
        {"ancestor hidden", [&](bool on) { holder->setVisible(!on); }},
        {"menu disabled", [&](bool on) { menu->setEnabled(!on); }},
    };
    // Each case switches one obstacle on, taps and switches it off again, so the obstacles are
    // tested one at a time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        press({100, 100});
        release({100, 100});
        EXPECT_EQ(hits, 0);
        c.set(false);
    }
    // The same tap now counts, which shows that the zeros above came from the obstacles and not
    // from a point that misses the button.
    press({100, 100});
    release({100, 100});
    EXPECT_EQ(hits, 1);
    button->setEnabled(false);
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
}

TEST_F(MenuTest, MenuSwallowsBeforeLayersAtPriorityZero) {
    int hits = 0;
    std::vector<std::string> log;
    Ref<Probe> layer = makeRef<Probe>();
    layer->log = &log;
    layer->name = "layer";
    scene->addChild(layer);
    // The layer claims and swallows, and it is registered before the menu exists, so an empty log
    // after the tap means the menu was asked first.
    director().getTouchDispatcher().addHandler(layer.get(), 0, true);
    Ref<MenuItemImage> button = item(hits);
    button->setPosition(100, 100);
    scene->addChild(Menu::create({button}));
    press({100, 100});
    release({100, 100});
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(log.empty());
    press({500, 500});  // not on an item: the menu lets it through
    release({500, 500});
    // There is no moved line because press and release queue no move.
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer ended"}));
}

TEST_F(MenuTest, HitTestFollowsRotatedAndScaledAncestors) {
    int hits = 0;
    Ref<MenuItemImage> button = item(hits);  // 100 x 50, centred at the menu's origin
    Ref<Menu> menu = Menu::create({button});
    Ref<Node> holder = Node::create();
    holder->setPosition(360, 640);
    holder->setRotation(90);
    // Along and across the button are scaled differently, so a hit test that mixed up the order of
    // turning and scaling would get another area.
    holder->setScale(2, 1);
    holder->addChild(menu);
    scene->addChild(holder);
    // Local x (width 100, scaled to 200) now runs downward: the button covers x 335..385 and
    // y 540..740.
    press({360, 730});
    // This point is 90 below the centre: inside the scaled half width of 100, but outside the
    // unscaled 50.
    release({360, 730});
    EXPECT_EQ(hits, 1);
    // This one is 35 to the right, beyond the half height of 25. It would be a hit if the turn
    // were ignored.
    press({395, 640});
    release({395, 640});
    EXPECT_EQ(hits, 1);
}

}  // namespace
