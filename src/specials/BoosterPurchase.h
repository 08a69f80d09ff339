// Buying one unit of an empty booster with gold, as one change of the player record.
#pragma once

// One unit of booster `tag` for its price out of "nutTotalCount": the gold and the stock change
// together in one transaction, so a game stopped at any point never keeps the gold without the
// unit or the unit without the gold. False, with nothing changed, when gold is short or the tag
// names no booster.
bool buyBoosterUnit(int tag);
