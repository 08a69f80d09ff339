// The driver's promotion commands: "promo" opens the promotion dialog over the running scene, as
// the title screen will, and "promo-wait [SECONDS]" runs frames until the catalogue's requests in
// flight have ended (at most SECONDS of real time, 10 by default), so a script sees what arrived.
#pragma once

#include "engine/run/Script.h"

void registerPromoCommands(engine::ScriptCommandSet& commands);
