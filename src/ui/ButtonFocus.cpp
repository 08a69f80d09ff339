// Keyboard focus among buttons.
#include "ui/ButtonFocus.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "ui/KeyActions.h"

namespace ui {
namespace {

// Turns focus keys into a ring that moves between buttons and into queued touches. A key goes
// through dialogKeyAction first; on a key down the candidates come from the node tree or from the
// caller's order, are filtered by isPressable, and nextFocus picks the index to move to. The
// candidates are gathered afresh for each key down, so a button that appeared, vanished or was
// switched off since the last key needs no notice. The focused item and its ring carry over
// between keys, and focus() changes the two together.
constexpr engine::Color4B kRingColour{255, 236, 120, 255};
constexpr float kRingWidth = 6;
constexpr float kRingGap = 4;  // between the button's picture and the ring
constexpr int kRingDepth = 100;

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Depth first, a parent before its children. The search goes on below an item that cannot be
// pressed and below one that can, so nested menus are found too.
void collect(engine::Node& node, std::vector<engine::MenuItem*>& into) {
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item && isPressable(*item)) into.push_back(item);
        collect(*child, into);
    }
}

std::vector<engine::MenuItem*> buttonsInReadingOrder(engine::Node& root) {
    std::vector<engine::MenuItem*> found;
    collect(root, found);
    std::vector<engine::Vec2> centres;
    for (const engine::MenuItem* item : found) centres.push_back(centreOf(*item));
    std::vector<engine::MenuItem*> ordered;
    for (size_t i : readingOrder(centres)) ordered.push_back(found[i]);
    return ordered;
}

// Four bars round the button, as its child, so the ring scales and moves with it.
engine::Ref<engine::Node> ringFor(const engine::MenuItem& item) {
    const engine::Size size = item.getContentSize();
    // A button of 100 by 40 gives a corner at -10, -10 and an outer size of 120 by 60. The top bar
    // then starts at -10 + 60 - 6 = 44, which is the gap of 4 above the button's edge.
    const float x0 = -kRingGap - kRingWidth, y0 = x0;
    const float w = size.width + 2 * (kRingGap + kRingWidth);
    const float h = size.height + 2 * (kRingGap + kRingWidth);
    engine::Ref<engine::Node> ring = engine::Node::create();
    const engine::Rect bars[] = {{x0, y0, w, kRingWidth},
                                 {x0, y0 + h - kRingWidth, w, kRingWidth},
                                 {x0, y0, kRingWidth, h},
                                 {x0 + w - kRingWidth, y0, kRingWidth, h}};
    for (const engine::Rect& bar : bars) {
        engine::Ref<engine::LayerColor> part =
            engine::LayerColor::create(kRingColour, bar.size.width, bar.size.height);
        part->setPosition(bar.origin);
        ring->addChild(part);
    }
    return ring;
}

}  // namespace

int nextFocus(int count, int current, int step, bool round) {
    if (count <= 0) return -1;
    if (current < 0 || current >= count) return step > 0 ? 0 : count - 1;
    if (!round) return std::clamp(current + step, 0, count - 1);
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 5 buttons, a step back from 0 gives -1, then 4; a step on from 4 gives 0,
    // then 5, then 0.
    return ((current + step) % count + count) % count;
}

// The item must be a direct child of a Menu; one wrapped in another node fails the cast and is
// passed over.
bool isPressable(const engine::MenuItem& item) {
    const auto* menu = dynamic_cast<const engine::Menu*>(item.getParent());
    return item.isEnabled() && item.isVisibleInTree() && menu && menu->isEnabled();
}

std::vector<size_t> readingOrder(const std::vector<engine::Vec2>& centres, float rowSlack) {
    std::vector<size_t> order(centres.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const engine::Vec2 p = centres[a], q = centres[b];
        if (std::abs(p.y - q.y) > rowSlack) return p.y > q.y;  // y grows upward
        return p.x < q.x;
    });
    return order;
}

bool ButtonFocus::onKey(engine::Node& root, const engine::KeyEvent& event,
                        engine::MenuItem* start) {
    if (dialogKeyAction(event) == KeyAction::None) return false;
    // A release is reported as handled, like its press, but the tree is not searched for it.
    return !event.down || onKey(buttonsInReadingOrder(root), event, start);
}

int ButtonFocus::stepOf(const engine::KeyEvent& event) const {
    const bool vertical = event.key == engine::Key::Up || event.key == engine::Key::Down ||
                          event.key == engine::Key::PadUp || event.key == engine::Key::PadDown;
    const int step = dialogKeyAction(event) == KeyAction::FocusPrevious ? -1 : 1;
    // On a path that climbs, Up arrives as a step of -1 and becomes 1, while Down becomes -1. Left
    // and Right keep their direction.
    return walk_.upGoesOn && vertical ? -step : step;
}

bool ButtonFocus::onKey(const std::vector<engine::MenuItem*>& order, const engine::KeyEvent& event,
                        engine::MenuItem* start) {
    const KeyAction action = dialogKeyAction(event);
    if (action == KeyAction::None) return false;
    if (!event.down) return true;
    std::vector<engine::MenuItem*> buttons;
    std::copy_if(order.begin(), order.end(), std::back_inserter(buttons),
                 [](const engine::MenuItem* item) { return item && isPressable(*item); });
    // The key still counts as handled. Leaving here also protects front() below and keeps
    // nextFocus from returning -1, which would become a huge index.
    if (buttons.empty()) return true;
    auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    // The list holds no null, so a null focus or a null `start` matches nothing and `at` stays at
    // the end.
    if (at == buttons.end()) at = std::find(buttons.begin(), buttons.end(), start);
    if (action == KeyAction::Press) {
        engine::MenuItem* pressed = at == buttons.end() ? buttons.front() : *at;
        // The ring moves before the touch is queued, so a press on `start` or on the first button
        // leaves the focus there for the next key.
        focus(pressed);
        pressByTouch(*pressed);
        return true;
    }
    const int current = at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
    const int next =
        nextFocus(static_cast<int>(buttons.size()), current, stepOf(event), walk_.round);
    focus(buttons[static_cast<size_t>(next)]);
    return true;
}

bool ButtonFocus::holdsPressable() const {
    return focused_ && isPressable(*focused_);
}

bool ButtonFocus::focusOn(engine::MenuItem* item) {
    if (!item || !isPressable(*item)) return false;
    // Focusing the same item again would tear down its ring and build an equal one.
    if (item != focused_.get()) focus(item);
    return true;
}

void pressByTouch(const engine::Node& button) {
    const engine::Vec2 centre = centreOf(button);
    engine::Director& director = engine::Director::instance();
    director.queueTouch(engine::TouchPhase::Began, centre);
    director.queueTouch(engine::TouchPhase::Ended, centre);
}

// The old ring goes first, so two buttons never show one at once. A null item leaves neither focus
// nor ring.
void ButtonFocus::focus(engine::MenuItem* item) {
    if (ring_) ring_->removeFromParent();
    ring_ = nullptr;
    focused_ = item;
    if (!item) return;
    ring_ = ringFor(*item);
    item->addChild(ring_, kRingDepth);
}

}  // namespace ui
