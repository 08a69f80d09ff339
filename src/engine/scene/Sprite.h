// A picture node: a texture region (from a file, a rectangle of a file, a named frame, or
// none), drawn with the node's colour tint and opacity, optionally mirrored.
#pragma once

#include <string>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
  public:
    // Each returns nullptr (after one log line naming the file or frame) when it is missing.
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> create(const std::string& file, const Rect& rect);
    static Ref<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ref<Sprite> createWithSpriteFrame(Ref<SpriteFrame> frame);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);
    // An empty sprite draws nothing until it is given a frame or texture.
    static Ref<Sprite> create();
    Sprite();

    const char* typeName() const override { return "Sprite"; }

    void setSpriteFrame(Ref<SpriteFrame> frame);
    // Logs and keeps the current frame when the name is unknown.
    void setSpriteFrame(const std::string& frameName);
    // The whole texture.
    void setTexture(Ref<Texture> texture);
    void setTexture(Ref<Texture> texture, const Rect& rect);
    Texture* getTexture() const { return texture_.get(); }
    // A frame describing what the sprite shows now (animations restore it later).
    Ref<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    const Rect& getTextureRect() const { return rect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) override;
    void dumpFields(nlohmann::json& out) const override;

  protected:
    // Shifts the shown region from the centre of the content box (as a trimmed frame is).
    void setDrawOffset(Vec2 offset) { offset_ = offset; }

  private:
    void show(Ref<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size original,
              const std::string& imageName);

    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flipX_ = false;
    bool flipY_ = false;
    std::string imageName_;
};

}  // namespace engine
