// The loading screen. For now only its part in the player record: creating the record on the
// first launch. The screen itself (picture, preloads, the move on to the title) comes later.
#pragma once

class LoadingLayer {
  public:
    // Creates the player record on the first launch, all of it in one transaction and then
    // flushed, so a kill part-way leaves either no record or the whole record. True when the
    // record already existed (nothing is changed), false when it has just been created.
    static bool isHaveSaveFile();
};
