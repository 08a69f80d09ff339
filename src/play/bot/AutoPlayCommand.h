// The driver's "autoplay [SECONDS]": the bot plays the running level to its end.
#pragma once

#include "engine/Script.h"
#include "play/bot/AutoPlayer.h"

// The time limit when none is given, in virtual seconds.
inline constexpr double kAutoPlayDefaultSeconds = 600;

// Steps frames through the host with the bot at the controls until the level is won or lost or
// `seconds` of virtual time have passed, then logs
// `bot: level L won|lost|timeout after N shots, score S, T s` (T: virtual seconds played). Returns
// the bot's last status.
AutoPlayStatus autoPlay(engine::ScriptHost& host, double seconds);

// "autoplay [SECONDS]": autoPlay; the script goes on whatever the outcome.
void registerAutoPlayCommand(engine::ScriptCommandSet& commands);
