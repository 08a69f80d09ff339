// The buttons of a dialog or a screen reached with keys: the focus moves through them in reading
// order (rows from the top, left to right in a row) or in an order the screen gives (the map's
// path), a ring shows the focused one, and a press is a touch on it, so the button behaves as
// under a finger and a recording of play holds the press. A screen or dialog rings the button
// that leads on as it opens, so the first key already acts.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Key.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace ui {

// The place among `count` buttons after a move of `step` (1 or -1) from `current` (-1 when none
// has the focus yet: a move on lands on the first, a move back on the last), going round, or,
// when not `round`, stopping at the first and the last.
int nextFocus(int count, int current, int step, bool round = true);
// The order to visit buttons at these centres in: rows from the top (centres within `rowSlack`
// of each other share a row), left to right in a row. Indexes into `centres`.
std::vector<size_t> readingOrder(const std::vector<engine::Vec2>& centres, float rowSlack = 20);
// A button a touch could press now: shown, on, in a menu that is on.
bool isPressable(const engine::MenuItem& item);

// How the keys walk an order of buttons. Reading a dialog, Down and Right go on and the focus
// goes round; along a path that climbs the screen, Up goes on too, and the path's ends stop it.
struct FocusWalk {
    bool upGoesOn = false;
    bool round = true;
};

// A press is the finger's: down and up on the button's centre, so the button behaves as under a
// touch and a recording of play holds the press.
void pressByTouch(const engine::Node& button);

class ButtonFocus {
  public:
    explicit ButtonFocus(FocusWalk walk = {}) : walk_(walk) {}
    // The focus keys for the buttons under `root` that can be pressed, in reading order; false
    // for other keys. `start` as below.
    bool onKey(engine::Node& root, const engine::KeyEvent& event,
               engine::MenuItem* start = nullptr);
    // The focus keys for these buttons in this order (those that cannot be pressed now are
    // passed over). Every first key acts: with no button focused (none was yet, or the focused
    // one went away), the walk goes on from `start` when it is one of them (a move leaves it,
    // Return presses it), else a move lands on the first or the last and Return presses the
    // first.
    bool onKey(const std::vector<engine::MenuItem*>& order, const engine::KeyEvent& event,
               engine::MenuItem* start = nullptr);
    engine::MenuItem* focused() const { return focused_.get(); }
    // Whether the ringed button can be pressed now.
    bool holdsPressable() const;
    // Rings `item` when it can be pressed now (the button that leads on, as a screen opens);
    // false, and the ring stays where it was, otherwise.
    bool focusOn(engine::MenuItem* item);

  private:
    void focus(engine::MenuItem* item);
    int stepOf(const engine::KeyEvent& event) const;

    FocusWalk walk_;
    engine::Ref<engine::MenuItem> focused_;
    engine::Ref<engine::Node> ring_;
};

}  // namespace ui
