// Going to another screen: the one way the game leaves the screen it shows for another. The
// screen is asked for by name from the registry, made, and put in place of the running one from
// the next frame on, cut or through a fade. A screen that cannot be made leaves the player
// where they are; the registry has logged why.
#pragma once

#include <functional>

#include "ui/ScreenRegistry.h"

namespace ui {

// A fade through black taking `seconds` from the old screen to the new; 0 cuts.
struct Fade {
    float seconds = 0;
};

// Goes to `screen`, made with `argument` (the level number for the game, 0 for screens that
// take nothing). False when it could not be made: the running screen stays. A later call in
// the same frame wins, so the last screen asked for is the one that shows.
bool goTo(Screen screen, int argument = 0, Fade fade = {});
bool goTo(Screen screen, Fade fade);
// As above, with `onceMade` run after the new screen is made and before it takes the running
// one's place: what must happen only when the new screen exists (the pre-level dialog spends
// the gold on its boosters only for a level that could start).
bool goTo(Screen screen, int argument, Fade fade, const std::function<void()>& onceMade);

}  // namespace ui
