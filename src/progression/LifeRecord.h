// The lives as the player record keeps them: the count and the reference time the next life
// counts from. Every routine that spends or credits a life goes through here, so a life and its
// reference time are always written together.
#pragma once

#include "engine/core/Clock.h"

namespace lives {

engine::LocalTime storedReference();
// Writes the six reference fields; meant inside a record transaction.
void storeReference(const engine::LocalTime& time);
// The reference becomes the current local time (every screen's `saveGameTime`).
void saveGameTime();

// One life spent at the end of an attempt (a loss, or a restart or quit from the pause
// dialog): a count above 0 goes down by one, and when that ends a full set (5 -> 4) the
// countdown starts now, in the same transaction. False, and nothing written, at 0 lives.
bool spendLife();

}  // namespace lives
