// Frame animations built from the numbered frames of a loaded sheet ("<prefix>0.png", ...),
// shared by every screen through one process-wide object.
#pragma once

#include <string>

#include "engine/Animation.h"

class QZ_AnimationManage {
  public:
    static QZ_AnimationManage* shareManage();

    // Frames "<prefix><i>.png" for i in 0..frameCount-1 from the frame cache, `delay` seconds
    // each, played `loops` times (-1: as long as the node lives); with restoreFrame the sprite
    // shows its earlier frame again at the end. None (logged) when a frame is not loaded.
    engine::Ref<engine::Animate> spriteAnimateWithFrame(const std::string& prefix, int frameCount,
                                                        float delay, int loops,
                                                        bool restoreFrame) const;
};
