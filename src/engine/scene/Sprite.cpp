// Picture nodes.
#include "engine/scene/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

// Builds sprites from files, frames or textures and turns their state into one textured quad per
// draw. The factories look the picture up in the caches, and the frame and texture setters pass
// through show(), which replaces region, rotation, offset, image name and content size together.
// frame_ is held only while the picture came from a sprite frame; setting a plain texture clears
// it, and getSpriteFrame() then builds a frame from the current state.
Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

Ref<Sprite> Sprite::create(const std::string& file) {
    Ref<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;  // the cache logged the file's name
    Ref<Sprite> sprite = makeRef<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

Ref<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    Ref<Texture> texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    Ref<Sprite> sprite = makeRef<Sprite>();
    sprite->setTexture(texture, rect);
    return sprite;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    Ref<SpriteFrame> frame = SpriteFrameCache::instance().getSpriteFrame(name);
    // The lookup has logged the name already; going on would log a second time for the null frame.
    if (!frame) return nullptr;
    return createWithSpriteFrame(frame);
}

Ref<Sprite> Sprite::createWithSpriteFrame(Ref<SpriteFrame> frame) {
    if (!frame) {
        log("sprite: [frame] no frame given");
        return nullptr;
    }
    Ref<Sprite> sprite = makeRef<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    if (!texture) {
        log("sprite: [texture] no texture given");
        return nullptr;
    }
    Ref<Sprite> sprite = makeRef<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

// Leaves frame_ alone, so the caller sets or clears it first. The content size becomes the
// original size rather than the region's, so a trimmed frame keeps its untrimmed box in the
// layout.
void Sprite::show(Ref<Texture> texture, const Rect& rect, bool rotated, Vec2 offset, Size original,
                  const std::string& imageName) {
    texture_ = std::move(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    imageName_ = imageName;
    setContentSize(original);
}

void Sprite::setSpriteFrame(Ref<SpriteFrame> frame) {
    if (!frame) return;
    frame_ = frame;
    show(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
         frame->getOriginalSize(), frame->getName());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (Ref<SpriteFrame> frame = SpriteFrameCache::instance().getSpriteFrame(frameName)) {
        setSpriteFrame(frame);
    }
}

void Sprite::setTexture(Ref<Texture> texture) {
    if (!texture) return;
    Rect whole{{0, 0}, texture->getContentSize()};
    setTexture(texture, whole);
}

void Sprite::setTexture(Ref<Texture> texture, const Rect& rect) {
    if (!texture) return;
    frame_ = nullptr;
    // Copied before the call below, since the order in which arguments are evaluated is not fixed
    // and the move could empty the reference first.
    std::string name = texture->getName();
    show(std::move(texture), rect, false, {}, rect.size, name);
}

Ref<SpriteFrame> Sprite::getSpriteFrame() const {
    if (frame_) return frame_;
    if (!texture_) return nullptr;
    return SpriteFrame::create(texture_, rect_, rotated_, offset_, getContentSize());
}

// Compares texture and region, not the frame object or its name, so a frame built by
// getSpriteFrame() matches too.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

// A trimmed frame sits inside the untrimmed content box, shifted by its offset from centre.
void Sprite::draw(Renderer& renderer, const AffineTransform& world, const Tint& tint) {
    if (!texture_ || tint.opacity == 0) return;
    Size content = getContentSize();
    Size shown = rect_.size;
    // With a 100 x 80 content box, a 60 x 40 region and offset (10, 5), the origin is (20 + 10, 20
    // + 5) = (30, 25). Flipping in x negates that offset, giving (10, 25), so the trimmed margins
    // mirror along with the picture.
    Vec2 origin{(content.width - shown.width) / 2 + offset_.x * (flipX_ ? -1.0f : 1.0f),
                (content.height - shown.height) / 2 + offset_.y * (flipY_ ? -1.0f : 1.0f)};
    Vertex quad[4];
    makeQuad(quad, world, Rect{origin, shown},
             regionUV(rect_, texture_->getContentSize(), rotated_, flipX_, flipY_),
             tintColor(tint.color, tint.opacity));
    renderer.drawQuad(texture_.get(), quad);
}

void Sprite::dumpFields(nlohmann::json& out) const {
    Node::dumpFields(out);
    if (!imageName_.empty()) out["image"] = imageName_;
}

}  // namespace engine
