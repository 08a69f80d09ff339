// Fills the screen and dialog registry with every screen the game has, and the services table
// with every service the lower layers ask for, at start-up.
#pragma once

#include <optional>

namespace shell {

void registerScreens();
// The launch's first scene (the LaunchScene service): the splash (then loading and the title), or
// with a level number that level's board directly, over a player record made as the loading screen
// makes it (or, for a playback, over the recorded one).
void setUpFirstScene(std::optional<int> level, bool playback);

}  // namespace shell
