// The host's gold reward (the offer wall pays free nuts), arriving on the host's own thread.
#pragma once

// Adds amount to the player's gold (gold) in one atomic store statement, so a reward
// racing the main thread's spending or earning loses nothing. Does not flush.
void freeCoin(int amount);
