// Sprite frames by name.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/core/AssetFailures.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/render/FrameSheet.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// Keeps sprite frames by name and remembers which names each sheet registered, so that a sheet can
// be removed as a whole. Loading a sheet file reads its property list, finds the texture, converts
// the entries and hands them to the addSpriteFrames() overload that takes a texture. That overload
// checks each frame against the real texture size before it enters the maps.
SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

// The frame must not be null, because the name is written into it first. A frame already
// registered under the name is replaced.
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
    return addSpriteFrames(sheetName, std::move(texture), frames);
}

namespace {

// The sheet's declared size may be missing or wrong; the loaded texture is the real bound.
bool insideTexture(const SheetFrame& f, const Texture& texture) {
    // A rotated frame takes its height across the texture. A 30 x 50 frame at (100, 0) marked
    // rotated covers x 100 to 150 and y 0 to 30, so it just fits a texture 150 pixels wide.
    const float usedW = f.rotated ? f.frame.size.height : f.frame.size.width;
    const float usedH = f.rotated ? f.frame.size.width : f.frame.size.height;
    return f.frame.origin.x >= 0 && f.frame.origin.y >= 0 &&
           f.frame.origin.x + usedW <= static_cast<float>(texture.getPixelsWide()) &&
           f.frame.origin.y + usedH <= static_cast<float>(texture.getPixelsHigh());
}

}  // namespace

bool SpriteFrameCache::addSpriteFrames(const std::string& sheetName, Ref<Texture> texture,
                                       const std::vector<SheetFrame>& frames) {
    assert(texture);
    // Creates the sheet's entry even if no frame follows, which is what makes isSheetLoaded()
    // true. The reference stays valid through the loop, as addSpriteFrame() changes only frames_.
    std::vector<std::string>& names = sheets_[sheetName];
    for (const SheetFrame& f : frames) {
        if (!insideTexture(f, *texture)) {
            log("frames: [%s] frame \"%s\" lies outside its %d x %d texture; skipped",
                sheetName.c_str(), f.name.c_str(), texture->getPixelsWide(),
                texture->getPixelsHigh());
            continue;
        }
        addSpriteFrame(f.name,
                       SpriteFrame::create(texture, f.frame, f.rotated, f.offset, f.sourceSize));
        names.push_back(f.name);
    }
    // Skipped frames do not count as failure: the others are registered and the sheet is loaded.
    return true;
}

namespace {

SheetFrame toSheetFrame(const FrameSheetEntry& e) {
    return SheetFrame{e.name, Rect{e.frame.x, e.frame.y, e.frame.w, e.frame.h},
                      Vec2{e.offset.x, e.offset.y}, e.rotated,
                      Size{e.sourceSize.w, e.sourceSize.h}};
}

// The resolved path travels with the sheet because the texture is looked for beside that file.
struct SheetFile {
    std::string path;
    FrameSheet sheet;
};

// The sheet found and read; none (logged) when it is missing, unreadable, has no frames or, with
// no texture given by the caller, names none.
std::optional<SheetFile> readSheetFile(const std::string& plistName, bool textureGiven) {
    std::string path = FileUtils::instance().fullPathForFilename(plistName);
    if (path.empty()) {
        log("frames: [%s] sheet not found", plistName.c_str());
        return std::nullopt;
    }
    std::optional<PlistValue> root = readPlistFile(path);
    if (!root) return std::nullopt;  // the reader logged why
    std::optional<FrameSheet> sheet = readFrameSheet(*root, plistName);
    if (!sheet) return std::nullopt;
    if (!textureGiven && sheet->textureFile.empty()) {
        log("frames: [%s] the sheet names no texture", plistName.c_str());
        return std::nullopt;
    }
    return SheetFile{std::move(path), std::move(*sheet)};
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // An empty texture name selects the one the sheet itself names.
    return addSpriteFramesWithFile(plistName, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName,
                                               const std::string& textureName) {
    // The check uses the name as given, before any path is resolved, because sheets_ is keyed by
    // that name.
    if (isSheetLoaded(plistName)) return true;
    std::optional<SheetFile> file = readSheetFile(plistName, !textureName.empty());
    if (!file) {
        noteUnusableAsset(plistName);  // logged on the way
        return false;
    }
    const std::string& textureFile = textureName.empty() ? file->sheet.textureFile : textureName;
    Ref<Texture> texture = TextureCache::instance().addImageBeside(file->path, textureFile);
    // Nothing has entered sheets_ up to here, so after a failure a later call with the same name
    // tries again.
    if (!texture) return false;  // the texture cache logged and noted the file
    std::vector<SheetFrame> frames;
    frames.reserve(file->sheet.frames.size());
    for (const FrameSheetEntry& e : file->sheet.frames) frames.push_back(toSheetFrame(e));
    return addSpriteFrames(plistName, std::move(texture), frames);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetName) {
    auto it = sheets_.find(sheetName);
    if (it == sheets_.end()) return;
    // This drops only the cache's references; a sprite showing one of these frames holds its own
    // and keeps drawing.
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

// Goes through the whole cache whatever sheet a frame came from, comparing only the texture's
// address.
void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture* texture) {
    std::erase_if(frames_,
                  [texture](const auto& kv) { return kv.second->getTexture() == texture; });
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

// Clearing both maps together makes isSheetLoaded() false for each sheet, so a later load reads
// its file again.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

// Each call builds a new frame that is not registered in the frame cache, while the texture is
// shared through the texture cache.
Ref<SpriteFrame> pictureFrame(const std::string& file, const Rect& rect) {
    Ref<Texture> texture = TextureCache::instance().addImage(file);
    return texture ? SpriteFrame::create(texture, rect) : nullptr;
}

}  // namespace engine
