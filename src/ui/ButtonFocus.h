// The buttons of a dialog or a screen reached with keys: the focus moves through them in reading
// order (rows from the top, left to right in a row) and round, a ring shows the focused one, and a
// press is a touch on it, so the button behaves as under a finger and a recording of play holds the
// press.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace ui {

// The place among `count` buttons after a move of `step` (1 or -1) from `current` (-1 when none
// has the focus yet: a move on lands on the first, a move back on the last), going round.
int nextFocus(int count, int current, int step);
// The order to visit buttons at these centres in: rows from the top (centres within `rowSlack`
// of each other share a row), left to right in a row. Indexes into `centres`.
std::vector<size_t> readingOrder(const std::vector<engine::Vec2>& centres, float rowSlack = 20);

class ButtonFocus {
  public:
    // The focus keys for the buttons under `root` that can be pressed; false for other keys.
    bool onKey(engine::Node& root, const engine::KeyEvent& event);
    engine::MenuItem* focused() const { return focused_.get(); }

  private:
    void focus(engine::MenuItem* item);

    engine::Ref<engine::MenuItem> focused_;
    engine::Ref<engine::Node> ring_;
};

}  // namespace ui
