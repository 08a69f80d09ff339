// A named picture region: a rectangle of a texture (pixels, y down as in the sheet), whether
// it is stored turned by 90 degrees, the offset of its centre from the untrimmed picture's
// centre, and the untrimmed size.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public RefCounted {
  public:
    static Ref<SpriteFrame> create(Ref<Texture> texture, const Rect& rect) {
        return create(std::move(texture), rect, false, {}, rect.size);
    }
    static Ref<SpriteFrame> create(Ref<Texture> texture, const Rect& rect, bool rotated,
                                   Vec2 offset, Size originalSize) {
        return Ref(new SpriteFrame(std::move(texture), rect, rotated, offset, originalSize));
    }

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    // The name it was registered under in the frame cache, or the texture's name.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

  private:
    SpriteFrame(Ref<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size original)
        : texture_(std::move(texture)),
          rect_(rect),
          rotated_(rotated),
          offset_(offset),
          originalSize_(original),
          name_(texture_ ? texture_->getName() : std::string()) {}
    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
