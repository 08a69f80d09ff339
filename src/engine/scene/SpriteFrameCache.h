// Sprite frames by name, filled per frame sheet and emptied per sheet.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

// One frame of a sheet as the property list gives it.
struct SheetFrame {
    std::string name;
    Rect frame;  // in the texture, pixels, y down; the unrotated size
    Vec2 offset;
    bool rotated = false;
    Size sourceSize;
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    void addSpriteFrame(const std::string& name, Ref<SpriteFrame> frame);
    // nullptr (and a log line) when no frame has the name.
    Ref<SpriteFrame> getSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    // Registers the frames of a sheet already read from its property list; the sheet name
    // keys the later removal. False (and a log line) when the texture is missing.
    bool addSpriteFrames(const std::string& sheetName, const std::string& textureFile,
                         const std::vector<SheetFrame>& frames);
    bool addSpriteFrames(const std::string& sheetName, Ref<Texture> texture,
                         const std::vector<SheetFrame>& frames);
    // Reads the sheet's property list (through FileUtils) and registers its frames; the
    // texture the sheet names is looked for beside the sheet, then through the search path.
    // A missing or malformed sheet or texture logs one line and adds nothing. Loading a
    // sheet already loaded does nothing.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // The same with the texture named by the caller instead of the sheet's metadata.
    bool addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
    bool isSheetLoaded(const std::string& sheetName) const { return sheets_.count(sheetName) != 0; }
    void removeSpriteFramesFromFile(const std::string& sheetName);
    void removeSpriteFramesFromTexture(const Texture* texture);
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();

  private:
    SpriteFrameCache() = default;
    std::map<std::string, Ref<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;
};

// A rectangle of a loose picture file as a frame; none when the picture cannot be had (the
// texture cache logs why).
Ref<SpriteFrame> pictureFrame(const std::string& file, const Rect& rect);

}  // namespace engine
