// Frame-by-frame animations built from numbered pictures: separate image files, or frames of
// a sheet already in the sprite-frame cache. Frame 0 is the name with the digit 0.
#pragma once

#include <string>

#include "engine/scene/Animation.h"

class QZ_AnimationManage {
  public:
    static QZ_AnimationManage* shareManage();
    QZ_AnimationManage(const QZ_AnimationManage&) = delete;
    QZ_AnimationManage& operator=(const QZ_AnimationManage&) = delete;

    // Frame i is the rectangle (0, 0, width, height) of the file directory + prefix + i +
    // ".png". Plays once, delay seconds a frame, then puts back the sprite's earlier frame.
    // nullptr (and a log line naming the file) when a file is missing or frameCount < 1.
    engine::Ref<engine::Animate> spriteAnimate(const std::string& directory,
                                               const std::string& prefix, int frameCount,
                                               float width, float height, float delay);
    // Frame i is the cached frame prefix + i + ".png"; loops times round, or for as long as
    // the node lives when loops is -1. nullptr (and a log line) when a frame is not cached
    // (its sheet was not loaded) or frameCount < 1.
    engine::Ref<engine::Animate> spriteAnimateWithFrame(const std::string& prefix, int frameCount,
                                                        float delay, int loops, bool restoreFrame);

  private:
    QZ_AnimationManage() = default;
};
