// The driver's "autoplay [SECONDS] [human]": the bot plays the running level to its end,
// perfectly or like a person.
#pragma once

#include "engine/run/Script.h"
#include "play/bot/AutoPlayer.h"

// The time limit when none is given, in virtual seconds.
inline constexpr double kAutoPlayDefaultSeconds = 600;

// Steps frames through the host with the bot at the controls until the level is won or lost or
// `seconds` of virtual time have passed, then logs
// `bot: level L won|lost|timeout after N shots, score S, T s` (T: virtual seconds played). Returns
// the bot's last status. humanLike: the bot's human-like mode (AutoPlayOptions), whose line ends
// in " (human-like)".
AutoPlayStatus autoPlay(engine::ScriptHost& host, double seconds, bool humanLike = false);

// "autoplay [SECONDS] [human]": autoPlay; the script goes on whatever the outcome.
void registerAutoPlayCommand(engine::ScriptCommandSet& commands);
