// The driver's "autoplay [SECONDS] [human]": the bot plays the running level to its end,
// perfectly or like a person.
#pragma once

#include "engine/run/Script.h"
#include "play/bot/AutoPlayer.h"

// The time limit when none is given, in virtual seconds.
inline constexpr double kAutoPlayDefaultSeconds = 600;

// "autoplay [SECONDS] [human]": the bot at the controls until the level is won or lost or
// SECONDS have passed (the driver's frames, or the page's real ones when it drives in real time),
// then `bot: level L won|lost|timeout after N shots, score S, T s` (T: the seconds played; the
// line ends in " (human-like)" in the bot's human-like mode, AutoPlayOptions). The script goes on
// whatever the outcome.
void registerAutoPlayCommand(engine::ScriptCommandSet& commands);
