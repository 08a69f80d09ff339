// The small notice a shop dialog pops over itself when something cannot be had (no gold, lives
// full) or was bought, and the booster bar or the map over a locked booster or level: a box with
// a text picture or words that swells in, stays a moment and fades away.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace notice {

inline constexpr const char* kBox = "pop_up_box_small_bg.png";
inline constexpr const char* kLivesFull = "pop_up_box_small_text01.png";
inline constexpr const char* kLifeBought = "pop_up_box_small_text03.png";
inline constexpr const char* kNoGold = "pop_up_box_small_text04.png";

// Adds the notice with `text` to `dialog` at the window's centre: it fades in over 0.6 s while
// scaling to 1.2 in 0.4 s and back to 1.0 in 0.2 s, then fades out over 1 s and goes. Each call
// adds another. Nothing (logged by the loader) when a picture is missing.
void show(engine::Node& dialog, const char* text);
// The same notice with words of the game's own making instead of a text picture, at `depth` among
// the dialog's children (over a screen's buttons, where the screen is the dialog).
void showWords(engine::Node& dialog, const std::string& words, int depth = 0);

}  // namespace notice
