// The frame animation helper.
#include "ui/QZ_AnimationManage.h"

#include <vector>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

QZ_AnimationManage* QZ_AnimationManage::shareManage() {
    static QZ_AnimationManage manage;
    return &manage;
}

engine::Ref<engine::Animate> QZ_AnimationManage::spriteAnimateWithFrame(const std::string& prefix,
                                                                        int frameCount, float delay,
                                                                        int loops,
                                                                        bool restoreFrame) const {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int i = 0; i < frameCount; ++i) {
        const std::string name = prefix + std::to_string(i) + ".png";
        engine::Ref<engine::SpriteFrame> frame =
            engine::SpriteFrameCache::instance().getSpriteFrame(name);
        if (!frame) {
            engine::log("animation: [%s] frame not loaded", name.c_str());
            return nullptr;
        }
        frames.push_back(std::move(frame));
    }
    engine::Ref<engine::Animation> animation =
        engine::Animation::create(std::move(frames), delay, loops);
    animation->setRestoreOriginalFrame(restoreFrame);
    return engine::Animate::create(animation);
}
