// Frame animations from numbered pictures.
#include "ui/QZ_AnimationManage.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using engine::Ref;
using engine::SpriteFrame;

namespace {

// "<head><index>.png", built to any length (prefixes come from callers, not from a table).
std::string numberedPicture(const std::string& head, int index) {
    std::string name = head;
    name += std::to_string(index);
    name += ".png";
    return name;
}

// Both builders call this before they touch a cache, so a count of zero or less ends in a log line
// and a null result, never in an animation without frames.
bool validFrameCount(int frameCount, const std::string& prefix) {
    if (frameCount >= 1) return true;
    engine::log("animation: [%s] no frames asked for (%d)", prefix.c_str(), frameCount);
    return false;
}

}  // namespace

// Made on the first call and never deleted, so the pointer stays good even for code that runs
// while statics are being destroyed at exit.
QZ_AnimationManage* QZ_AnimationManage::shareManage() {
    static QZ_AnimationManage* manage = new QZ_AnimationManage();  // lives until the process ends
    return manage;
}

Ref<engine::Animate> QZ_AnimationManage::spriteAnimate(const std::string& directory,
                                                       const std::string& prefix, int frameCount,
                                                       float width, float height, float delay) {
    if (!validFrameCount(frameCount, prefix)) return nullptr;
    std::vector<Ref<SpriteFrame>> frames;
    for (int i = 0; i < frameCount; ++i) {
        // Directory and prefix are joined with nothing between them, so the directory must end in
        // its own slash: "a/" and "b_" at index 2 give "a/b_2.png".
        const std::string file = numberedPicture(directory + prefix, i);
        Ref<engine::Texture> texture = engine::TextureCache::instance().addImage(file);
        if (!texture) return nullptr;  // the cache has logged the file
        // The rectangle starts at the texture's origin and has the same size for each frame,
        // whatever size the picture is.
        frames.push_back(SpriteFrame::create(texture, engine::Rect{0, 0, width, height}));
    }
    // One round only: 4 frames at a delay of 0.1 play for 0.4 seconds.
    Ref<engine::Animation> animation = engine::Animation::create(std::move(frames), delay, 1);
    animation->setRestoreOriginalFrame(true);
    return engine::Animate::create(animation);
}

Ref<engine::Animate> QZ_AnimationManage::spriteAnimateWithFrame(const std::string& prefix,
                                                                int frameCount, float delay,
                                                                int loops, bool restoreFrame) {
    if (!validFrameCount(frameCount, prefix)) return nullptr;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    std::vector<Ref<SpriteFrame>> frames;
    for (int i = 0; i < frameCount; ++i) {
        // Only looks the name up; a count of 3 needs frames 0, 1 and 2, and one missing frame
        // gives up the whole animation.
        Ref<SpriteFrame> frame = cache.getSpriteFrame(numberedPicture(prefix, i));
        if (!frame) return nullptr;  // the cache has logged the name
        frames.push_back(frame);
    }
    Ref<engine::Animation> animation = engine::Animation::create(std::move(frames), delay, loops);
    animation->setRestoreOriginalFrame(restoreFrame);
    return engine::Animate::create(animation);
}
