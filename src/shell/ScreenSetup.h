// Fills the screen and dialog registry with every screen the game has, at start-up.
#pragma once

namespace shell {

void registerScreens();

}  // namespace shell
