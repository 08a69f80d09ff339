// Sprite frames by name.
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/FrameSheet.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"

namespace engine {

// Holds one map from frame name to frame and another from sheet name to the names that sheet
// added, so a sheet can be dropped as a group. Loading from a plist resolves the path, parses it,
// finds the texture, converts the entries and hands them to the overload that registers frames.
// Each failing check returns before that last step, so a failed load adds no frames.
SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, Ref<SpriteFrame> frame) {
    // The frame must not be null. It takes the key as its own name, and a frame already held under
    // that name is replaced below.
    frame->setName(name);
    frames_[name] = std::move(frame);
}

Ref<SpriteFrame> SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    // A miss is logged and gives null, so callers must check the result.
    log("frames: [%s] no such sprite frame", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::addSpriteFrames(const std::string& sheetName, const std::string& textureFile,
                                       const std::vector<SheetFrame>& frames) {
    // Loaded before anything is registered, so a missing texture leaves no sheet entry behind.
    Ref<Texture> texture = TextureCache::instance().addImage(textureFile);
    if (!texture) {
        log("frames: [%s] sheet texture %s missing", sheetName.c_str(), textureFile.c_str());
        return false;
    }
    return addSpriteFrames(sheetName, std::move(texture), frames);
}

bool SpriteFrameCache::addSpriteFrames(const std::string& sheetName, Ref<Texture> texture,
                                       const std::vector<SheetFrame>& frames) {
    assert(texture);
    // The lookup creates the entry, so even a sheet with no frames gets one. The loop below
    // changes only frames_, which keeps this reference valid.
    std::vector<std::string>& names = sheets_[sheetName];
    for (const SheetFrame& f : frames) {
        addSpriteFrame(f.name,
                       SpriteFrame::create(texture, f.frame, f.rotated, f.offset, f.sourceSize));
        names.push_back(f.name);
    }
    return true;
}

namespace {

SheetFrame toSheetFrame(const FrameSheetEntry& e) {
    return SheetFrame{e.name, Rect{e.frame.x, e.frame.y, e.frame.w, e.frame.h},
                      Vec2{e.offset.x, e.offset.y}, e.rotated,
                      Size{e.sourceSize.w, e.sourceSize.h}};
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    return addSpriteFramesWithFile(plistName, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName,
                                               const std::string& textureName) {
    // Comes before textureName is looked at: asking again for a loaded sheet with another texture
    // keeps the frames it has.
    if (isSheetLoaded(plistName)) return true;
    std::string path = FileUtils::instance().fullPathForFilename(plistName);
    if (path.empty()) {
        log("frames: [%s] sheet not found", plistName.c_str());
        return false;
    }
    std::optional<PlistValue> root = readPlistFile(path);
    if (!root) return false;  // the reader logged why
    std::optional<FrameSheet> sheet = readFrameSheet(*root, plistName);
    if (!sheet) return false;
    // The caller's texture name wins over the one in the sheet; an empty one means the sheet
    // decides.
    const std::string& textureFile = textureName.empty() ? sheet->textureFile : textureName;
    if (textureFile.empty()) {
        log("frames: [%s] the sheet names no texture", plistName.c_str());
        return false;
    }
    Ref<Texture> texture = TextureCache::instance().addImageBeside(path, textureFile);
    if (!texture) return false;  // the texture cache logged the file
    std::vector<SheetFrame> frames;
    frames.reserve(sheet->frames.size());
    for (const FrameSheetEntry& e : sheet->frames) frames.push_back(toSheetFrame(e));
    return addSpriteFrames(plistName, std::move(texture), frames);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName) {
    auto it = sheets_.find(sheetName);
    if (it == sheets_.end()) return;
    // The names belong to the sheet's entry, so they are walked before that entry is erased. A
    // name already gone from frames_ is passed over.
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture* texture) {
    // The pointer is only compared, never followed.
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
