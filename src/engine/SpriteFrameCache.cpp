// Sprite frames by name.
#include "engine/SpriteFrameCache.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, Ref<SpriteFrame> frame) {
    frame->setName(name);
    frames_[name] = std::move(frame);
}

Ref<SpriteFrame> SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    log("frames: [%s] no such sprite frame", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::addSpriteFrames(const std::string& sheetName, const std::string& textureFile,
                                       const std::vector<SheetFrame>& frames) {
    Ref<Texture> texture = TextureCache::instance().addImage(textureFile);
    if (!texture) {
        log("frames: [%s] sheet texture %s missing", sheetName.c_str(), textureFile.c_str());
        return false;
    }
    std::vector<std::string>& names = sheets_[sheetName];
    for (const SheetFrame& f : frames) {
        addSpriteFrame(f.name,
                       SpriteFrame::create(texture, f.frame, f.rotated, f.offset, f.sourceSize));
        names.push_back(f.name);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // The property-list reader lands separately; until it is wired in, sheets cannot be read.
    log("frames: [%s] sheet reading is not available in this build", plistName.c_str());
    return false;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName) {
    auto it = sheets_.find(sheetName);
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture* texture) {
    std::erase_if(frames_,
                  [texture](const auto& kv) { return kv.second->getTexture() == texture; });
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
